#include "calculo/calculo.h"

#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The results as the main window shows them in a Spanish locale.
class SpanishSymbols : public ::testing::Test {
protected:
  void SetUp() override {
    numtext::DecimalSymbol = ',';
    numtext::ThousandsSymbol = '.';
  }

  void TearDown() override {
    numtext::DecimalSymbol = '.';
    numtext::ThousandsSymbol = ',';
  }
};

struct Case {
  const char *name;
  double induction;
  double section;
  bool squareCentimetres;
  bool twoPoles;
  const char *newtons;
  const char *kilogramForce;
};

// One accepted section, steps in the order the window runs them.
std::pair<std::string, std::string> Compute(const Case &c) {
  double section = c.section;
  if (c.squareCentimetres)
    section = calculo::SquareCentimetresToSquareMetres(section);
  double force = calculo::HoldingForceNewtons(c.induction, section);
  if (c.twoPoles)
    force = calculo::TwoPoles(force);
  std::string newtons = calculo::ForceText(force);
  force = calculo::NewtonsToKilogramForce(force);
  return {newtons, calculo::ForceText(force)};
}

const Case kCases[] = {
    {"worked example, one pole", 1.2, 50, true, false, "2.864,79", "292,33"},
    {"worked example, two poles", 1.2, 50, true, true, "5.729,58", "584,65"},
    {"rejected B of -3 still squares to 9", -3, 1, false, false, "3,58099E6",
     "365.407,00"},
    {"B never entered computes with zero", 0, 1, false, false, "0,00E+00",
     "0,00E+00"},
    {"0.001 up uses the number format", 0.0001, 1, false, false, "0,00",
     "4,06E-04"},
    {"infinite B gives INF texts", kInf, 1, false, false, "INF", "INF"},
    {"infinite S gives INF texts", 1, kInf, true, true, "INF", "INF"},
    {"tiny product underflows to a subnormal", 1e-160, 1, false, false,
     "3,98E-315", "4,06E-316"},
};

TEST_F(SpanishSymbols, ResultTexts) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    auto [newtons, kilogramForce] = Compute(c);
    EXPECT_EQ(newtons, c.newtons);
    EXPECT_EQ(kilogramForce, c.kilogramForce);
  }
}

TEST(Calculo, WorkedExampleBits) {
  const double section = calculo::SquareCentimetresToSquareMetres(50);
  EXPECT_EQ(section, 0.005);
  const double force = calculo::HoldingForceNewtons(1.2, section);
  EXPECT_NEAR(force, 2864.789, 0.0005);
  EXPECT_NEAR(calculo::NewtonsToKilogramForce(force), 292.325, 0.0005);
}

TEST(Calculo, OverflowingProductThrows) {
  EXPECT_THROW(calculo::HoldingForceNewtons(1e200, 1),
               numtext::FloatingPointOverflow);
  // 1e154^2 x 397887 is about 4e313 in extended: too large for a double.
  EXPECT_THROW(calculo::HoldingForceNewtons(1e154, 1),
               numtext::FloatingPointOverflow);
  // Finite after the product, too large once doubled.
  const double large = calculo::HoldingForceNewtons(2e151, 1e-1);
  EXPECT_TRUE(std::isfinite(large));
  EXPECT_THROW(calculo::TwoPoles(1.5e308), numtext::FloatingPointOverflow);
}

TEST(Calculo, InfinityTimesZeroIsInvalid) {
  EXPECT_THROW(calculo::HoldingForceNewtons(kInf, 0),
               numtext::InvalidFloatingPointOperation);
  EXPECT_THROW(calculo::HoldingForceNewtons(0, kInf),
               numtext::InvalidFloatingPointOperation);
}

TEST(Calculo, NaNHasNoOrder) {
  EXPECT_FALSE(calculo::IsPositive(kNaN));
  EXPECT_THROW(calculo::CheckOrdered(kNaN),
               numtext::InvalidFloatingPointOperation);
  EXPECT_THROW(calculo::CheckOrdered(-kNaN),
               numtext::InvalidFloatingPointOperation);
  EXPECT_NO_THROW(calculo::CheckOrdered(-kInf));
  // A quiet NaN passes the multiplications and is caught at the threshold.
  const double force = calculo::HoldingForceNewtons(kNaN, 1);
  EXPECT_TRUE(std::isnan(force));
  EXPECT_THROW(calculo::ForceText(force),
               numtext::InvalidFloatingPointOperation);
}

TEST(Calculo, AcceptsOnlyPositiveValues) {
  EXPECT_TRUE(calculo::IsPositive(1e-320));
  EXPECT_TRUE(calculo::IsPositive(kInf));
  EXPECT_FALSE(calculo::IsPositive(0.0));
  EXPECT_FALSE(calculo::IsPositive(-0.0));
  EXPECT_FALSE(calculo::IsPositive(-3));
}

TEST(Calculo, ThresholdIsSymmetric) {
  numtext::DecimalSymbol = ',';
  numtext::ThousandsSymbol = '.';
  EXPECT_EQ(calculo::ForceText(0.001), "0,00");
  EXPECT_EQ(calculo::ForceText(-0.001), "0,00");
  EXPECT_EQ(calculo::ForceText(0.00099), "9,90E-04");
  EXPECT_EQ(calculo::ForceText(-0.00099), "-9,90E-04");
  numtext::DecimalSymbol = '.';
  numtext::ThousandsSymbol = ',';
}

} // namespace
