// The number library works on single-byte Windows-1252 texts; the windows
// show Unicode. These convert between the two at the window's edge, with
// calculo's conversion (calculo/windows1252.h), which the web page shares.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tiranel {

// Every byte has a character (the five unassigned codes map to the C1
// controls of the same value, as Windows does).
QString FromWindows1252(std::string_view bytes);

// The byte for a character of the Windows-1252 set, if it has one.
std::optional<char> ToWindows1252(QChar character);

// A typed text for the reader: characters outside the set become '?', which
// can never be part of a number.
std::string ToWindows1252(const QString &text);

// The text's UTF-16 code units as calculo takes them, valid while `text`
// lives unchanged.
std::u16string_view Utf16View(const QString &text);

} // namespace tiranel
