// Where a failure to open the windows is reported: always one line on
// standard error, and on Windows, where a program started from the Start
// menu or the desktop has no standard error to read, also in a system
// message box, since Qt's own cannot open without a window system.
//
// The one platform-specific part, in a file of its own:
// - Windows (StartupFailureWindows.cpp): MessageBoxW with the error icon and
//   an OK button, captioned with the application title ("Proyectotiranel").
// - Elsewhere (StartupFailureConsole.cpp): standard error only.
#pragma once

class QString;

namespace tiranel {

// Reports `reason` as "ProyectoTiranel: no se puede abrir la ventana: REASON"
// on standard error and, on Windows, as "No se puede abrir la ventana:
// REASON" in a message box; returns when the user has closed the box. Safe
// to call before the application object exists, and without one.
void ReportStartupFailure(const QString &reason);

} // namespace tiranel
