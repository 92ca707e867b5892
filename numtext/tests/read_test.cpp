/*
 * Checks ReadNumber against fixed texts whose results are known in advance, down to the last bit
 * and the sign of zero. Most tests build a table of rows and pass each one to ExpectReads, which
 * reads the text and compares the outcome. Inputs that must throw, and the NaN words, are checked
 * outside the tables. The tests share no state, so they can run in any order.
 */
#include "numtext/numtext.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace numtext::testing {
namespace {

// The text is a std::string so that rows can also be assembled at run time, as the character limit
// test does with its 32767-character input. The name only labels a failure.
struct ReadRow {
  const char *name;
  std::string text;
  double expected;
};

// Compares bit patterns, not values: -0.0 == 0.0 holds for doubles, so a lost minus sign would
// otherwise pass unnoticed. The check is non-fatal, so the remaining rows of a table still run
// after a mismatch.
void ExpectReads(const ReadRow &row) {
  SCOPED_TRACE(std::string(row.name) + ": \"" + row.text + "\"");
  const double result = ReadNumber(row.text.c_str());
  EXPECT_EQ(Bits(result), Bits(row.expected))
      << Describe(result) << " != " << Describe(row.expected);
}

// ReadNumber takes the longest number it can from the front of the text and reports no error for
// the rest. Without a mantissa digit or a word the result is zero, which still carries a leading
// minus: "-x" gives -0.0, but "+-3" gives 0.0 because the first sign is the plus.
TEST(ReadNumber, Syntax) {
  const ReadRow rows[] = {
      {"full stop is the decimal point", "1.5", 1.5},
      {"comma ends the number", "1,5", 1.0},
      {"text after the number is ignored", "1.5 T", 1.5},
      {"point before the digits", ".5", 0.5},
      {"point after the digits", "5.", 5.0},
      {"minus sign", "-3", -3.0},
      {"plus sign", "+3", 3.0},
      {"negative exponent", "2e-3", 0.002},
      {"capital exponent letter", "1E5", 100000.0},
      {"exponent with plus sign", "12.5e+3", 12500.0},
      {"second point ends the number", "1.2.3", 1.2},
      {"hexadecimal prefix reads as its zero", "0x10", 0.0},
      {"exponent letter alone is taken", "1e", 1.0},
      {"exponent letter and sign alone are taken", "1e+", 1.0},
      {"exponent letter before a letter", "1ex", 1.0},
      {"minus exponent sign alone", "-1E-", -1.0},
      {"second sign ends the number", "+-3", 0.0},
      {"exponent needs a mantissa digit", ".e5", 0.0},
      {"exponent letter first is no number", "e5", 0.0},
      {"letters are no number", "abc", 0.0},
      {"sign alone", "+", 0.0},
      {"point alone", ".", 0.0},
      {"empty text", "", 0.0},
      {"white space only", " \t ", 0.0},
      {"minus alone gives negative zero", "-", -0.0},
      {"minus and point give negative zero", "-.", -0.0},
      {"minus before a letter gives negative zero", "-x", -0.0},
      {"leading zeros move nothing", "000123", 123.0},
      {"zeros after the point move the point", "0.000123", 0.000123},
      {"zeros only", "0000.0000", 0.0},
      {"negative zeros", "-0.0", -0.0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

TEST(ReadNumber, WhiteSpace) {
  // The "\xA0" and "\x85" literals are split from the "5" because a hex escape takes every hex
  // digit that follows; joined, they would read as the single escape \xA05 or \x855.
  const ReadRow rows[] = {
      {"tabs and spaces first read normally", "\t\t 7", 7.0},
      {"every control code from 9 to 13 is white space", "\t\n\v\f\r 7", 7.0},
      {"no-break space first holds no number",
       "\xA0"
       "5",
       0.0},
      {"next line (133) is no white space",
       "\x85"
       "5",
       0.0},
      {"space between sign and digits ends the number", "- 5", -0.0},
      {"white space after the sign is not skipped", "+ INF", 0.0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

// A word counts only in capitals and directly after a sign. Anything less falls back to the zero
// for text without digits, keeping the minus.
TEST(ReadNumber, Words) {
  const ReadRow rows[] = {
      {"plus infinity", "+INF", kInfD},
      {"minus infinity", "-INF", -kInfD},
      {"text after the word is ignored", "+INFINITY", kInfD},
      {"infinity needs a sign", "INF", 0.0},
      {"NaN needs a sign", "NAN", 0.0},
      {"lower case is no word", "+inf", 0.0},
      {"mixed case is no word", "+Inf", 0.0},
      {"incomplete word", "+IN", 0.0},
      {"incomplete word after minus gives negative zero", "-NA", -0.0},
      {"lower case after minus gives negative zero", "-inf", -0.0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
  // The bits are written out because they pin the sign and payload of the NaN, which a value
  // comparison cannot do: a NaN is unequal even to itself.
  EXPECT_EQ(Bits(ReadNumber("+NAN")), 0x7FF8000000000000u);
  EXPECT_EQ(Bits(ReadNumber("-NAN")), 0xFFF8000000000000u)
      << "the sign bit of -NAN is set";
}

// The first 19 significant digits form an integer and later ones only shift its exponent. A
// 23-digit whole number thus becomes its first 19 digits times 10^4.
TEST(ReadNumber, SignificantDigits) {
  const ReadRow rows[] = {
      {"19 digits are kept exactly", "1234567890123456789",
       1234567890123456789.0},
      {"dropped digits still move the point", "12345678901234567890123",
       12345678901234567890123.0},
      {"dropped digits after the point move nothing",
       "1.23456789012345678901234", 1.2345678901234568},
      {"zeros after the first digit are significant", "10000000000000000001",
       1e19},
      // The full text lies above the midpoint between 1 and the next double,
      // but its first 19 digits lie below it: the 20th and later digits do
      // not round the 19th.
      {"digits beyond the 19th do not round",
       "1.000000000000000111022302462515654042363166809082031251", 1.0},
      {"the same value with 19 digits", "1.000000000000000112",
       0x1.0000000000001p0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

// A written exponent beyond 4932 decides the result by itself, unless the mantissa is zero.
// Dropped digits can also lift the scaling exponent past 4932; the power is then infinite already,
// which gives infinity and no exception.
TEST(ReadNumber, Range) {
  const ReadRow rows[] = {
      {"beyond the double range is infinite", "1e400", kInfD},
      {"written exponent above 4932 saturates to infinity", "1e5000", kInfD},
      {"negative beyond the double range", "-1e400", -kInfD},
      {"below the double range is zero", "1e-400", 0.0},
      {"written exponent below -4932 saturates to zero", "1e-5000", 0.0},
      {"negative below the double range is negative zero", "-1e-400", -0.0},
      {"just past 4932 saturates without overflow", "2e4933", kInfD},
      {"saturation goes by the written exponent", "0.0001e4933", kInfD},
      {"negative saturation", "-2e4933", -kInfD},
      {"zero mantissa stays zero beyond 4932", "0e5000", 0.0},
      {"negative zero mantissa beyond -4932", "-0e-5000", -0.0},
      {"finite extended beyond the double range", "1e4932", kInfD},
      {"just below the largest extended", "1.18e4932", kInfD},
      {"decimal exponent above 4932 gives infinity without overflow",
       "10000000000000000000000000000000e4920", kInfD},
      {"decimal exponent below -4932 gives zero",
       "0.000000000000000000000000000001e-4920", 0.0},
      {"extended subnormal reads as zero", "1e-4940", 0.0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

// The rule depends on the magnitude: infinite from 2^1024, cut toward zero from 2^1023, rounded to
// nearest below that, and zero under 2^-1074. Rounding to nearest would turn
// 1.7976931348623159e308 into infinity, while cutting gives the largest double.
TEST(ReadNumber, ConversionToDouble) {
  const ReadRow rows[] = {
      {"largest double", "1.7976931348623158e308", kMaxD},
      // 1.7976931348623157e308 lies just below the largest double, which is
      // 1.79769313486231570815e308, and from 2^1023 on values are cut.
      {"shortest text of the largest double is cut below it",
       "1.7976931348623157e308", 0x1.ffffffffffffep+1023},
      {"between the largest double and 2^1024 is cut to the largest",
       "1.7976931348623159e308", kMaxD},
      {"negative value is cut toward zero too", "-1.7976931348623159e308",
       -kMaxD},
      {"19 digits just below 2^1024 stay finite",
       "1.797693134862315907729305190789e308", kMaxD},
      {"19 digits just above 2^1024 are infinite", "1.797693134862315908e308",
       kInfD},
      {"well above 2^1024 is infinite", "1.8e308", kInfD},
      {"smallest normal double", "2.2250738585072014e-308", 0x1p-1022},
      {"subnormal rounds to nearest", "1e-310", 1e-310},
      {"smallest subnormal double", "4.9406564584124655e-324", 0x1p-1074},
      // 2^-1074 is 4.94065645841246544e-324.
      {"17 digits just below the smallest subnormal read as zero",
       "4.9406564584124654e-324", 0.0},
      {"above half the smallest subnormal still reads as zero",
       "2.4703282292062328e-324", 0.0},
      {"the shortest text of the smallest subnormal is below it", "4.9e-324",
       0.0},
      {"5e-324 is above the smallest subnormal", "5e-324", 0x1p-1074},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

TEST(ReadNumber, ExaminesAtMost32767Characters) {
  // "1.000...0e5": the exponent digit is the 32767th character, or the
  // 32768th with one zero more.
  const std::string head = "1." + std::string(32763, '0') + "e";
  // Two characters, 32763 zeros and the "e" make 32766, so one appended digit is the last
  // examined. With "05" the 0 takes that place and the 5 is ignored, leaving exponent 0.
  ASSERT_EQ(head.size(), 32766u);
  const ReadRow rows[] = {
      {"last examined character counts", head + "5", 1e5},
      {"first character past the limit is ignored", head + "05", 1.0},
      {"leading white space is not counted", "  \t" + head + "5", 1e5},
      {"the sign is counted", "+" + head + "5", 1.0},
  };
  for (const ReadRow &row : rows) {
    ExpectReads(row);
  }
}

// Here the power of ten is finite but its product with the digits exceeds the largest extended
// value, about 1.1897e4932. So 2e4932 throws, whereas 2e4933 in the Range test saturates.
TEST(ReadNumber, OverflowOfAFinitePowerThrows) {
  const char *texts[] = {
      "2e4932",    "99999e4928", "-2e4932",
      "1.19e4932", "10000e4929", "1000000000000000000000000e4920",
  };
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    try {
      const double value = ReadNumber(text);
      ADD_FAILURE() << "read " << Describe(value) << " without overflow";
    } catch (const FloatingPointOverflow &overflow) {
      EXPECT_STREQ(overflow.what(), "Floating point overflow");
    }
  }
}

TEST(FloatingPointErrors, Messages) {
  EXPECT_STREQ(FloatingPointOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(InvalidFloatingPointOperation().what(),
               "Invalid floating point operation");
  // Binding to the base class shows that one handler for FloatingPointError can catch this error
  // and still get its own message. The const reference keeps the temporary alive for the next
  // line.
  const FloatingPointError &error = InvalidFloatingPointOperation();
  EXPECT_STREQ(error.what(), "Invalid floating point operation");
}

} // namespace
} // namespace numtext::testing
