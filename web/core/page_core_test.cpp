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

TEST(PageCore, ErrorBoxAddsAFullStop) {
  EXPECT_EQ(tiranel::web::ErrorBoxText("Floating point overflow"),
            u"Floating point overflow.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Done."), u"Done.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Hecho -"), u"Hecho -");
}

// 50 cm2 is 0.005 m2, and 1.44 x 0.005 x 397887.36 gives 2864.79 N, which over 9.8 is 292.33 Kgf.
// The typed dot is read as a decimal point, though the Spanish symbols echo it as a comma.
TEST(PageCore, WorkedExample) {
  Calculator calculator;
  const Reply b = calculator.EnterInEditB(u"1.2", kSpanish);
  EXPECT_EQ(b.editB, u"1,2 T");
  EXPECT_TRUE(b.completed);
  const Reply s =
      calculator.EnterInEditS(u"50", calculo::SectionUnit::SquareCentimetres,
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
  const Reply b = calculator.EnterInEditB(u"-3", kSpanish);
  EXPECT_EQ(b.editB, u"");
  EXPECT_FALSE(b.completed);
  EXPECT_EQ(calculator.InduccionB(), -3.0);
  const Reply s =
      calculator.EnterInEditS(u"abc", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(s.editS, u"");
  EXPECT_FALSE(s.newtons);
  EXPECT_FALSE(s.completed);
}

// Errors: the box's text, and what was done before the throw stays done.
TEST(PageCore, ErrorsKeepWhatCameBefore) {
  Calculator calculator;
  calculator.EnterInEditB(u"2", kSpanish);
  // 2e4932 is past even the 80-bit extended range (about 1.19e4932), so no value is read and the
  // earlier 2 stays stored.
  const Reply reading = calculator.EnterInEditB(u"2e4932", kSpanish);
  EXPECT_EQ(reading.error, u"Floating point overflow.");
  EXPECT_FALSE(reading.editB);
  EXPECT_EQ(calculator.InduccionB(), 2.0);

  calculator.EnterInEditB(u"1e200", kSpanish);
  // Here both fields read well, but the force would be about 1.8e411 N, past the double limit of
  // about 1.8e308, so the throw comes after S has been echoed.
  const Reply overflow =
      calculator.EnterInEditS(u"4.5e5", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(overflow.error, u"Floating point overflow.");
  EXPECT_EQ(overflow.editS, u"450000 m2");
  EXPECT_FALSE(overflow.newtons);
  EXPECT_FALSE(overflow.completed);
  EXPECT_EQ(calculator.FuerzaF(), 0.0);

  // Unlike the overflowing read, this one yields a value before the error, so B is replaced and
  // the field emptied.
  const Reply nan = calculator.EnterInEditB(u"+NAN", kSpanish);
  EXPECT_EQ(nan.error, u"Invalid floating point operation.");
  EXPECT_EQ(nan.editB, u"");
  EXPECT_TRUE(std::isnan(calculator.InduccionB()));
  const Reply nanForce = calculator.EnterInEditS(
      u"1", calculo::SectionUnit::SquareMetres, calculo::Poles::One, kSpanish);
  EXPECT_EQ(nanForce.error, u"Invalid floating point operation.");
  EXPECT_EQ(nanForce.editS, u"1 m2");
  EXPECT_FALSE(nanForce.newtons);
  // The NaN reached F before the throw, whereas the overflow above left F at zero.
  EXPECT_TRUE(std::isnan(calculator.FuerzaF()));
}

} // namespace
