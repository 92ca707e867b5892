// What the application object needs before the windows are created: the
// window style with the hint timing, the accessible roles, and the reload of
// the number symbols on a change of the system's locale settings. The program
// and its tests share it.
#pragma once

class QApplication;

namespace tiranel {

// The window style, the accessible roles and the application-wide filters
// (owned by `application`).
void PrepareApplication(QApplication &application);

} // namespace tiranel
