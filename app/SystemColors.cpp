#include "SystemColors.h"

#include <QPalette>
#include <QToolTip>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tiranel {

QColor DesktopColor() {
#ifdef Q_OS_WIN
  const COLORREF color = GetSysColor(COLOR_DESKTOP);
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
#else
  return QColor(0, 128, 128);
#endif
}

QColor HintBackgroundColor() {
  return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace tiranel
