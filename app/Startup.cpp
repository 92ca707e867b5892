#include "Startup.h"

#include "Fonts.h"
#include "Hints.h"
#include "NumberSymbols.h"
#include "Art.h"
#include "WindowStyle.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace tiranel {

namespace {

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

void PrepareApplication(QApplication &application) {
  QApplication::setStyle(new WindowStyle);
  QApplication::setWindowIcon(ProgramIcon());
  QAccessible::installFactory(&AccessibleRole);
  WatchNumberSymbols(application);
  application.installEventFilter(new HintFilter(&application));
  application.installEventFilter(new LookAlikeFonts(&application));
}

} // namespace tiranel
