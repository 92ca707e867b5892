// The user's decimal and digit grouping symbols, in numtext::DecimalSymbol
// and numtext::ThousandsSymbol, read from the system's regional settings at
// start-up and again whenever the system announces a change of its settings.
//
// The library's symbols are single Windows-1252 bytes, mapped from the
// system's Unicode settings by calculo's SeparatorsFromSettings, the rule the
// web page follows too. Where the settings come from is the one
// platform-specific part, in a file of its own:
// - Windows (NumberSymbolsWindows.cpp): GetLocaleInfoW for the thread's
//   locale into a buffer of two UTF-16 units, so a setting of more than one
//   character gives the default; reloaded on the settings-change broadcast
//   (WM_SETTINGCHANGE) after the thread's locale is set back to the user's.
// - Elsewhere (NumberSymbolsQt.cpp): Qt's system locale; reloaded on Qt's
//   QEvent::LocaleChange.
#pragma once

#include "numtext/numtext.h"

#include <QString>

class QCoreApplication;

// Fills numtext::DecimalSymbol and numtext::ThousandsSymbol from the user's
// regional settings (the defaults where a setting is not one character).
// Called before any window exists and again on every change of the system's
// settings.
void LoadNumberSymbols();

namespace tiranel {

// Reloads the symbols on the system's announcement of a change of its
// settings, for as long as `application` lives. Texts already shown stay.
void WatchNumberSymbols(QCoreApplication &application);

// The two settings as a system states them, in Unicode, before they are
// mapped to the library's single-byte symbols.
struct RegionalSettings {
  QString decimal;
  QString grouping;
};

// The system's settings for the current locale (per platform, see above).
RegionalSettings SystemRegionalSettings();

// Tests replace the system's settings with their own to play a change of
// them; nullptr restores the system's.
using RegionalSettingsSource = RegionalSettings (*)();
void SetRegionalSettingsSource(RegionalSettingsSource source);

} // namespace tiranel
