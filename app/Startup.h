// What the application object needs before the windows are created: the
// window style with the hint timing, the program's icon, the accessible
// roles, the installed look-alikes of missing font families, and the reload
// of the number symbols on a change of the system's locale settings. The
// program and its tests share it.
#pragma once

class QApplication;

namespace tiranel {

// The window style, the icon, the accessible roles and the application-wide
// filters (owned by `application`).
void PrepareApplication(QApplication &application);

} // namespace tiranel
