// The library's extended arithmetic against the x87's, which is the model
// it follows: built only where long double is the x87 format. The hardware
// flags are read with <cfenv> here and nowhere else.
//
// NUMTEXT_SWEEP=k runs k times as many random cases.
#include "numtext/extended.h"
#include "numtext/numtext.h"

#include "big_int.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64);

namespace numtext::testing {
namespace {

constexpr std::uint32_t kSeed = 0x7124E1;

long Sweep() {
  const char *text = std::getenv("NUMTEXT_SWEEP");
  const long factor = text != nullptr ? std::atol(text) : 1;
  return factor > 0 ? factor : 1;
}

long double ToHardware(Extended x) {
  std::array<unsigned char, sizeof(long double)> bytes{};
  const std::uint64_t sig = x.sig();
  const auto signExp =
      static_cast<std::uint16_t>(x.exp() | (x.sign() ? 0x8000 : 0));
  std::memcpy(bytes.data(), &sig, 8);
  std::memcpy(bytes.data() + 8, &signExp, 2);
  long double value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

Extended FromHardware(long double value) {
  std::array<unsigned char, sizeof(long double)> bytes{};
  std::memcpy(bytes.data(), &value, sizeof value);
  std::uint64_t sig;
  std::uint16_t signExp;
  std::memcpy(&sig, bytes.data(), 8);
  std::memcpy(&signExp, bytes.data() + 8, 2);
  return Extended::FromParts((signExp & 0x8000) != 0,
                             static_cast<std::uint16_t>(signExp & 0x7FFF), sig);
}

struct HardwareResult {
  Extended value;
  bool overflow;
  bool invalid;
};

// a * b or a / b on the hardware, with the conditions it raised. volatile
// keeps the compiler from folding the operation or moving it past the flags.
template <typename Operation>
HardwareResult OnHardware(Operation operation, Extended a, Extended b) {
  volatile long double x = ToHardware(a);
  volatile long double y = ToHardware(b);
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double z = operation(x, y);
  const bool overflow = std::fetestexcept(FE_OVERFLOW) != 0;
  const bool invalid = std::fetestexcept(FE_INVALID) != 0;
  return {FromHardware(z), overflow, invalid};
}

// Random extended operands, weighted to where rounding is hard: significands
// with few set bits (ties), all-ones runs (carries), exponents that put a
// product or quotient near the largest finite, the smallest normal, the
// subnormals and the double range's ends, and now and then a special value
// or a non-canonical encoding.
class OperandSource {
public:
  explicit OperandSource(std::uint32_t seed) : random_(seed) {}

  std::uint64_t bits() { return random_(); }

  unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }

  std::uint64_t significand() {
    constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
    switch (below(6)) {
    case 0: // a few set bits: exact products, ties
      return kTopBit | (std::uint64_t{1} << below(63)) |
             (below(2) != 0 ? std::uint64_t{1} << below(63) : 0);
    case 1: // high bits only: ties after rounding away the low half
      return kTopBit | (bits() & (~std::uint64_t{0} << (32 + below(32))));
    case 2: // a run of ones at the bottom
      return kTopBit | (bits() >> below(64)) |
             ((std::uint64_t{1} << below(64)) - 1);
    case 3: // all ones but a few
      return ~std::uint64_t{0} ^ (std::uint64_t{1} << below(63)) * below(2);
    default:
      return kTopBit | bits();
    }
  }

  // A biased exponent centred on `centre`, mostly within a few dozen.
  std::int32_t exponentNear(std::int32_t centre) {
    return centre + static_cast<std::int32_t>(below(129)) - 64;
  }

  Extended finite(std::int32_t exp) {
    const bool sign = below(2) != 0;
    if (exp <= 0) {
      // Subnormal encoding of the same scale.
      const std::int32_t shift = 1 - exp;
      const std::uint64_t sig = shift >= 64 ? 1 : significand() >> shift;
      return Extended::FromParts(sign, 0, sig);
    }
    if (exp >= 0x7FFF) {
      exp = 0x7FFE;
    }
    return Extended::FromParts(sign, static_cast<std::uint16_t>(exp),
                               significand());
  }

  Extended special() {
    const bool sign = below(2) != 0;
    switch (below(8)) {
    case 0:
      return Extended::FromParts(sign, 0, 0);
    case 1:
      return Extended::Infinity(sign);
    case 2: // quiet NaN with a payload
      return Extended::FromParts(sign, 0x7FFF,
                                 (std::uint64_t{3} << 62) | (bits() >> 2));
    case 3: // signalling NaN
      return Extended::FromParts(sign, 0x7FFF,
                                 (std::uint64_t{1} << 63) | (bits() >> 2) | 1);
    case 4: // unnormal or pseudo-infinity / pseudo-NaN
      return Extended::FromParts(sign, static_cast<std::uint16_t>(bits() | 1),
                                 bits() >> 1);
    case 5: // pseudo-denormal
      return Extended::FromParts(sign, 0, (std::uint64_t{1} << 63) | bits());
    default:
      return Extended::FromParts(sign, 0, bits() >> below(64));
    }
  }

  // A pair of operands for a product (quotient when `dividing`) near one of
  // the interesting places.
  std::pair<Extended, Extended> pair(bool dividing) {
    constexpr std::int32_t kBias = Extended::kExponentBias;
    const std::int32_t a = exponentNear(kBias);
    std::int32_t target = 0; // the biased exponent of the result
    switch (below(8)) {
    case 0:
      target = 0x7FFE; // near the largest finite
      break;
    case 1:
      target = 1; // near the smallest normal
      break;
    case 2:
      target = -static_cast<std::int32_t>(below(66)); // subnormal results
      break;
    case 3:
      target = kBias + 1024; // doubles' overflow
      break;
    case 4:
      target = kBias - 1022 - static_cast<std::int32_t>(below(54));
      break;
    case 5:
      if (below(4) == 0) {
        return {special(), below(2) != 0 ? special() : finite(a)};
      }
      target = exponentNear(kBias);
      break;
    default:
      target = static_cast<std::int32_t>(below(0x7FFE)) + 1;
      break;
    }
    // The other operand's exponent that puts the result at the target.
    const std::int32_t b = dividing ? a - target + kBias : target - a + kBias;
    const std::int32_t jitter = static_cast<std::int32_t>(below(3)) - 1;
    const Extended x = finite(a);
    const Extended y = finite(b + jitter);
    return below(2) != 0 ? std::pair{x, y} : std::pair{y, x};
  }

private:
  std::mt19937_64 random_;
};

// Our operation against the hardware's on one pair of operands.
template <typename Ours, typename Theirs>
::testing::AssertionResult SameAsHardware(Ours ours, Theirs theirs,
                                          const char *symbol, Extended a,
                                          Extended b) {
  const Flagged<Extended> result = ours(a, b);
  const HardwareResult hardware = OnHardware(theirs, a, b);
  if (result.value == hardware.value &&
      result.conditions.overflow == hardware.overflow &&
      result.conditions.invalid == hardware.invalid) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(a) << " " << symbol << " "
         << ::testing::PrintToString(b) << " = "
         << ::testing::PrintToString(result.value) << " o"
         << result.conditions.overflow << " i" << result.conditions.invalid
         << ", hardware " << ::testing::PrintToString(hardware.value) << " o"
         << hardware.overflow << " i" << hardware.invalid;
}

TEST(HardwareModel, MultiplyAndDivide) {
  std::printf("seed 0x%X\n", kSeed);
  OperandSource source(kSeed);
  const auto times = [](long double x, long double y) { return x * y; };
  const auto by = [](long double x, long double y) { return x / y; };
  const long count = 2'000'000 * Sweep();
  for (long i = 0; i < count; ++i) {
    const auto [a, b] = source.pair(false);
    ASSERT_TRUE(SameAsHardware(Multiply, times, "*", a, b)) << "case " << i;
    const auto [c, d] = source.pair(true);
    ASSERT_TRUE(SameAsHardware(Divide, by, "/", c, d)) << "case " << i;
  }
}

TEST(HardwareModel, ToDoubleAndFromDouble) {
  std::printf("seed 0x%X\n", kSeed + 1);
  OperandSource source(kSeed + 1);
  constexpr std::int32_t kBias = Extended::kExponentBias;
  const long count = 2'000'000 * Sweep();
  for (long i = 0; i < count; ++i) {
    Extended x;
    switch (source.below(6)) {
    case 0: // near the largest double and 2^1024
      x = source.finite(kBias + 1023 -
                        static_cast<std::int32_t>(source.below(2)) +
                        static_cast<std::int32_t>(source.below(2)));
      break;
    case 1: // the subnormal doubles and below
      x = source.finite(kBias - 1022 -
                        static_cast<std::int32_t>(source.below(56)));
      break;
    case 2:
      x = source.special();
      break;
    default:
      x = source.finite(source.exponentNear(kBias));
      break;
    }
    const Flagged<double> ours = ToDouble(x);
    volatile long double hardwareX = ToHardware(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double theirs = static_cast<double>(hardwareX);
    const bool overflow = std::fetestexcept(FE_OVERFLOW) != 0;
    const bool invalid = std::fetestexcept(FE_INVALID) != 0;
    ASSERT_EQ(Bits(ours.value), Bits(theirs))
        << "case " << i << ": " << ::testing::PrintToString(x);
    ASSERT_EQ(ours.conditions.overflow, overflow)
        << "case " << i << ": " << ::testing::PrintToString(x);
    ASSERT_EQ(ours.conditions.invalid, invalid)
        << "case " << i << ": " << ::testing::PrintToString(x);

    const double d = BitCast<double>(source.bits());
    volatile double hardwareD = d;
    const long double widened = hardwareD;
    ASSERT_EQ(Extended::FromDouble(d), FromHardware(widened)) << Describe(d);
  }
}

// 10^n formed on the hardware the same way: exact small powers, then the
// constants for each further set bit, rounding after each product.
long double HardwarePowerOfTen(int n) {
  static constexpr long double kSmall[] = {1e0L, 1e1L, 1e2L, 1e3L,
                                           1e4L, 1e5L, 1e6L, 1e7L};
  // Long double literals are the nearest extended values.
  static constexpr long double kConstants[] = {1e8L,    1e16L,  1e32L,  1e64L,
                                               1e128L,  1e256L, 1e512L, 1e1024L,
                                               1e2048L, 1e4096L};
  if (n > 4932) {
    return std::numeric_limits<long double>::infinity();
  }
  volatile long double power = kSmall[n & 7];
  n >>= 3;
  for (int k = 0; n != 0; ++k, n >>= 1) {
    if ((n & 1) != 0) {
      power = power * kConstants[k];
    }
  }
  return power;
}

TEST(HardwareModel, EveryPowerOfTen) {
  for (int n = 0; n <= 4933; ++n) {
    ASSERT_EQ(PowerOfTen(n), FromHardware(HardwarePowerOfTen(n))) << "10^" << n;
  }
}

// ReadNumber's value on the hardware, from what it reads out of the text:
// the first 19 significant digits as an integer, the decimal exponent that
// scales them, and the magnitude and sign of the written exponent (which
// saturates above 4932). Throws like the reader.
double HardwareRead(bool negative, std::uint64_t integer, int decimalExponent,
                    int written, bool writtenNegative) {
  if (integer == 0) {
    return negative ? -0.0 : 0.0;
  }
  volatile long double value = 0;
  if (written > 4932) {
    value = writtenNegative ? 0.0L : std::numeric_limits<long double>::max();
  } else if (decimalExponent >= 0) {
    volatile long double i = static_cast<long double>(integer);
    const long double power = HardwarePowerOfTen(decimalExponent);
    std::feclearexcept(FE_ALL_EXCEPT);
    value = i * power;
    if (std::fetestexcept(FE_OVERFLOW) != 0 && std::isfinite(power)) {
      throw FloatingPointOverflow();
    }
  } else {
    volatile long double i = static_cast<long double>(integer);
    value = i / HardwarePowerOfTen(-decimalExponent);
  }
  if (negative) {
    value = -value;
  }
  const long double magnitude = std::fabs(value);
  if (std::isnan(value) || magnitude >= 0x1p1024L) {
    return static_cast<double>(value);
  }
  if (magnitude < 0x1p-1074L) {
    return negative ? -0.0 : 0.0;
  }
  if (magnitude >= 0x1p1023L) {
    std::fesetround(FE_TOWARDZERO);
    volatile double cut = static_cast<double>(value);
    std::fesetround(FE_TONEAREST);
    return cut;
  }
  return static_cast<double>(value);
}

TEST(HardwareModel, ReadNumber) {
  std::printf("seed 0x%X\n", kSeed + 2);
  std::mt19937_64 random(kSeed + 2);
  const auto below = [&](unsigned n) {
    return static_cast<unsigned>(random() % n);
  };
  const long count = 300'000 * Sweep();
  for (long i = 0; i < count; ++i) {
    // Typed numbers mostly: 1 to 8 digits; then full 19-digit and longer
    // mantissas whose tail is dropped.
    const unsigned length =
        below(3) != 0 ? 1 + below(8)
                      : (below(2) != 0 ? 17 + below(3) : 20 + below(12));
    std::string digits;
    for (unsigned k = 0; k < length; ++k) {
      digits += static_cast<char>('0' + below(10));
    }
    if (digits[0] == '0') {
      digits[0] = '1';
    }
    // The decimal exponent of the kept digits, near the ends of the double
    // and extended ranges or anywhere in between.
    int n = 0;
    switch (below(5)) {
    case 0:
      n = 308 - static_cast<int>(length) + static_cast<int>(below(5)) - 2;
      break;
    case 1:
      n = -324 - static_cast<int>(length) + static_cast<int>(below(25)) - 12;
      break;
    case 2:
      n = 4932 - static_cast<int>(length) + static_cast<int>(below(5)) - 2;
      break;
    default:
      n = static_cast<int>(below(700)) - 350;
      break;
    }
    const bool negative = below(2) != 0;
    // Place the point inside, before or after the digits; the written
    // exponent makes up the difference.
    const unsigned point = below(length + 1);
    const int written = n + static_cast<int>(length - point);
    std::string text = negative ? "-" : (below(2) != 0 ? "+" : "");
    text += digits.substr(0, point) + "." + digits.substr(point);
    text += 'e';
    text += std::to_string(written);

    std::uint64_t integer = 0;
    const unsigned kept = length < 19 ? length : 19;
    for (unsigned k = 0; k < kept; ++k) {
      integer = integer * 10 + static_cast<std::uint64_t>(digits[k] - '0');
    }
    const int decimalExponent = n + static_cast<int>(length - kept);
    const int writtenMagnitude = written < 0 ? -written : written;

    bool modelThrew = false;
    double expected = 0;
    try {
      expected = HardwareRead(negative, integer, decimalExponent,
                              writtenMagnitude, written < 0);
    } catch (const FloatingPointOverflow &) {
      modelThrew = true;
    }
    bool threw = false;
    double result = 0;
    try {
      result = ReadNumber(text.c_str());
    } catch (const FloatingPointOverflow &) {
      threw = true;
    }
    ASSERT_EQ(threw, modelThrew) << text;
    if (!threw) {
      ASSERT_EQ(Bits(result), Bits(expected))
          << text << ": " << Describe(result) << " != " << Describe(expected);
    }
  }
}

// The finite positive double x against 10^k, exactly, with big integers:
// negative, zero or positive as x lies below, at or above it.
int CompareWithPowerOfTen(double x, int k) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  // x = m x 2^q with an integer m.
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int q = exponent - 64;
  BigInt left(m);
  BigInt right(1);
  if (q > 0) {
    left.shiftLeft(q);
  } else {
    right.shiftLeft(-q);
  }
  for (int i = 0; i < -k; ++i) {
    left.multiplySmall(10);
  }
  for (int i = 0; i < k; ++i) {
    right.multiplySmall(10);
  }
  return Compare(left, right);
}

// The count of digits before the point of the finite positive double x: the
// k with 10^(k-1) <= x < 10^k.
int ExactDecimalExponent(double x) {
  int k = static_cast<int>(std::floor(std::log10(x))) + 1;
  while (CompareWithPowerOfTen(x, k) >= 0) {
    ++k;
  }
  while (CompareWithPowerOfTen(x, k - 1) < 0) {
    --k;
  }
  return k;
}

// The writers' 18 raw digits on the hardware, without trailing zeros.
DecimalForm HardwareRawDigits(double x) {
  int exponent = ExactDecimalExponent(x);
  const int scale = 18 - exponent;
  volatile long double wide = x;
  volatile long double scaled = scale >= 0 ? wide * HardwarePowerOfTen(scale)
                                           : wide / HardwarePowerOfTen(-scale);
  auto raw = static_cast<std::uint64_t>(std::nearbyint(scaled));
  if (raw >= 1'000'000'000'000'000'000u) {
    const std::uint64_t remainder = raw % 10;
    raw /= 10;
    if (remainder > 5 || (remainder == 5 && (raw & 1) != 0)) {
      ++raw;
    }
    ++exponent;
  }
  std::string digits = std::to_string(raw);
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  return {false, static_cast<std::int16_t>(exponent), digits};
}

TEST(HardwareModel, RawDigitsOfTheWriters) {
  std::printf("seed 0x%X\n", kSeed + 3);
  std::mt19937_64 random(kSeed + 3);
  std::vector<double> values;
  // Both neighbours of every power of ten in range, where the count of digits
  // before the point is hardest to find.
  for (int k = -323; k <= 308; ++k) {
    const double nearest =
        std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    values.push_back(nearest);
    values.push_back(std::nextafter(nearest, 0.0));
    values.push_back(std::nextafter(nearest, 2 * nearest));
  }
  const long count = 20'000 * Sweep();
  for (long i = 0; i < count; ++i) {
    const double x = std::fabs(BitCast<double>(random()));
    if (std::isfinite(x) && x != 0) {
      values.push_back(x);
    }
  }
  for (const double x : values) {
    if (!std::isfinite(x) || x == 0) {
      continue;
    }
    const DecimalForm expected = HardwareRawDigits(x);
    const DecimalForm form = ToDecimalForm(x, 18, 9999);
    ASSERT_EQ(form.Exponent, expected.Exponent) << Describe(x);
    ASSERT_EQ(form.Digits, expected.Digits) << Describe(x);
  }
}

} // namespace
} // namespace numtext::testing
