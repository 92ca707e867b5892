#include "NumberSymbols.h"

#include "Windows1252.h"
#include "numtext/numtext.h"

namespace tiranel {
namespace {

RegionalSettingsSource testSource = nullptr;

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

void SetRegionalSettingsSource(RegionalSettingsSource source) {
  testSource = source;
}

} // namespace tiranel

void LoadNumberSymbols() {
  numtext::Separators symbols;
  if (tiranel::testSource) {
    const tiranel::RegionalSettings settings = tiranel::testSource();
    symbols = {tiranel::SymbolFromSetting(settings.decimal, '.'),
               tiranel::SymbolFromSetting(settings.grouping, ',')};
  } else {
    symbols = tiranel::SystemNumberSymbols();
  }
  // The process-wide store that the writers' callers read.
  numtext::DecimalSymbol = symbols.decimal;
  numtext::ThousandsSymbol = symbols.thousands;
}
