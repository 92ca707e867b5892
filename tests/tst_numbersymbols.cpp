// The user's number symbols, the single-byte texts at the window's edge, and
// the error box's caption and text.

#include "ErrorBox.h"
#include "NumberSymbols.h"
#include "Windows1252.h"
#include "numtext/numtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

namespace {

// LoadNumberSymbols gets these through CurrentSymbols. The value survives from one row or test to
// the next, so assign it before loading.
tiranel::RegionalSymbols symbols;

tiranel::RegionalSymbols CurrentSymbols() { return symbols; }

tiranel::RegionalSymbols Of(const QLocale &locale) {
  return {locale.decimalPoint(), locale.groupSeparator()};
}

} // namespace

class NumberSymbolsTest : public QObject {
  Q_OBJECT

private slots:

  // With this source installed the results depend on `symbols` alone, not on the locale of the
  // machine running the tests.
  void initTestCase() { tiranel::SetRegionalSymbolsSource(&CurrentSymbols); }

  void cleanupTestCase() { tiranel::SetRegionalSymbolsSource(nullptr); }

  void fromSettings_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<char>("decimalSymbol");
    QTest::addColumn<char>("thousandsSymbol");
    const auto row = [](const char *rowName, const QLocale &locale, char d,
                        char t) {
      const auto [decimal, grouping] = Of(locale);
      QTest::newRow(rowName) << decimal << grouping << d << t;
    };
    row("Spanish (Spain)", QLocale(QLocale::Spanish, QLocale::Spain), ',', '.');
    row("English (United States)",
        QLocale(QLocale::English, QLocale::UnitedStates), '.', ',');
    // Windows-1252 has no narrow no-break space, so the expected byte is the ordinary no-break
    // space, 0xA0.
    row("French: narrow no-break space groups",
        QLocale(QLocale::French, QLocale::France), ',', '\xA0');
    QTest::newRow("right single quote is in the set")
        << "." << QStringLiteral("\u2019") << '.' << '\x92';
    QTest::newRow("thin space groups as no-break space")
        << "," << QStringLiteral("\u2009") << ',' << '\xA0';
    // A symbol has to be a single character; a longer text is not cut to its first one, which here
    // would have given ',' and '.'.
    QTest::newRow("two characters give the defaults") << ",,"
                                                      << ".." << '.' << ',';
    QTest::newRow("empty settings give the defaults") << ""
                                                      << "" << '.' << ',';
    // The Arabic decimal and thousands separators have no code in Windows-1252.
    QTest::newRow("outside the set gives the default")
        << QStringLiteral("\u066B") << QStringLiteral("\u066C") << '.' << ',';
  }

  void fromSettings() {
    QFETCH(QString, decimal);
    QFETCH(QString, grouping);
    symbols = {decimal, grouping};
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
    // The test main creates no application object, so this one is the only instance, as Qt
    // requires, and it ends with the test.
    QCoreApplication application(argc, argv);
    tiranel::WatchNumberSymbols(application);
    QCOMPARE(numtext::FormatNumber(1234.5678, 6, 2), std::string("1.234,57"));

    symbols = Of(QLocale(QLocale::English, QLocale::UnitedStates));
    // Changing the source alone must not touch the loaded symbols; this shows that the event below
    // causes the reload.
    QCOMPARE(numtext::DecimalSymbol, ',');
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the comparison can follow without running an event
    // loop.
    QCoreApplication::sendEvent(&application, &change);
    QCOMPARE(numtext::FormatNumber(1234.5678, 6, 2), std::string("1,234.57"));
  }

  void windows1252() {
    QCOMPARE(tiranel::FromWindows1252("Secci\xF3n \x80 \x92"),
             QStringLiteral("Sección € \u2019"));
    // U+20AC maps to 0x80, while U+4E00 has no code in the set and becomes a question mark.
    QCOMPARE(tiranel::ToWindows1252(QStringLiteral("1,5\u00A0\u20AC\u4E00")),
             std::string("1,5\xA0\x80?"));
    QCOMPARE(tiranel::FromWindows1252(numtext::FormatGeneral(2.5, 15, 0)),
             QStringLiteral("2.5"));
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Unix path") << "/usr/bin/ProyectoTiranel"
                               << "Proyectotiranel";
    // This row runs on every platform, so a backslash must count as a directory separator outside
    // Windows too.
    QTest::newRow("Windows path with extension")
        << "C:\\Programas\\ProyectoTiranel.exe"
        << "Proyectotiranel";
    // Cutting at the last full stop, as for an extension, would give "Mi.programa" instead.
    QTest::newRow("cut at the first full stop") << "/opt/Mi.Programa.bin"
                                                << "Mi";
    // The letters after the first are lowered, but the first is not raised.
    QTest::newRow("first letter kept as it is") << "tiranel"
                                                << "tiranel";
  }

  void applicationTitle() {
    QFETCH(QString, path);
    QTEST(tiranel::ApplicationTitle(path), "title");
  }

  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("full stop added") << "Floating point overflow"
                                     << "Floating point overflow.";
    QTest::newRow("full stop kept") << "Ya termina."
                                    << "Ya termina.";
    // '-' is 0x2D, just below '.' at 0x2E; a message ending in it gets no full stop, unlike one
    // ending in a letter.
    QTest::newRow("character before the full stop") << "Fin -"
                                                    << "Fin -";
    // Nothing is added to an empty message, so the box never shows a lone full stop.
    QTest::newRow("empty message") << ""
                                   << "";
  }

  void errorBoxText() {
    QFETCH(QString, message);
    QTEST(tiranel::ErrorBoxText(message), "text");
  }

public:
  // QCoreApplication keeps a reference to argc and uses argv while it lives, so both are members
  // that outlast the application built in reloadOnLocaleChange.
  int argc = 1;
  char name[16] = "tst_symbols";
  char *argv[2] = {name, nullptr};
};

QTEST_APPLESS_MAIN(NumberSymbolsTest)
#include "tst_numbersymbols.moc"
