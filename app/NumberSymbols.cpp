/*
 * Refreshes the process-wide number separators: the settings come from the test source when one is
 * set, otherwise from the system, and are mapped to calculo's symbols before being stored.
 */
#include "NumberSymbols.h"

#include "Windows1252.h"
#include "calculo/windows1252.h"
#include "numtext/numtext.h"

namespace tiranel {
namespace {

RegionalSettingsSource testSource = nullptr;

} // namespace

// Only swaps the source; the stored symbols keep their values until the next LoadNumberSymbols.
void SetRegionalSettingsSource(RegionalSettingsSource source) {
  testSource = source;
}

} // namespace tiranel

void LoadNumberSymbols() {
  const tiranel::RegionalSettings settings =
      tiranel::testSource ? tiranel::testSource()
                          : tiranel::SystemRegionalSettings();
  const numtext::Separators symbols =
      calculo::SeparatorsFromSettings(tiranel::Utf16View(settings.decimal),
                                      tiranel::Utf16View(settings.grouping));
  // The process-wide store that the writers' callers read.
  numtext::DecimalSymbol = symbols.decimal;
  numtext::ThousandsSymbol = symbols.thousands;
}
