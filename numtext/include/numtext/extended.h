// Portable 80-bit extended-precision arithmetic: the x87 extended format
// (sign, 15-bit biased exponent, 64-bit significand with an explicit integer
// bit), rounding to nearest even, computed with integers only so that every
// platform gives the same bits whatever its long double is.
//
// Only the operations Tiranel needs are here. There is no floating-point
// environment: each operation returns the conditions it raised together with
// its result (Flagged<T>), and the caller decides what they mean.
#pragma once

#include <cstdint>

namespace numtext {

// The IEEE conditions the program cares about. Inexact and underflow are
// never reported: results round silently, subnormals included.
struct Conditions {
  bool overflow = false; // a finite result rounded past the largest finite
  bool invalid = false;  // inf * 0, 0 / 0, inf / inf, or a signalling NaN

  constexpr Conditions &operator|=(Conditions other) {
    overflow = overflow || other.overflow;
    invalid = invalid || other.invalid;
    return *this;
  }
};

// A result with the conditions its operation raised.
template <typename T> struct Flagged {
  T value;
  Conditions conditions;
};

class Extended {
public:
  static constexpr int kExponentBias = 16383;
  static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF; // inf and NaN

  // +0.
  constexpr Extended() = default;

  // The value with these fields, bit for bit (sig's top bit is the explicit
  // integer bit: set for normal numbers, clear for zero and subnormals).
  static constexpr Extended FromParts(bool sign, std::uint16_t exp,
                                      std::uint64_t sig) {
    Extended x;
    x.sign_ = sign;
    x.exp_ = exp;
    x.sig_ = sig;
    return x;
  }

  static constexpr Extended Infinity(bool sign) {
    return FromParts(sign, kMaxBiasedExponent, std::uint64_t{1} << 63);
  }

  static constexpr Extended QuietNaN(bool sign) {
    return FromParts(sign, kMaxBiasedExponent, std::uint64_t{3} << 62);
  }

  // The NaN an invalid operation gives: the x87's "indefinite", -QuietNaN.
  static constexpr Extended DefaultNaN() { return QuietNaN(true); }

  // About 1.19 x 10^4932.
  static constexpr Extended Largest(bool sign) {
    return FromParts(sign, kMaxBiasedExponent - 1, ~std::uint64_t{0});
  }

  // Exact conversions (every double and every 64-bit integer is an extended).
  // A signalling NaN comes back quiet with its payload, as the x87's load
  // makes it; the condition is not reported.
  static Extended FromDouble(double value);
  static Extended FromUInt64(std::uint64_t value);

  constexpr bool sign() const { return sign_; }

  constexpr std::uint16_t exp() const { return exp_; }

  constexpr std::uint64_t sig() const { return sig_; }

  // Canonical encodings: zero and subnormals (exp 0, integer bit clear),
  // normal numbers (exp 1..0x7FFE, integer bit set), infinities and NaNs (exp
  // 0x7FFF, integer bit set). Only FromParts can make the others (unnormals,
  // pseudo-zeros, pseudo-infinities, pseudo-NaNs); like the x87, every
  // operation takes them as invalid operands. Pseudo-denormals (exp 0,
  // integer bit set) are canonical enough: they read as 2^-16382 x sig/2^63.
  constexpr bool isNaN() const {
    return exp_ == kMaxBiasedExponent && (sig_ >> 63) != 0 && (sig_ << 1) != 0;
  }

  // A NaN whose quiet bit (bit 62) is clear.
  constexpr bool isSignalingNaN() const {
    return isNaN() && ((sig_ >> 62) & 1) == 0;
  }

  constexpr bool isInf() const {
    return exp_ == kMaxBiasedExponent && sig_ == std::uint64_t{1} << 63;
  }

  constexpr bool isZero() const { return exp_ == 0 && sig_ == 0; }

  constexpr bool isFinite() const { return exp_ != kMaxBiasedExponent; }

  constexpr bool isCanonical() const { return exp_ == 0 || (sig_ >> 63) != 0; }

  constexpr Extended negated() const { return FromParts(!sign_, exp_, sig_); }

  // Bitwise identity (so +0 != -0 and a NaN equals the same NaN).
  friend constexpr bool operator==(Extended a, Extended b) {
    return a.sign_ == b.sign_ && a.exp_ == b.exp_ && a.sig_ == b.sig_;
  }

private:
  bool sign_ = false;
  std::uint16_t exp_ = 0;
  std::uint64_t sig_ = 0;
};

// a * b and a / b, rounded to nearest even, with gradual underflow: the
// x87's fmul and fdiv at 64-bit precision with every exception masked.
// - Overflow gives infinity and raises `overflow`.
// - inf * 0, 0 / 0, inf / inf and any non-canonical operand give DefaultNaN()
//   and raise `invalid`.
// - A NaN operand comes back as the result, made quiet; a signalling one
//   raises `invalid`. Of two NaNs the quiet one wins over a signalling one,
//   otherwise the larger significand, and of equal significands the positive.
// - x / 0 for finite non-zero x gives infinity (divide-by-zero is not
//   reported); underflow and inexact are never reported.
// Examples: Multiply(Largest, 2) -> inf + overflow; Divide(1, 3) ->
// (0x3FFD, 0xAAAAAAAAAAAAAAAB); Multiply(inf, 0) -> DefaultNaN + invalid.
Flagged<Extended> Multiply(Extended a, Extended b);
Flagged<Extended> Divide(Extended a, Extended b);

// The store of an extended result into a double, as the calculation does it
// (the x87's fst to a 64-bit double): rounded to nearest even, subnormals
// included. A finite value that rounds past the largest double gives infinity
// and raises `overflow`; infinities and quiet NaNs pass through without a
// condition (a NaN keeps its sign and the top 52 bits of its payload); a
// signalling NaN comes out quiet and raises `invalid`, and so does a
// non-canonical value, which gives the double default NaN (-quiet NaN).
// Examples: 2^1024 - 2^970 -> inf + overflow; 2^1024 - 2^971 -> DBL_MAX.
Flagged<double> ToDouble(Extended a);

// The reader's final conversion: infinities and NaNs pass unchanged;
// magnitudes of 2^1024 and above give infinity; magnitudes from 2^1023 up are
// cut toward zero to 53 bits (never infinity); magnitudes below 2^-1074 give
// zero; everything else rounds to nearest even, subnormals included. Raises
// nothing. Examples: 2^1024 - 2^960 -> DBL_MAX (ToDouble gives inf);
// 0.75 x 2^-1074 -> 0 (ToDouble gives 2^-1074).
// Requires a canonical value.
double ToDoubleForReading(Extended a);

// Rounds a finite, non-negative, canonical value to the nearest integer, ties
// to even. Requires the value to round to below 2^64 (asserted; larger values
// give UINT64_MAX). Examples: 2.5 -> 2, 3.5 -> 4, 0.5 -> 0.
std::uint64_t RoundToUInt64(Extended a);

// RoundToUInt64(Multiply(a, b).value) without the general multiplication's
// special cases: the product of the significands rounded to 64 bits (nearest
// even), then to an integer (nearest even), the same two roundings as
// Multiply and RoundToUInt64 make. The writers scale every double by a power
// of ten this way.
// Requires positive normal a and b (exponent 1 to 0x7FFE, integer bit set)
// whose product rounds to below 2^64 (asserted; larger products give
// UINT64_MAX). Products below a half give 0, also where Multiply underflows.
// Example: (0.1 as a double, PowerOfTen(18)) -> 100000000000000006.
std::uint64_t MultiplyToUInt64(Extended a, Extended b);

// 10^n for 0 <= n <= 4932, formed as the reader and the writers form it: the
// exact power 10^(n & 7), multiplied in turn by the extended constants 10^8,
// 10^16, ..., 10^4096 for each further set bit of n from the lowest up,
// rounding after each multiplication. Exact up to 10^27. n above 4932 gives
// infinity. Requires n >= 0 (asserted; negative n gives 1).
Extended PowerOfTen(int n);

} // namespace numtext
