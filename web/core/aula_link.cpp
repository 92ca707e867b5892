/*
 * Turns an address fragment into an exercise or a Spanish reason for refusing it, and an exercise
 * back into a fragment, a worded question and the page's lines. ReadLink splits the fragment into
 * fields, checks that each is there once, then checks the values. The LinkReading it returns can
 * go to CardOf, which works out the force, and to LinkLines, which lays the data out. ExerciseOf
 * builds the same kind of reading from the window's working under the same limits, so both sources
 * are written out alike. No state is kept between calls.
 */
#include "aula_link.h"

#include "calculo/windows1252.h"

#include <array>
#include <cmath>
#include <optional>

// The texts are built as single Windows-1252 bytes, as the window's are, and
// turned into UTF-16 once (the page's core stays small that way).
namespace tiranel::web {
namespace {

using calculo::FromWindows1252;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The fragment as bytes: every character a link may hold is ASCII, and any
// other becomes DEL, which fits nowhere.
std::string Bytes(std::u16string_view text) {
  // One byte per UTF-16 unit, so the length checked against kLinkMaxLength is that of the fragment
  // itself.
  std::string bytes(text.size(), '\x7F');
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] < 0x7F)
      bytes[i] = static_cast<char>(text[i]);
  return bytes;
}

// A number as a link writes it, and nothing else: an optional sign, digits
// with at most one full stop among them (one digit at least), and an
// optional exponent with digits ("1.2", ".5", "2e-3"). The window's reader
// then reads it, so its value is the one the window gives the same text.
std::optional<double> Number(const std::string &text) {
  if (text.empty() || text.size() > 24)
    return std::nullopt;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-')
    ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      if (point)
        return std::nullopt;
      point = true;
    } else {
      ++digits;
    }
  }
  // Digits are counted apart from the point, so "5." and ".5" pass while "." and "e5" stop here.
  if (digits == 0)
    return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      ++i;
    // An exponent needs a digit: "2e" and "2e+" both end here, before the loop below could accept
    // them by finding nothing wrong.
    if (i == text.size())
      return std::nullopt;
    for (; i < text.size(); ++i)
      if (!IsDigit(text[i]))
        return std::nullopt;
  }
  // Without an exponent the scan stops at the first foreign character: "1.2x" leaves i at 3 of 4.
  if (i != text.size())
    return std::nullopt;
  // Text such as "1e999" is well formed but overflows. Returning an infinity, not an empty result,
  // lets InRange refuse it, so the user is told the range and not that it is no number.
  try {
    return numtext::ReadNumber(text.c_str());
  } catch (const numtext::FloatingPointOverflow &) {
    // Too large to read: out of any range.
    return text[0] == '-' ? -INFINITY : INFINITY;
  }
}

// Zero is out and `top` is in. A NaN fails both comparisons, so it is refused too.
bool InRange(double value, double top) { return value > 0 && value <= top; }

const char *UnitText(calculo::SectionUnit unit) {
  return unit == calculo::SectionUnit::SquareCentimetres ? "cm\xB2" : "m\xB2";
}

const char *const kInductionRange =
    "B tiene que ser mayor que 0 T y no pasar de 10 T";

std::string SectionRange(calculo::SectionUnit unit) {
  // The literal is split after \xA0 because a hex escape takes in every hex digit that follows;
  // joined, the zeros of "000" would become part of it.
  return std::string("S tiene que ser mayor que 0 y no pasar de 10\xA0"
                     "000 ") +
         UnitText(unit);
}

// `reason` must be in Windows-1252 bytes and without a final full stop, since it is set inside a
// longer sentence.
LinkReading Problem(const std::string &reason) {
  LinkReading reading;
  reading.kind = LinkKind::Problem;
  reading.problem =
      FromWindows1252("Este enlace no abre ning\xFAn ejercicio: " + reason +
                      ". La ventana y el Aula siguen como estaban.");
  return reading;
}

// The order matters: ReadLink stores each value at its key's index and later reads 0 as B, 1 as S,
// 2 as u and 3 as p.
constexpr std::array<char, 4> kKeys = {'B', 'S', 'u', 'p'};

} // namespace

LinkReading ReadLink(std::u16string_view fragment) {
  const std::string text = Bytes(fragment);
  const std::string_view aula = "#aula";
  if (text.compare(0, aula.size(), aula) != 0)
    return {};
  // Tested after the prefix, so a long fragment that does not start with "#aula" stays None and
  // raises no problem line.
  if (text.size() > kLinkMaxLength)
    return Problem("es demasiado largo");
  if (text.size() == aula.size()) {
    LinkReading reading;
    reading.kind = LinkKind::Aula;
    return reading;
  }
  // "#aulario" begins with the prefix but is another fragment, so it is None.
  if (text[aula.size()] != '&')
    return {};

  // An unset entry means the key never came. "B=" stores an empty string, which counts as given
  // and is refused later by Number.
  std::array<std::optional<std::string>, kKeys.size()> values;
  std::size_t start = aula.size() + 1;
  while (true) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos)
      end = text.size();
    std::size_t key = kKeys.size();
    // The length test guards text[start + 1]. An empty field, as in "#aula&" or after a trailing
    // '&', matches no key and ends as an unknown one.
    if (end - start >= 2 && text[start + 1] == '=')
      for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (text[start] == kKeys[k])
          key = k;
    if (key == kKeys.size())
      return Problem(
          "lleva un dato que Tiranel no conoce (solo entiende B, S, u y p)");
    if (values[key])
      return Problem(std::string("da dos veces el dato ") + kKeys[key]);
    values[key] = text.substr(start + 2, end - start - 2);
    if (end == text.size())
      break;
    start = end + 1;
  }
  for (std::size_t k = 0; k < kKeys.size(); ++k)
    if (!values[k])
      return Problem(std::string("le falta el dato ") + kKeys[k]);

  Exercise exercise;
  if (*values[2] == "cm2")
    exercise.unit = calculo::SectionUnit::SquareCentimetres;
  else if (*values[2] == "m2")
    exercise.unit = calculo::SectionUnit::SquareMetres;
  else
    return Problem("la unidad u tiene que ser m2 o cm2");
  if (*values[3] == "1")
    exercise.poles = calculo::Poles::One;
  else if (*values[3] == "2")
    exercise.poles = calculo::Poles::Two;
  else
    return Problem("los polos p tienen que ser 1 o 2");
  const std::optional<double> induction = Number(*values[0]);
  if (!induction)
    return Problem(
        "B no es un n\xFAmero escrito con punto decimal, como B=1.2");
  const std::optional<double> section = Number(*values[1]);
  if (!section)
    return Problem("S no es un n\xFAmero escrito con punto decimal, como S=20");
  if (!InRange(*induction, kLinkMaxInduction))
    return Problem(kInductionRange);
  if (!InRange(*section, kLinkMaxSection))
    return Problem(SectionRange(exercise.unit));
  exercise.induction = *induction;
  exercise.section = *section;
  LinkReading reading;
  reading.kind = LinkKind::Exercise;
  reading.exercise = exercise;
  return reading;
}

std::optional<Working> CardOf(const LinkReading &reading) {
  if (reading.kind != LinkKind::Exercise)
    return std::nullopt;
  const Exercise &e = reading.exercise;
  // Worked out afresh from the reading's own data, whatever the window last calculated.
  return WorkingOf(e.induction, e.section, e.unit, e.poles);
}

std::string LinkOf(const Exercise &exercise) {
  // ShortestText keeps the exact double, so ReadLink gets back the same B and S from the link.
  return "#aula&B=" + ShortestText(exercise.induction) +
         "&S=" + ShortestText(exercise.section) + "&u=" +
         (exercise.unit == calculo::SectionUnit::SquareCentimetres ? "cm2"
                                                                   : "m2") +
         "&p=" + (exercise.poles == calculo::Poles::Two ? "2" : "1");
}

LinkReading ExerciseOf(const Working &working) {
  LinkReading reading;
  reading.kind = LinkKind::Problem;
  std::string problem;
  // A computed force is not enough: B = 12 can give a finite one, yet ReadLink would refuse its
  // link, so the same limits are applied here. An empty `problem` afterwards means the data fit.
  if (working.outcome != Outcome::Computed)
    problem = "Calcula primero una fuerza en la ventana (o abre un "
              "ejercicio): el enlace lleva sus datos.";
  else if (!InRange(working.induction, kLinkMaxInduction))
    problem = std::string("Estos datos no caben en un enlace: ") +
              kInductionRange + ".";
  else if (!InRange(working.section, kLinkMaxSection))
    problem =
        "Estos datos no caben en un enlace: " + SectionRange(working.unit) +
        ".";
  if (!problem.empty()) {
    reading.problem = FromWindows1252(problem);
    return reading;
  }
  reading.kind = LinkKind::Exercise;
  reading.exercise = {working.induction, working.section, working.unit,
                      working.poles};
  return reading;
}

std::u16string Statement(const Exercise &exercise,
                         numtext::Separators separators) {
  const bool two = exercise.poles == calculo::Poles::Two;
  std::string text =
      two ? "Un electroim\xE1n de dos polos" : "Un electroim\xE1n de un polo";
  text += ", con una inducci\xF3n de ";
  text += numtext::FormatGeneral(exercise.induction, 15, 0, separators);
  text += two ? " T y polos de " : " T y un polo de ";
  text += numtext::FormatGeneral(exercise.section, 15, 0, separators);
  text += ' ';
  text += UnitText(exercise.unit);
  text += " de secci\xF3n. \xBFQu\xE9 fuerza ejerce, en N y en kgf?";
  return FromWindows1252(text);
}

std::vector<Line> LinkLines(const LinkReading &reading,
                            numtext::Separators separators) {
  // Indexed by the value of LinkKind, so the names must keep the order of that enum.
  static constexpr std::array<const char *, 4> kKinds = {"none", "aula",
                                                         "exercise", "problem"};
  std::vector<Line> lines;
  // Takes ASCII or Windows-1252 text. The problem and the statement are already UTF-16, so they
  // are pushed directly.
  const auto add = [&lines](const char *key, double value,
                            std::string_view text) {
    lines.push_back({key, value, FromWindows1252(text)});
  };
  add("kind", 0, kKinds[static_cast<std::size_t>(reading.kind)]);
  if (reading.kind == LinkKind::Problem)
    lines.push_back({"problem", 0, reading.problem});
  if (reading.kind != LinkKind::Exercise)
    return lines;
  const Exercise &exercise = reading.exercise;
  const bool cm2 = exercise.unit == calculo::SectionUnit::SquareCentimetres;
  add("B", exercise.induction,
      numtext::FormatGeneral(exercise.induction, 15, 0, separators));
  add("S", exercise.section,
      numtext::FormatGeneral(exercise.section, 15, 0, separators));
  add("unit", 0, cm2 ? "cm2" : "m2");
  add("poles", 0, exercise.poles == calculo::Poles::Two ? "2" : "1");
  add("B_link", 0, ShortestText(exercise.induction));
  add("S_link", 0, ShortestText(exercise.section));
  lines.push_back({"statement", 0, Statement(exercise, separators)});
  add("link", 0, LinkOf(exercise));
  return lines;
}

} // namespace tiranel::web
