// The figures of the guide's examples, computed by the program's own core, so
// that check_guide_numbers.py can compare each one with what the guide says.
//
// Reads one request per line from standard input, its fields separated by
// tabs, and answers each with one line, the text the guide must show:
//   KIND <tab> B <tab> S <tab> UNIT <tab> POLES <tab> FACTOR <tab> FORCE
//        <tab> DIGITS
// B and S are typed as into the window ("-" when not typed: the stored value
// stays 0), UNIT is m2 or cm2, POLES 1 or 2; FACTOR and FORCE are numbers
// written as B is. The window is in the Spanish regional settings (decimal
// ',' and thousands '.').
//
// The window's texts, exactly as it shows them ("" when the field is refused
// or the step was not reached):
//   B, S      the echo of Enter in EditB, in EditS      "1.2" -> "1,2 T"
//   N, Kgf    the results of Enter in EditS             "2.864,79 N"
//   error     the error box's text of the first step that fails
//   forma     FORCE as a result is written, without unit "12345.678" ->
//   "12.345,70"
// The values behind them, as prose writes them: FormatGeneral with DIGITS
// significant digits (at least 2), decimal ',' and no thousands separator:
//   leido     the number read from B                    "1E5" -> "100000"
//   m2        the section in m2                         "50" cm2 -> "0,005"
//   n, kgf    the force in N, in kgf                    "2864,79"
//   carga     the force in kgf divided by FACTOR: what the magnet may lift
//             with that safety factor
// An unknown kind is answered "?".

#include "calculo/calculo.h"
#include "numtext/numtext.h"

#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr numtext::Separators kSpanish{',', '.'};

struct Request {
  std::string kind, b, s, unit, poles, factor, force;
  int digits = 6;
};

// What the window shows and holds after Enter in EditB with `b` typed and
// Enter in EditS with `s` typed, from a window that has read nothing yet.
struct Figures {
  std::optional<double> read;
  std::string bText, sText, nText, kgfText, error;
  calculo::ForceResults results;
};

Figures Run(const Request &request) {
  Figures figures;
  calculo::FieldEntry induction;
  try {
    if (request.b != "-") {
      calculo::EnterInduction(request.b, kSpanish, induction);
      figures.bText = induction.text.value_or("");
    }
    if (request.s != "-") {
      const auto unit = request.unit == "cm2"
                            ? calculo::SectionUnit::SquareCentimetres
                            : calculo::SectionUnit::SquareMetres;
      calculo::FieldEntry section;
      calculo::EnterSection(request.s, unit, kSpanish, section);
      figures.sText = section.text.value_or("");
      if (section.Accepted()) {
        // The window calculates with the induction last read, accepted or
        // not: 0 while nothing has been read.
        const calculo::ForceInput input{
            induction.value.value_or(0), *section.value, unit,
            request.poles == "2" ? calculo::Poles::Two : calculo::Poles::One};
        calculo::CalculateForce(input, kSpanish, figures.results);
        figures.nText = figures.results.newtonsText.value_or("");
        figures.kgfText = figures.results.kilogramForceText.value_or("");
      }
    }
  } catch (const std::exception &failure) {
    figures.error = calculo::ErrorBoxText(failure.what());
  }
  figures.read = induction.value;
  return figures;
}

std::string Prose(std::optional<double> value, int digits) {
  if (!value)
    return "";
  return numtext::FormatGeneral(*value, digits, 0, kSpanish);
}

std::string Answer(const Request &request) {
  const Figures figures = Run(request);
  const auto &results = figures.results;
  const std::string &kind = request.kind;
  if (kind == "B")
    return figures.bText;
  if (kind == "S")
    return figures.sText;
  if (kind == "N")
    return figures.nText;
  if (kind == "Kgf")
    return figures.kgfText;
  if (kind == "error")
    return figures.error;
  if (kind == "forma")
    return calculo::ForceText(numtext::ReadNumber(request.force.c_str()),
                              kSpanish);
  if (kind == "leido")
    return Prose(figures.read, request.digits);
  if (kind == "m2")
    return Prose(results.sectionSquareMetres, request.digits);
  if (kind == "n")
    return Prose(results.newtons, request.digits);
  if (kind == "kgf")
    return Prose(results.kilogramForce, request.digits);
  if (kind == "carga") {
    const double factor = numtext::ReadNumber(request.factor.c_str());
    if (results.kilogramForce && factor > 0)
      return Prose(*results.kilogramForce / factor, request.digits);
  }
  return "?";
}

} // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> fields;
    std::istringstream tabs(line);
    for (std::string field; std::getline(tabs, field, '\t');)
      fields.push_back(field);
    fields.resize(8, "-");
    Request request{fields[0], fields[1], fields[2], fields[3],
                    fields[4], fields[5], fields[6]};
    try {
      request.digits = std::stoi(fields[7]);
    } catch (const std::exception &) {
      request.digits = 6;
    }
    try {
      std::cout << Answer(request) << '\n';
    } catch (const std::exception &failure) {
      std::cout << calculo::ErrorBoxText(failure.what()) << '\n';
    }
  }
}
