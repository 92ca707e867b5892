// The number symbols on Windows: the regional settings of the thread's
// locale, as the system states them in UTF-16, and the settings-change
// broadcast, which Qt does not pass on as a locale change.

#include "NumberSymbols.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <windows.h>

namespace tiranel {
namespace {

// The setting when it fits a buffer of two UTF-16 units (one character and
// its terminator); empty when it is longer, which SeparatorsFromSettings
// turns into the default. Read wide: the single-byte call converts to the ANSI
// code page and turns a character outside it, such as the narrow no-break
// space U+202F of French formats, into "?".
QString ReadSetting(LCTYPE setting) {
  wchar_t buffer[2] = {};
  if (GetLocaleInfoW(GetThreadLocale(), setting, buffer, 2) == 0)
    return {};
  return QString::fromWCharArray(buffer);
}

// WM_SETTINGCHANGE (the same message as WM_WININICHANGE) is broadcast to
// every top-level window when the user changes a system setting, the
// regional settings among them.
class SettingsChangeWatcher : public QObject,
                              public QAbstractNativeEventFilter {
public:
  using QObject::QObject;

  bool nativeEventFilter(const QByteArray &eventType, void *message,
                         qintptr *) override {
    if (eventType == "windows_generic_MSG" &&
        static_cast<const MSG *>(message)->message == WM_SETTINGCHANGE) {
      SetThreadLocale(LOCALE_USER_DEFAULT);
      LoadNumberSymbols();
    }
    return false;
  }
};

} // namespace

RegionalSettings SystemRegionalSettings() {
  return {ReadSetting(LOCALE_SDECIMAL), ReadSetting(LOCALE_STHOUSAND)};
}

void WatchNumberSymbols(QCoreApplication &application) {
  // Removed from the application when destroyed with it.
  application.installNativeEventFilter(new SettingsChangeWatcher(&application));
}

} // namespace tiranel
