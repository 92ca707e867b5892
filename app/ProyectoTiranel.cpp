// Tiranel's entry: load the number symbols, create the main window and the
// hidden information window, run the event loop until the main window closes.
//
// The program reads no command line: Qt is handed the program name only.
// When no window can be opened (no display, no platform plugin) it prints one
// line to standard error and exits with code 1 instead of aborting.

#include "ErrorBox.h"
#include "NumberSymbols.h"
#include "Startup.h"
#include "UnidadAcercaDe.h"
#include "UnidadTiranel.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

constexpr int kNoWindow = 1;

QtMessageHandler previousHandler = nullptr;
std::string startupReason;

// While the application object starts, Qt reports a missing display as a
// few warnings and then a fatal message that aborts the process. Keep the
// first warning as the reason and end with one line instead.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext &context,
                           const QString &message) {
  if (type == QtFatalMsg) {
    const std::string reason =
        startupReason.empty() ? message.toStdString() : startupReason;
    std::fprintf(stderr, "ProyectoTiranel: no se puede abrir la ventana: %s\n",
                 reason.c_str());
    std::fflush(stderr);
    std::_Exit(kNoWindow);
  }
  if (type == QtWarningMsg && startupReason.empty() && context.category &&
      std::string(context.category).rfind("qt.qpa", 0) == 0) {
    startupReason = message.toStdString();
    return;
  }
  previousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[]) {
  int qtArgc = argc > 0 ? 1 : 0;
  char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};

  LoadNumberSymbols();
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);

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
    return kNoWindow;
  }
}
