#include "NumberSymbols.h"

#include "Windows1252.h"
#include "numtext/numtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace tiranel {
namespace {

RegionalSymbols SystemSymbols() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint(), locale.groupSeparator()};
}

RegionalSymbolsSource currentSource = &SystemSymbols;

} // namespace

char SymbolFromSetting(const QString &setting, char fallback) {
  if (setting.size() != 1)
    return fallback;
  const QChar character = setting.front();
  if (auto byte = ToWindows1252(character))
    return *byte;
  if (character.isSpace())
    return '\xA0';
  return fallback;
}

void SetRegionalSymbolsSource(RegionalSymbolsSource source) {
  currentSource = source ? source : &SystemSymbols;
}

bool NumberSymbolsWatcher::eventFilter(QObject *watched, QEvent *event) {
  // As an application filter it also sees the copies Qt hands on to every
  // widget; one reload per change is enough.
  if (event->type() == QEvent::LocaleChange &&
      watched == QCoreApplication::instance())
    LoadNumberSymbols();
  return QObject::eventFilter(watched, event);
}

} // namespace tiranel

void LoadNumberSymbols() {
  const tiranel::RegionalSymbols symbols = tiranel::currentSource();
  numtext::DecimalSymbol = tiranel::SymbolFromSetting(symbols.decimal, '.');
  numtext::ThousandsSymbol = tiranel::SymbolFromSetting(symbols.grouping, ',');
}
