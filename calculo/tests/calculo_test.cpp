#include "calculo/calculo.h"

#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using calculo::ForceInput;
using calculo::Poles;
using calculo::SectionUnit;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The results as the main window shows them in a Spanish locale.
constexpr numtext::Separators kSpanish{.decimal = ',', .thousands = '.'};

constexpr SectionUnit kM2 = SectionUnit::SquareMetres;
constexpr SectionUnit kCm2 = SectionUnit::SquareCentimetres;

// A double exactly, as a hexadecimal float: "0x1.8p+0".
std::string Hex(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

struct TextRow {
  const char *name;
  ForceInput input;
  const char *echo;
  const char *newtons;
  const char *kilogramForce;
};

TEST(CalculateForce, Texts) {
  const TextRow rows[] = {
      {"worked example, one pole",
       {1.2, 50, kCm2, Poles::One},
       "50 cm2",
       "2.864,79 N",
       "292,33 Kgf"},
      {"worked example, two poles",
       {1.2, 50, kCm2, Poles::Two},
       "50 cm2",
       "5.729,58 N",
       "584,65 Kgf"},
      {"echo in m2 with the locale's separator",
       {2, 0.01, kM2, Poles::One},
       "0,01 m2",
       "15.915,50 N",
       "1.624,03 Kgf"},
      {"rejected B of -3 still squares to 9",
       {-3, 1, kM2, Poles::One},
       "1 m2",
       "3,58099E6 N",
       "365.407,00 Kgf"},
      {"B never entered computes with zero",
       {0, 1, kM2, Poles::One},
       "1 m2",
       "0,00E+00 N",
       "0,00E+00 Kgf"},
      {"0.001 up uses the number format",
       {0.0001, 1, kM2, Poles::One},
       "1 m2",
       "0,00 N",
       "4,06E-04 Kgf"},
      {"infinite B gives INF texts",
       {kInf, 1, kM2, Poles::One},
       "1 m2",
       "INF N",
       "INF Kgf"},
      {"infinite S gives INF texts",
       {1, kInf, kCm2, Poles::Two},
       "INF cm2",
       "INF N",
       "INF Kgf"},
      {"tiny product underflows to a subnormal",
       {1e-160, 1, kM2, Poles::One},
       "1 m2",
       "3,98E-315 N",
       "4,06E-316 Kgf"},
  };
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.name);
    const calculo::ForceResults results =
        calculo::CalculateForce(row.input, kSpanish);
    EXPECT_EQ(results.sectionEcho, row.echo);
    EXPECT_EQ(results.newtonsText, row.newtons);
    EXPECT_EQ(results.kilogramForceText, row.kilogramForce);
  }
}

// Every stored result, exact to the last bit, from the exact rational model
// of the calculation: each product rounded to a 64-bit significand, each
// stored result to a double. A calculation in plain doubles differs in the
// last bit for about a third of the inputs; the rows below pin the places
// where it would.
struct BitRow {
  const char *name;
  ForceInput input;
  double sectionSquareMetres;
  double newtons;
  double kilogramForce;
};

TEST(CalculateForce, ResultsToTheLastBit) {
  const BitRow rows[] = {
      {"worked example, one pole",
       {1.2, 50, kCm2, Poles::One},
       0x1.47ae147ae147bp-8,
       0x1.66193f49def89p+11,
       0x1.24534dc95d336p+8},
      {"worked example, two poles",
       {1.2, 50, kCm2, Poles::Two},
       0x1.47ae147ae147bp-8,
       0x1.66193f49def89p+12,
       0x1.24534dc95d336p+9},
      // Rounded to a double after each product the force ends in ...aa4.
      {"the force is rounded to a double once, at the end",
       {0.1, 1, kCm2, Poles::One},
       0x1.a36e2eb1c432dp-14,
       0x1.976fc893c3aa5p-2,
       0x1.4c99f21a95471p-5},
      // 3 x 0.0001 in doubles gives ...262, and all that follows it differs.
      {"cm2 to m2 with the extended 10^-4",
       {0.5, 3, kCm2, Poles::One},
       0x1.3a92a30553261p-12,
       0x1.dd76ff0d294b7p+4,
       0x1.85c467b726ef3p+1},
      // Both newtons x (1 / 9.8 as a double) and newtons / 9.8 give ...2ddp+10.
      {"kilogram-force with 1 / 9.8 in extended precision",
       {2.3, 79, kCm2, Poles::One},
       0x1.02de00d1b7176p-7,
       0x1.03d0713871f28p+14,
       0x1.a82fbe13032dep+10},
      {"a section in m2 is kept as typed",
       {0.1, 5, kM2, Poles::One},
       5.0,
       0x1.36d978b73c37dp+14,
       0x1.fb82670bd0078p+10},
  };
  for (const BitRow &row : rows) {
    SCOPED_TRACE(row.name);
    const calculo::ForceResults results =
        calculo::CalculateForce(row.input, kSpanish);
    EXPECT_EQ(Hex(results.sectionSquareMetres), Hex(row.sectionSquareMetres));
    EXPECT_EQ(Hex(results.newtons), Hex(row.newtons));
    EXPECT_EQ(Hex(results.kilogramForce), Hex(row.kilogramForce));
  }
}

// Hears the results in order, as the window does.
class Recorder final : public calculo::ForceListener {
public:
  void SectionEchoed(const std::string &echo) override {
    heard.push_back("echo " + echo);
  }

  void SectionConverted(double squareMetres) override {
    heard.push_back("section " + Hex(squareMetres));
  }

  void NewtonsComputed(double newtons) override {
    heard.push_back("newtons " + Hex(newtons));
  }

  void NewtonsWritten(const std::string &text) override {
    heard.push_back("newtons text " + text);
  }

  void KilogramForceComputed(double kilogramForce) override {
    heard.push_back("kilogram-force " + Hex(kilogramForce));
  }

  void KilogramForceWritten(const std::string &text) override {
    heard.push_back("kilogram-force text " + text);
  }

  std::vector<std::string> heard;
};

TEST(CalculateForce, HandsOnEachResultInOrder) {
  Recorder recorder;
  calculo::CalculateForce({1.2, 50, kCm2, Poles::Two}, kSpanish, recorder);
  const std::vector<std::string> expected = {
      "echo 50 cm2",
      "section " + Hex(0x1.47ae147ae147bp-8),
      "newtons " + Hex(0x1.66193f49def89p+12),
      "newtons text 5.729,58 N",
      "kilogram-force " + Hex(0x1.24534dc95d336p+9),
      "kilogram-force text 584,65 Kgf",
  };
  EXPECT_EQ(recorder.heard, expected);
}

// What a failing calculation has handed on before it throws: the window has
// shown and stored exactly that much.
TEST(CalculateForce, HandsOnWhatCameBeforeAFailure) {
  enum class Thrown { Overflow, Invalid };

  struct Row {
    const char *name;
    ForceInput input;
    Thrown thrown;
    std::vector<std::string> heard;
  };

  const Row rows[] = {
      {"product too large for a double",
       {1e200, 4.5e5, kM2, Poles::One},
       Thrown::Overflow,
       {"echo 450000 m2", "section " + Hex(4.5e5)}},
      {"doubling too large for a double",
       {2.5e148, 4.5e5, kM2, Poles::Two},
       Thrown::Overflow,
       {"echo 450000 m2", "section " + Hex(4.5e5)}},
      {"infinite section times a zero induction",
       {0, kInf, kCm2, Poles::One},
       Thrown::Invalid,
       {"echo INF cm2", "section " + Hex(kInf)}},
      // A quiet NaN passes the multiplications and is caught at the threshold
      // of the newton text, after the force is handed on.
      {"NaN induction",
       {kNaN, 1, kM2, Poles::One},
       Thrown::Invalid,
       {"echo 1 m2", "section " + Hex(1.0), "newtons " + Hex(kNaN)}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Recorder recorder;
    if (row.thrown == Thrown::Overflow) {
      EXPECT_THROW(calculo::CalculateForce(row.input, kSpanish, recorder),
                   numtext::FloatingPointOverflow);
    } else {
      EXPECT_THROW(calculo::CalculateForce(row.input, kSpanish, recorder),
                   numtext::InvalidFloatingPointOperation);
    }
    EXPECT_EQ(recorder.heard, row.heard);
  }
}

TEST(CalculateForce, FollowsTheSeparatorsItIsGiven) {
  const calculo::ForceResults results =
      calculo::CalculateForce({1.2, 1.5, kM2, Poles::One}, {});
  EXPECT_EQ(results.sectionEcho, "1.5 m2");
  EXPECT_EQ(results.newtonsText, "859,437.00 N");
  EXPECT_EQ(results.kilogramForceText, "87,697.60 Kgf");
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
  EXPECT_THROW(calculo::ForceText(force, kSpanish),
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
  EXPECT_EQ(calculo::ForceText(0.001, kSpanish), "0,00");
  EXPECT_EQ(calculo::ForceText(-0.001, kSpanish), "0,00");
  EXPECT_EQ(calculo::ForceText(0.00099, kSpanish), "9,90E-04");
  EXPECT_EQ(calculo::ForceText(-0.00099, kSpanish), "-9,90E-04");
}

} // namespace
