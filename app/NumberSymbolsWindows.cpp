// The number symbols on Windows: the regional settings of the thread's
// locale, read as the program's single-byte texts are, and the
// settings-change broadcast, which Qt does not pass on as a locale change.

#include "NumberSymbols.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

namespace tiranel {
namespace {

// The setting's first character when it fits a buffer of two (one character
// and its terminator); `fallback` when the setting is longer.
char ReadSymbol(LCTYPE setting, char fallback) {
  char buffer[2] = {};
  if (GetLocaleInfoA(GetThreadLocale(), setting, buffer, sizeof buffer) == 0)
    return fallback;
  return buffer[0];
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

numtext::Separators SystemNumberSymbols() {
  return {ReadSymbol(LOCALE_SDECIMAL, '.'), ReadSymbol(LOCALE_STHOUSAND, ',')};
}

void WatchNumberSymbols(QCoreApplication &application) {
  // Removed from the application when destroyed with it.
  application.installNativeEventFilter(new SettingsChangeWatcher(&application));
}

} // namespace tiranel
