// numtext: how typed text becomes a number and how numbers become the texts
// Tiranel's windows show.
//
// The reader always takes the full stop as its decimal point; the writers put
// in the separators they are given, by default the process-wide DecimalSymbol
// and ThousandsSymbol. Everything here depends on the C++ standard library
// only, uses no locale and no floating-point environment, and gives the same
// bits on every platform and compiler: the extended-precision arithmetic runs
// on numtext::Extended (extended.h), not on long double.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace numtext {

// Separators of all three writers. Single Windows-1252 bytes, written only by
// the program's LoadNumberSymbols; the defaults are '.' and ','.
extern char DecimalSymbol;
extern char ThousandsSymbol;

// The two separators as one value, for the writers' overloads that take them.
struct Separators {
  char decimal = '.';
  char thousands = ',';
};

// {DecimalSymbol, ThousandsSymbol} as they are now.
inline Separators CurrentSeparators() {
  return {DecimalSymbol, ThousandsSymbol};
}

// The floating-point conditions the program reports, as exceptions.
class FloatingPointError : public std::exception {};

class FloatingPointOverflow : public FloatingPointError {
public:
  // Exactly "Floating point overflow".
  const char *what() const noexcept override;
};

class InvalidFloatingPointOperation : public FloatingPointError {
public:
  // Exactly "Invalid floating point operation".
  const char *what() const noexcept override;
};

// Reads the number at the start of a zero-terminated text.
//
// Leading tabs, line ends and spaces (codes 9 to 13 and 32) are skipped; then
// an optional sign, then either "INF" or "NAN" (capitals, only after an
// explicit sign) or a decimal mantissa with at most one '.', then an optional
// exponent ("e" or "E", optional sign, digits). The first character that does
// not fit ends the number; at most 32767 characters after the white space are
// examined. Text without a number reads as 0 (-0 after a lone "-").
//
// The first 19 significant digits are kept exactly, later ones only move the
// decimal point; the scaling by the power of ten runs in 80-bit extended
// precision and the result is then rounded to a double (magnitudes from 2^1023
// up are cut toward zero, magnitudes below 2^-1074 give zero). So the
// shortest texts of the extreme doubles do not read back:
// "1.7976931348623157e308" gives the double below the largest, and
// "4.9406564584124654e-324" gives 0.
//
//   "1.5" -> 1.5     "1,5" -> 1      "1.5 T" -> 1.5   ".5" -> 0.5
//   "2e-3" -> 0.002  "1.2.3" -> 1.2  "0x10" -> 0      "-" -> -0.0
//   "+INF" -> inf    "INF" -> 0      "1e400" -> inf   "1e-400" -> 0
//
// Throws FloatingPointOverflow when a finite power of ten (written exponent
// and decimal exponent both at most 4932) scales the value past the largest
// extended number ("2e4932", "99999e4928"); nothing else escapes. A written
// exponent above 4932 saturates instead ("2e4933" -> inf).
double ReadNumber(const char *text);

// The decimal form the three writers share: the value is
// 0.Digits x 10^Exponent. Exponent is 32767 for infinity and -32768 for NaN;
// Digits holds up to 18 characters '0'..'9' without trailing zeros and is
// empty for zero, for a value that rounds to zero, for infinity and for NaN.
struct DecimalForm {
  bool Negative = false;
  std::int16_t Exponent = 0;
  std::string Digits;
};

// Rounds value to at most `precision` significant digits (clamped to 2..18
// like the writers') and at most `decimals` digits after the point (9999: no
// limit on decimals). Halves round away from zero on the 18-digit form of the
// value, the integer nearest to |value| x 10^18 / 10^(digits before the point
// of |value|) in extended precision. A value that rounds to nothing has no
// digits and is not negative; its Exponent is 0 when even the first digit lies
// past `decimals`, and otherwise the count of digits before the point of
// |value|.
//   (1234.5, 18, 9999) -> {false, 4, "12345"}
//   (-0.004, 6, 2) -> {false, -2, ""}     (0.005, 6, 2) -> {false, -1, "1"}
//   (999999.5, 6, 2) -> {false, 7, "1"}   (0.0004, 6, 2) -> {false, 0, ""}
DecimalForm ToDecimalForm(double value, int precision, int decimals);

// Texts of the writers: single-byte strings, at most 43 characters for
// precision and digits up to 18, no spaces, a capital 'E' for exponents, and
// "INF", "-INF" and "NAN" for the special values. precision is clamped to
// 2..18. Each writer takes the separators it is given; without them it reads
// DecimalSymbol and ThousandsSymbol once, at the call.

// Plain or scientific notation with at most `precision` significant digits,
// no trailing zeros and no thousands separators; `digits` has no effect.
// With the decimal separator ',': 1234.5678 -> "1234,5678", 1e15 -> "1E15"
// (at precision 15), 0.00001 -> "1E-5".
std::string FormatGeneral(double value, int precision, int digits,
                          Separators separators);

inline std::string FormatGeneral(double value, int precision, int digits) {
  return FormatGeneral(value, precision, digits, CurrentSeparators());
}

// Fixed notation with `digits` decimals (clamped to 0..18) and the thousands
// separator between groups; falls back to FormatGeneral's scientific notation
// when the rounded value has more than `precision` digits before the point.
// With ',' and '.':
// (1234.5678, 6, 2) -> "1.234,57", (999999.5, 6, 2) -> "1E6",
// (-0.004, 6, 2) -> "0,00".
std::string FormatNumber(double value, int precision, int digits,
                         Separators separators);

inline std::string FormatNumber(double value, int precision, int digits) {
  return FormatNumber(value, precision, digits, CurrentSeparators());
}

// Scientific notation with exactly `precision` mantissa digits and at least
// `digits` (clamped to 0..3) exponent digits, exponent sign always shown.
// With ',':
// (0, 3, 2) -> "0,00E+00", (0.00025, 3, 2) -> "2,50E-04".
std::string FormatExponent(double value, int precision, int digits,
                           Separators separators);

inline std::string FormatExponent(double value, int precision, int digits) {
  return FormatExponent(value, precision, digits, CurrentSeparators());
}

} // namespace numtext
