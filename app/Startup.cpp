/*
 * Startup is bracketed by a pair of calls that share one saved handler and one list: a message
 * arriving between them is held, passed on or, if fatal, reported before the process ends.
 * Releasing restores the saved handler and replays the list through it in arrival order. The setup
 * functions need an application object that already exists.
 */
#include "Startup.h"

#include "Fonts.h"
#include "Hints.h"
#include "Keyboard.h"
#include "NumberSymbols.h"
#include "StartupFailure.h"
#include "Art.h"
#include "WindowStyle.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tiranel {

namespace {

QtMessageHandler previousHandler = nullptr;

// A platform message held back while the application object starts.
struct HeldMessage {
  QtMsgType type;
  // Copied into a string because the message context carries only a bare pointer.
  std::string category;
  QString text;
};

std::vector<HeldMessage> heldMessages;

bool IsPlatformCategory(const char *category) {
  // A null category is ruled out before the view is built; "qt.qpa.xcb" matches, "qt" does not.
  return category && std::string_view(category).substr(0, 6) == "qt.qpa";
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext &context,
                           const QString &message) {
  if (type == QtFatalMsg) {
    // With A and B held and then a fatal C, the reason is A; C serves only when nothing is held.
    const QString reason =
        heldMessages.empty() ? message : heldMessages.front().text;
    ReportStartupFailure(reason.trimmed());
    // Ends the process without running destructors or exit handlers, since the application object
    // is only partly built.
    std::_Exit(kExitCodeNoWindow);
  }
  if (IsPlatformCategory(context.category)) {
    heldMessages.push_back({type, context.category, message});
    return;
  }
  previousHandler(type, context, message);
}

// Screen readers announce the main window as a window (a plain top-level
// widget would read as a filler) and the pictures as graphics named by their
// accessible names.
QAccessibleInterface *AccessibleRole(const QString &className,
                                     QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  auto *widget = static_cast<QWidget *>(object);
  if (className == QLatin1String("TFormTiranel"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String("TPicture"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

} // namespace

void HoldPlatformMessages() {
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

void ReleasePlatformMessages() {
  // Restored before the loop, so a message raised during the replay cannot grow the list being
  // walked.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage &held : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     held.category.c_str());
    previousHandler(held.type, context, held.text);
  }
  heldMessages.clear();
}

bool InstallQtTranslation(QCoreApplication &application,
                          const QString &folder) {
  auto *translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_es"), folder)) {
    // Deleted now, or the application would keep the empty translator until it ends.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

void PrepareApplication(QApplication &application) {
  InstallQtTranslation(application,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  QApplication::setStyle(new WindowStyle);
  QApplication::setWindowIcon(ProgramIcon());
  QAccessible::installFactory(&AccessibleRole);
  WatchNumberSymbols(application);
  // Qt runs the filter installed last first, so LookAlikeFonts sees an event before
  // RadioGroupKeys, and HintFilter comes after both.
  application.installEventFilter(new HintFilter(&application));
  application.installEventFilter(new RadioGroupKeys(&application));
  application.installEventFilter(new LookAlikeFonts(&application));
}

} // namespace tiranel
