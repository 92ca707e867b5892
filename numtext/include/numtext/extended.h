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

  constexpr bool any() const { return overflow || invalid; }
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
  // About 1.19 x 10^4932.
  static constexpr Extended Largest(bool sign) {
    return FromParts(sign, kMaxBiasedExponent - 1, ~std::uint64_t{0});
  }

  // Exact conversions (every double and every 64-bit integer is an extended).
  static Extended FromDouble(double value);
  static Extended FromUInt64(std::uint64_t value);

  constexpr bool sign() const { return sign_; }
  constexpr std::uint16_t exp() const { return exp_; }
  constexpr std::uint64_t sig() const { return sig_; }

  constexpr bool isNaN() const {
    return exp_ == kMaxBiasedExponent && (sig_ << 1) != 0;
  }
  constexpr bool isInf() const {
    return exp_ == kMaxBiasedExponent && (sig_ << 1) == 0;
  }
  constexpr bool isZero() const { return sig_ == 0 && exp_ != kMaxBiasedExponent; }
  constexpr bool isFinite() const { return exp_ != kMaxBiasedExponent; }

  constexpr Extended negated() const { return FromParts(!sign_, exp_, sig_); }
  constexpr Extended abs() const { return FromParts(false, exp_, sig_); }

  // Bitwise identity (so +0 != -0 and a NaN equals the same NaN).
  friend constexpr bool operator==(Extended a, Extended b) {
    return a.sign_ == b.sign_ && a.exp_ == b.exp_ && a.sig_ == b.sig_;
  }

private:
  bool sign_ = false;
  std::uint16_t exp_ = 0;
  std::uint64_t sig_ = 0;
};

// a * b and a / b, rounded to nearest even, with gradual underflow. Overflow
// gives infinity and raises `overflow`; inf * 0, 0 / 0 and inf / inf give the
// default quiet NaN and raise `invalid`; a quiet NaN operand passes through
// quietly. x / 0 for finite non-zero x gives infinity (divide-by-zero is not
// reported).
Flagged<Extended> Multiply(Extended a, Extended b);
Flagged<Extended> Divide(Extended a, Extended b);

// The store of an extended result into a double, as the calculation does it:
// rounded to nearest even, subnormals included. A finite value that rounds
// past the largest double gives infinity and raises `overflow`; infinities and
// NaNs pass through without a condition.
Flagged<double> ToDouble(Extended a);

// The reader's final conversion: infinities and NaNs pass unchanged;
// magnitudes of 2^1024 and above give infinity; magnitudes from 2^1023 up are
// cut toward zero to 53 bits (never infinity); magnitudes below 2^-1074 give
// zero; everything else rounds to nearest even. Raises nothing.
double ToDoubleForReading(Extended a);

// Rounds a finite, non-negative value below 2^64 to the nearest integer, ties
// to even.
std::uint64_t RoundToUInt64(Extended a);

// 10^n for 0 <= n <= 4932, formed as the reader and the writers form it: the
// exact power 10^(n & 7), multiplied in turn by the extended constants 10^8,
// 10^16, ..., 10^4096 for each further set bit of n from the lowest up,
// rounding after each multiplication. n above 4932 gives infinity.
Extended PowerOfTen(int n);

} // namespace numtext
