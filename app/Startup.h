// What the application object needs before the windows are created: the
// look-alike fonts, the hint timing, and the reload of the number symbols on
// a change of the system's locale settings. The program and its tests share
// it.
#pragma once

class QApplication;

namespace tiranel {

// The windows ask for "MS Sans Serif" and "Comic Sans MS"; where a system
// lacks them, Qt is told their nearest look-alikes.
void UseLookAlikeFonts();

// UseLookAlikeFonts, the window style, the pictures' accessibility and the
// application-wide filters (owned by `application`).
void PrepareApplication(QApplication &application);

} // namespace tiranel
