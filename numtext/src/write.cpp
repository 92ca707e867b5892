#include "numtext/numtext.h"

#include "numtext/extended.h"

#include "double_bits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace numtext {

char DecimalSymbol = '.';
char ThousandsSymbol = ',';

namespace {

constexpr int kRawDigits = 18;
constexpr std::uint64_t kRawLimit = 1'000'000'000'000'000'000; // 10^18
constexpr std::int16_t kInfinityExponent = 32767;
constexpr std::int16_t kNaNExponent = -32768;

// DecimalForm with its digits in place, so that the writers allocate nothing
// but the text they return.
struct Form {
  bool negative = false;
  std::int16_t exponent = 0;
  int count = 0;
  std::array<char, kRawDigits> digits{};

  bool isInf() const { return exponent == kInfinityExponent; }

  bool isNaN() const { return exponent == kNaNExponent; }

  // The digit at index i, '0' past the end.
  char digit(int i) const {
    return i < count ? digits[static_cast<std::size_t>(i)] : '0';
  }
};

// floor(e * log10(2)) for -1200 <= e <= 1200: 1292913986 / 2^32 lies below
// log10(2) by 2.1e-11, which moves e * log10(2) by at most 2.6e-8, while no
// e in that range has e * log10(2) within 1e-4 of an integer other than 0.
int FloorLog10Pow2(int e) {
  assert(e >= -1200 && e <= 1200);
  return static_cast<int>((std::int64_t{e} * 1292913986) >> 32);
}

// floor(log2(magnitude)) of a finite non-zero double.
int BinaryExponent(const double_bits::Fields &d) {
  if (d.exp != 0) {
    return d.exp - double_bits::kBias;
  }
  return double_bits::kMinBinaryExponent + 63 - std::countl_zero(d.fraction);
}

// The integer nearest to magnitude x 10^scale, in extended precision.
std::uint64_t ScaledInteger(Extended magnitude, int scale) {
  if (scale >= 0) {
    return MultiplyToUInt64(magnitude, PowerOfTen(scale));
  }
  return RoundToUInt64(Divide(magnitude, PowerOfTen(-scale)).value);
}

std::uint64_t DivideBy10RoundingToEven(std::uint64_t n) {
  std::uint64_t quotient = n / 10;
  const std::uint64_t remainder = n % 10;
  if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) {
    ++quotient;
  }
  return quotient;
}

constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

// 10^0 to 10^18; 10^19 would not fit in 64 bits.
constexpr std::array<std::uint64_t, kRawDigits + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kRawDigits + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t &entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The `count` decimal digits of n < 10^count, leading zeros included, two at
// a time from the last.
void WriteDigits(std::uint64_t n, int count,
                 std::array<char, kRawDigits> &digits) {
  assert(count >= 0 && count <= kRawDigits);
  assert(n < kPowersOfTen[static_cast<std::size_t>(count)]);
  auto i = static_cast<std::size_t>(count);
  for (; i >= 2; i -= 2) {
    const auto pair = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    digits[i - 1] = kDigitPairs[pair + 1];
    digits[i - 2] = kDigitPairs[pair];
  }
  if (i == 1) {
    digits[0] = static_cast<char>('0' + n);
  }
}

// Removes the trailing decimal zeros of a non-zero n and lowers count by
// their number. n below 10^18 has at most 17 of them: they go in steps of 8
// while they can, then at most one step each of 4, 2 and 1, which together
// take any count from 0 to 7.
void StripTrailingZeros(std::uint64_t &n, int &count) {
  assert(n != 0);
  while (n % kPowersOfTen[8] == 0) {
    n /= kPowersOfTen[8];
    count -= 8;
  }
  for (const int step : {4, 2, 1}) {
    const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(step)];
    if (n % power == 0) {
      n /= power;
      count -= step;
    }
  }
}

Form MakeForm(double value, int precision, int decimals) {
  Form form;
  const double_bits::Fields d = double_bits::Unpack(value);
  if (d.exp == 0 && d.fraction == 0) {
    return form;
  }
  if (d.exp == double_bits::kMaxExp) {
    if (d.fraction == 0) {
      form.negative = d.sign;
      form.exponent = kInfinityExponent;
    } else {
      form.exponent = kNaNExponent;
    }
    return form;
  }

  // `exponent`, the count of digits before the point, is either this
  // estimate or one more (2^b <= |value| < 2^(b+1) spans less than one
  // decade). The raw integer tells which: it reaches 10^18 when the estimate
  // is low, and also when |value| x 10^(18 - exponent) merely rounds up to
  // 10^18; both cases end one place further left, and in the second one the
  // product there rounds to 10^17, which is exactly 10^18 divided by 10.
  const Extended magnitude = Extended::FromDouble(std::fabs(value));
  int exponent = FloorLog10Pow2(BinaryExponent(d)) + 1;
  std::uint64_t raw = ScaledInteger(magnitude, kRawDigits - exponent);
  if (raw >= kRawLimit) {
    ++exponent;
    raw = ScaledInteger(magnitude, kRawDigits - exponent);
    if (raw >= kRawLimit) {
      raw = DivideBy10RoundingToEven(raw);
      ++exponent;
    }
  }
  assert(raw >= kRawLimit / 10 && raw < kRawLimit);

  int rounding = exponent + decimals;
  if (rounding < 0) {
    return form;
  }
  rounding = std::min({rounding, precision, kRawDigits});

  // Rounding on the 18 raw digits, done on the integer: the first `rounding`
  // of them are raw / 10^(18 - rounding), and the raw digit after them is 5
  // or more exactly when the dropped part is at least 5 x 10^(17 - rounding),
  // half the divisor. Only the kept digits are written.
  std::uint64_t kept = raw;
  int count = rounding;
  if (rounding < kRawDigits) {
    const std::uint64_t divisor =
        kPowersOfTen[static_cast<std::size_t>(kRawDigits - rounding)];
    kept = raw / divisor;
    if (raw % divisor >= divisor / 2) {
      ++kept;
      // A carry out of the first digit (99.5 -> 100, or 0 -> 1 when no digit
      // is kept) leaves the single digit 1 one place further left.
      if (kept == kPowersOfTen[static_cast<std::size_t>(rounding)]) {
        kept = 1;
        count = 1;
        ++exponent;
      }
    }
  }
  if (kept != 0) {
    StripTrailingZeros(kept, count);
    WriteDigits(kept, count, form.digits);
    form.count = count;
  }
  form.exponent = static_cast<std::int16_t>(exponent);
  form.negative = form.count > 0 && d.sign;
  return form;
}

int ClampPrecision(int precision) { return std::clamp(precision, 2, 18); }

// The writers' fixed composition buffer; 64 characters hold the longest text
// (43) with room to spare.
class Text {
public:
  void put(char c) {
    assert(length_ < buffer_.size());
    buffer_[length_++] = c;
  }

  void put(const char *s) {
    for (; *s != '\0'; ++s) {
      put(*s);
    }
  }

  void putRepeated(char c, int count) {
    for (int i = 0; i < count; ++i) {
      put(c);
    }
  }

  // |n| in decimal, at least minDigits digits.
  void putMagnitude(int n, int minDigits) {
    std::array<char, 12> reversed{};
    unsigned magnitude =
        n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    int count = 0;
    do {
      reversed[static_cast<std::size_t>(count++)] =
          static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    putRepeated('0', minDigits - count);
    while (count > 0) {
      put(reversed[static_cast<std::size_t>(--count)]);
    }
  }

  std::string str() const { return {buffer_.data(), length_}; }

private:
  std::array<char, 64> buffer_{};
  std::size_t length_ = 0;
};

// "INF", "-INF", "NAN" for the special forms; false for finite ones.
bool PutSpecial(Text &text, const Form &form) {
  if (form.isNaN()) {
    text.put("NAN");
    return true;
  }
  if (form.isInf()) {
    text.put(form.negative ? "-INF" : "INF");
    return true;
  }
  return false;
}

// Scientific notation without trailing zeros: 1,5E7, -2E-5.
void PutScientific(Text &text, const Form &form, char decimal) {
  if (form.negative) {
    text.put('-');
  }
  text.put(form.digit(0));
  if (form.count > 1) {
    text.put(decimal);
    for (int i = 1; i < form.count; ++i) {
      text.put(form.digit(i));
    }
  }
  text.put('E');
  if (form.exponent - 1 < 0) {
    text.put('-');
  }
  text.putMagnitude(form.exponent - 1, 1);
}

} // namespace

DecimalForm ToDecimalForm(double value, int precision, int decimals) {
  // A double has at most 309 digits before the point and its first digit at
  // most 324 places after it, so wider counts of decimals change nothing.
  const Form form = MakeForm(value, ClampPrecision(precision),
                             std::clamp(decimals, -1000, 9999));
  return {
      form.negative, form.exponent,
      std::string(form.digits.data(), static_cast<std::size_t>(form.count))};
}

std::string FormatGeneral(double value, int precision, int /*digits*/,
                          Separators separators) {
  precision = ClampPrecision(precision);
  const Form form = MakeForm(value, precision, 9999);
  Text text;
  if (PutSpecial(text, form)) {
    return text.str();
  }
  if (form.exponent > precision || form.exponent < -3) {
    PutScientific(text, form, separators.decimal);
    return text.str();
  }
  if (form.negative) {
    text.put('-');
  }
  if (form.exponent <= 0) {
    text.put('0');
    if (form.count > 0) {
      text.put(separators.decimal);
      text.putRepeated('0', -form.exponent);
      for (int i = 0; i < form.count; ++i) {
        text.put(form.digit(i));
      }
    }
    return text.str();
  }
  for (int i = 0; i < form.exponent; ++i) {
    text.put(form.digit(i));
  }
  if (form.count > form.exponent) {
    text.put(separators.decimal);
    for (int i = form.exponent; i < form.count; ++i) {
      text.put(form.digit(i));
    }
  }
  return text.str();
}

std::string FormatNumber(double value, int precision, int digits,
                         Separators separators) {
  precision = ClampPrecision(precision);
  digits = std::clamp(digits, 0, 18);
  const Form form = MakeForm(value, precision, digits);
  Text text;
  if (PutSpecial(text, form)) {
    return text.str();
  }
  if (form.exponent > precision) {
    PutScientific(text, form, separators.decimal);
    return text.str();
  }
  if (form.negative) {
    text.put('-');
  }
  int next = 0; // index of the next digit of the form to write
  if (form.exponent <= 0) {
    text.put('0');
  } else {
    for (; next < form.exponent; ++next) {
      if (next > 0 && (form.exponent - next) % 3 == 0) {
        text.put(separators.thousands);
      }
      text.put(form.digit(next));
    }
  }
  if (digits > 0) {
    text.put(separators.decimal);
    const int leadingZeros =
        form.exponent < 0 ? std::min(-form.exponent, digits) : 0;
    text.putRepeated('0', leadingZeros);
    for (int i = leadingZeros; i < digits; ++i, ++next) {
      text.put(form.digit(next));
    }
  }
  return text.str();
}

std::string FormatExponent(double value, int precision, int digits,
                           Separators separators) {
  precision = ClampPrecision(precision);
  digits = std::clamp(digits, 0, 3);
  const Form form = MakeForm(value, precision, 9999);
  Text text;
  if (PutSpecial(text, form)) {
    return text.str();
  }
  if (form.negative) {
    text.put('-');
  }
  text.put(form.digit(0));
  text.put(separators.decimal);
  for (int i = 1; i < precision; ++i) {
    text.put(form.digit(i));
  }
  text.put('E');
  const int exponent = form.count == 0 ? 0 : form.exponent - 1;
  text.put(exponent < 0 ? '-' : '+');
  text.putMagnitude(exponent, digits);
  return text.str();
}

} // namespace numtext
