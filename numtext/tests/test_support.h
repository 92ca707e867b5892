// Shared helpers of the number library's tests: building extended values from
// their fields, printing them in hex, and comparing doubles bit for bit.
#pragma once

#include "numtext/extended.h"

#include "double_bits.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace numtext {

// GoogleTest prints values through these, so a failure shows the fields.
inline void PrintTo(const Extended &x, std::ostream *os) {
  char text[64];
  std::snprintf(text, sizeof text, "%c(0x%04X, 0x%016llX)",
                x.sign() ? '-' : '+', static_cast<unsigned>(x.exp()),
                static_cast<unsigned long long>(x.sig()));
  *os << text;
}

} // namespace numtext

namespace numtext::testing {

constexpr Extended X(std::uint16_t exp, std::uint64_t sig) {
  return Extended::FromParts(false, exp, sig);
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

constexpr Extended kZero = X(0, 0);
constexpr Extended kOne = X(0x3FFF, kTop);
constexpr Extended kTwo = X(0x4000, kTop);
constexpr Extended kHalf = X(0x3FFE, kTop);
constexpr Extended kQuarter = X(0x3FFD, kTop);
constexpr Extended kOneAndHalf = X(0x3FFF, 0xC000000000000000);
constexpr Extended kThree = X(0x4000, 0xC000000000000000);
constexpr Extended kSeven = X(0x4001, 0xE000000000000000);
constexpr Extended kTwentyOne = X(0x4003, 0xA800000000000000);
constexpr Extended kLargest = Extended::Largest(false);
constexpr Extended kSmallestNormal = X(0x0001, kTop);
constexpr Extended kSmallestSubnormal = X(0, 1);
constexpr Extended kInf = Extended::Infinity(false);
constexpr Extended kDefaultNaN = Extended::DefaultNaN();

constexpr double kInfD = std::numeric_limits<double>::infinity();
constexpr double kMaxD = std::numeric_limits<double>::max();

inline std::uint64_t Bits(double x) { return BitCast<std::uint64_t>(x); }

// "0x1.8p+0 (0x3FF8000000000000)": hex float and bits.
inline std::string Describe(double x) {
  char text[80];
  std::snprintf(text, sizeof text, "%a (0x%016llX)", x,
                static_cast<unsigned long long>(Bits(x)));
  return text;
}

} // namespace numtext::testing
