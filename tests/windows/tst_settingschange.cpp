// On Windows the number symbols are the regional settings of the thread's
// locale, and the system's settings-change broadcast sets the thread back to
// the user's locale and reloads them. Runs on the Windows platform (a real
// window to send the broadcast to), in the Spanish locale wine-run gives it.

#include "NumberSymbols.h"
#include "numtext/numtext.h"

#include <QTest>
#include <QWidget>

#include <windows.h>

namespace {

LCID Locale(WORD language, WORD country) {
  return MAKELCID(MAKELANGID(language, country), SORT_DEFAULT);
}

} // namespace

class SettingsChangeTest : public QObject {
  Q_OBJECT

private slots:

  void initTestCase() { tiranel::WatchNumberSymbols(*qApp); }

  void cleanup() { SetThreadLocale(LOCALE_USER_DEFAULT); }

  void symbolsOfTheThreadsLocale_data() {
    QTest::addColumn<LCID>("locale");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::newRow("Spanish (Spain)")
        << Locale(LANG_SPANISH, SUBLANG_SPANISH_MODERN) << ',' << '.';
    QTest::newRow("English (United States)")
        << Locale(LANG_ENGLISH, SUBLANG_ENGLISH_US) << '.' << ',';
    QTest::newRow("French (France): no-break space")
        << Locale(LANG_FRENCH, SUBLANG_FRENCH) << ',' << '\xA0';
    QTest::newRow("German (Switzerland): right single quote")
        << Locale(LANG_GERMAN, SUBLANG_GERMAN_SWISS) << '.' << '\x92';
  }

  void symbolsOfTheThreadsLocale() {
    QFETCH(LCID, locale);
    QVERIFY(SetThreadLocale(locale));
    LoadNumberSymbols();
    QTEST(numtext::DecimalSymbol, "decimal");
    QTEST(numtext::ThousandsSymbol, "thousands");
    QCOMPARE(numtext::FormatNumber(1234.5, 6, 2),
             std::string("1") + numtext::ThousandsSymbol + "234" +
                 numtext::DecimalSymbol + "50");
  }

  // The user's locale is Spanish; the thread has drifted to English. The
  // broadcast, as the system sends it to every top-level window, brings both
  // the locale and the symbols back.
  void broadcastReloadsTheUsersSymbols() {
    QVERIFY(SetThreadLocale(Locale(LANG_ENGLISH, SUBLANG_ENGLISH_US)));
    LoadNumberSymbols();
    QCOMPARE(numtext::DecimalSymbol, '.');

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SendMessageA(reinterpret_cast<HWND>(window.winId()), WM_SETTINGCHANGE, 0,
                 reinterpret_cast<LPARAM>("intl"));

    QCOMPARE(GetThreadLocale(), GetUserDefaultLCID());
    QCOMPARE(numtext::DecimalSymbol, ',');
    QCOMPARE(numtext::ThousandsSymbol, '.');
  }

  // Other messages leave the symbols alone.
  void otherMessagesChangeNothing() {
    QVERIFY(SetThreadLocale(Locale(LANG_ENGLISH, SUBLANG_ENGLISH_US)));
    LoadNumberSymbols();
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SendMessageA(reinterpret_cast<HWND>(window.winId()), WM_NULL, 0, 0);
    QCOMPARE(numtext::DecimalSymbol, '.');
  }
};

QTEST_MAIN(SettingsChangeTest)
#include "tst_settingschange.moc"
