// libFuzzer target for the number reader and the three writers.
//
// The whole input is the text ReadNumber reads. It is copied into a heap
// buffer that ends right after its terminating zero, so AddressSanitizer
// catches any read past the end. Bytes taken from the end of the input
// (FuzzedDataProvider reads integers from the back) choose a double bit
// pattern, the precision, digits and decimals arguments (out-of-range and
// negative values included) and the two separators; the writers and
// ToDecimalForm then run on that double and on the value just read.
//
// Every check below is a property the library promises exactly; a broken one
// prints what was written and aborts, and libFuzzer keeps the input.
//
// Reader: the value equals strtod's on the same number, to one unit in the
// last place (the reader scales in extended precision and rounds twice), with
// the same sign; words, texts without a number and saturated exponents give
// their fixed results; FloatingPointOverflow only escapes for a number far
// beyond the double range.
//
// Writers: at most 43 characters (precision and digits are clamped), no space
// and no lowercase 'e' (unless a separator is that byte), the fixed texts for
// infinity and NaN, FormatGeneral's significant digits within precision,
// FormatNumber's exact count of decimals and groups of three,
// FormatExponent's exact count of mantissa and exponent digits. With '.' as
// decimal symbol their texts read back close to the value (see
// CheckReadBack). ToDecimalForm, which they share, keeps its shapes and
// rounding for any decimals argument.

#include <numtext/numtext.h>

#include "double_bits.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kLongestText = 43;
constexpr int kWrittenExponentLimit = 4932;
constexpr std::size_t kExaminedLimit = 32767;

enum class Writer { General, Number, Exponent };

const char *WriterName(Writer writer) {
  switch (writer) {
  case Writer::General:
    return "FormatGeneral";
  case Writer::Number:
    return "FormatNumber";
  case Writer::Exponent:
    return "FormatExponent";
  }
  return "?";
}

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// What `writer` writes for these arguments.
std::string Write(Writer writer, double value, int precision, int digits,
                  numtext::Separators separators) {
  switch (writer) {
  case Writer::General:
    return numtext::FormatGeneral(value, precision, digits, separators);
  case Writer::Number:
    return numtext::FormatNumber(value, precision, digits, separators);
  case Writer::Exponent:
    return numtext::FormatExponent(value, precision, digits, separators);
  }
  return {};
}

[[noreturn]] void FailWriter(const char *what, Writer writer, double value,
                             int precision, int digits,
                             numtext::Separators separators,
                             const std::string &text) {
  std::fprintf(stderr,
               "numtext_fuzz: %s\n  %s(%a = %.17g, %d, %d) with decimal "
               "0x%02X, thousands 0x%02X\n  wrote \"%s\" (%zu characters)\n",
               what, WriterName(writer), value, value, precision, digits,
               static_cast<unsigned char>(separators.decimal),
               static_cast<unsigned char>(separators.thousands),
               Printable(text).c_str(), text.size());
  std::abort();
}

[[noreturn]] void FailReader(const char *what, std::string_view text,
                             double got, double expected) {
  std::fprintf(stderr,
               "numtext_fuzz: %s\n  ReadNumber(\"%s\") gave %a = %.17g, "
               "expected %a = %.17g\n",
               what, Printable(text.substr(0, 200)).c_str(), got, got, expected,
               expected);
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A separator the structural checks can tell apart from the other characters
// of a number text.
bool IsPlainSeparator(char c) {
  return !IsDigit(c) && c != '-' && c != '+' && c != 'E' && c != 'e' &&
         c != ' ';
}

int ClampPrecision(int precision) { return std::clamp(precision, 2, 18); }

// Doubles in order as integers, infinity right after the largest finite one,
// so that a distance in units in the last place is a difference.
std::int64_t OrderedBits(double value) {
  const auto bits = numtext::BitCast<std::int64_t>(std::fabs(value));
  return std::signbit(value) ? -bits : bits;
}

std::int64_t UlpDistance(double a, double b) {
  const std::int64_t d = OrderedBits(a) - OrderedBits(b);
  return d < 0 ? -d : d;
}

// The number at the start of a text, as the reader's syntax cuts it.
struct ScannedNumber {
  enum class Kind { None, Infinity, NaN, Number } kind = Kind::None;
  bool negative = false;
  bool zeroMantissa = true;
  bool beyondLimit = false; // the number runs into the examined-length limit
  long writtenExponent = 0; // magnitude, saturated
  bool exponentNegative = false;
  std::string plain; // the number in a form strtod reads the same way
};

ScannedNumber Scan(const char *text) {
  ScannedNumber s;
  const char *p = text;
  while (*p == ' ' || (*p >= 9 && *p <= 13))
    ++p;
  const char *start = p;
  bool sign = false;
  if (*p == '+' || *p == '-') {
    sign = true;
    s.negative = *p == '-';
    s.plain += *p;
    ++p;
  }
  if (sign && std::strncmp(p, "INF", 3) == 0) {
    s.kind = ScannedNumber::Kind::Infinity;
    return s;
  }
  if (sign && std::strncmp(p, "NAN", 3) == 0) {
    s.kind = ScannedNumber::Kind::NaN;
    return s;
  }
  bool anyDigit = false;
  bool point = false;
  for (;; ++p) {
    if (IsDigit(*p)) {
      anyDigit = true;
      s.zeroMantissa = s.zeroMantissa && *p == '0';
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
    s.plain += *p;
  }
  if (!anyDigit)
    return s;
  s.kind = ScannedNumber::Kind::Number;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') {
      s.exponentNegative = *p == '-';
      ++p;
    }
    std::string exponent;
    for (; IsDigit(*p); ++p) {
      exponent += *p;
      s.writtenExponent =
          std::min(s.writtenExponent * 10 + (*p - '0'), 100000L);
    }
    if (!exponent.empty())
      s.plain += (s.exponentNegative ? "e-" : "e") + exponent;
  }
  s.beyondLimit = static_cast<std::size_t>(p - start) >= kExaminedLimit;
  return s;
}

void CheckReader(const char *text, std::size_t size) {
  const ScannedNumber s = Scan(text);
  const std::string_view shown(text, size);
  double got;
  try {
    got = numtext::ReadNumber(text);
  } catch (const numtext::FloatingPointOverflow &) {
    if (s.beyondLimit)
      return;
    if (s.kind != ScannedNumber::Kind::Number || s.zeroMantissa ||
        s.writtenExponent > kWrittenExponentLimit ||
        !std::isinf(std::strtod(s.plain.c_str(), nullptr)))
      FailReader("overflow raised for a number that cannot overflow", shown, 0,
                 std::strtod(s.plain.c_str(), nullptr));
    return;
  }
  if (s.beyondLimit)
    return;

  const double inf = std::numeric_limits<double>::infinity();
  switch (s.kind) {
  case ScannedNumber::Kind::None: {
    const double zero = s.negative ? -0.0 : 0.0;
    if (got != 0 || std::signbit(got) != s.negative)
      FailReader("text without a number", shown, got, zero);
    return;
  }
  case ScannedNumber::Kind::Infinity:
    if (got != (s.negative ? -inf : inf))
      FailReader("signed INF", shown, got, s.negative ? -inf : inf);
    return;
  case ScannedNumber::Kind::NaN:
    if (!std::isnan(got) || std::signbit(got) != s.negative)
      FailReader("signed NAN", shown, got,
                 std::copysign(std::numeric_limits<double>::quiet_NaN(),
                               s.negative ? -1.0 : 1.0));
    return;
  case ScannedNumber::Kind::Number:
    break;
  }

  if (s.writtenExponent > kWrittenExponentLimit) {
    // A mantissa of zeros is zero, whatever the exponent.
    const double saturated = s.exponentNegative || s.zeroMantissa ? 0.0 : inf;
    const double expected = s.negative ? -saturated : saturated;
    if (got != expected || std::signbit(got) != s.negative)
      FailReader("saturated exponent", shown, got, expected);
    return;
  }
  const double expected = std::strtod(s.plain.c_str(), nullptr);
  if (std::isnan(got) || std::signbit(got) != std::signbit(expected) ||
      UlpDistance(got, expected) > 1)
    FailReader("more than one unit in the last place from strtod", shown, got,
               expected);
}

// Structure of one writer's text for a finite value, with separators that
// cannot be mistaken for anything else in it.
void CheckStructure(Writer writer, double value, int precision, int digits,
                    numtext::Separators separators, const std::string &text) {
  const char decimal = separators.decimal;
  const char thousands = separators.thousands;
  const auto fail = [&](const char *what) {
    FailWriter(what, writer, value, precision, digits, separators, text);
  };
  const std::size_t e = text.find('E');
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  const std::string_view mantissa = std::string_view(text).substr(
      sign, e == std::string::npos ? std::string::npos : e - sign);
  const int p = ClampPrecision(precision);

  if (writer == Writer::Exponent) {
    if (e == std::string::npos || e + 2 > text.size() ||
        (text[e + 1] != '+' && text[e + 1] != '-'))
      fail("FormatExponent without a signed exponent");
    // At least digits (clamped to 0..3) exponent digits, and leading zeros
    // only to make up that count.
    const std::string_view exponent = std::string_view(text).substr(e + 2);
    const auto least = static_cast<std::size_t>(std::clamp(digits, 1, 3));
    if (exponent.size() < least ||
        !std::all_of(exponent.begin(), exponent.end(), IsDigit) ||
        (exponent.size() > least && exponent[0] == '0'))
      fail("FormatExponent exponent digits");
    if (mantissa.size() != static_cast<std::size_t>(p) + 1 ||
        mantissa[1] != decimal || !IsDigit(mantissa[0]) ||
        !std::all_of(mantissa.begin() + 2, mantissa.end(), IsDigit))
      fail("FormatExponent mantissa is not precision digits");
    return;
  }

  if (writer == Writer::Number && e == std::string::npos) {
    const std::size_t point = mantissa.find(decimal);
    const auto decimals = static_cast<std::size_t>(std::clamp(digits, 0, 18));
    const std::string_view integer = mantissa.substr(0, point);
    if (decimals == 0 ? point != std::string::npos
                      : point == std::string::npos ||
                            mantissa.size() - point - 1 != decimals)
      fail("FormatNumber decimals are not exactly digits");
    if (point != std::string::npos &&
        !std::all_of(mantissa.begin() + static_cast<std::ptrdiff_t>(point) + 1,
                     mantissa.end(), IsDigit))
      fail("FormatNumber decimals");
    // Groups of three counted from the point, the leftmost of one to three.
    std::size_t run = 0;
    for (std::size_t i = integer.size(); i-- > 0;) {
      if (IsDigit(integer[i])) {
        if (++run > 3)
          fail("FormatNumber group of more than three digits");
      } else if (integer[i] == thousands && run == 3 && i > 0) {
        run = 0;
      } else {
        fail("FormatNumber integer part");
      }
    }
    if (run == 0)
      fail("FormatNumber integer part");
    return;
  }

  // FormatGeneral, and FormatNumber's scientific fallback.
  int significant = 0;
  bool leading = true;
  for (char c : mantissa) {
    if (c == decimal)
      continue;
    if (!IsDigit(c))
      fail("unexpected character in the mantissa");
    leading = leading && c == '0';
    if (!leading)
      ++significant;
  }
  if (significant > p)
    fail("more significant digits than precision");
}

void CheckWriter(Writer writer, double value, int precision, int digits,
                 numtext::Separators separators) {
  const std::string text = Write(writer, value, precision, digits, separators);
  const auto fail = [&](const char *what) {
    FailWriter(what, writer, value, precision, digits, separators, text);
  };
  // precision and digits are clamped, so every text is in range.
  if (text.size() > kLongestText)
    fail("text longer than 43 characters");
  if (text.empty())
    fail("empty text");

  const bool usesThousands = writer == Writer::Number;
  const auto isSeparator = [&](char c) {
    return c == separators.decimal ||
           (usesThousands && c == separators.thousands);
  };
  if (!isSeparator(' ') && text.find(' ') != std::string::npos)
    fail("text contains a space");
  if (!isSeparator('e') && text.find('e') != std::string::npos)
    fail("text contains a lowercase 'e'");

  if (std::isnan(value)) {
    if (text != "NAN")
      fail("NaN is not \"NAN\"");
    return;
  }
  if (std::isinf(value)) {
    if (text != (value < 0 ? "-INF" : "INF"))
      fail("infinity is not \"INF\" or \"-INF\"");
    return;
  }
  if (IsPlainSeparator(separators.decimal) &&
      IsPlainSeparator(separators.thousands) &&
      separators.decimal != separators.thousands)
    CheckStructure(writer, value, precision, digits, separators, text);
}

double Ulp(double magnitude) {
  return std::nextafter(magnitude, std::numeric_limits<double>::infinity()) -
         magnitude;
}

// Reads back what a writer wrote with '.' as decimal symbol (and ',' removed
// from FormatNumber's groups). The writers round the exact value to at most
// precision significant digits (FormatNumber also to digits decimals) on an
// 18-digit form that is within a few units of its last digit, and the reader
// is within one unit in the last place of the nearest double (from 2^1023 up
// it cuts instead of rounding: one more). That gives:
//  - the sign survives, and zero reads back as +0;
//  - infinity only for a value near the top of the double range, zero only for
//    the smallest subnormal (its rounded text lies below 2^-1074);
//  - the distance to the value is within the rounding plus a few units;
//  - FormatGeneral with precision up to 15 is a fixed point: 15 digits
//    survive a double, so writing the value read back gives the same text;
//  - FormatGeneral with precision 17 or 18 reads back within one unit of the
//    value itself.
void CheckReadBack(Writer writer, double value, int precision, int digits) {
  if (!std::isfinite(value))
    return;
  const numtext::Separators separators; // '.' and ','
  std::string text = Write(writer, value, precision, digits, separators);
  if (writer == Writer::Number)
    std::erase(text, separators.thousands);
  const double back = numtext::ReadNumber(text.c_str());
  const auto fail = [&](const char *what) {
    FailWriter(what, writer, value, precision, digits, separators, text);
  };

  const int p = ClampPrecision(precision);
  const double magnitude = std::fabs(value);
  if (std::isnan(back))
    fail("reads back as NaN");
  if (value == 0 && (back != 0 || std::signbit(back)))
    fail("zero does not read back as +0");
  if (back != 0 && std::signbit(back) != std::signbit(value))
    fail("reads back with the other sign");
  if (std::isinf(back)) {
    if (magnitude < 1.7e308)
      fail("reads back as infinity");
  } else {
    const double rounding =
        0.5 * std::pow(10.0, 1 - p) * magnitude +
        (writer == Writer::Number
             ? 0.5 * std::pow(10.0, -std::clamp(digits, 0, 18))
             : 0.0);
    const double tolerance = rounding * (1 + 1e-9) + 4 * Ulp(magnitude);
    if (std::fabs(back - value) > tolerance)
      fail("reads back too far from the value");
    if (back == 0 && writer != Writer::Number && value != 0 &&
        magnitude != std::numeric_limits<double>::denorm_min())
      fail("reads back as zero");
    if (writer == Writer::General && p <= 15 &&
        std::fabs(back) >= std::numeric_limits<double>::min() &&
        numtext::FormatGeneral(back, precision, digits, separators) != text)
      fail("15 digits do not survive writing the value read back");
    if (writer == Writer::General && p >= 17 && UlpDistance(back, value) > 1)
      fail("17 digits read back more than one unit from the value");
  }
}

// The shared decimal form: its fixed shapes, and within rounding of the value.
void CheckDecimalForm(double value, int precision, int decimals) {
  const numtext::DecimalForm form =
      numtext::ToDecimalForm(value, precision, decimals);
  const auto fail = [&](const char *what) {
    std::fprintf(stderr,
                 "numtext_fuzz: %s\n  ToDecimalForm(%a = %.17g, %d, %d) gave "
                 "{%d, %d, \"%s\"}\n",
                 what, value, value, precision, decimals, form.Negative,
                 form.Exponent, Printable(form.Digits).c_str());
    std::abort();
  };
  const std::string &digits = form.Digits;
  if (std::isnan(value)) {
    if (form.Negative || form.Exponent != -32768 || !digits.empty())
      fail("NaN");
    return;
  }
  if (std::isinf(value)) {
    if (form.Negative != (value < 0) || form.Exponent != 32767 ||
        !digits.empty())
      fail("infinity");
    return;
  }
  if (digits.size() > static_cast<std::size_t>(ClampPrecision(precision)) ||
      !std::all_of(digits.begin(), digits.end(), IsDigit))
    fail("more digits than precision");
  if (!digits.empty() && (digits.front() == '0' || digits.back() == '0'))
    fail("leading or trailing zero");
  if (form.Negative != (!digits.empty() && value < 0))
    fail("sign");
  if (value == 0 && form.Exponent != 0)
    fail("zero");
  const double magnitude = std::fabs(value);
  const std::string decimal =
      "0." + digits + "e" + std::to_string(form.Exponent);
  const double rounded = std::strtod(decimal.c_str(), nullptr);
  if (std::isinf(rounded)) {
    if (magnitude < 1.7e308)
      fail("rounds past the largest double");
    return;
  }
  const double tolerance =
      (0.5 * std::pow(10.0, 1 - ClampPrecision(precision)) * magnitude +
       0.5 * std::pow(10.0, -static_cast<double>(decimals))) *
          (1 + 1e-9) +
      4 * Ulp(magnitude);
  if (!(std::fabs(rounded - magnitude) <= tolerance))
    fail("too far from the value");
}

// precision, digits and decimals: mostly small, sometimes far out of range.
// A missing byte reads as 0, so short inputs get ordinary arguments.
int Argument(FuzzedDataProvider &data) {
  switch (const auto byte = data.ConsumeIntegral<std::uint8_t>()) {
  case 0xFF:
    return INT_MAX;
  case 0xFE:
    return INT_MIN;
  case 0xFD:
    return 9999;
  case 0xFC:
    return -9999;
  default:
    return static_cast<std::int8_t>(byte);
  }
}

void CheckWriters(double value, int precision, int digits,
                  numtext::Separators separators) {
  for (Writer writer : {Writer::General, Writer::Number, Writer::Exponent}) {
    CheckWriter(writer, value, precision, digits, separators);
    CheckReadBack(writer, value, precision, digits);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const auto text = std::make_unique<char[]>(size + 1);
  std::memcpy(text.get(), data, size);
  text[size] = '\0';
  CheckReader(text.get(), size);

  FuzzedDataProvider provider(data, size);
  const auto bits = provider.ConsumeIntegral<std::uint64_t>();
  const int precision = Argument(provider);
  const int digits = Argument(provider);
  const int decimals = Argument(provider);
  const numtext::Separators separators{provider.ConsumeIntegral<char>(),
                                       provider.ConsumeIntegral<char>()};

  CheckWriters(numtext::BitCast<double>(bits), precision, digits, separators);
  CheckDecimalForm(numtext::BitCast<double>(bits), precision, decimals);
  double read;
  try {
    read = numtext::ReadNumber(text.get());
  } catch (const numtext::FloatingPointOverflow &) {
    return 0;
  }
  CheckWriters(read, precision, digits, separators);
  CheckDecimalForm(read, precision, decimals);
  return 0;
}
