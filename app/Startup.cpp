#include "Startup.h"

#include "Hints.h"
#include "NumberSymbols.h"
#include "WindowStyle.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QWidget>

namespace tiranel {

void UseLookAlikeFonts() {
  // FreeSans at 8 points has MS Sans Serif's 11-pixel height and its widths
  // to a pixel or two on the window's longest captions; Arial and Liberation
  // Sans run about 2% wider. Comic Neue is drawn after Comic Sans.
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("FreeSans"),
       QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(
      QStringLiteral("Comic Sans MS"),
      {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")});
}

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
  UseLookAlikeFonts();
  QApplication::setStyle(new WindowStyle);
  QAccessible::installFactory(&AccessibleRole);
  application.installEventFilter(new NumberSymbolsWatcher(&application));
  application.installEventFilter(new HintFilter(&application));
}

} // namespace tiranel
