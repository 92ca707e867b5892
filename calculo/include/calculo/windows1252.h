// The program's texts are single Windows-1252 bytes, as the number library
// reads and writes them; its front ends (the desktop windows, the web page)
// show Unicode. These convert between the two, the same way for every front
// end, so that a typed text reaches the reader as the same bytes everywhere.
#pragma once

#include "numtext/numtext.h"

#include <optional>
#include <string>
#include <string_view>

namespace calculo {

// The byte for a UTF-16 code unit of the Windows-1252 set, if it has one:
// u'\u20AC' -> '\x80', u'\u00F3' -> '\xF3', u'\u4E00' -> none.
std::optional<char> ToWindows1252(char16_t code);

// A typed text for the reader, one byte per UTF-16 code unit: code units
// outside the set become '?', which can never be part of a number (an emoji,
// two code units, gives "??"). u"1,5\u00A0\u20AC\u4E00" -> "1,5\xA0\x80?".
std::string ToWindows1252(std::u16string_view text);

// Every byte has a character; the five codes the set leaves unassigned map to
// the C1 controls of the same value, as Windows does.
// "Secci\xF3n \x80 \x92" -> u"Sección € \u2019".
std::u16string FromWindows1252(std::string_view bytes);

// The number library's symbol for one regional setting as a system or a
// browser states it: a one-character setting of the Windows-1252 set is taken
// as it is; a one-character space outside it (the narrow no-break space
// U+202F of French and other locales) as the no-break space 0xA0; anything
// else, an empty or a longer setting included, gives `fallback`.
// (u"," -> ','; u"\u202F" -> '\xA0'; u"\u2019" -> '\x92'; u".." -> fallback)
char SymbolFromSetting(std::u16string_view setting, char fallback);

// The number library's separators for the user's decimal and digit grouping
// settings, each mapped by SymbolFromSetting; a setting without a symbol
// gives the decimal point '.' or the grouping comma ','. Every front end
// reads its settings through this one rule.
// (u",", u".") -> {',', '.'}; (u",", u"\u202F") -> {',', '\xA0'};
// (u"", u"..") -> {'.', ','}
numtext::Separators SeparatorsFromSettings(std::u16string_view decimal,
                                           std::u16string_view grouping);

} // namespace calculo
