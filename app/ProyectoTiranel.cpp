// Tiranel's entry: load the number symbols, create the main window and the
// hidden information window, run the event loop until the main window closes.
//
// The program reads no command line: Qt is handed the program name only.
// When no window can be opened (no display, no platform plugin) it prints one
// line to standard error and exits with code 1 instead of aborting. On
// Windows it first marks itself running, for its installer (RunningMark.h).

#include "ErrorBox.h"
#include "NumberSymbols.h"
#include "RunningMark.h"
#include "Startup.h"
#include "UnidadAcercaDe.h"
#include "UnidadTiranel.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[]) {
  int qtArgc = argc > 0 ? 1 : 0;
  char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};

  tiranel::MarkRunning();
  LoadNumberSymbols();
  tiranel::HoldPlatformMessages();
  QApplication application(qtArgc, qtArgv);
  tiranel::ReleasePlatformMessages();
  QGuiApplication::setDesktopFileName(QStringLiteral(TIRANEL_DESKTOP_ID));

  try {
    tiranel::PrepareApplication(application);
    TFormTiranel formTiranel;
    TFormAcercaDe formAcercaDe;
    formTiranel.SetFormAcercaDe(&formAcercaDe);
    formTiranel.ShowCentred();
    return QApplication::exec();
  } catch (const std::exception &error) {
    tiranel::ShowErrorBox(QString::fromLatin1(error.what()));
    std::fprintf(stderr, "ProyectoTiranel: %s\n", error.what());
    return tiranel::kExitCodeNoWindow;
  }
}
