// The web page's core run natively: the texts the page must show, for its
// end-to-end tests, computed by the same C++ on the build machine.
//
// Reads one step per line from standard input and answers each with one line
// of JSON. Texts are written as UTF-16 code units in hexadecimal (4 digits
// each), so that any text, control characters included, fits on a line:
//   symbols <decimal setting> <grouping setting>   -> {"decimal":44,...}
//   b <typed>                  Enter in EditB
//   s <typed> <m2|cm2> <1|2>   Enter in EditS with the options checked
// A step's answer holds the texts set ("B", "S", "N", "K"), the error box's
// text ("E") and whether the handler completed ("C").
// The Aula beside the window asks the same core:
//   w                          the working of the last Enter in EditS
//   g                          the points of its graphs
//   c <typed> <N|Kgf>          a student's answer checked against it
//   r                          the window reset: no working
//   l <fragment>               a link's fragment read; an exercise becomes
//                              the card that c checks against
//   h                          the link to the window's last calculation
//   x                          the card put away
//   e <seed> <number>          the sheet of exercises for a typed seed and
//                              number (hoja_core.h)
// each answered by a JSON array of [key, value, text] (aula_core.h).
// An empty text is written as "-".

#include "aula_link.h"
#include "hoja_core.h"
#include "page_core.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::u16string FromHex(const std::string &hex) {
  std::u16string text;
  if (hex == "-")
    return text;
  for (std::size_t i = 0; i + 4 <= hex.size(); i += 4)
    text.push_back(
        static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
  return text;
}

std::string Json(const std::u16string &text) {
  std::string json = "\"";
  for (char16_t code : text) {
    if (code >= 0x20 && code < 0x7F && code != u'"' && code != u'\\') {
      json.push_back(static_cast<char>(code));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned{code});
      json += escaped;
    }
  }
  return json + "\"";
}

void Answer(const tiranel::web::Reply &reply) {
  std::string line = "{";
  const auto field = [&](const char *name,
                         const std::optional<std::u16string> &text) {
    if (!text)
      return;
    line += '"';
    line += name;
    line += "\":";
    line += Json(*text);
    line += ',';
  };
  field("B", reply.editB);
  field("S", reply.editS);
  field("N", reply.newtons);
  field("K", reply.kilogramForce);
  if (!reply.error.empty()) {
    line += "\"E\":";
    line += Json(reply.error);
    line += ',';
  }
  line += "\"C\":" + std::string(reply.completed ? "true" : "false") + "}";
  std::cout << line << std::endl;
}

void AnswerLines(const std::vector<tiranel::web::Line> &lines) {
  std::string json = "[";
  for (const tiranel::web::Line &line : lines) {
    if (json.size() > 1)
      json += ',';
    json += "[" + Json(std::u16string(line.key.begin(), line.key.end())) + ",";
    const std::string value = tiranel::web::ShortestText(line.value);
    json += Json(std::u16string(value.begin(), value.end())) + ",";
    json += Json(line.text) + "]";
  }
  std::cout << json << "]" << std::endl;
}

} // namespace

int main() {
  tiranel::web::Calculator calculator;
  std::optional<tiranel::web::Working> card;
  numtext::Separators separators;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string step, typed, unit, poles;
    words >> step >> typed >> unit >> poles;
    if (step == "symbols") {
      separators =
          calculo::SeparatorsFromSettings(FromHex(typed), FromHex(unit));
      std::cout << "{\"decimal\":"
                << int{static_cast<unsigned char>(separators.decimal)}
                << ",\"thousands\":"
                << int{static_cast<unsigned char>(separators.thousands)} << "}"
                << std::endl;
    } else if (step == "b") {
      Answer(calculator.EnterInEditB(FromHex(typed), separators));
    } else if (step == "s") {
      Answer(calculator.EnterInEditS(
          FromHex(typed),
          unit == "cm2" ? calculo::SectionUnit::SquareCentimetres
                        : calculo::SectionUnit::SquareMetres,
          poles == "2" ? calculo::Poles::Two : calculo::Poles::One,
          separators));
    } else if (step == "w") {
      AnswerLines(
          tiranel::web::WorkingLines(calculator.LastWorking(), separators));
    } else if (step == "g") {
      AnswerLines(
          tiranel::web::GraphLines(calculator.LastWorking(), separators));
    } else if (step == "c") {
      AnswerLines(tiranel::web::CheckAnswer(
          card ? *card : calculator.LastWorking(), FromHex(typed),
          unit == "Kgf" ? tiranel::web::AnswerUnit::KilogramForce
                        : tiranel::web::AnswerUnit::Newtons,
          separators));
    } else if (step == "l") {
      const tiranel::web::LinkReading reading =
          tiranel::web::ReadLink(FromHex(typed));
      card = tiranel::web::CardOf(reading);
      AnswerLines(tiranel::web::LinkLines(reading, separators));
    } else if (step == "h") {
      AnswerLines(tiranel::web::LinkLines(
          tiranel::web::ExerciseOf(calculator.LastWorking()), separators));
    } else if (step == "x") {
      card.reset();
      std::cout << "[]" << std::endl;
    } else if (step == "e") {
      AnswerLines(
          tiranel::web::SheetLines(FromHex(typed), FromHex(unit), separators));
    } else if (step == "r") {
      calculator.ForgetWorking();
      std::cout << "[]" << std::endl;
    } else {
      std::cerr << "unknown step: " << line << '\n';
      return 2;
    }
  }
}
