// The desktop colour where no system names one (Linux and other Unix
// desktops): the classic teal.

#include "SystemColors.h"

namespace tiranel {

QColor DesktopColor() { return QColor(0, 128, 128); }

} // namespace tiranel
