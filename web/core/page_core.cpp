#include "page_core.h"

#include <array>
#include <exception>

namespace tiranel::web {
namespace {

// The Unicode characters of the bytes 0x80 to 0x9F, where Windows-1252 puts
// the euro sign, typographic quotes and dashes and a few letters in place of
// Latin-1's C1 controls; the five codes it leaves unassigned keep their C1
// control. Every other byte equals its Latin-1 code point. (The desktop
// window's table, app/Windows1252.cpp.)
constexpr std::array<char16_t, 32> kUnicodeOf80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> ByteOf(char16_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<char>(code);
  for (std::size_t i = 0; i < kUnicodeOf80To9F.size(); ++i)
    if (kUnicodeOf80To9F[i] == code)
      return static_cast<char>(0x80 + i);
  return std::nullopt;
}

// White space as the desktop's toolkit knows it: tab to carriage return,
// space, NEL, no-break space and Unicode's space, line and paragraph
// separators.
bool IsSpace(char16_t code) {
  switch (code) {
  case 0x20:
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return (code >= 0x09 && code <= 0x0D) || (code >= 0x2000 && code <= 0x200A);
  }
}

// Runs one handler step as the desktop's message loop does: an exception
// that escapes it becomes the error box's text.
template <typename Step> std::u16string Run(Step &&step) {
  try {
    step();
  } catch (const std::exception &error) {
    return ErrorBoxText(error.what());
  } catch (...) {
    return u"Excepción desconocida.";
  }
  return {};
}

} // namespace

std::string ToWindows1252(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t code : text)
    bytes.push_back(ByteOf(code).value_or('?'));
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
  if (auto byte = ByteOf(setting.front()))
    return *byte;
  if (IsSpace(setting.front()))
    return '\xA0';
  return fallback;
}

std::u16string ErrorBoxText(std::string_view message) {
  std::u16string text = FromWindows1252(message);
  if (!message.empty() && message.back() > '.')
    text.push_back(u'.');
  return text;
}

Reply Calculator::EnterInduction(std::u16string_view typed,
                                 numtext::Separators separators) {
  Reply reply;
  calculo::FieldEntry entry;
  reply.error = Run([&] {
    calculo::EnterInduction(ToWindows1252(typed), separators, entry);
  });
  if (entry.value)
    induccionB_ = *entry.value;
  if (entry.text)
    reply.editB = FromWindows1252(*entry.text);
  reply.completed = reply.error.empty() && entry.Accepted();
  return reply;
}

Reply Calculator::EnterSection(std::u16string_view typed,
                               calculo::SectionUnit unit, calculo::Poles poles,
                               numtext::Separators separators) {
  Reply reply;
  calculo::FieldEntry entry;
  reply.error = Run([&] {
    calculo::EnterSection(ToWindows1252(typed), unit, separators, entry);
  });
  if (entry.value)
    seccionS_ = *entry.value;
  if (entry.text)
    reply.editS = FromWindows1252(*entry.text);
  if (!reply.error.empty() || !entry.Accepted())
    return reply;

  calculo::ForceResults results;
  reply.error = Run([&] {
    calculo::CalculateForce({.inductionTesla = induccionB_,
                             .section = seccionS_,
                             .unit = unit,
                             .poles = poles},
                            separators, results);
  });
  // What the calculation reached before it threw stays stored and shown.
  if (results.sectionSquareMetres)
    seccionS_ = *results.sectionSquareMetres;
  if (results.newtons)
    fuerzaF_ = *results.newtons;
  if (results.newtonsText)
    reply.newtons = FromWindows1252(*results.newtonsText);
  if (results.kilogramForce)
    fuerzaF_ = *results.kilogramForce;
  if (results.kilogramForceText)
    reply.kilogramForce = FromWindows1252(*results.kilogramForceText);
  reply.completed = reply.error.empty();
  return reply;
}

} // namespace tiranel::web
