#include "calculo/calculo.h"

#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <string>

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

std::string HexOrUnset(std::optional<double> x) {
  return x ? Hex(*x) : "unset";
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
    EXPECT_EQ(calculo::SectionEcho(row.input.section, row.input.unit, kSpanish),
              row.echo);
    const calculo::ForceResults results =
        calculo::CalculateForce(row.input, kSpanish);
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
    EXPECT_EQ(Hex(results.sectionSquareMetres.value()),
              Hex(row.sectionSquareMetres));
    EXPECT_EQ(Hex(results.newtons.value()), Hex(row.newtons));
    EXPECT_EQ(Hex(results.kilogramForce.value()), Hex(row.kilogramForce));
  }
}

// Which results a failing calculation has set before it throws: the window
// has stored and shown exactly those, and the rest stay as they were.
TEST(CalculateForce, SetsWhatCameBeforeAFailure) {
  enum class Thrown { Overflow, Invalid };

  struct Row {
    const char *name;
    ForceInput input;
    Thrown thrown;
    std::optional<double> sectionSquareMetres;
    std::optional<double> newtons;
  };

  const Row rows[] = {
      {"product too large for a double",
       {1e200, 4.5e5, kM2, Poles::One},
       Thrown::Overflow,
       4.5e5,
       std::nullopt},
      {"doubling too large for a double",
       {2.5e148, 4.5e5, kM2, Poles::Two},
       Thrown::Overflow,
       4.5e5,
       std::nullopt},
      {"infinite section times a zero induction",
       {0, kInf, kCm2, Poles::One},
       Thrown::Invalid,
       kInf,
       std::nullopt},
      // A quiet NaN passes the multiplications and is caught at the threshold
      // of the newton text, after the force is set.
      {"NaN induction", {kNaN, 1, kM2, Poles::One}, Thrown::Invalid, 1.0, kNaN},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    calculo::ForceResults results;
    if (row.thrown == Thrown::Overflow) {
      EXPECT_THROW(calculo::CalculateForce(row.input, kSpanish, results),
                   numtext::FloatingPointOverflow);
    } else {
      EXPECT_THROW(calculo::CalculateForce(row.input, kSpanish, results),
                   numtext::InvalidFloatingPointOperation);
    }
    EXPECT_EQ(HexOrUnset(results.sectionSquareMetres),
              HexOrUnset(row.sectionSquareMetres));
    EXPECT_EQ(HexOrUnset(results.newtons), HexOrUnset(row.newtons));
    EXPECT_FALSE(results.newtonsText);
    EXPECT_FALSE(results.kilogramForce);
    EXPECT_FALSE(results.kilogramForceText);
  }
}

// What Enter does to each entry field: the value read (stored whether
// accepted or not) and the field's new text, the echo or "".
TEST(EnterField, ReadsAcceptsAndEchoes) {
  enum class Field { Induction, SectionM2, SectionCm2 };

  struct Row {
    const char *name;
    Field field;
    std::string typed;
    double value;
    const char *text;
  };

  const Row rows[] = {
      {"worked example B", Field::Induction, "1.2", 1.2, "1,2 T"},
      {"worked example S", Field::SectionCm2, "50", 50, "50 cm2"},
      {"S in m2", Field::SectionM2, "0.01", 0.01, "0,01 m2"},
      {"an echo read again stops at its comma", Field::Induction, "1,5 T", 1,
       "1 T"},
      {"text after the number is ignored", Field::Induction, "2 T", 2, "2 T"},
      {"zero is refused", Field::Induction, "0", 0, ""},
      {"a negative value is refused but kept", Field::SectionM2, "-3", -3, ""},
      {"no number reads as zero", Field::SectionCm2, "abc", 0, ""},
      {"empty text", Field::Induction, "", 0, ""},
      {"a lone minus is a negative zero", Field::Induction, "-", -0.0, ""},
      {"past the double range", Field::Induction, "1e400", kInf, "INF T"},
      {"+INF", Field::SectionCm2, "+INF", kInf, "INF cm2"},
      {"no-break space first", Field::Induction,
       "\xA0"
       "1",
       0, ""},
      {"40,000 digits: a power of ten past any range", Field::Induction,
       std::string(40000, '1'), kInf, "INF T"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    calculo::FieldEntry entry;
    if (row.field == Field::Induction)
      calculo::EnterInduction(row.typed, kSpanish, entry);
    else
      calculo::EnterSection(row.typed,
                            row.field == Field::SectionCm2 ? kCm2 : kM2,
                            kSpanish, entry);
    EXPECT_EQ(HexOrUnset(entry.value), HexOrUnset(row.value));
    EXPECT_EQ(entry.text, row.text);
    EXPECT_EQ(entry.Accepted(), *row.text != '\0');
  }
}

TEST(EnterField, FailuresLeaveWhatTheySet) {
  // The reading itself overflows: nothing is stored, the field keeps its text.
  calculo::FieldEntry overflowed;
  EXPECT_THROW(calculo::EnterInduction("2e4932", kSpanish, overflowed),
               numtext::FloatingPointOverflow);
  EXPECT_FALSE(overflowed.value);
  EXPECT_FALSE(overflowed.text);
  // A NaN is stored and the field emptied before its comparison fails.
  calculo::FieldEntry nan;
  EXPECT_THROW(calculo::EnterSection("-NAN", kCm2, kSpanish, nan),
               numtext::InvalidFloatingPointOperation);
  EXPECT_TRUE(nan.value && std::isnan(*nan.value));
  EXPECT_EQ(nan.text, "");
  EXPECT_FALSE(nan.Accepted());
}

// What the stored values hold after an Enter: the number read, accepted or
// not; after a calculation, as far as it got, SeccionS in m2 and FuerzaF last
// in kilogram-force. The values start at a mark that no step writes.
TEST(StoredValues, EachEnterStoresWhatItReached) {
  constexpr double kUntouched = -7.25;

  struct Row {
    const char *name;
    ForceInput input;
    double seccionS;
    double fuerzaF;
  };

  const Row rows[] = {
      {"worked example: newtons, then kilogram-force",
       {1.2, 50, kCm2, Poles::One},
       0.005,
       calculo::NewtonsToKilogramForce(
           calculo::HoldingForceNewtons(1.2, 0.005))},
      {"overflow: the section alone",
       {1e200, 1, kM2, Poles::One},
       1,
       kUntouched},
      {"NaN force: the section and the newtons",
       {kNaN, 1, kM2, Poles::One},
       1,
       kNaN},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    calculo::ForceResults results;
    try {
      calculo::CalculateForce(row.input, kSpanish, results);
    } catch (const std::exception &) {
    }
    double seccionS = kUntouched;
    double fuerzaF = kUntouched;
    calculo::StoreForce(results, seccionS, fuerzaF);
    EXPECT_EQ(Hex(seccionS), Hex(row.seccionS));
    EXPECT_EQ(Hex(fuerzaF), Hex(row.fuerzaF));
  }

  double stored = kUntouched;
  calculo::FieldEntry refused;
  calculo::EnterInduction("-3", kSpanish, refused);
  calculo::StoreEntry(refused, stored);
  EXPECT_EQ(stored, -3);
  calculo::FieldEntry overflowed;
  EXPECT_THROW(calculo::EnterInduction("2e4932", kSpanish, overflowed),
               numtext::FloatingPointOverflow);
  calculo::StoreEntry(overflowed, stored);
  EXPECT_EQ(stored, -3);
}

TEST(EnterField, EchoesFollowTheSeparatorsTheyAreGiven) {
  EXPECT_EQ(calculo::InductionEcho(1234.5, {}), "1234.5 T");
  EXPECT_EQ(calculo::InductionEcho(1234.5, kSpanish), "1234,5 T");
  EXPECT_EQ(calculo::SectionEcho(1e15, kCm2, kSpanish), "1E15 cm2");
}

TEST(CalculateForce, FollowsTheSeparatorsItIsGiven) {
  const calculo::ForceResults results =
      calculo::CalculateForce({1.2, 1.5, kM2, Poles::One}, {});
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

TEST(Calculo, ErrorBoxTextEndsInAFullStop) {
  EXPECT_EQ(calculo::ErrorBoxText("Floating point overflow"),
            "Floating point overflow.");
  EXPECT_EQ(calculo::ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(calculo::ErrorBoxText("Hecho -"), "Hecho -"); // '-' sorts first
  EXPECT_EQ(calculo::ErrorBoxText(""), "");
  // A letter past 0x7F sorts after '.', whatever the sign of char.
  EXPECT_EQ(calculo::ErrorBoxText("Canci\xF3n"), "Canci\xF3n.");
  // What both front ends show for an exception without a message.
  EXPECT_EQ(calculo::ErrorBoxText(calculo::kUnknownExceptionMessage),
            "Excepci\xF3n desconocida.");
}

TEST(Calculo, ThresholdIsSymmetric) {
  EXPECT_EQ(calculo::ForceText(0.001, kSpanish), "0,00");
  EXPECT_EQ(calculo::ForceText(-0.001, kSpanish), "0,00");
  EXPECT_EQ(calculo::ForceText(0.00099, kSpanish), "9,90E-04");
  EXPECT_EQ(calculo::ForceText(-0.00099, kSpanish), "-9,90E-04");
}

} // namespace
