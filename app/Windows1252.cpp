#include "Windows1252.h"

#include <array>

namespace tiranel {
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

} // namespace

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.append(code >= 0x80 && code < 0xA0
                    ? QChar(kUnicodeOf80To9F[code - 0x80])
                    : QChar(code));
  }
  return text;
}

std::optional<char> ToWindows1252(QChar character) {
  const char16_t code = character.unicode();
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<char>(code);
  for (std::size_t i = 0; i < kUnicodeOf80To9F.size(); ++i)
    if (kUnicodeOf80To9F[i] == code)
      return static_cast<char>(0x80 + i);
  return std::nullopt;
}

std::string ToWindows1252(const QString &text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar character : text)
    bytes.push_back(ToWindows1252(character).value_or('?'));
  return bytes;
}

} // namespace tiranel
