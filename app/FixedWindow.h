// The frame both windows share: a title with the system menu, minimize and
// close buttons, no maximize button, and a size fixed at the one their form
// gives them.
#pragma once

#include <Qt>

namespace tiranel {

// Added to Qt::Window or Qt::Dialog.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace tiranel
