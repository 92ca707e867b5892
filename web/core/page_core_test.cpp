// The web page's core: the desktop window's text conversion and symbol
// mapping, and what Enter in each field changes and stores.

#include "page_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tiranel::web::Calculator;
using tiranel::web::Reply;

constexpr numtext::Separators kSpanish{',', '.'};

// The desktop window's conversion rows (tests/tst_windows1252.cpp), and the
// code units beyond them: each UTF-16 unit gives one byte, so an emoji's two
// halves give two.
TEST(PageCore, ConvertsAsTheDesktopWindowDoes) {
  EXPECT_EQ(tiranel::web::FromWindows1252("Secci\xF3n \x80 \x92"),
            u"Sección € \u2019");
  EXPECT_EQ(tiranel::web::ToWindows1252(u"1,5\u00A0\u20AC\u4E00"),
            "1,5\xA0\x80?");
  EXPECT_EQ(tiranel::web::ToWindows1252(u"2\U0001F600\u0178\u0081\u0100"),
            "2??\x9F\x81?");
  std::string every;
  for (int byte = 0; byte < 256; ++byte)
    every.push_back(static_cast<char>(byte));
  EXPECT_EQ(tiranel::web::ToWindows1252(tiranel::web::FromWindows1252(every)),
            every);
}

TEST(PageCore, SymbolFromSetting) {
  struct Case {
    std::u16string setting;
    char fallback, symbol;
  };

  const Case cases[] = {
      {u",", '.', ','},         {u".", ',', '.'},
      {u"\u202F", ',', '\xA0'}, {u"\u00A0", ',', '\xA0'},
      {u"\u2019", ',', '\x92'}, {u"..", '.', '.'},
      {u"", ',', ','},          {u"\u066B", '.', '.'},
      {u"\u3000", ',', '\xA0'},
  };
  for (const Case &c : cases)
    EXPECT_EQ(tiranel::web::SymbolFromSetting(c.setting, c.fallback), c.symbol)
        << "case " << (&c - cases);
}

TEST(PageCore, ErrorBoxAddsAFullStop) {
  EXPECT_EQ(tiranel::web::ErrorBoxText("Floating point overflow"),
            u"Floating point overflow.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Done."), u"Done.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Hecho -"), u"Hecho -");
}

TEST(PageCore, WorkedExample) {
  Calculator calculator;
  const Reply b = calculator.EnterInduction(u"1.2", kSpanish);
  EXPECT_EQ(b.editB, u"1,2 T");
  EXPECT_TRUE(b.completed);
  const Reply s =
      calculator.EnterSection(u"50", calculo::SectionUnit::SquareCentimetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(s.editS, u"50 cm2");
  EXPECT_EQ(s.newtons, u"2.864,79 N");
  EXPECT_EQ(s.kilogramForce, u"292,33 Kgf");
  EXPECT_TRUE(s.error.empty());
  EXPECT_TRUE(s.completed);
  EXPECT_EQ(calculator.InduccionB(), 1.2);
  EXPECT_EQ(calculator.SeccionS(), 0.005);
}

// A refused value is stored and its field emptied; nothing else changes.
TEST(PageCore, RefusedValuesAreStored) {
  Calculator calculator;
  const Reply b = calculator.EnterInduction(u"-3", kSpanish);
  EXPECT_EQ(b.editB, u"");
  EXPECT_FALSE(b.completed);
  EXPECT_EQ(calculator.InduccionB(), -3.0);
  const Reply s =
      calculator.EnterSection(u"abc", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(s.editS, u"");
  EXPECT_FALSE(s.newtons);
  EXPECT_FALSE(s.completed);
}

// Errors: the box's text, and what was done before the throw stays done.
TEST(PageCore, ErrorsKeepWhatCameBefore) {
  Calculator calculator;
  calculator.EnterInduction(u"2", kSpanish);
  const Reply reading = calculator.EnterInduction(u"2e4932", kSpanish);
  EXPECT_EQ(reading.error, u"Floating point overflow.");
  EXPECT_FALSE(reading.editB);
  EXPECT_EQ(calculator.InduccionB(), 2.0);

  calculator.EnterInduction(u"1e200", kSpanish);
  const Reply overflow =
      calculator.EnterSection(u"4.5e5", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(overflow.error, u"Floating point overflow.");
  EXPECT_EQ(overflow.editS, u"450000 m2");
  EXPECT_FALSE(overflow.newtons);
  EXPECT_FALSE(overflow.completed);
  EXPECT_EQ(calculator.FuerzaF(), 0.0);

  const Reply nan = calculator.EnterInduction(u"+NAN", kSpanish);
  EXPECT_EQ(nan.error, u"Invalid floating point operation.");
  EXPECT_EQ(nan.editB, u"");
  EXPECT_TRUE(std::isnan(calculator.InduccionB()));
  const Reply nanForce = calculator.EnterSection(
      u"1", calculo::SectionUnit::SquareMetres, calculo::Poles::One, kSpanish);
  EXPECT_EQ(nanForce.error, u"Invalid floating point operation.");
  EXPECT_EQ(nanForce.editS, u"1 m2");
  EXPECT_FALSE(nanForce.newtons);
  EXPECT_TRUE(std::isnan(calculator.FuerzaF()));
}

} // namespace
