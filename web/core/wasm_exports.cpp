// The page core's functions as the page's script calls them (its bridge,
// web/site/core_bridge.js, is the one caller).
//
// Texts cross in UTF-16 code units through one buffer in the module's
// memory: the script asks for room with tiranel_text(units), writes the
// texts there and calls a function with their counts. A handler's reply is a
// list of records in UTF-16, each a tag, a length and that many code units:
//   'B', 'S'  the new text of EditB or EditS
//   'N', 'K'  the new text of LabelFuerzaN or LabelFuerzaKgf
//   'E'       the error box's text
//   'C'       (no text) the handler completed: progress and focus move on
// in the order the desktop window sets them.

#include "aula_link.h"
#include "hoja_core.h"
#include "page_core.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>

namespace {

tiranel::web::Calculator calculator;
// The exercise a link opened, while its card is shown: the answers are
// checked against it instead of the window's calculation.
std::optional<tiranel::web::Working> card;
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

// The user's number symbols, as the desktop's LoadNumberSymbols sets them,
// from the browser's decimal and grouping settings: the text buffer holds
// the decimal setting's `decimalUnits` code units, then the grouping
// setting's `groupingUnits`.
EMSCRIPTEN_KEEPALIVE void tiranel_load_symbols(std::size_t decimalUnits,
                                               std::size_t groupingUnits) {
  const std::u16string_view settings = Typed(decimalUnits + groupingUnits);
  const numtext::Separators symbols = calculo::SeparatorsFromSettings(
      settings.substr(0, decimalUnits), settings.substr(decimalUnits));
  numtext::DecimalSymbol = symbols.decimal;
  numtext::ThousandsSymbol = symbols.thousands;
}

// Enter in EditB on the text buffer.
EMSCRIPTEN_KEEPALIVE void tiranel_enter_b(std::size_t units) {
  Encode(calculator.EnterInEditB(Typed(units), numtext::CurrentSeparators()));
}

// Enter in EditS on the text buffer, with the options checked.
EMSCRIPTEN_KEEPALIVE void tiranel_enter_s(std::size_t units, int cm2,
                                          int twoPoles) {
  Encode(calculator.EnterInEditS(Typed(units),
                                 cm2 ? calculo::SectionUnit::SquareCentimetres
                                     : calculo::SectionUnit::SquareMetres,
                                 twoPoles ? calculo::Poles::Two
                                          : calculo::Poles::One,
                                 numtext::CurrentSeparators()));
}

// The Aula beside the window: its answers replace the reply with lines of
// "key\tvalue\ttext\n" (see aula_core.h).

// The working of the last Enter in EditS.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_working() {
  reply = tiranel::web::Lines(tiranel::web::WorkingLines(
      calculator.LastWorking(), numtext::CurrentSeparators()));
}

// The points of the graphs for the last working.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_graph() {
  reply = tiranel::web::Lines(tiranel::web::GraphLines(
      calculator.LastWorking(), numtext::CurrentSeparators()));
}

// The student's answer in the text buffer, in kilogram-force or newtons,
// against the last working.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_check(std::size_t units,
                                             int kilogramForce) {
  reply = tiranel::web::Lines(tiranel::web::CheckAnswer(
      card ? *card : calculator.LastWorking(), Typed(units),
      kilogramForce ? tiranel::web::AnswerUnit::KilogramForce
                    : tiranel::web::AnswerUnit::Newtons,
      numtext::CurrentSeparators()));
}

// The sheet of exercises for the seed and the number typed, one after the
// other in the text buffer.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_sheet(std::size_t seedUnits,
                                             std::size_t countUnits) {
  const std::u16string_view typed = Typed(seedUnits + countUnits);
  reply = tiranel::web::Lines(tiranel::web::SheetLines(
      typed.substr(0, seedUnits), typed.substr(seedUnits),
      numtext::CurrentSeparators()));
}

// The window was reset: no working until the next Enter in EditS.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_reset() { calculator.ForgetWorking(); }

// A link to an exercise (aula_link.h): the fragment in the text buffer, as
// location.hash gives it, read; an exercise becomes the card the answers are
// checked against, anything else leaves none.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_link(std::size_t units) {
  const tiranel::web::LinkReading reading =
      tiranel::web::ReadLink(Typed(units));
  card = tiranel::web::CardOf(reading);
  reply = tiranel::web::Lines(
      tiranel::web::LinkLines(reading, numtext::CurrentSeparators()));
}

// The exercise of the window's last calculation, for a link to it.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_link_here() {
  reply = tiranel::web::Lines(tiranel::web::LinkLines(
      tiranel::web::ExerciseOf(calculator.LastWorking()),
      numtext::CurrentSeparators()));
}

// The card was put away: answers are checked against the window again.
EMSCRIPTEN_KEEPALIVE void tiranel_aula_link_close() { card.reset(); }

EMSCRIPTEN_KEEPALIVE const char16_t *tiranel_reply() { return reply.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t tiranel_reply_units() { return reply.size(); }

} // extern "C"
