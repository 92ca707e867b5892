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
TEST(CalculateForce, ThrowsAfterTheResultsBeforeTheFailingStep) {
  {
    SCOPED_TRACE("product too large for a double");
    Recorder recorder;
    EXPECT_THROW(calculo::CalculateForce({1e200, 4.5e5, kM2, Poles::One},
                                         kSpanish, recorder),
                 numtext::FloatingPointOverflow);
    const std::vector<std::string> expected = {"echo 450000 m2",
                                               "section " + Hex(4.5e5)};
    EXPECT_EQ(recorder.heard, expected);
  }
  {
    SCOPED_TRACE("doubling too large for a double");
    Recorder recorder;
    EXPECT_THROW(calculo::CalculateForce({2.5e148, 4.5e5, kM2, Poles::Two},
                                         kSpanish, recorder),
                 numtext::FloatingPointOverflow);
    const std::vector<std::string> expected = {"echo 450000 m2",
                                               "section " + Hex(4.5e5)};
    EXPECT_EQ(recorder.heard, expected);
  }
  {
    SCOPED_TRACE("infinite section times a zero induction");
    Recorder recorder;
    EXPECT_THROW(calculo::CalculateForce({0, kInf, kCm2, Poles::One}, kSpanish,
                                         recorder),
                 numtext::InvalidFloatingPointOperation);
    const std::vector<std::string> expected = {"echo INF cm2",
                                               "section " + Hex(kInf)};
    EXPECT_EQ(recorder.heard, expected);
  }
  {
    // A quiet NaN passes the multiplications and is caught at the threshold
    // of the newton text, after the force is stored.
    SCOPED_TRACE("NaN induction");
    Recorder recorder;
    EXPECT_THROW(
        calculo::CalculateForce({kNaN, 1, kM2, Poles::One}, kSpanish, recorder),
        numtext::InvalidFloatingPointOperation);
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[1], "section " + Hex(1.0));
    EXPECT_EQ(recorder.heard[2].rfind("newtons ", 0), 0u);
  }
}

TEST(CalculateForce, FollowsTheSeparatorsItIsGiven) {
  const calculo::ForceResults results =
      calculo::CalculateForce({1.2, 1.5, kM2, Poles::One}, {});
  EXPECT_EQ(results.sectionEcho, "1.5 m2");
  EXPECT_EQ(results.newtonsText, "859,437.00 N");
  EXPECT_EQ(results.kilogramForceText, "87,697.60 Kgf");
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
