// A double's fields (IEEE 754 binary64: sign, 11-bit biased exponent, 52-bit
// fraction with the integer bit hidden), and the library's bit cast.
//
// BitCast stands in for std::bit_cast, which some standard libraries still
// lack (libc++ before 14, which the web edition compiles with); GCC, clang and
// MSVC all have the builtin it uses.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace numtext {

// The object representation of `from` as a To of the same size, like
// std::bit_cast: BitCast<std::uint64_t>(1.0) -> 0x3FF0000000000000.
template <typename To, typename From>
constexpr To BitCast(const From &from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

namespace double_bits {

inline constexpr int kFractionBits = 52;
inline constexpr std::int32_t kBias = 1023;
// The biased exponent of infinity and NaN; finite values have 0 (zero and
// subnormals) to kMaxExp - 1.
inline constexpr std::int32_t kMaxExp = 0x7FF;
// The binary exponents of the largest finite double (just below 2^1024) and
// of the smallest subnormal, 2^-1074.
inline constexpr std::int32_t kMaxBinaryExponent = kMaxExp - 1 - kBias;
inline constexpr std::int32_t kMinBinaryExponent = 1 - kBias - kFractionBits;

inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
inline constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
// The top fraction bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t kQuietBit = kHiddenBit >> 1;

static_assert(kMaxBinaryExponent == 1023 && kMinBinaryExponent == -1074);

struct Fields {
  bool sign = false;
  std::int32_t exp = 0; // biased, 0 to kMaxExp
  std::uint64_t fraction = 0;
};

// 1.0 -> {false, 0x3FF, 0}; -0.0 -> {true, 0, 0};
// 2^-1074 -> {false, 0, 1}; -inf -> {true, 0x7FF, 0}.
constexpr Fields Unpack(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  return {(bits >> 63) != 0,
          static_cast<std::int32_t>((bits >> kFractionBits) & kMaxExp),
          bits & kFractionMask};
}

// The double with these fields. Requires 0 <= exp <= kMaxExp and a fraction
// below 2^52, except that with exp 0 it may be 2^52: a subnormal that rounded
// up to 2^52 units of 2^-1074 is the smallest normal, and its carry lands in
// the exponent field.
// (false, 0x3FF, 0) -> 1.0; (true, 0x7FF, 0) -> -inf;
// (false, 0, 1) -> 2^-1074; (false, 0, 2^52) -> 2^-1022.
constexpr double Pack(bool sign, std::int32_t exp, std::uint64_t fraction) {
  assert(exp >= 0 && exp <= kMaxExp);
  assert(fraction < kHiddenBit || (exp == 0 && fraction == kHiddenBit));
  return BitCast<double>((static_cast<std::uint64_t>(sign) << 63) |
                         (static_cast<std::uint64_t>(exp) << kFractionBits) |
                         fraction);
}

} // namespace double_bits
} // namespace numtext
