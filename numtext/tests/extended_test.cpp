/*
 * Exercises the extended-precision arithmetic and the bit-level helpers beneath it. Boundary
 * tables pair operands with hand-worked results, while exact integers from BigInt serve as the
 * reference for powers of ten. Two tests with fixed seeds then compare two independent routes to
 * the same answer, a fused function against its two-step equivalent and portable wide arithmetic
 * against the 128-bit one. Results that are doubles are compared through their bits, because ==
 * would treat the two zeros as equal and a NaN as different from itself. Loops trace the row name,
 * the power or the operands, so that a failure can be tied to its input.
 */
#include "numtext/extended.h"

#include "big_int.h"
#include "test_support.h"
#include "wide.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

namespace numtext::testing {
namespace {

// The two condition flags default to false, so a row that stops at `expected` still asserts that
// neither overflow nor invalid was raised. Only rows that expect a condition spell the flags out,
// and invalid needs an explicit false for overflow before it.
struct OperationRow {
  const char *name;
  Extended a;
  Extended b;
  Extended expected;
  bool overflow = false;
  bool invalid = false;
};

// Rows that expect a NaN can pass only if == on Extended compares representations, since a numeric
// comparison would find a NaN unequal to itself.
void ExpectRow(const OperationRow &row, Flagged<Extended> result) {
  SCOPED_TRACE(row.name);
  EXPECT_EQ(result.value, row.expected);
  EXPECT_EQ(result.conditions.overflow, row.overflow);
  EXPECT_EQ(result.conditions.invalid, row.invalid);
}

// Significands whose product lies just below 2^127, less than half a unit
// of the 64th bit away: rounding carries out of the significand.
constexpr std::uint64_t kCarryA = 0xC813E268C386BBC4;
constexpr std::uint64_t kCarryB = 0xA3C6C1CBAF5072DC;

// The low bit is a payload, which lets rows check that an operand NaN comes through unchanged, and
// lets the rows with payload 5 check which of two NaNs is chosen.
constexpr Extended kQuietNaN = X(0x7FFF, 0xC000000000000001);
// Bit 62 is the quiet bit and is clear here, while a lower bit keeps the significand distinct from
// infinity's. Quieting sets bit 62, which turns 0xA000000000000000 into the 0xE000000000000000
// that the tables expect.
constexpr Extended kSignalingNaN = X(0x7FFF, 0xA000000000000000);
// This format stores the leading significand bit explicitly, so a non-zero exponent can occur with
// that bit clear. Such an encoding is expected to be rejected as invalid, not normalized.
constexpr Extended kUnnormal = X(0x3FFF, 0x4000000000000000);
// The exponent is that of an infinity, but a genuine one has the top significand bit set.
constexpr Extended kPseudoInfinity = X(0x7FFF, 0);

TEST(ExtendedMultiply, BoundaryTable) {
  // The tie rows follow from the integers: (2^63 + 1) x 1.5 is 0xC000000000000000 + 1.5, which
  // goes up to the even ...02, and (2^63 + 3) x 1.5 ends in 4.5, which goes down to ...04. In the
  // subnormal range the lost bit comes from the shift instead: 0x8000000000000003 halved at
  // exponent 1 is 0x4000000000000001.5 and becomes ...02. Exponent fields 0 and 1 share one scale,
  // which is why the pseudo-denormal times one equals the smallest normal.
  const OperationRow rows[] = {
      {"small integers multiply exactly", kThree, kSeven, kTwentyOne},
      {"tie rounds up to the even neighbour", X(0x3FFF, 0x8000000000000001),
       kOneAndHalf, X(0x3FFF, 0xC000000000000002)},
      {"tie rounds down to the even neighbour", X(0x3FFF, 0x8000000000000003),
       kOneAndHalf, X(0x3FFF, 0xC000000000000004)},
      {"just below half rounds down", X(0x3FFF, 0xFFFFFFFFFFFFFFFF),
       X(0x3FFF, 0x8000000000000001), kTwo},
      {"above half rounds up", X(0x3FFF, 0xFFFFFFFFFFFFFFFF),
       X(0x3FFF, 0xFFFFFFFFFFFFFFFF), X(0x4000, 0xFFFFFFFFFFFFFFFE)},
      {"rounding carries into the next binade", X(0x3FFF, kCarryA),
       X(0x3FFF, kCarryB), kTwo},
      {"largest finite times one stays finite", kLargest, kOne, kLargest},
      {"largest finite times two overflows", kLargest, kTwo, kInf, true},
      {"negative overflow gives minus infinity", kLargest.negated(), kTwo,
       kInf.negated(), true},
      {"rounding up past the largest finite overflows", X(0x7FFE, kCarryA),
       X(0x3FFF, kCarryB), kInf, true},
      {"smallest normal halved is subnormal", kSmallestNormal, kHalf,
       X(0, 0x4000000000000000)},
      {"subnormal tie rounds to even", X(0x0001, 0x8000000000000003), kHalf,
       X(0, 0x4000000000000002)},
      {"subnormal rounds up into the smallest normal",
       X(0x0001, 0xFFFFFFFFFFFFFFFF), kHalf, kSmallestNormal},
      {"half the smallest subnormal ties to zero", kSmallestSubnormal, kHalf,
       kZero},
      {"a quarter of the smallest subnormal gives signed zero",
       kSmallestSubnormal.negated(), kQuarter, kZero.negated()},
      {"three quarters of the smallest subnormal rounds up", X(0, 3), kQuarter,
       kSmallestSubnormal},
      {"subnormal operands are normalized", kSmallestSubnormal, X(0x403E, kTop),
       kSmallestNormal},
      {"pseudo-denormal reads in the smallest normal binade", X(0, kTop), kOne,
       kSmallestNormal},
      {"extended subnormals square to zero", X(0, 0x4000000000000000),
       X(0, 0x4000000000000000), kZero},
      {"zero keeps the sign of the product", kZero.negated(), kThree,
       kZero.negated()},
      {"infinity times a negative number", kInf, kThree.negated(),
       kInf.negated()},
      {"infinity times zero is invalid", kInf, kZero, kDefaultNaN, false, true},
      {"quiet NaN passes through with its sign", kQuietNaN.negated(), kOne,
       kQuietNaN.negated()},
      {"signalling NaN comes out quiet", kSignalingNaN, kOne,
       X(0x7FFF, 0xE000000000000000), false, true},
      {"quiet NaN wins over a signalling one", kSignalingNaN, kQuietNaN,
       kQuietNaN, false, true},
      {"of two quiet NaNs the larger significand wins", kQuietNaN,
       X(0x7FFF, 0xC000000000000005).negated(),
       X(0x7FFF, 0xC000000000000005).negated()},
      {"of equal significands the positive NaN wins", kQuietNaN.negated(),
       kQuietNaN, kQuietNaN},
      {"unnormal operand is invalid", kUnnormal, kOne, kDefaultNaN, false,
       true},
      {"pseudo-infinity is invalid even beside a NaN", kPseudoInfinity,
       kQuietNaN, kDefaultNaN, false, true},
  };
  for (const OperationRow &row : rows) {
    ExpectRow(row, Multiply(row.a, row.b));
  }
}

TEST(ExtendedDivide, BoundaryTable) {
  // One third has the significand 0xAAAAAAAAAAAAAAAA followed by a fraction of two thirds, so it
  // rounds up to ...AB. When the dividend's significand is below the divisor's, the quotient of
  // the significands is under 1 and has to be renormalized, which lowers the exponent by one: 1 /
  // 1.5 has field 0x3FFE. Division of a finite number by zero must leave both checked flags clear,
  // unlike zero by zero.
  const OperationRow rows[] = {
      {"one third rounds up", kOne, kThree, X(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
      {"dividend significand below the divisor's", kOne, kOneAndHalf,
       X(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
      {"equal significands", kTwo, kOne, kTwo},
      {"exact quotient", kTwentyOne, kSeven, kThree},
      {"largest finite divided by one stays finite", kLargest, kOne, kLargest},
      {"largest finite divided by a half overflows", kLargest, kHalf, kInf,
       true},
      {"subnormal quotient tie rounds to even", X(0x0001, 0x8000000000000001),
       kTwo, X(0, 0x4000000000000000)},
      {"half the smallest subnormal ties to zero", kSmallestSubnormal, kTwo,
       kZero},
      {"three quarters of the smallest subnormal rounds up", X(0, 3),
       X(0x4001, kTop), kSmallestSubnormal},
      {"smallest normal by largest finite underflows to zero", kSmallestNormal,
       kLargest, kZero},
      {"subnormal by subnormal", kSmallestSubnormal, kSmallestSubnormal, kOne},
      {"finite by zero is infinite without a condition", kThree.negated(),
       kZero, kInf.negated()},
      {"finite by negative zero", kThree, kZero.negated(), kInf.negated()},
      {"zero by finite keeps the sign", kZero.negated(), kThree,
       kZero.negated()},
      {"finite by infinity is zero", kThree, kInf.negated(), kZero.negated()},
      {"infinity by finite is infinite", kInf, kThree.negated(),
       kInf.negated()},
      {"zero by zero is invalid", kZero, kZero, kDefaultNaN, false, true},
      {"infinity by infinity is invalid", kInf, kInf.negated(), kDefaultNaN,
       false, true},
      {"quiet NaN divisor passes through", kOne, kQuietNaN, kQuietNaN},
      {"signalling NaN dividend comes out quiet", kSignalingNaN, kOne,
       X(0x7FFF, 0xE000000000000000), false, true},
      {"unnormal divisor is invalid", kOne, kUnnormal, kDefaultNaN, false,
       true},
  };
  for (const OperationRow &row : rows) {
    ExpectRow(row, Divide(row.a, row.b));
  }
}

struct ToDoubleRow {
  const char *name;
  Extended value;
  double expected;
  bool overflow = false;
  bool invalid = false;
};

TEST(ExtendedToDouble, BoundaryTable) {
  // A double keeps 53 of the 64 significand bits, so the low 11 are dropped and 0x400 is exactly
  // half a unit. 0x...0400 therefore ties down to 1.0, 0x...0C00 is one and a half units and ties
  // up to two, and 0x...0401 rounds up to one. At the top, the largest double ends in 0xF800:
  // adding 0x3FF stays below the midpoint, while 0x400 ties away from an odd significand and
  // reaches 2^1024. Among the subnormals, field 0x3BCE with 0xA000000000000000 is 2.5 units of
  // 2^-1074 and goes to 2.
  const ToDoubleRow rows[] = {
      {"exact value", kOneAndHalf, 1.5},
      {"tie rounds down to even", X(0x3FFF, 0x8000000000000400), 1.0},
      {"tie rounds up to even", X(0x3FFF, 0x8000000000000C00),
       0x1.0000000000002p0},
      {"above half rounds up", X(0x3FFF, 0x8000000000000401),
       0x1.0000000000001p0},
      {"largest double is exact", X(0x43FE, 0xFFFFFFFFFFFFF800), kMaxD},
      {"just below halfway to 2^1024 gives the largest double",
       X(0x43FE, 0xFFFFFFFFFFFFFBFF), kMaxD},
      {"halfway to 2^1024 overflows", X(0x43FE, 0xFFFFFFFFFFFFFC00), kInfD,
       true},
      {"2^1024 overflows", X(0x43FF, kTop), kInfD, true},
      {"largest extended overflows with its sign", kLargest.negated(), -kInfD,
       true},
      {"smallest normal double is exact", X(0x3C01, kTop), 0x1p-1022},
      {"smallest subnormal double is exact", X(0x3BCD, kTop), 0x1p-1074},
      {"half the smallest subnormal ties to zero", X(0x3BCC, kTop), 0.0},
      {"just above half the smallest subnormal rounds up",
       X(0x3BCC, 0x8000000000000001), 0x1p-1074},
      {"subnormal tie rounds to even", X(0x3BCE, 0xA000000000000000),
       0x1p-1073},
      {"rounding up into the smallest normal", X(0x3C00, 0xFFFFFFFFFFFFF800),
       0x1p-1022},
      {"extended subnormal gives signed zero", kSmallestSubnormal.negated(),
       -0.0},
      {"negative zero", kZero.negated(), -0.0},
      {"infinity passes without a condition", kInf.negated(), -kInfD},
  };
  for (const ToDoubleRow &row : rows) {
    SCOPED_TRACE(row.name);
    const Flagged<double> result = ToDouble(row.value);
    // Comparing bits also checks the sign of a zero result, as in the rows that expect -0.0.
    EXPECT_EQ(Bits(result.value), Bits(row.expected))
        << Describe(result.value) << " != " << Describe(row.expected);
    EXPECT_EQ(result.conditions.overflow, row.overflow);
    EXPECT_EQ(result.conditions.invalid, row.invalid);
  }
}

TEST(ExtendedToDouble, NaNsKeepSignAndTopPayload) {
  struct Row {
    const char *name;
    Extended value;
    // Held as an integer because a NaN given as a double could not be compared with ==.
    std::uint64_t expectedBits;
    bool invalid;
  };

  // The payload moves down by the 11 dropped bits: 0x800 in the extended significand becomes 1 in
  // the double's fraction. The signalling NaN is quieted to 0xE000000000000000 first, and without
  // its explicit top bit that leaves the fraction bits 11, hence 0x7FFC.
  const Row rows[] = {
      {"quiet NaN keeps sign and payload",
       X(0x7FFF, 0xC000000000000800).negated(), 0xFFF8000000000001, false},
      {"signalling NaN comes out quiet", kSignalingNaN, 0x7FFC000000000000,
       true},
      {"non-canonical value gives the default NaN", kUnnormal,
       0xFFF8000000000000, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const Flagged<double> result = ToDouble(row.value);
    EXPECT_EQ(Bits(result.value), row.expectedBits);
    EXPECT_EQ(result.conditions.invalid, row.invalid);
    EXPECT_FALSE(result.conditions.overflow);
  }
}

TEST(ExtendedToDoubleForReading, BoundaryTable) {
  const ToDoubleRow rows[] = {
      {"from 2^1023 on the value is cut toward zero",
       X(0x43FE, 0x8000000000000C00), 0x1.0000000000001p1023},
      {"just below 2^1024 stays finite", X(0x43FE, 0xFFFFFFFFFFFFFFFF), kMaxD},
      {"negative just below 2^1024 stays finite",
       X(0x43FE, 0xFFFFFFFFFFFFFFFF).negated(), -kMaxD},
      {"2^1024 is infinite", X(0x43FF, kTop), kInfD},
      {"largest extended is infinite with its sign", kLargest.negated(),
       -kInfD},
      {"just below 2^1023 still rounds to nearest",
       X(0x43FD, 0xFFFFFFFFFFFFFC00), 0x1p1023},
      {"below the smallest subnormal gives zero", X(0x3BCC, 0xC000000000000000),
       0.0},
      {"negative below the smallest subnormal gives negative zero",
       X(0x3BCC, 0xFFFFFFFFFFFFFFFF).negated(), -0.0},
      {"smallest subnormal stays", X(0x3BCD, kTop), 0x1p-1074},
      {"subnormal tie rounds to even", X(0x3BCD, 0xC000000000000000),
       0x1p-1073},
      {"ordinary value rounds to nearest", X(0x3FFF, 0x8000000000000401),
       0x1.0000000000001p0},
      {"infinity passes", kInf, kInfD},
      {"negative zero passes", kZero.negated(), -0.0},
  };
  for (const ToDoubleRow &row : rows) {
    SCOPED_TRACE(row.name);
    const double result = ToDoubleForReading(row.value);
    EXPECT_EQ(Bits(result), Bits(row.expected))
        << Describe(result) << " != " << Describe(row.expected);
  }
  // The expected bits have the sign and the quiet bit set and no payload.
  EXPECT_EQ(Bits(ToDoubleForReading(Extended::QuietNaN(true))),
            0xFFF8000000000000);
}

TEST(ExtendedConversions, FromDoubleIsExact) {
  struct Row {
    const char *name;
    double value;
    Extended expected;
  };

  // Each double fits, since 53 bits go into 64 and the exponent range is wider. Double subnormals
  // consequently become normal extended values: the largest one, 52 ones below 2^-1022, shifts up
  // to field 0x3C00 with 52 leading ones. The one change of value allowed is the quieting of a
  // signalling NaN.
  const Row rows[] = {
      {"one", 1.0, kOne},
      {"negative zero", -0.0, kZero.negated()},
      {"largest double", kMaxD, X(0x43FE, 0xFFFFFFFFFFFFF800)},
      {"smallest normal double", 0x1p-1022, X(0x3C01, kTop)},
      {"smallest subnormal double", 0x1p-1074, X(0x3BCD, kTop)},
      {"largest subnormal double", 0x0.fffffffffffffp-1022,
       X(0x3C00, 0xFFFFFFFFFFFFF000)},
      {"infinity", -kInfD, kInf.negated()},
      {"quiet NaN with payload", BitCast<double>(0xFFF8000000000001),
       X(0x7FFF, 0xC000000000000800).negated()},
      {"signalling NaN comes back quiet", BitCast<double>(0x7FF4000000000000),
       X(0x7FFF, 0xE000000000000000)},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Extended::FromDouble(row.value), row.expected);
  }
}

TEST(ExtendedConversions, FromUInt64IsExact) {
  // Zero has no leading bit to normalize, so it needs a case of its own. At the other end, 2^64 -
  // 1 already has its top bit set and is its own significand, with the exponent field at bias +
  // 63.
  EXPECT_EQ(Extended::FromUInt64(0), kZero);
  EXPECT_EQ(Extended::FromUInt64(1), kOne);
  EXPECT_EQ(Extended::FromUInt64(21), kTwentyOne);
  EXPECT_EQ(Extended::FromUInt64(~std::uint64_t{0}),
            X(0x403E, 0xFFFFFFFFFFFFFFFF));
}

TEST(ExtendedConversions, RoundToUInt64TiesToEven) {
  struct Row {
    const char *name;
    Extended value;
    std::uint64_t expected;
  };

  // The row for 2^63 - 1/2 is the largest value with a fractional bit: field 0x403D weighs the
  // significand's last bit as one half, so (2^64 - 1) / 2 ties and carries through every bit to
  // 2^63. One exponent higher the significand is the integer itself and nothing is rounded.
  const Row rows[] = {
      {"zero", kZero, 0},
      {"smallest subnormal", kSmallestSubnormal, 0},
      {"a quarter", kQuarter, 0},
      {"a half ties down to zero", kHalf, 0},
      {"just above a half", X(0x3FFE, 0x8000000000000001), 1},
      {"one and a half ties up to two", kOneAndHalf, 2},
      {"two and a half ties down to two", X(0x4000, 0xA000000000000000), 2},
      {"three and a half ties up to four", X(0x4000, 0xE000000000000000), 4},
      {"2^63 - 1/2 ties up to 2^63", X(0x403D, 0xFFFFFFFFFFFFFFFF), kTop},
      {"largest 64-bit integer", X(0x403E, 0xFFFFFFFFFFFFFFFF),
       ~std::uint64_t{0}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RoundToUInt64(row.value), row.expected);
  }
}

// The extended value nearest to 10^n, from the exact integer.
Extended NearestPowerOfTen(int n) {
  const BigInt::Rounded rounded = BigInt::PowerOfTen(n).roundTo64Bits();
  // The significand's top bit weighs 2^(63 + shift), which gives the exponent field directly. For
  // 10^3, ten bits long, shift is -54 and the field is bias + 9, matching 512 <= 1000 < 1024. The
  // caller must keep n at 4932 or below, or the field leaves the finite range.
  return X(
      static_cast<std::uint16_t>(Extended::kExponentBias + 63 + rounded.shift),
      rounded.sig);
}

TEST(ExtendedPowerOfTen, SmallPowersAreExact) {
  // 10^n = 5^n x 2^n fits the 64-bit significand while 5^n < 2^64.
  for (int n = 0; n <= 27; ++n) {
    SCOPED_TRACE(n);
    const BigInt exact = BigInt::PowerOfTen(n);
    // Taking n off the bit length of 10^n leaves the bit length of 5^n, for instance 90 - 27 = 63
    // for n = 27. The check proves that NearestPowerOfTen rounds nothing here, so equality on the
    // next line means exactness.
    EXPECT_LE(exact.bitLength() - n, 64);
    EXPECT_EQ(PowerOfTen(n), NearestPowerOfTen(n));
  }
}

TEST(ExtendedPowerOfTen, ConstantsAreTheNearestExtendedValues) {
  // Each n has a single bit set in n >> 3, which by the count used in
  // EveryPowerStaysWithinItsRoundings means one constant and no accumulated product error. The
  // match must therefore be exact.
  for (int n = 8; n <= 4096; n *= 2) {
    SCOPED_TRACE(n);
    EXPECT_EQ(PowerOfTen(n), NearestPowerOfTen(n));
  }
}

// How many representable values lie between a and b (finite, positive,
// normal, at most one binade apart).
std::uint64_t UnitsApart(Extended a, Extended b) {
  // Ordering the pair first keeps the unsigned subtractions below from wrapping.
  if (a.exp() > b.exp() || (a.exp() == b.exp() && a.sig() > b.sig())) {
    std::swap(a, b);
  }
  if (a.exp() == b.exp()) {
    return b.sig() - a.sig();
  }
  // The count that follows is valid only for neighbouring binades. This reports a violation but
  // does not stop the function.
  EXPECT_EQ(a.exp() + 1, b.exp());
  // The first part counts the steps from a to the power of two that starts b's binade, the second
  // those from there to b. With a's significand all ones and b's at kTop + 1, that is 0 + 1 + 1 =
  // 2 steps.
  return (~std::uint64_t{0} - a.sig()) + 1 + (b.sig() - kTop);
}

TEST(ExtendedPowerOfTen, EveryPowerStaysWithinItsRoundings) {
  // Each inexact constant is within half a unit of its power and each
  // multiplication adds at most half a unit of the product, each half unit
  // at most 2^-64 relative, that is at most one unit of the result: a power
  // built with k constants is within 2k units of 10^n.
  for (int n = 0; n <= 4932; ++n) {
    SCOPED_TRACE(n);
    const Extended power = PowerOfTen(n);
    // UnitsApart needs finite arguments, so the test stops here if a power has overflowed.
    ASSERT_TRUE(power.isFinite());
    // Each set bit of n >> 3 stands for one constant. For n = 4932, n >> 3 is 616 = 512 + 64 + 32
    // + 8, so four constants allow 8 units. For n below 8 the count is zero and the power has to
    // be exact.
    const auto constants = static_cast<std::uint64_t>(
        std::popcount(static_cast<unsigned>(n >> 3)));
    EXPECT_LE(UnitsApart(power, NearestPowerOfTen(n)), 2 * constants);
  }
}

TEST(ExtendedPowerOfTen, BeyondTheExtendedRangeIsInfinite) {
  // The largest finite extended value is about 1.19 x 10^4932, so the limit lies between these two
  // exponents. 40000 also exceeds 8191, the most that the low three bits of n and the steps from 8
  // to 4096 can add up to.
  EXPECT_TRUE(PowerOfTen(4932).isFinite());
  EXPECT_EQ(PowerOfTen(4933), kInf);
  EXPECT_EQ(PowerOfTen(40000), kInf);
}

// What MultiplyToUInt64 must equal: the general multiplication, then the
// general rounding to an integer.
std::uint64_t MultiplyThenRound(Extended a, Extended b) {
  // This rounds twice, to 64 bits and then to an integer, and the order matters: MultiplyToUInt64
  // has to reproduce the double rounding, not the correctly rounded integer product.
  return RoundToUInt64(Multiply(a, b).value);
}

TEST(ExtendedMultiplyToUInt64, BoundaryTable) {
  struct Row {
    const char *name;
    Extended a;
    Extended b;
    std::uint64_t expected;
  };

  const Extended almostOne = X(0x3FFE, ~std::uint64_t{0}); // 1 - 2^-64
  const Row rows[] = {
      {"small integers", kThree, kSeven, 21},
      {"one times one", kOne, kOne, 1},
      {"a quarter gives zero", kHalf, kHalf, 0},
      {"a half ties down to zero", kHalf, kOne, 0},
      {"three quarters round up to one", kOneAndHalf, kHalf, 1},
      {"one and a half ties up to two", kOneAndHalf, kOne, 2},
      {"two and a half ties down to two", X(0x4000, 0xA000000000000000), kOne,
       2},
      {"underflowing product gives zero", kSmallestNormal, kHalf, 0},
      {"far below a half gives zero", kSmallestNormal, kSmallestNormal, 0},
      {"2^63 - 1/2 ties up to 2^63", X(0x403D, 0xFFFFFFFFFFFFFFFF), kOne, kTop},
      {"largest 64-bit integer", X(0x403E, 0xFFFFFFFFFFFFFFFF), kOne,
       ~std::uint64_t{0}},
      // (2^64 - 1) x (1 - 2^-64) = 2^64 - 2 + 2^-64 rounds to 64 bits as
      // 2^64 - 2, an integer already.
      {"just below the largest integer", X(0x403E, 0xFFFFFFFFFFFFFFFF),
       almostOne, ~std::uint64_t{0} - 1},
      // The significands' product lies just below 2^127: rounding to 64 bits
      // carries into a new top bit, making the product 2^40 exactly.
      {"64-bit rounding carries into the next power of two",
       X(0x3FFF + 20, kCarryA), X(0x3FFF + 19, kCarryB),
       std::uint64_t{1} << 40},
      // The double 0x1.7267187983bc8p-3 (about 0.18086) times 10^18 is
      // 180860701759654185.49..., which rounds to 64 bits as ...185.5 and
      // then to the even ...186: the writers' raw digits round twice.
      {"rounding to 64 bits first makes a tie that goes to even",
       Extended::FromDouble(0x1.7267187983bc8p-3), PowerOfTen(18),
       180860701759654186},
      {"0.1 times 10^18", Extended::FromDouble(0.1), PowerOfTen(18),
       100000000000000006},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MultiplyToUInt64(row.a, row.b), row.expected);
    // The reference is held to the same hand-worked value, so the two routes cannot pass by
    // agreeing on a wrong one.
    EXPECT_EQ(MultiplyThenRound(row.a, row.b), row.expected);
  }
}

TEST(ExtendedMultiplyToUInt64, AgreesWithMultiplyThenRound) {
  const std::uint32_t seed = 0x5CA1ED;
  // Printed so that a failing log names the seed that produced it.
  std::printf("seed 0x%X\n", seed);
  std::mt19937_64 random(seed);
  // n must not be zero, as it is the divisor of the remainder.
  const auto below = [&](unsigned n) {
    return static_cast<unsigned>(random() % n);
  };
  // Significands shaped to hit the roundings' ties and carries.
  const auto significand = [&]() -> std::uint64_t {
    // Every case returns a normalized significand. The shift counts stop at 62, so bit 63 is never
    // the one that gets flipped.
    switch (below(5)) {
    case 0: // a double's 53 bits, as the writers pass them
      return kTop | ((random() >> 1) & ~std::uint64_t{0x7FF});
    case 1: // few set bits: exact products, ties
      return kTop | (std::uint64_t{1} << below(63)) |
             (std::uint64_t{1} << below(63));
    case 2: // all ones but a few: carries
      // The multiplication binds before the exclusive or, so either one bit is cleared or, when
      // below(2) is 0, none.
      return ~std::uint64_t{0} ^ (std::uint64_t{1} << below(63)) * below(2);
    default:
      return kTop | random();
    }
  };
  long compared = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    // b is either one of the powers of ten the writers use (10^0 to 10^341)
    // or any significand; a's exponent puts the product's binary exponent
    // between -3 and 64, mostly in the writers' range 56 to 63.
    const Extended b = below(2) == 0
                           ? PowerOfTen(static_cast<int>(below(342)))
                           : X(static_cast<std::uint16_t>(0x3FFF + below(2000)),
                               significand());
    const int target = below(4) == 0 ? static_cast<int>(below(68)) - 3
                                     : 56 + static_cast<int>(below(8));
    // Two significands in [1, 2) multiply to a value in [1, 4), so the product's exponent is the
    // sum of the operands' exponents or one more. Subtracting 0 or 1 at random lets both outcomes
    // land on the target.
    const int exp =
        0x3FFF + target - (b.exp() - 0x3FFF) - static_cast<int>(below(2));
    // Fields 0 and 0x7FFF belong to zeros, subnormals, infinities and NaNs, whereas a is meant to
    // be a normal number.
    if (exp < 1 || exp > 0x7FFE) {
      continue;
    }
    const Extended a = X(static_cast<std::uint16_t>(exp), significand());
    const Extended product = Multiply(a, b).value;
    // The test looks at the rounded product, not at target, because a significand product of 2 or
    // more, or a carry in rounding, can lift the exponent to 64.
    if (product.exp() - 0x3FFF >= 64) {
      continue; // beyond both functions' range
    }
    ++compared;
    ASSERT_EQ(MultiplyToUInt64(a, b), MultiplyThenRound(a, b))
        << ::testing::PrintToString(a) << " * " << ::testing::PrintToString(b);
  }
  // Guards against the two skips above quietly discarding most of the cases if the ranges are
  // changed.
  EXPECT_GT(compared, 900'000);
}

TEST(DoubleBits, UnpackAndPackKnownDoubles) {
  using double_bits::kFractionMask;

  struct Row {
    const char *name;
    double value;
    double_bits::Fields fields;
  };

  // The fields are raw: the exponent keeps its bias and the fraction lacks the hidden bit, so zero
  // and subnormals show exponent 0 and the largest finite double shows 0x7FE.
  const Row rows[] = {
      {"one", 1.0, {false, 0x3FF, 0}},
      {"negative zero", -0.0, {true, 0, 0}},
      {"smallest subnormal", 0x1p-1074, {false, 0, 1}},
      {"largest subnormal", 0x1p-1022 - 0x1p-1074, {false, 0, kFractionMask}},
      {"smallest normal", -0x1p-1022, {true, 1, 0}},
      {"largest double", kMaxD, {false, 0x7FE, kFractionMask}},
      {"minus infinity", -kInfD, {true, 0x7FF, 0}},
      {"quiet NaN with payload",
       BitCast<double>(0xFFF8000000000001),
       {true, 0x7FF, 0x8000000000001}},
      {"signalling NaN",
       BitCast<double>(0x7FF4000000000000),
       {false, 0x7FF, 0x4000000000000}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const double_bits::Fields fields = double_bits::Unpack(row.value);
    EXPECT_EQ(fields.sign, row.fields.sign);
    EXPECT_EQ(fields.exp, row.fields.exp);
    EXPECT_EQ(fields.fraction, row.fields.fraction);
    // The round trip must restore every bit, including a NaN's payload and its clear quiet bit.
    EXPECT_EQ(Bits(double_bits::Pack(fields.sign, fields.exp, fields.fraction)),
              Bits(row.value));
  }
  // A subnormal rounded up to 2^52 units of 2^-1074 is the smallest normal.
  EXPECT_EQ(Bits(double_bits::Pack(true, 0, double_bits::kHiddenBit)),
            Bits(-0x1p-1022));
}

TEST(WideArithmetic, PortableVersionsAgreeWithKnownValues) {
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  // (2^64 - 1)^2 is 2^128 - 2^65 + 1, so the high word is 2^64 - 2 and the low word 1. All the
  // partial products are at their largest here.
  const wide::U128 square = wide::MultiplyPortable(kMax, kMax);
  EXPECT_EQ(square.hi, kMax - 1);
  EXPECT_EQ(square.lo, 1u);
  // (2^128 - 2^65 + 1) / (2^64 - 1) = 2^64 - 1 exactly.
  const wide::QuotientRemainder q = wide::DividePortable(square, kMax);
  EXPECT_EQ(q.quotient, kMax);
  EXPECT_EQ(q.remainder, 0u);
  // 2^127 / (2^63 + 1) = 2^64 - 2 remainder 2.
  const wide::QuotientRemainder r = wide::DividePortable({kTop, 0}, kTop + 1);
  EXPECT_EQ(r.quotient, kMax - 1);
  EXPECT_EQ(r.remainder, 2u);
}

#if NUMTEXT_HAS_INT128
TEST(WideArithmetic, PortableVersionsAgreeWithInt128) {
  const std::uint32_t seed = 20240611;
  std::printf("seed %u\n", seed);
  std::mt19937_64 random(seed);
  for (int i = 0; i < 200000; ++i) {
    // Mostly full-width operands, some with long runs of ones or zeros, where
    // the quotient digit estimates need their corrections.
    std::uint64_t a = random();
    std::uint64_t b = random();
    // In a quarter of the rounds a gets a run of ones at its top end and b up to 31 leading zeros.
    // Both shift counts stay below the width of 64 bits, beyond which a shift is undefined.
    if (i % 4 == 1) {
      a |= ~std::uint64_t{0} << (random() % 64);
      b = ~b >> (random() % 32);
    }
    const wide::U128 portable = wide::MultiplyPortable(a, b);
    const wide::U128 native = wide::Multiply(a, b);
    ASSERT_EQ(portable.hi, native.hi) << a << " * " << b;
    ASSERT_EQ(portable.lo, native.lo) << a << " * " << b;

    // Setting the top bit normalizes the divisor and rules out zero. After a shifted b it leaves a
    // one followed by a run of zeros.
    const std::uint64_t divisor = b | kTop;
    // Reducing the high word modulo the divisor keeps the quotient within 64 bits: hi < divisor
    // implies hi x 2^64 + lo < divisor x 2^64.
    const wide::U128 numerator{a % divisor, random()};
    const wide::QuotientRemainder slow =
        wide::DividePortable(numerator, divisor);
    const wide::QuotientRemainder fast = wide::Divide(numerator, divisor);
    // ASSERT ends the test at the first mismatch, so one defect does not report up to 200000
    // failures.
    ASSERT_EQ(slow.quotient, fast.quotient)
        << numerator.hi << ":" << numerator.lo << " / " << divisor;
    ASSERT_EQ(slow.remainder, fast.remainder);
  }
}
#endif

} // namespace
} // namespace numtext::testing
