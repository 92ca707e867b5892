// The system colours on Windows: the desktop's from the system itself.

#include "SystemColors.h"

#include <QPalette>
#include <QToolTip>

#include <windows.h>

namespace tiranel {

QColor DesktopColor() {
  const COLORREF color = GetSysColor(COLOR_DESKTOP);
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor HintBackgroundColor() {
  return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace tiranel
