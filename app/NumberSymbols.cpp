#include "NumberSymbols.h"

#include "calculo/windows1252.h"
#include "numtext/numtext.h"

namespace tiranel {
namespace {

RegionalSettingsSource testSource = nullptr;

} // namespace

char SymbolFromSetting(const QString &setting, char fallback) {
  return calculo::SymbolFromSetting(
      std::u16string_view(reinterpret_cast<const char16_t *>(setting.utf16()),
                          static_cast<std::size_t>(setting.size())),
      fallback);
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
