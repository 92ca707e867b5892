// The user's number symbols: read from the regional settings into the number
// library's separators, and read again when the settings change.

#include "NumberSymbols.h"
#include "numtext/numtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

namespace {

// Checks the path from regional settings to the number library's separators without depending on
// the machine's own settings. The tests write the wanted symbols into one shared variable, which a
// replacement source hands to the loader, and then read the separators the library holds as
// globals. Assigning the variable changes nothing in the library until a load or a locale-change
// event follows.
tiranel::RegionalSettings symbols;

tiranel::RegionalSettings CurrentSymbols() { return symbols; }

tiranel::RegionalSettings Of(const QLocale &locale) {
  return {locale.decimalPoint(), locale.groupSeparator()};
}

} // namespace

class NumberSymbolsTest : public QObject {
  Q_OBJECT

private slots:

  void initTestCase() { tiranel::SetRegionalSettingsSource(&CurrentSymbols); }

  void cleanupTestCase() { tiranel::SetRegionalSettingsSource(nullptr); }

  void fromSettings_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<char>("decimalSymbol");
    QTest::addColumn<char>("thousandsSymbol");
    const auto row = [](const char *rowName, const QLocale &locale, char d,
                        char t) {
      // Unpacks in the order Of fills the struct, decimal point first.
      const auto [decimal, grouping] = Of(locale);
      QTest::newRow(rowName) << decimal << grouping << d << t;
    };
    row("Spanish (Spain)", QLocale(QLocale::Spanish, QLocale::Spain), ',', '.');
    row("English (United States)",
        QLocale(QLocale::English, QLocale::UnitedStates), '.', ',');
    // The library keeps each separator in one char, so U+202F, which Windows-1252 lacks, is
    // expected as the plain no-break space 0xA0.
    row("French: narrow no-break space groups",
        QLocale(QLocale::French, QLocale::France), ',', '\xA0');
    QTest::newRow("right single quote is in the set")
        << "." << QStringLiteral("\u2019") << '.' << '\x92';
    QTest::newRow("thin space groups as no-break space")
        << "," << QStringLiteral("\u2009") << ',' << '\xA0';
    QTest::newRow("two characters give the defaults") << ",,"
                                                      << ".." << '.' << ',';
    QTest::newRow("empty settings give the defaults") << ""
                                                      << "" << '.' << ',';
    QTest::newRow("outside the set gives the default")
        << QStringLiteral("\u066B") << QStringLiteral("\u066C") << '.' << ',';
  }

  void fromSettings() {
    QFETCH(QString, decimal);
    QFETCH(QString, grouping);
    symbols = {decimal, grouping};
    // Without this call the globals would still hold the previous row's symbols.
    LoadNumberSymbols();
    QTEST(numtext::DecimalSymbol, "decimalSymbol");
    QTEST(numtext::ThousandsSymbol, "thousandsSymbol");
  }

  // A change of the system's settings reloads the symbols; texts written
  // afterwards follow the new ones. (Windows announces it differently:
  // tst_settingschange.)
  void reloadOnLocaleChange() {
#ifdef Q_OS_WIN
    QSKIP("Windows announces the change as WM_SETTINGCHANGE");
#endif
    symbols = Of(QLocale(QLocale::Spanish, QLocale::Spain));
    LoadNumberSymbols();
    QCoreApplication application(argc, argv);
    tiranel::WatchNumberSymbols(application);
    QCOMPARE(numtext::FormatNumber(1234.5678, 6, 2), std::string("1.234,57"));

    symbols = Of(QLocale(QLocale::English, QLocale::UnitedStates));
    // Still the Spanish comma: the new settings are in place, but only the event below makes them
    // count.
    QCOMPARE(numtext::DecimalSymbol, ',');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&application, &change);
    QCOMPARE(numtext::FormatNumber(1234.5678, 6, 2), std::string("1,234.57"));
  }

public:
  // QCoreApplication keeps references to argc and argv, so they must outlive it; as members they
  // do.
  int argc = 1;
  char name[16] = "tst_symbols";
  char *argv[2] = {name, nullptr};
};

// No application is created here, since reloadOnLocaleChange builds its own and Qt allows only one
// at a time.
QTEST_APPLESS_MAIN(NumberSymbolsTest)
#include "tst_numbersymbols.moc"
