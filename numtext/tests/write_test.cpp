/*
 * Checks the number library's text writers (general, number and exponent form) and ToDecimalForm,
 * which gives sign, decimal exponent and digits. Tables pin worked values and edge cases with
 * Spanish separators, so that the defaults cannot pass by chance. Two seeded random tests go
 * further: one bounds the length of the texts, the other compares ToDecimalForm's rounding with a
 * plain version of it done on characters. The global symbols are shared by the tests of the
 * process, so a test that changes them must put them back, as DefaultSymbols relies on the
 * defaults.
 */
#include "numtext/numtext.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace numtext::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The separators of a Spanish locale.
constexpr Separators kSpanish{.decimal = ',', .thousands = '.'};

// One double goes through the three writers, so a row shows where their rules part: 999999.5 stays
// plain in the general form, which has 15 digits, but becomes "1E6" in the number form, which has
// 6.
struct WorkedRow {
  const char *value;
  double x;
  const char *general;  // FormatGeneral(x, 15, 0, kSpanish)
  const char *number;   // FormatNumber(x, 6, 2, kSpanish)
  const char *exponent; // FormatExponent(x, 3, 2, kSpanish)
};

TEST(Writers, WorkedExamples) {
  // The number form rounds to the precision or to the decimals, whichever cuts first, and fills up
  // with zeros. 12345.678 with 6 digits becomes 12345.7 and shows as "12.345,70". 999999.5 rounds
  // up to 1000000, whose seven integer digits exceed the precision of 6, so it turns scientific;
  // 999999.4 rounds down to 999999 and stays grouped.
  const WorkedRow rows[] = {
      {"0", 0.0, "0", "0,00", "0,00E+00"},
      {"negative zero", -0.0, "0", "0,00", "0,00E+00"},
      {"0.00001", 0.00001, "1E-5", "0,00", "1,00E-05"},
      {"0.000001", 0.000001, "1E-6", "0,00", "1,00E-06"},
      {"0.00000025", 0.00000025, "2,5E-7", "0,00", "2,50E-07"},
      {"0.0001", 0.0001, "0,0001", "0,00", "1,00E-04"},
      {"0.0004", 0.0004, "0,0004", "0,00", "4,00E-04"},
      {"0.00099", 0.00099, "0,00099", "0,00", "9,90E-04"},
      {"0.001", 0.001, "0,001", "0,00", "1,00E-03"},
      {"0.004", 0.004, "0,004", "0,00", "4,00E-03"},
      {"-0.004", -0.004, "-0,004", "0,00", "-4,00E-03"},
      {"0.005", 0.005, "0,005", "0,01", "5,00E-03"},
      {"0.125", 0.125, "0,125", "0,13", "1,25E-01"},
      {"2/3", 2.0 / 3.0, "0,666666666666667", "0,67", "6,67E-01"},
      {"1", 1.0, "1", "1,00", "1,00E+00"},
      {"1.5", 1.5, "1,5", "1,50", "1,50E+00"},
      {"12.345", 12.345, "12,345", "12,35", "1,23E+01"},
      {"1234.5678", 1234.5678, "1234,5678", "1.234,57", "1,23E+03"},
      {"-1234.5678", -1234.5678, "-1234,5678", "-1.234,57", "-1,23E+03"},
      {"12345.678", 12345.678, "12345,678", "12.345,70", "1,23E+04"},
      {"123456.7", 123456.7, "123456,7", "123.457,00", "1,23E+05"},
      {"999999.4", 999999.4, "999999,4", "999.999,00", "1,00E+06"},
      {"999999.5", 999999.5, "999999,5", "1E6", "1,00E+06"},
      {"1000000", 1000000.0, "1000000", "1E6", "1,00E+06"},
      {"15000000", 15000000.0, "15000000", "1,5E7", "1,50E+07"},
      {"10^14", 1e14, "100000000000000", "1E14", "1,00E+14"},
      {"10^15", 1e15, "1E15", "1E15", "1,00E+15"},
      {"10^16", 1e16, "1E16", "1E16", "1,00E+16"},
      {"10^20", 1e20, "1E20", "1E20", "1,00E+20"},
      {"plus infinity", kInfD, "INF", "INF", "INF"},
      {"minus infinity", -kInfD, "-INF", "-INF", "-INF"},
      {"NaN", kNaN, "NAN", "NAN", "NAN"},
  };
  for (const WorkedRow &row : rows) {
    // Names the row in a failure message. The expectations don't stop the test, so one run reports
    // each row that fails.
    SCOPED_TRACE(row.value);
    EXPECT_EQ(FormatGeneral(row.x, 15, 0, kSpanish), row.general);
    EXPECT_EQ(FormatNumber(row.x, 6, 2, kSpanish), row.number);
    EXPECT_EQ(FormatExponent(row.x, 3, 2, kSpanish), row.exponent);
  }
}

TEST(Writers, NaNNeverShowsASign) {
  const double negativeNaN = -kNaN;
  // Without a sign bit here the expectations below would prove nothing about hiding it.
  ASSERT_TRUE(std::signbit(negativeNaN));
  EXPECT_EQ(FormatGeneral(negativeNaN, 15, 0, kSpanish), "NAN");
  EXPECT_EQ(FormatNumber(negativeNaN, 6, 2, kSpanish), "NAN");
  EXPECT_EQ(FormatExponent(negativeNaN, 3, 2, kSpanish), "NAN");
}

struct TextRow {
  const char *name;
  // The writer runs while the table is being built, before the loop sets its trace, so a crash
  // inside a writer does not name its row.
  std::string actual;
  const char *expected;
};

// Plain notation holds while the exponent, counted as in ToDecimalForm, lies between -3 and the
// precision. 0.00012345 has exponent -3 and stays plain, while 0.00001 has -4 and gives "1E-5".
// The choice follows the rounding: 999999999999999.9 rounds at 15 digits to 10^15, whose exponent
// is 16, and so turns scientific.
TEST(FormatGeneral, Edges) {
  const TextRow rows[] = {
      {"whole number shows no decimal separator",
       FormatGeneral(123456789012345.0, 15, 0, kSpanish), "123456789012345"},
      {"rounding up to 10^15 turns scientific",
       FormatGeneral(999999999999999.9, 15, 0, kSpanish), "1E15"},
      {"exponent -3 is still plain", FormatGeneral(0.00012345, 15, 0, kSpanish),
       "0,00012345"},
      {"negative scientific", FormatGeneral(-2.5e-7, 15, 0, kSpanish),
       "-2,5E-7"},
      {"large exponent", FormatGeneral(1.5e300, 15, 0, kSpanish), "1,5E300"},
      {"smallest subnormal", FormatGeneral(0x1p-1074, 15, 0, kSpanish),
       "4,94065645841247E-324"},
      {"largest double",
       FormatGeneral(std::numeric_limits<double>::max(), 15, 0, kSpanish),
       "1,79769313486232E308"},
      {"precision below 2 counts as 2",
       FormatGeneral(2.0 / 3.0, 1, 0, kSpanish), "0,67"},
      {"precision above 18 counts as 18",
       FormatGeneral(2.0 / 3.0, 30, 0, kSpanish), "0,66666666666666663"},
      {"digits has no effect", FormatGeneral(1.25, 15, 1, kSpanish), "1,25"},
      {"plain up to the precision", FormatGeneral(12345.0, 5, 0, kSpanish),
       "12345"},
      {"scientific above the precision",
       FormatGeneral(123456.0, 5, 0, kSpanish), "1,2346E5"},
  };
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

// The decimals are clamped to 0 to 18 and the precision to 2 to 18 before use. With a precision of
// 0, 123 is therefore rounded to two digits, and as its three integer digits don't fit in them it
// is written "1,2E2".
TEST(FormatNumber, Edges) {
  const TextRow rows[] = {
      {"rounded to zero shows no sign", FormatNumber(-0.004, 6, 2, kSpanish),
       "0,00"},
      {"halves round away from zero", FormatNumber(-2.5, 6, 0, kSpanish), "-3"},
      {"no decimals, no separator", FormatNumber(1234567.0, 7, 0, kSpanish),
       "1.234.567"},
      {"groups of three from the point",
       FormatNumber(12345678.0, 8, 1, kSpanish), "12.345.678,0"},
      {"fewer digits than the integer part need",
       FormatNumber(1e17, 18, 0, kSpanish), "100.000.000.000.000.000"},
      {"decimals beyond the digits are zeros",
       FormatNumber(0.5, 6, 5, kSpanish), "0,50000"},
      {"leading zeros of a small value", FormatNumber(0.000123, 6, 6, kSpanish),
       "0,000123"},
      {"leading zeros cut at the count of decimals",
       FormatNumber(0.0004, 6, 2, kSpanish), "0,00"},
      {"rounding carries into the integer part",
       FormatNumber(9.999, 6, 2, kSpanish), "10,00"},
      {"rounding carries into a new group",
       FormatNumber(999.999, 6, 2, kSpanish), "1.000,00"},
      {"more decimals than the precision allows",
       FormatNumber(12345.678, 6, 5, kSpanish), "12.345,70000"},
      {"digits above 18 count as 18", FormatNumber(0.5, 6, 40, kSpanish),
       "0,500000000000000000"},
      {"negative digits count as 0", FormatNumber(2.5, 6, -3, kSpanish), "3"},
      {"precision below 2 counts as 2", FormatNumber(123.0, 0, 2, kSpanish),
       "1,2E2"},
      {"scientific keeps the sign", FormatNumber(-1234567.0, 6, 2, kSpanish),
       "-1,23457E6"},
  };
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

// The precision counts the digit before the separator too, so 3 gives two decimals. The last
// number is a minimum of exponent digits, clamped to 0 to 3: 1.5e-300 shows three although two are
// asked for.
TEST(FormatExponent, Edges) {
  const TextRow rows[] = {
      {"zero", FormatExponent(0.0, 3, 2, kSpanish), "0,00E+00"},
      {"negative zero like zero", FormatExponent(-0.0, 3, 2, kSpanish),
       "0,00E+00"},
      {"small value", FormatExponent(0.00025, 3, 2, kSpanish), "2,50E-04"},
      {"three exponent digits when needed",
       FormatExponent(1.5e-300, 3, 2, kSpanish), "1,50E-300"},
      {"no exponent digits asked", FormatExponent(1.0, 3, 0, kSpanish),
       "1,00E+0"},
      {"exponent digits above 3 count as 3",
       FormatExponent(1.0, 3, 7, kSpanish), "1,00E+000"},
      {"zero with three exponent digits", FormatExponent(0.0, 4, 3, kSpanish),
       "0,000E+000"},
      {"rounding carries into the exponent",
       FormatExponent(9.996, 3, 2, kSpanish), "1,00E+01"},
      {"precision below 2 counts as 2", FormatExponent(1.0, 1, 2, kSpanish),
       "1,0E+00"},
      {"precision above 18 counts as 18", FormatExponent(0.1, 99, 2, kSpanish),
       "1,00000000000000006E-01"},
      {"negative value", FormatExponent(-12345.0, 2, 2, kSpanish), "-1,2E+04"},
  };
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(Writers, DefaultSymbols) {
  EXPECT_EQ(DecimalSymbol, '.');
  EXPECT_EQ(ThousandsSymbol, ',');
  EXPECT_EQ(FormatNumber(1234.5678, 6, 2), "1,234.57");
  EXPECT_EQ(FormatGeneral(2.5e-7, 15, 0), "2.5E-7");
  // Default separators must equal the defaults of the globals, so both ways of calling give the
  // same text.
  EXPECT_EQ(FormatNumber(1234.5678, 6, 2, Separators{}), "1,234.57");
}

// The writers without separators take the globals as they are at the call;
// this test alone changes them, and puts the defaults back.
TEST(Writers, FollowTheGlobalSymbols) {
  DecimalSymbol = ';';
  ThousandsSymbol = '\'';
  const std::string general = FormatGeneral(2.5e-7, 15, 0);
  const std::string number = FormatNumber(1234567.5, 9, 1);
  const std::string exponent = FormatExponent(0.00025, 3, 2);
  const Separators current = CurrentSeparators();
  // The results are kept and the defaults put back before the first expectation, so the checks
  // cannot leave changed symbols behind for other tests.
  DecimalSymbol = '.';
  ThousandsSymbol = ',';
  EXPECT_EQ(general, "2;5E-7");
  EXPECT_EQ(number, "1'234'567;5");
  EXPECT_EQ(exponent, "2;50E-04");
  EXPECT_EQ(current.decimal, ';');
  EXPECT_EQ(current.thousands, '\'');
}

// The length adds up as 1 sign, 18 integer digits, 5 thousands separators, 1 decimal separator and
// 18 decimals: 43. An integer part of 19 digits would exceed the highest precision and turn
// scientific.
TEST(Writers, LongestTextHas43Characters) {
  const std::string longest = FormatNumber(-1e17, 18, 18, kSpanish);
  EXPECT_EQ(longest, "-100.000.000.000.000.000,000000000000000000");
  EXPECT_EQ(longest.size(), 43u);
}

TEST(Writers, NoTextIsLongerThan43CharactersOrHasASpace) {
  const std::uint32_t seed = 5489;
  std::printf("seed %u\n", seed);
  std::mt19937_64 random(seed);
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern: every binade, subnormals, infinities and NaNs.
    const double x = BitCast<double>(random());
    // Gives -1 to 20, as does the next line, so values beyond both ends of the clamped ranges are
    // drawn too.
    const int precision = static_cast<int>(random() % 22) - 1;
    const int digits = static_cast<int>(random() % 22) - 1;
    for (const std::string &text :
         {FormatGeneral(x, precision, digits, kSpanish),
          FormatNumber(x, precision, digits, kSpanish),
          FormatExponent(x, precision, digits, kSpanish)}) {
      ASSERT_LE(text.size(), 43u) << Describe(x) << " " << text;
      ASSERT_EQ(text.find(' '), std::string::npos) << text;
      // An empty text would pass the two checks above.
      ASSERT_FALSE(text.empty());
    }
  }
}

// A finite value reads as 0.DIGITS times 10 to the exponent: 1234.5 is 0.12345 times 10^4, and
// 0.004 is 0.4 times 10^-2. The digits carry no trailing zeros, and zero has none at all.
struct FormRow {
  const char *name;
  double value;
  int precision;
  int decimals;
  bool negative;
  int exponent;
  const char *digits;
};

TEST(ToDecimalForm, Table) {
  // The rounding position, the count of digits kept, is exponent plus decimals, limited by the
  // precision; 9999 decimals leave the precision alone to decide. For 0.005 with 2 decimals it is
  // -2 + 2 = 0: no digit is kept, but the dropped 5 rounds up to "1" with exponent -1, which is
  // 0.01. The row with the largest int matters because adding its exponent of 1 in int arithmetic
  // would overflow.
  const FormRow rows[] = {
      {"exponent counts the digits before the point", 1234.5, 18, 9999, false,
       4, "12345"},
      {"a half has exponent 0", 0.5, 18, 9999, false, 0, "5"},
      {"0.004 has exponent -2", 0.004, 6, 9999, false, -2, "4"},
      {"18 raw digits of a double", 0.1, 18, 9999, false, 0,
       "100000000000000006"},
      {"negative value", -1.5, 18, 9999, true, 1, "15"},
      {"zero", 0.0, 18, 9999, false, 0, ""},
      {"negative zero", -0.0, 18, 9999, false, 0, ""},
      {"infinity", -kInfD, 18, 9999, true, 32767, ""},
      {"NaN", -kNaN, 18, 9999, false, -32768, ""},
      {"rounding position below zero gives a plain zero", 0.0004, 6, 2, false,
       0, ""},
      {"rounded to nothing keeps its exponent", -0.004, 6, 2, false, -2, ""},
      {"rounding position 0 rounds up to one digit", 0.005, 6, 2, false, -1,
       "1"},
      {"carry out of the first digit", 999999.5, 6, 2, false, 7, "1"},
      // 5.898063027663567 is 5.89806302766356704...: its 18 digits end in a
      // 5 that the exact value does not reach.
      {"halves are taken on the 18-digit form", 5.898063027663567, 17, 9999,
       false, 1, "58980630276635671"},
      // The double just below 10^153, less than 3e-19 below it: scaled by
      // 10^-135 it rounds to 10^18.
      {"raw digits reaching 10^18 give 1 and one more place",
       0x1.317e5ef3ab327p+508, 18, 9999, false, 154, "1"},
      {"smallest subnormal", 0x1p-1074, 18, 9999, false, -323,
       "494065645841246544"},
      {"largest double", std::numeric_limits<double>::max(), 18, 9999, false,
       309, "179769313486231571"},
      {"any count of decimals is taken", 1.5, 18,
       std::numeric_limits<int>::max(), false, 1, "15"},
      {"any negative count of decimals is taken", 1.5e300, 18,
       std::numeric_limits<int>::min(), false, 0, ""},
  };
  for (const FormRow &row : rows) {
    SCOPED_TRACE(row.name);
    const DecimalForm form =
        ToDecimalForm(row.value, row.precision, row.decimals);
    EXPECT_EQ(form.Negative, row.negative);
    EXPECT_EQ(form.Exponent, row.exponent);
    EXPECT_EQ(form.Digits, row.digits);
  }
}

TEST(ToDecimalForm, RoundingAtEachPosition) {
  // The first dropped digit alone decides. 0.19996 at 4 digits keeps 1999, the dropped 6 carries
  // to 2000, and the zeros come off to leave "2". When the carry leaves the first digit, as in 9.6
  // without decimals, the digits become "1" and the exponent grows from 1 to 2.
  const FormRow rows[] = {
      {"a dropped 5 followed by zeros rounds up", 0.125, 2, 9999, false, 0,
       "13"},
      {"just below a half rounds down", 0.12499999999, 2, 9999, false, 0, "12"},
      {"a carry through nines leaves one digit", 0.19996, 4, 9999, false, 0,
       "2"},
      {"a carry out of the only kept digit", 9.6, 18, 0, false, 2, "1"},
      {"no carry with one kept digit", 9.4, 18, 0, false, 1, "9"},
      {"seventeen trailing zeros come off", 1e17, 18, 9999, false, 18, "1"},
      {"trailing zeros inside the kept digits come off", 1234500000.0, 18, 9999,
       false, 10, "12345"},
      // 0.1 has the raw digits 100000000000000006.
      {"the last raw digit rounds the seventeenth", 0.1, 17, 9999, false, 0,
       "10000000000000001"},
      {"rounding position 0 rounds down to nothing", 0.0049, 6, 2, false, -2,
       ""},
  };
  for (const FormRow &row : rows) {
    SCOPED_TRACE(row.name);
    const DecimalForm form =
        ToDecimalForm(row.value, row.precision, row.decimals);
    EXPECT_EQ(form.Negative, row.negative);
    EXPECT_EQ(form.Exponent, row.exponent);
    EXPECT_EQ(form.Digits, row.digits);
  }
}

// The rounding of ToDecimalForm done the long way, on the characters of the
// 18 raw digits (which ToDecimalForm(value, 18, 9999) gives without their
// trailing zeros): keep `rounding` digits, add one to the last when the next
// is 5 or more, carry, strip the zeros.
DecimalForm RoundOnCharacters(double value, int precision, int decimals) {
  // The raw digits come from the function under test, so this checks the rounding only; the tables
  // pin the digits themselves. The value must be finite, since infinity and NaN use the exponent
  // as a marker.
  const DecimalForm full = ToDecimalForm(value, 18, 9999);
  std::string raw = full.Digits;
  // Puts the stripped zeros back, so that positions up to 17 can be indexed.
  raw.resize(18, '0');
  int exponent = full.Exponent;
  int rounding = exponent + decimals;
  // Here the value is less than a tenth of a unit of the last decimal, so it cannot round up. The
  // result is a plain zero without the value's exponent or sign.
  if (rounding < 0) {
    return {};
  }
  // Only the precision has a lower limit of 2; the decimals can still leave one digit or none.
  rounding = std::min(rounding, std::clamp(precision, 2, 18));
  std::string kept = raw.substr(0, static_cast<std::size_t>(rounding));
  // With 18 digits kept there is no dropped digit to look at.
  if (rounding < 18 && raw[static_cast<std::size_t>(rounding)] >= '5') {
    // With no digit kept, i starts at -1, the loop is skipped and the carry branch below writes
    // the "1".
    int i = rounding - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
      kept[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept = "1";
      ++exponent;
    }
  }
  while (!kept.empty() && kept.back() == '0') {
    kept.pop_back();
  }
  // The sign goes when no digit is left, but the exponent stays: -0.004 with 2 decimals gives no
  // digits, not negative, exponent -2.
  return {!kept.empty() && std::signbit(value),
          static_cast<std::int16_t>(exponent), kept};
}

TEST(ToDecimalForm, RoundsLikeTheRawDigitCharacters) {
  const std::uint32_t seed = 0xD161;
  std::printf("seed 0x%X\n", seed);
  std::mt19937_64 random(seed);
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    if (i % 2 == 0) {
      value = BitCast<double>(random());
    } else {
      // Short decimals, halves and runs of nines: the ties and carries.
      char text[48];
      // A final 5 makes a tie once that digit is dropped, and 999 makes a carry run through
      // several places. The texts have no decimal point, so strtod reads them alike in any locale.
      const char *shapes[] = {"%llue%d", "%llu5e%d", "%llu999e%d"};
      std::snprintf(text, sizeof text, shapes[random() % 3],
                    static_cast<unsigned long long>(random() % 100000),
                    static_cast<int>(random() % 50) - 30);
      value = std::strtod(text, nullptr);
    }
    // The character version cannot handle infinities and NaNs; the table above covers them and
    // zero.
    if (!std::isfinite(value) || value == 0) {
      continue;
    }
    const int precision = static_cast<int>(random() % 20);
    // A quarter of the draws let the precision decide alone; the others take -30 to 30 decimals,
    // so the position can fall before, within or beyond the digits.
    const int decimals =
        random() % 4 == 0 ? 9999 : static_cast<int>(random() % 61) - 30;
    const DecimalForm expected = RoundOnCharacters(value, precision, decimals);
    const DecimalForm form = ToDecimalForm(value, precision, decimals);
    // Stops at the first difference and prints the value's bits with both arguments, enough to
    // repeat the call alone.
    ASSERT_EQ(form.Digits, expected.Digits)
        << Describe(value) << " " << precision << " " << decimals;
    ASSERT_EQ(form.Exponent, expected.Exponent) << Describe(value);
    ASSERT_EQ(form.Negative, expected.Negative) << Describe(value);
  }
}

} // namespace
} // namespace numtext::testing
