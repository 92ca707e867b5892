#include "numtext/extended.h"

#include "double_bits.h"
#include "wide.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

namespace numtext {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kHalf = kIntegerBit;
constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxExp = Extended::kMaxBiasedExponent;
// The bits of a 64-bit significand below a double's 53.
constexpr int kBitsBelowDouble = 63 - double_bits::kFractionBits;

// A finite non-zero operand with its significand normalized (top bit set):
// the value is sig / 2^63 x 2^(exp - kBias), where exp may drop below 1 for
// subnormals.
struct Unpacked {
  bool sign;
  std::int32_t exp;
  std::uint64_t sig;
};

constexpr Unpacked Normalize(Extended a) {
  // Subnormals (and pseudo-denormals) share the smallest normal exponent.
  const std::int32_t exp = a.exp() == 0 ? 1 : a.exp();
  const int shift = std::countl_zero(a.sig());
  return {a.sign(), exp - shift, a.sig() << shift};
}

// sig >> count, with every bit shifted out ORed into the lowest bit of the
// bits kept below (`extra`): a shift that "jams" the lost bits into a sticky
// bit so that rounding still sees them. count >= 1.
constexpr void ShiftRightJam(std::uint64_t &sig, std::uint64_t &extra,
                             std::int32_t count) {
  if (count >= 128) {
    extra = (sig | extra) != 0 ? 1 : 0;
    sig = 0;
  } else if (count >= 64) {
    const std::int32_t inner = count - 64;
    const std::uint64_t lost =
        inner == 0 ? extra : (sig << (64 - inner)) | extra;
    extra = (sig >> inner) | (lost != 0 ? 1 : 0);
    sig = 0;
  } else {
    const bool lost = (extra << (64 - count)) != 0;
    extra = (sig << (64 - count)) | (extra >> count) | (lost ? 1 : 0);
    sig >>= count;
  }
}

// Rounds sig.extra (extra holds the bits below the significand, its top bit
// the half) to nearest even.
constexpr bool RoundUp(std::uint64_t sig, std::uint64_t extra) {
  return extra > kHalf || (extra == kHalf && (sig & 1) != 0);
}

// A normalized significand with the bits below it in `extra`, before
// rounding; exp is biased like Extended's and may lie outside 1..0x7FFE.
struct Unrounded {
  std::int32_t exp;
  std::uint64_t sig;
  std::uint64_t extra;
};

// A significand rounded to 64 bits, top bit set.
struct Rounded {
  std::int32_t exp;
  std::uint64_t sig;
};

// The exact product of two normalized significands: both lie in
// [2^63, 2^64), so their product lies in [2^126, 2^128) and one left shift at
// most normalizes it.
constexpr Unrounded MultiplySignificands(const Unpacked &x, const Unpacked &y) {
  const wide::U128 product = wide::Multiply(x.sig, y.sig);
  Unrounded result{x.exp + y.exp - kBias + 1, product.hi, product.lo};
  if ((result.sig & kIntegerBit) == 0) {
    result.sig = (result.sig << 1) | (result.extra >> 63);
    result.extra <<= 1;
    --result.exp;
  }
  return result;
}

// Rounds to 64 bits, nearest even, without a range check; a carry out of the
// significand moves the value up one binade.
constexpr Rounded RoundToSignificand(const Unrounded &value) {
  Rounded result{value.exp, value.sig};
  if (RoundUp(value.sig, value.extra)) {
    ++result.sig;
    if (result.sig == 0) {
      result.sig = kIntegerBit;
      ++result.exp;
    }
  }
  return result;
}

// sig / 2^count rounded to the nearest integer, ties to even. Every count
// from 0 up is allowed: from 65 on the quotient lies below a half.
constexpr std::uint64_t RoundShiftRight(std::uint64_t sig, std::int32_t count) {
  assert(count >= 0);
  if (count == 0) {
    return sig;
  }
  const std::uint64_t kept = count < 64 ? sig >> count : 0;
  const std::uint64_t dropped =
      count < 64 ? sig << (64 - count) : (count == 64 ? sig : 0);
  return RoundUp(kept, dropped) ? kept + 1 : kept;
}

// The integer nearest to sig / 2^63 x 2^binaryExponent, ties to even, for a
// normalized sig. Requires a value below 2^64 (asserted; larger values give
// UINT64_MAX); no value below it rounds up to 2^64.
constexpr std::uint64_t RoundToInteger(std::int32_t binaryExponent,
                                       std::uint64_t sig) {
  if (binaryExponent >= 64) {
    assert(false && "rounding a value of 2^64 or more to a 64-bit integer");
    return std::numeric_limits<std::uint64_t>::max();
  }
  return RoundShiftRight(sig, 63 - binaryExponent);
}

// Packs the sign and a value rounded to nearest even: gradual underflow
// below exponent 1, infinity and `overflow` when the rounded value passes the
// largest finite.
constexpr Flagged<Extended> RoundPack(bool sign, Unrounded value) {
  if (value.exp <= 0) {
    std::uint64_t sig = value.sig;
    std::uint64_t extra = value.extra;
    ShiftRightJam(sig, extra, 1 - value.exp);
    std::uint16_t exp = 0;
    if (RoundUp(sig, extra)) {
      // Rounding up out of the subnormal range sets the integer bit, which is
      // exactly the encoding of the smallest normal.
      ++sig;
      if ((sig & kIntegerBit) != 0) {
        exp = 1;
      }
    }
    return {Extended::FromParts(sign, exp, sig), {}};
  }
  const Rounded rounded = RoundToSignificand(value);
  if (rounded.exp >= kMaxExp) {
    return {Extended::Infinity(sign), {.overflow = true, .invalid = false}};
  }
  return {Extended::FromParts(sign, static_cast<std::uint16_t>(rounded.exp),
                              rounded.sig),
          {}};
}

// Multiply for canonical, finite, non-zero operands.
constexpr Flagged<Extended> MultiplyFinite(Extended a, Extended b) {
  const Unpacked x = Normalize(a);
  const Unpacked y = Normalize(b);
  return RoundPack(x.sign != y.sign, MultiplySignificands(x, y));
}

constexpr Extended Quieted(Extended a) {
  return Extended::FromParts(a.sign(), a.exp(), a.sig() | kQuietBit);
}

constexpr Flagged<Extended> Invalid() {
  return {Extended::DefaultNaN(), {.overflow = false, .invalid = true}};
}

// The NaN result of an operation with at least one NaN operand, both
// canonical.
Flagged<Extended> PropagateNaN(Extended a, Extended b) {
  const Conditions conditions{
      .overflow = false, .invalid = a.isSignalingNaN() || b.isSignalingNaN()};
  if (!b.isNaN()) {
    return {Quieted(a), conditions};
  }
  if (!a.isNaN()) {
    return {Quieted(b), conditions};
  }
  if (a.isSignalingNaN() != b.isSignalingNaN()) {
    return {a.isSignalingNaN() ? b : a, conditions};
  }
  if (a.sig() != b.sig()) {
    return {Quieted(a.sig() > b.sig() ? a : b), conditions};
  }
  return {Quieted(a.sign() ? b : a), conditions};
}

// Rounds a normalized sig to a double's 53 bits (fewer below the normal
// range) and packs it; `exp` is the double's biased exponent, below 1 for a
// subnormal result and double_bits::kMaxExp or more for one past the largest
// double.
Flagged<double> RoundPackDouble(bool sign, std::int32_t exp,
                                std::uint64_t sig) {
  using double_bits::kHiddenBit;
  if (exp <= 0) {
    // Counted in units of the smallest subnormal, 2^-1074, the value is
    // sig / 2^(12 - exp). A carry into the hidden bit's place gives the
    // smallest normal, which Pack takes.
    return {double_bits::Pack(sign, 0, RoundShiftRight(sig, 12 - exp)), {}};
  }
  sig = RoundShiftRight(sig, kBitsBelowDouble);
  if (sig == kHiddenBit << 1) {
    sig = kHiddenBit;
    ++exp;
  }
  if (exp >= double_bits::kMaxExp) {
    return {double_bits::Pack(sign, double_bits::kMaxExp, 0),
            {.overflow = true, .invalid = false}};
  }
  return {double_bits::Pack(sign, exp, sig & double_bits::kFractionMask), {}};
}

// Quiet, with the sign and the top 51 bits of the payload below the quiet
// bit.
double NaNToDouble(Extended a) {
  return double_bits::Pack(
      a.sign(), double_bits::kMaxExp,
      double_bits::kQuietBit |
          ((a.sig() >> kBitsBelowDouble) & (double_bits::kQuietBit - 1)));
}

// 10^0 to 10^27, exact: 10^n = 5^n x 2^n and 5^27 < 2^64. They are what
// the chain below forms for these n, since none of its products rounds.
constexpr std::array<Extended, 28> kExactPowers = [] {
  std::array<Extended, 28> powers{};
  std::uint64_t fivePower = 1;
  for (int n = 0; n < 28; ++n, fivePower *= 5) {
    const int shift = std::countl_zero(fivePower);
    powers[static_cast<std::size_t>(n)] = Extended::FromParts(
        false, static_cast<std::uint16_t>(kBias + n + 63 - shift),
        fivePower << shift);
  }
  return powers;
}();

// The constants 10^8, 10^16, ..., 10^4096 (entry k is 10^(2^(k+3))). Up to
// 10^16 they are exact. From 10^32 on they are the extended values nearest to
// the exact powers, found by rounding the exact integer power to its top 64
// bits (no power of ten lies halfway between two extended values); the tests
// recompute them with big integers.
constexpr std::array<Extended, 10> kPowerConstants = {
    Extended::FromParts(false, 0x4019, 0xBEBC200000000000), // 10^8
    Extended::FromParts(false, 0x4034, 0x8E1BC9BF04000000), // 10^16
    Extended::FromParts(false, 0x4069, 0x9DC5ADA82B70B59E), // 10^32, up
    Extended::FromParts(false, 0x40D3, 0xC2781F49FFCFA6D5), // 10^64, down
    Extended::FromParts(false, 0x41A8, 0x93BA47C980E98CE0), // 10^128, up
    Extended::FromParts(false, 0x4351, 0xAA7EEBFB9DF9DE8E), // 10^256, up
    Extended::FromParts(false, 0x46A3, 0xE319A0AEA60E91C7), // 10^512, up
    Extended::FromParts(false, 0x4D48, 0xC976758681750C17), // 10^1024, down
    Extended::FromParts(false, 0x5A92, 0x9E8B3B5DC53D5DE5), // 10^2048, up
    Extended::FromParts(false, 0x7525, 0xC46052028A20979B), // 10^4096, up
};

// PowerOfTen's chain of roundings, for 0 <= n <= 4932.
constexpr Extended PowerOfTenByChain(int n) {
  if (n < static_cast<int>(kExactPowers.size())) {
    return kExactPowers[static_cast<std::size_t>(n)];
  }
  Extended power = kExactPowers[static_cast<std::size_t>(n & 7)];
  n >>= 3;
  for (std::size_t k = 0; n != 0; ++k, n >>= 1) {
    if ((n & 1) != 0) {
      power = MultiplyFinite(power, kPowerConstants[k]).value;
    }
  }
  return power;
}

// PowerOfTenByChain's results for 10^0 to 10^341, made at compile time: the
// writers scale every double by one of these (18 digits past the smallest
// subnormal, 4.9 x 10^-324, need 10^(18 + 323)), and the reader's everyday
// exponents fall among them too.
constexpr int kTabulatedPowers = 342;
constexpr std::array<Extended, kTabulatedPowers> kPowerTable = [] {
  std::array<Extended, kTabulatedPowers> powers{};
  for (int n = 0; n < kTabulatedPowers; ++n) {
    powers[static_cast<std::size_t>(n)] = PowerOfTenByChain(n);
  }
  return powers;
}();

} // namespace

Extended Extended::FromUInt64(std::uint64_t value) {
  if (value == 0) {
    return {};
  }
  const int shift = std::countl_zero(value);
  return FromParts(false, static_cast<std::uint16_t>(kBias + 63 - shift),
                   value << shift);
}

Extended Extended::FromDouble(double value) {
  const double_bits::Fields d = double_bits::Unpack(value);
  if (d.exp == double_bits::kMaxExp) {
    if (d.fraction == 0) {
      return Infinity(d.sign);
    }
    return FromParts(d.sign, kMaxBiasedExponent,
                     kIntegerBit | kQuietBit |
                         (d.fraction << kBitsBelowDouble));
  }
  if (d.exp == 0) {
    if (d.fraction == 0) {
      return FromParts(d.sign, 0, 0);
    }
    // Subnormal doubles are normal extended numbers.
    const int shift = std::countl_zero(d.fraction);
    return FromParts(d.sign,
                     static_cast<std::uint16_t>(
                         kBias + double_bits::kMinBinaryExponent + 63 - shift),
                     d.fraction << shift);
  }
  return FromParts(
      d.sign, static_cast<std::uint16_t>(d.exp - double_bits::kBias + kBias),
      kIntegerBit | (d.fraction << kBitsBelowDouble));
}

Flagged<Extended> Multiply(Extended a, Extended b) {
  if (!a.isCanonical() || !b.isCanonical()) {
    return Invalid();
  }
  if (a.isNaN() || b.isNaN()) {
    return PropagateNaN(a, b);
  }
  const bool sign = a.sign() != b.sign();
  if (a.isInf() || b.isInf()) {
    if (a.isZero() || b.isZero()) {
      return Invalid();
    }
    return {Extended::Infinity(sign), {}};
  }
  if (a.isZero() || b.isZero()) {
    return {Extended::FromParts(sign, 0, 0), {}};
  }
  return MultiplyFinite(a, b);
}

Flagged<Extended> Divide(Extended a, Extended b) {
  if (!a.isCanonical() || !b.isCanonical()) {
    return Invalid();
  }
  if (a.isNaN() || b.isNaN()) {
    return PropagateNaN(a, b);
  }
  const bool sign = a.sign() != b.sign();
  if (a.isInf()) {
    if (b.isInf()) {
      return Invalid();
    }
    return {Extended::Infinity(sign), {}};
  }
  if (b.isInf()) {
    return {Extended::FromParts(sign, 0, 0), {}};
  }
  if (b.isZero()) {
    if (a.isZero()) {
      return Invalid();
    }
    return {Extended::Infinity(sign), {}};
  }
  if (a.isZero()) {
    return {Extended::FromParts(sign, 0, 0), {}};
  }
  const Unpacked x = Normalize(a);
  const Unpacked y = Normalize(b);
  // Scale the dividend so that the 64-bit quotient has its top bit set:
  // x.sig * 2^64 / y.sig lies in (2^63, 2^65), halved when it would not fit.
  std::int32_t exp = x.exp - y.exp + kBias;
  wide::U128 numerator{x.sig, 0};
  if (x.sig >= y.sig) {
    numerator = {x.sig >> 1, x.sig << 63};
  } else {
    --exp;
  }
  const wide::QuotientRemainder q = wide::Divide(numerator, y.sig);
  // Only the half and whether anything lies beside it matter for rounding,
  // also after an underflow shift: encode remainder / divisor as that.
  std::uint64_t extra = 0;
  if (q.remainder != 0) {
    const bool atLeastHalf = q.remainder >= y.sig - q.remainder;
    const bool exactlyHalf = q.remainder == y.sig - q.remainder;
    extra = (atLeastHalf ? kHalf : 0) | (exactlyHalf ? 0 : 1);
  }
  return RoundPack(sign, {exp, q.quotient, extra});
}

Flagged<double> ToDouble(Extended a) {
  if (!a.isCanonical()) {
    return {NaNToDouble(Extended::DefaultNaN()),
            {.overflow = false, .invalid = true}};
  }
  if (a.isNaN()) {
    return {NaNToDouble(a), {.overflow = false, .invalid = a.isSignalingNaN()}};
  }
  if (a.isInf()) {
    return {a.sign() ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity(),
            {}};
  }
  if (a.isZero()) {
    return {a.sign() ? -0.0 : 0.0, {}};
  }
  const Unpacked x = Normalize(a);
  return RoundPackDouble(x.sign, x.exp - kBias + double_bits::kBias, x.sig);
}

double ToDoubleForReading(Extended a) {
  assert(a.isCanonical());
  if (!a.isFinite() || a.isZero()) {
    return ToDouble(a).value;
  }
  const Unpacked x = Normalize(a);
  const std::int32_t binaryExponent = x.exp - kBias;
  if (binaryExponent > double_bits::kMaxBinaryExponent) {
    return x.sign ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
  }
  if (binaryExponent == double_bits::kMaxBinaryExponent) {
    // Cut toward zero: the top 53 bits, never rounded up to infinity.
    return double_bits::Pack(
        x.sign, double_bits::kMaxBinaryExponent + double_bits::kBias,
        (x.sig >> kBitsBelowDouble) & double_bits::kFractionMask);
  }
  if (binaryExponent < double_bits::kMinBinaryExponent) {
    return x.sign ? -0.0 : 0.0;
  }
  return RoundPackDouble(x.sign, binaryExponent + double_bits::kBias, x.sig)
      .value;
}

std::uint64_t RoundToUInt64(Extended a) {
  assert(a.isCanonical() && a.isFinite() && (!a.sign() || a.isZero()));
  if (a.isZero()) {
    return 0;
  }
  const Unpacked x = Normalize(a);
  return RoundToInteger(x.exp - kBias, x.sig);
}

std::uint64_t MultiplyToUInt64(Extended a, Extended b) {
  assert(!a.sign() && a.exp() != 0 && a.isFinite() && (a.sig() >> 63) != 0);
  assert(!b.sign() && b.exp() != 0 && b.isFinite() && (b.sig() >> 63) != 0);
  // Multiply's product and rounding for two normal operands, without its
  // special cases and its subnormal range: a product that Multiply would
  // round into the subnormal range or to zero lies far below a half, and
  // gives 0 here as well.
  const Rounded product = RoundToSignificand(MultiplySignificands(
      {false, a.exp(), a.sig()}, {false, b.exp(), b.sig()}));
  return RoundToInteger(product.exp - kBias, product.sig);
}

Extended PowerOfTen(int n) {
  assert(n >= 0);
  if (n > 4932) {
    return Extended::Infinity(false);
  }
  if (n < 0) {
    n = 0;
  }
  if (n < kTabulatedPowers) {
    return kPowerTable[static_cast<std::size_t>(n)];
  }
  return PowerOfTenByChain(n);
}

} // namespace numtext
