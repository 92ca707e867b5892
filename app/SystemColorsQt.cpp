// The system colours where Qt's palette is the system's (Linux and other Unix
// desktops). They name no desktop colour, so the desktop is the classic teal.

#include "SystemColors.h"

#include <QPalette>
#include <QToolTip>

namespace tiranel {

QColor DesktopColor() { return QColor(0, 128, 128); }

QColor HintBackgroundColor() {
  return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace tiranel
