/*
 * Thin adapters between Qt's string types and the standard ones calculo takes; the mapping itself
 * is calculo's.
 */
#include "Windows1252.h"

#include "calculo/windows1252.h"

namespace tiranel {

QString FromWindows1252(std::string_view bytes) {
  return QString::fromStdU16String(calculo::FromWindows1252(bytes));
}

std::optional<char> ToWindows1252(QChar character) {
  return calculo::ToWindows1252(character.unicode());
}

std::string ToWindows1252(const QString &text) {
  return calculo::ToWindows1252(Utf16View(text));
}

std::u16string_view Utf16View(const QString &text) {
  // The length counts UTF-16 units, so a surrogate pair adds two.
  return {reinterpret_cast<const char16_t *>(text.utf16()),
          static_cast<std::size_t>(text.size())};
}

} // namespace tiranel
