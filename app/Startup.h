// What the application object needs around its creation and before the
// windows are created: a single-line report when no window can be opened,
// Qt's own texts in Spanish, the window style with the hint timing, the
// arrow keys in the radio groups, the program's icon, the accessible roles,
// the installed look-alikes of missing font families, and the reload of the
// number symbols on a change of the system's locale settings. The program
// and its tests share it.
#pragma once

class QApplication;
class QCoreApplication;
class QString;

namespace tiranel {

// The exit code when the windows cannot be opened.
inline constexpr int kExitCodeNoWindow = 1;

// Call just before creating the application object. While it starts, Qt
// reports a missing display (or platform plugin) as a few platform warnings
// and then a fatal message that aborts the process; until
// ReleasePlatformMessages() the warnings are held back, and the fatal
// message instead reports the first of them (ReportStartupFailure: one line
// on standard error, "ProyectoTiranel: no se puede abrir la ventana: REASON",
// and a message box on Windows) and ends the program with exit code 1.
void HoldPlatformMessages();

// Call once the application object exists: the held warnings are printed as
// Qt would have printed them, and Qt's messages go their usual way again.
void ReleasePlatformMessages();

// Qt's own texts (the entry fields' context menu, the buttons of message
// boxes) in Spanish like the rest of the windows, whatever the user's locale:
// installs Qt's Spanish catalogue qtbase_es.qm from `folder` and returns
// true, or returns false and leaves Qt's texts in English when the folder
// has none.
bool InstallQtTranslation(QCoreApplication &application, const QString &folder);

// Qt's Spanish catalogue from Qt's translations folder, the window style, the
// icon, the accessible roles and the application-wide filters (owned by
// `application`): hints, arrow keys in radio groups, fonts, number symbols.
void PrepareApplication(QApplication &application);

} // namespace tiranel
