#include "calculo/windows1252.h"

#include <array>
#include <cstddef>

namespace calculo {
namespace {

// The Unicode characters of the bytes 0x80 to 0x9F, where Windows-1252 puts
// the euro sign, typographic quotes and dashes and a few letters in place of
// Latin-1's C1 controls; the five codes it leaves unassigned keep their C1
// control. Every other byte equals its Latin-1 code point.
constexpr std::array<char16_t, 32> kUnicodeOf80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Unicode's white space in the basic plane: the controls tab to carriage
// return and NEL, and the space, line and paragraph separators (categories
// Zs, Zl, Zp).
bool IsSpace(char16_t code) {
  switch (code) {
  case 0x0020:
  case 0x0085:
  case 0x00A0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return (code >= 0x0009 && code <= 0x000D) ||
           (code >= 0x2000 && code <= 0x200A);
  }
}

} // namespace

std::optional<char> ToWindows1252(char16_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<char>(code);
  for (std::size_t i = 0; i < kUnicodeOf80To9F.size(); ++i)
    if (kUnicodeOf80To9F[i] == code)
      return static_cast<char>(0x80 + i);
  return std::nullopt;
}

std::string ToWindows1252(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t code : text)
    bytes.push_back(ToWindows1252(code).value_or('?'));
  return bytes;
}

std::u16string FromWindows1252(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.push_back(code >= 0x80 && code < 0xA0 ? kUnicodeOf80To9F[code - 0x80]
                                               : char16_t{code});
  }
  return text;
}

char SymbolFromSetting(std::u16string_view setting, char fallback) {
  if (setting.size() != 1)
    return fallback;
  if (auto byte = ToWindows1252(setting.front()))
    return *byte;
  if (IsSpace(setting.front()))
    return '\xA0';
  return fallback;
}

numtext::Separators SeparatorsFromSettings(std::u16string_view decimal,
                                           std::u16string_view grouping) {
  return {.decimal = SymbolFromSetting(decimal, '.'),
          .thousands = SymbolFromSetting(grouping, ',')};
}

} // namespace calculo
