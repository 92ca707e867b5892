// The page core's functions as the page's script calls them.
//
// Texts cross in UTF-16 code units through one buffer in the module's
// memory: the script asks for room with tiranel_text(units), writes the
// field's text there and calls a handler with the same count. A handler's
// reply is a list of records in UTF-16, each a tag, a length and that many
// code units:
//   'B', 'S'  the new text of EditB or EditS
//   'N', 'K'  the new text of LabelFuerzaN or LabelFuerzaKgf
//   'E'       the error box's text
//   'C'       (no text) the handler completed: progress and focus move on
// in the order the desktop window sets them.

#include "page_core.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

namespace {

tiranel::web::Calculator calculator;
std::u16string text;
std::u16string reply;

void Record(char16_t tag, const std::u16string &value) {
  reply.push_back(tag);
  // Every text of a reply is short: echoes and results hold at most a few
  // dozen characters, error texts fewer.
  reply.push_back(static_cast<char16_t>(value.size()));
  reply += value;
}

void Record(char16_t tag, const std::optional<std::u16string> &value) {
  if (value)
    Record(tag, *value);
}

void Encode(const tiranel::web::Reply &answer) {
  reply.clear();
  Record(u'B', answer.editB);
  Record(u'S', answer.editS);
  Record(u'N', answer.newtons);
  Record(u'K', answer.kilogramForce);
  if (!answer.error.empty())
    Record(u'E', answer.error);
  if (answer.completed)
    Record(u'C', std::u16string());
}

std::u16string_view Typed(std::size_t units) {
  return std::u16string_view(text).substr(0, units);
}

} // namespace

extern "C" {

// Room for a text of `units` UTF-16 code units; valid until the next call.
EMSCRIPTEN_KEEPALIVE char16_t *tiranel_text(std::size_t units) {
  text.resize(units);
  return text.data();
}

// The number library's symbol for the setting in the text buffer.
EMSCRIPTEN_KEEPALIVE int tiranel_symbol(std::size_t units, int fallback) {
  return static_cast<unsigned char>(
      calculo::SymbolFromSetting(Typed(units), static_cast<char>(fallback)));
}

// The user's number symbols, as the desktop's LoadNumberSymbols sets them.
EMSCRIPTEN_KEEPALIVE void tiranel_set_symbols(int decimal, int thousands) {
  numtext::DecimalSymbol = static_cast<char>(decimal);
  numtext::ThousandsSymbol = static_cast<char>(thousands);
}

// Enter in EditB on the text buffer.
EMSCRIPTEN_KEEPALIVE void tiranel_enter_b(std::size_t units) {
  Encode(calculator.EnterInduction(Typed(units), numtext::CurrentSeparators()));
}

// Enter in EditS on the text buffer, with the options checked.
EMSCRIPTEN_KEEPALIVE void tiranel_enter_s(std::size_t units, int cm2,
                                          int twoPoles) {
  Encode(calculator.EnterSection(Typed(units),
                                 cm2 ? calculo::SectionUnit::SquareCentimetres
                                     : calculo::SectionUnit::SquareMetres,
                                 twoPoles ? calculo::Poles::Two
                                          : calculo::Poles::One,
                                 numtext::CurrentSeparators()));
}

EMSCRIPTEN_KEEPALIVE const char16_t *tiranel_reply() { return reply.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t tiranel_reply_units() { return reply.size(); }

// The stored values: 0 InduccionB, 1 SeccionS, 2 FuerzaF.
EMSCRIPTEN_KEEPALIVE double tiranel_stored(int which) {
  switch (which) {
  case 0:
    return calculator.InduccionB();
  case 1:
    return calculator.SeccionS();
  default:
    return calculator.FuerzaF();
  }
}

} // extern "C"
