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
#include <string_view>
#include <vector>

namespace {

constexpr int kNoWindow = 1;

QtMessageHandler previousHandler = nullptr;

// While the application object starts, Qt reports a missing display as a few
// platform warnings and then a fatal message that aborts the process. The
// warnings are held back: on failure the first one is the reason given in a
// single line, on success they are passed on as Qt would have printed them.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

std::vector<HeldMessage> heldMessages;

bool IsPlatformCategory(const char *category) {
  return category && std::string_view(category).substr(0, 6) == "qt.qpa";
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext &context,
                           const QString &message) {
  if (type == QtFatalMsg) {
    const QString reason =
        heldMessages.empty() ? message : heldMessages.front().text;
    std::fprintf(stderr, "ProyectoTiranel: no se puede abrir la ventana: %s\n",
                 reason.trimmed().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kNoWindow);
  }
  if (IsPlatformCategory(context.category)) {
    heldMessages.push_back({type, context.category, message});
    return;
  }
  previousHandler(type, context, message);
}

void ReleaseHeldMessages() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage &held : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     held.category.c_str());
    previousHandler(held.type, context, held.text);
  }
  heldMessages.clear();
}

} // namespace

int main(int argc, char *argv[]) {
  int qtArgc = argc > 0 ? 1 : 0;
  char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};

  LoadNumberSymbols();
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(qtArgc, qtArgv);
  ReleaseHeldMessages();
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
    return kNoWindow;
  }
}
