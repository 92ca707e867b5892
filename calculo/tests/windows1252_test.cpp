#include "calculo/windows1252.h"

#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Windows1252, ConvertsBothWays) {
  EXPECT_EQ(calculo::FromWindows1252("Secci\xF3n \x80 \x92"),
            u"Sección € \u2019");
  EXPECT_EQ(calculo::ToWindows1252(u"1,5\u00A0\u20AC\u4E00"),
            std::string("1,5\xA0\x80?"));
  // An emoji is two code units, so two bytes that no number contains.
  EXPECT_EQ(calculo::ToWindows1252(u"2\U0001F600"), "2??");
  EXPECT_EQ(calculo::FromWindows1252(numtext::FormatGeneral(2.5, 15, 0, {})),
            u"2.5");
}

TEST(Windows1252, EveryByteComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    EXPECT_EQ(calculo::ToWindows1252(calculo::FromWindows1252(bytes)), bytes)
        << byte;
  }
}

TEST(Windows1252, SymbolFromSetting) {
  struct Row {
    const char16_t *setting;
    char symbol;
  };

  const Row rows[] = {
      {u",", ','},         {u".", '.'},
      {u"\u00A0", '\xA0'}, // no-break space, in the set
      {u"\u202F", '\xA0'}, // narrow no-break space, French
      {u"\u2009", '\xA0'}, // thin space
      {u"\u2019", '\x92'}, // right single quote, Swiss German
      {u"\u066B", '#'},    // Arabic decimal separator: outside the set
      {u"", '#'},          // empty
      {u"..", '#'},        // longer than one character
  };
  for (const Row &row : rows)
    EXPECT_EQ(calculo::SymbolFromSetting(row.setting, '#'), row.symbol)
        << static_cast<int>(row.setting[0]);
}

TEST(Windows1252, SeparatorsFromSettings) {
  struct Row {
    const char16_t *decimal;
    const char16_t *grouping;
    char decimalSymbol;
    char thousandsSymbol;
  };

  const Row rows[] = {
      {u",", u".", ',', '.'},           // Spanish
      {u".", u",", '.', ','},           // English
      {u",", u"\u202F", ',', '\xA0'},   // French
      {u".", u"\u2019", '.', '\x92'},   // Swiss German
      {u"", u"", '.', ','},             // unreadable settings: the defaults
      {u"\u066B", u"\u066C", '.', ','}, // Arabic: outside the set
      {u",,", u"..", '.', ','},         // longer than one character
  };
  for (const Row &row : rows) {
    const numtext::Separators separators =
        calculo::SeparatorsFromSettings(row.decimal, row.grouping);
    EXPECT_EQ(separators.decimal, row.decimalSymbol)
        << static_cast<int>(row.decimal[0]);
    EXPECT_EQ(separators.thousands, row.thousandsSymbol)
        << static_cast<int>(row.grouping[0]);
  }
}

} // namespace
