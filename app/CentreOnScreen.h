// Both windows open in the middle of the screen, as on the desktop the
// program comes from: the whole window, frame and title bar included, is
// centred on the screen's available area (the screen less any panels).
#pragma once

class QWidget;

namespace tiranel {

// Places `window`, a top-level window about to be shown, so that its frame
// is centred on the available area of its screen. A frame not yet known
// counts as the one the window had when last shown (none the first time);
// once shown, the window is moved again as soon as its frame turns out
// different, which on X11 happens when the window manager has framed it.
// Without a window manager the window has no frame and is centred by its
// client area.
void CentreOnScreen(QWidget &window);

} // namespace tiranel
