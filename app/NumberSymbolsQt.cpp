// The number symbols where Qt's system locale is the user's regional
// settings (Linux and other Unix desktops).

#include "NumberSymbols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace tiranel {
namespace {

// Qt raises QEvent::LocaleChange when the system's locale settings change.
class LocaleChangeWatcher : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // As an application filter it also sees the copies Qt hands on to every
    // widget; one reload per change is enough.
    if (event->type() == QEvent::LocaleChange &&
        watched == QCoreApplication::instance())
      LoadNumberSymbols();
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

RegionalSettings SystemRegionalSettings() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint(), locale.groupSeparator()};
}

void WatchNumberSymbols(QCoreApplication &application) {
  application.installEventFilter(new LocaleChangeWatcher(&application));
}

} // namespace tiranel
