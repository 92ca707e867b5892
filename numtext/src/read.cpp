#include "numtext/numtext.h"

#include "numtext/extended.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace numtext {
namespace {

// The reader looks at no more than this many characters after the leading
// white space.
constexpr std::size_t kMaxExaminedLength = 32767;

// The largest power of ten the extended format holds; larger written
// exponents saturate and larger decimal exponents give an infinite power.
constexpr int kMaxDecimalExponent = 4932;

// sig holds at most 19 digits: 10^19 - 1 < 2^64.
constexpr int kMaxSignificantDigits = 19;

// The text from the end of the white space, ending at the terminating zero or
// after kMaxExaminedLength characters, whichever comes first; past the end it
// reads as zeros.
class Cursor {
public:
  explicit Cursor(const unsigned char *start) : next_(start) {}

  unsigned char peek() const { return left_ != 0 ? *next_ : 0; }

  void advance() {
    ++next_;
    --left_;
  }

  // Takes the characters of `word` (capitals) if the text continues with them.
  bool take(const char *word) {
    const unsigned char *p = next_;
    std::size_t left = left_;
    for (; *word != '\0'; ++word, ++p, --left) {
      if (left == 0 || *p != static_cast<unsigned char>(*word)) {
        return false;
      }
    }
    next_ = p;
    left_ = left;
    return true;
  }

private:
  const unsigned char *next_;
  std::size_t left_ = kMaxExaminedLength;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

double Signed(bool negative, double magnitude) {
  return negative ? -magnitude : magnitude;
}

} // namespace

double ReadNumber(const char *text) {
  const auto *start = reinterpret_cast<const unsigned char *>(text);
  while (IsWhiteSpace(*start)) {
    ++start;
  }
  Cursor cursor(start);

  bool negative = false;
  bool explicitSign = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    explicitSign = true;
    cursor.advance();
  }
  if (explicitSign) {
    if (cursor.take("INF")) {
      return Signed(negative, std::numeric_limits<double>::infinity());
    }
    if (cursor.take("NAN")) {
      return ToDoubleForReading(Extended::QuietNaN(negative));
    }
  }

  // The first 19 significant digits go into sig exactly; decimalExponent
  // counts how far the decimal point stands from the end of them.
  std::uint64_t sig = 0;
  int significantDigits = 0;
  int decimalExponent = 0;
  bool anyDigit = false;
  const auto takeDigits = [&](int exponentStep) {
    for (; IsDigit(cursor.peek()); cursor.advance()) {
      if (significantDigits < kMaxSignificantDigits) {
        sig = sig * 10 + static_cast<std::uint64_t>(cursor.peek() - '0');
        ++significantDigits;
        decimalExponent -= exponentStep;
      } else {
        decimalExponent += 1 - exponentStep;
      }
      anyDigit = true;
    }
  };
  // Leading zeros only move the point: skipped before it, counted after it.
  for (; cursor.peek() == '0'; cursor.advance()) {
    anyDigit = true;
  }
  takeDigits(0);
  if (cursor.peek() == '.') {
    cursor.advance();
    if (significantDigits == 0) {
      for (; cursor.peek() == '0'; cursor.advance()) {
        --decimalExponent;
        anyDigit = true;
      }
    }
    takeDigits(1);
  }
  if (!anyDigit) {
    return Signed(negative, 0.0);
  }

  int writtenExponent = 0;
  bool negativeExponent = false;
  if (cursor.peek() == 'e' || cursor.peek() == 'E') {
    cursor.advance();
    if (cursor.peek() == '+' || cursor.peek() == '-') {
      negativeExponent = cursor.peek() == '-';
      cursor.advance();
    }
    for (; IsDigit(cursor.peek()); cursor.advance()) {
      // Anything above the limit saturates alike, so stop counting there.
      if (writtenExponent <= kMaxDecimalExponent) {
        writtenExponent = writtenExponent * 10 + (cursor.peek() - '0');
      }
    }
  }

  if (sig == 0) {
    return Signed(negative, 0.0);
  }
  if (writtenExponent > kMaxDecimalExponent) {
    return negativeExponent ? Signed(negative, 0.0)
                            : ToDoubleForReading(Extended::Largest(negative));
  }
  decimalExponent += negativeExponent ? -writtenExponent : writtenExponent;

  const Extended integer = Extended::FromUInt64(sig);
  Extended value;
  if (decimalExponent >= 0) {
    // An infinite power (decimalExponent above 4932) gives infinity without
    // a condition; a finite one can still carry the product past the largest
    // extended.
    const Flagged<Extended> product =
        Multiply(integer, PowerOfTen(decimalExponent));
    if (product.conditions.overflow) {
      throw FloatingPointOverflow();
    }
    value = product.value;
  } else {
    value = Divide(integer, PowerOfTen(-decimalExponent)).value;
  }
  return ToDoubleForReading(negative ? value.negated() : value);
}

} // namespace numtext
