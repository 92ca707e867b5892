// The core of Tiranel's web page: what the main window's handlers do with the
// texts of its fields, compiled to WebAssembly and called by the page's
// script, which only moves texts between the controls and this core.
//
// The page's texts are UTF-16 (JavaScript strings); the number library works
// on single-byte Windows-1252 texts. The conversion is the desktop window's:
// a character of the Windows-1252 set becomes its byte, any other UTF-16 code
// unit becomes '?', which no number contains; so an emoji (two code units)
// reads as "??", as it does on the desktop.
#pragma once

#include "calculo/calculo.h"

#include <optional>
#include <string>
#include <string_view>

namespace tiranel::web {

// UTF-16 to Windows-1252 for the reader: "1,5\u00A0\u20AC\u4E00" ->
// "1,5\xA0\x80?". Every code unit gives one byte.
std::string ToWindows1252(std::u16string_view text);

// Windows-1252 to UTF-16, every byte to one code unit (the five unassigned
// bytes of 0x80..0x9F to the C1 controls of the same value):
// "Secci\xF3n \x80 \x92" -> u"Sección € \u2019".
std::u16string FromWindows1252(std::string_view bytes);

// The number library's symbol for one setting of the user's language, as
// the desktop maps its system's settings: a one-character setting in the
// Windows-1252 set is taken as it is, a one-character space of any kind (the
// narrow no-break space U+202F of French) is the no-break space 0xA0, and
// anything else, an empty or longer setting included, gives `fallback`.
// (u"," -> ','; u"\u202F" -> '\xA0'; u"\u2019" -> '\x92'; u".." -> fallback)
char SymbolFromSetting(std::u16string_view setting, char fallback);

// The error box's text for an exception's message: a full stop is added
// unless the message ends in '.' or a character that sorts before it.
// "Floating point overflow" -> "Floating point overflow."
std::u16string ErrorBoxText(std::string_view message);

// What one Enter in an entry field changed on screen. A text left empty is
// not touched; `error` is the error box's text, empty when none is shown.
// `completed`: the handler ran to its end with the value accepted, so the
// page moves the progress and the focus on.
struct Reply {
  std::optional<std::u16string> editB, editS, newtons, kilogramForce;
  std::u16string error;
  bool completed = false;
};

// The program-wide stored values of the main window and the two key
// handlers that use them. Values are zero at start and never reset.
class Calculator {
public:
  // Enter in EditB on `typed`: B stored (accepted or not), echoed as
  // "1,2 T" when > 0, the field emptied otherwise.
  Reply EnterInduction(std::u16string_view typed,
                       numtext::Separators separators);

  // Enter in EditS on `typed`: S stored and echoed in `unit` ("50 cm2"), and
  // for an accepted S the force with the stored B in both units.
  Reply EnterSection(std::u16string_view typed, calculo::SectionUnit unit,
                     calculo::Poles poles, numtext::Separators separators);

  double InduccionB() const { return induccionB_; }

  double SeccionS() const { return seccionS_; }

  double FuerzaF() const { return fuerzaF_; }

private:
  double induccionB_ = 0;
  double seccionS_ = 0;
  double fuerzaF_ = 0;
};

} // namespace tiranel::web
