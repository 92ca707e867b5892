// The user's decimal and digit grouping symbols, read through Qt's system
// locale into numtext::DecimalSymbol and numtext::ThousandsSymbol.
//
// The library's symbols are single Windows-1252 bytes. A setting that is one
// character of that set is taken as it is; a space-like grouping character
// outside it (the narrow no-break space U+202F of French and other locales)
// is taken as the no-break space 0xA0; anything else, an empty or a longer
// setting included, gives the defaults '.' and ','.
#pragma once

#include <QObject>
#include <QString>

namespace tiranel {

// The two settings as the system states them.
struct RegionalSymbols {
  QString decimal;
  QString grouping;
};

// The symbol for one setting, or `fallback` when it has none.
// ("," -> ','; "\u202F" -> '\xA0'; "\u2019" -> '\x92'; ".." -> fallback)
char SymbolFromSetting(const QString &setting, char fallback);

// Where the settings come from: by default QLocale::system(). Tests replace
// it to play a change of the user's settings; nullptr restores the default.
using RegionalSymbolsSource = RegionalSymbols (*)();
void SetRegionalSymbolsSource(RegionalSymbolsSource source);

} // namespace tiranel

// Fills numtext::DecimalSymbol and numtext::ThousandsSymbol from the user's
// regional settings. Called before any window exists and again on every
// change of the system's locale settings.
void LoadNumberSymbols();

namespace tiranel {

// Reloads the symbols when Qt reports a change of the system's locale
// settings (QEvent::LocaleChange, which Windows' settings-change broadcast
// raises); install it on the application object. Texts already shown stay.
class NumberSymbolsWatcher : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tiranel
