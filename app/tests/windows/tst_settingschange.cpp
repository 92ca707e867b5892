// On Windows the number symbols are the regional settings of the thread's
// locale, and the system's settings-change broadcast sets the thread back to
// the user's locale and reloads them. Runs on the Windows platform (a real
// window to send the broadcast to), in the Spanish locale wine-run gives it.

#include "../TiranelFixture.h"
#include "NumberSymbols.h"
#include "numtext/numtext.h"

#include <QTest>
#include <QWidget>

#include <windows.h>

namespace {

LCID Locale(WORD language, WORD country) {
  return MAKELCID(MAKELANGID(language, country), SORT_DEFAULT);
}

// Sets one of the user's regional settings, as the system's settings window
// does, and puts the old value back when it goes.
class UserSetting {
public:
  UserSetting(LCTYPE type, const wchar_t *value) : type_(type) {
    saved_ = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old_, 8) > 0;
    set_ = saved_ && SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value);
  }

  ~UserSetting() {
    if (set_)
      SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, old_);
  }

  bool IsSet() const { return set_; }

private:
  LCTYPE type_;
  wchar_t old_[8] = {};
  bool saved_ = false;
  bool set_ = false;
};

} // namespace

class SettingsChangeTest : public QObject, public TiranelFixture {
  Q_OBJECT

private slots:

  // The application as the program prepares it, with the system's symbols.
  void initTestCase() {
    tiranel::PrepareApplication(*qApp);
    LoadNumberSymbols();
  }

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

  // The user sets the digit grouping symbol to the narrow no-break space
  // U+202F, which recent Windows uses for French formats and which the ANSI
  // code page lacks. After the system's broadcast, the next result shows it
  // as the program's no-break space, not as "?"; the result shown before
  // keeps its symbol. The setting is put back and broadcast again at the
  // end.
  void narrowNoBreakSpaceFromTheUsersSettings() {
    CreateWindows();
    Enter(EditB(), "1");
    Enter(EditS(), "0.01");
    QCOMPARE(Text("LabelFuerzaN"), QString::fromUtf8("3.978,87 N"));
    {
      UserSetting grouping(LOCALE_STHOUSAND, L"\u202F");
      QVERIFY(grouping.IsSet());
      SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                          reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                          5000, nullptr);
      QCOMPARE(Text("LabelFuerzaN"), QString::fromUtf8("3.978,87 N"));
      Enter(EditB(), "1");
      Enter(EditS(), "0.01");
      QCOMPARE(Text("LabelFuerzaN"), QString::fromUtf8("3\u00A0978,87 N"));
      QCOMPARE(numtext::ThousandsSymbol, '\xA0');
      QCOMPARE(numtext::DecimalSymbol, ',');
    }
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    QCOMPARE(numtext::ThousandsSymbol, '.');
    DestroyWindows();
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
