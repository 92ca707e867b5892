// The user's system colours that the windows use beyond Qt's palette roles.
#pragma once

#include <QColor>

namespace tiranel {

// The desktop background colour: the system's on Windows; elsewhere, where
// no such setting exists, the classic teal desktop, RGB (0, 128, 128).
QColor DesktopColor();

// The background of hints (tooltips).
QColor HintBackgroundColor();

} // namespace tiranel
