#include "aula_link.h"

#include "calculo/windows1252.h"

#include <array>
#include <cmath>
#include <optional>

namespace tiranel::web {
namespace {

std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A number as a link writes it, and nothing else: an optional sign, digits
// with at most one full stop among them (one digit at least), and an
// optional exponent with digits ("1.2", ".5", "2e-3"). The window's reader
// then reads it, so its value is the one the window gives the same text.
std::optional<double> Number(std::u16string_view text) {
  if (text.empty() || text.size() > 24)
    return std::nullopt;
  std::size_t i = 0;
  if (text[i] == u'+' || text[i] == u'-')
    ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == u'.'); ++i) {
    if (text[i] == u'.') {
      if (point)
        return std::nullopt;
      point = true;
    } else {
      ++digits;
    }
  }
  if (digits == 0)
    return std::nullopt;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
      ++i;
    if (i == text.size())
      return std::nullopt;
    for (; i < text.size(); ++i)
      if (!IsDigit(text[i]))
        return std::nullopt;
  }
  if (i != text.size())
    return std::nullopt;
  const std::string bytes(text.begin(), text.end());
  try {
    return numtext::ReadNumber(bytes.c_str());
  } catch (const numtext::FloatingPointOverflow &) {
    // Too large to read: out of any range.
    return text[0] == u'-' ? -INFINITY : INFINITY;
  }
}

bool InRange(double value, double top) { return value > 0 && value <= top; }

const char16_t *UnitText(calculo::SectionUnit unit) {
  return unit == calculo::SectionUnit::SquareCentimetres ? u"cm²" : u"m²";
}

std::u16string InductionRange() {
  return u"B tiene que ser mayor que 0 T y no pasar de 10 T";
}

std::u16string SectionRange(calculo::SectionUnit unit) {
  return u"S tiene que ser mayor que 0 y no pasar de 10\u00A0000 " +
         std::u16string(UnitText(unit));
}

LinkReading Problem(std::u16string reason) {
  LinkReading reading;
  reading.kind = LinkKind::Problem;
  reading.problem = u"Este enlace no abre ningún ejercicio: " +
                    std::move(reason) +
                    u". La ventana y el Aula siguen como estaban.";
  return reading;
}

constexpr std::array<char16_t, 4> kKeys = {u'B', u'S', u'u', u'p'};

} // namespace

LinkReading ReadLink(std::u16string_view fragment) {
  constexpr std::u16string_view kAula = u"#aula";
  if (fragment.substr(0, kAula.size()) != kAula)
    return {};
  if (fragment.size() > kLinkMaxLength)
    return Problem(u"es demasiado largo");
  std::u16string_view rest = fragment.substr(kAula.size());
  if (rest.empty()) {
    LinkReading reading;
    reading.kind = LinkKind::Aula;
    return reading;
  }
  if (rest.front() != u'&')
    return {};
  rest.remove_prefix(1);

  std::array<std::optional<std::u16string_view>, kKeys.size()> values;
  while (true) {
    const std::size_t end = rest.find(u'&');
    const std::u16string_view part = rest.substr(0, end);
    const std::size_t equals = part.find(u'=');
    std::size_t key = kKeys.size();
    if (equals == 1)
      for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (part[0] == kKeys[k])
          key = k;
    if (key == kKeys.size())
      return Problem(u"lleva un dato que Tiranel no conoce (solo entiende B, "
                     u"S, u y p)");
    if (values[key])
      return Problem(u"da dos veces el dato " + std::u16string(1, kKeys[key]));
    values[key] = part.substr(equals + 1);
    if (end == std::u16string_view::npos)
      break;
    rest.remove_prefix(end + 1);
  }
  for (std::size_t k = 0; k < kKeys.size(); ++k)
    if (!values[k])
      return Problem(u"le falta el dato " + std::u16string(1, kKeys[k]));

  Exercise exercise;
  const std::u16string_view unit = *values[2];
  if (unit == u"cm2")
    exercise.unit = calculo::SectionUnit::SquareCentimetres;
  else if (unit == u"m2")
    exercise.unit = calculo::SectionUnit::SquareMetres;
  else
    return Problem(u"la unidad u tiene que ser m2 o cm2");
  const std::u16string_view poles = *values[3];
  if (poles == u"1")
    exercise.poles = calculo::Poles::One;
  else if (poles == u"2")
    exercise.poles = calculo::Poles::Two;
  else
    return Problem(u"los polos p tienen que ser 1 o 2");
  const std::optional<double> induction = Number(*values[0]);
  if (!induction)
    return Problem(u"B no es un número escrito con punto decimal, como B=1.2");
  const std::optional<double> section = Number(*values[1]);
  if (!section)
    return Problem(u"S no es un número escrito con punto decimal, como S=20");
  if (!InRange(*induction, kLinkMaxInduction))
    return Problem(InductionRange());
  if (!InRange(*section, kLinkMaxSection))
    return Problem(SectionRange(exercise.unit));
  exercise.induction = *induction;
  exercise.section = *section;
  LinkReading reading;
  reading.kind = LinkKind::Exercise;
  reading.exercise = exercise;
  return reading;
}

std::string LinkOf(const Exercise &exercise) {
  return "#aula&B=" + ShortestText(exercise.induction) +
         "&S=" + ShortestText(exercise.section) + "&u=" +
         (exercise.unit == calculo::SectionUnit::SquareCentimetres ? "cm2"
                                                                   : "m2") +
         "&p=" + (exercise.poles == calculo::Poles::Two ? "2" : "1");
}

LinkReading ExerciseOf(const Working &working) {
  LinkReading reading;
  reading.kind = LinkKind::Problem;
  if (working.outcome != Outcome::Computed) {
    reading.problem = u"Calcula primero una fuerza en la ventana (o abre un "
                      u"ejercicio): el enlace lleva sus datos.";
  } else if (!InRange(working.induction, kLinkMaxInduction)) {
    reading.problem = u"Estos datos no caben en un enlace: " +
                      InductionRange() + u".";
  } else if (!InRange(working.section, kLinkMaxSection)) {
    reading.problem = u"Estos datos no caben en un enlace: " +
                      SectionRange(working.unit) + u".";
  } else {
    reading.kind = LinkKind::Exercise;
    reading.exercise = {working.induction, working.section, working.unit,
                        working.poles};
  }
  return reading;
}

std::u16string Statement(const Exercise &exercise,
                         numtext::Separators separators) {
  const bool two = exercise.poles == calculo::Poles::Two;
  const auto number = [separators](double value) {
    return calculo::FromWindows1252(
        numtext::FormatGeneral(value, 15, 0, separators));
  };
  return std::u16string(two ? u"Un electroimán de dos polos"
                            : u"Un electroimán de un polo") +
         u", con una inducción de " + number(exercise.induction) + u" T y " +
         (two ? u"polos" : u"un polo") + u" de " + number(exercise.section) +
         u" " + UnitText(exercise.unit) +
         u" de sección. ¿Qué fuerza ejerce, en N y en kgf?";
}

std::vector<Line> LinkLines(const LinkReading &reading,
                            numtext::Separators separators) {
  static constexpr std::array<std::string_view, 4> kKinds = {
      "none", "aula", "exercise", "problem"};
  std::vector<Line> lines;
  lines.push_back(
      {"kind", 0, Ascii(kKinds[static_cast<std::size_t>(reading.kind)])});
  if (reading.kind == LinkKind::Problem)
    lines.push_back({"problem", 0, reading.problem});
  if (reading.kind != LinkKind::Exercise)
    return lines;
  const Exercise &exercise = reading.exercise;
  const auto general = [separators](double value) {
    return calculo::FromWindows1252(
        numtext::FormatGeneral(value, 15, 0, separators));
  };
  lines.push_back({"B", exercise.induction, general(exercise.induction)});
  lines.push_back({"S", exercise.section, general(exercise.section)});
  lines.push_back(
      {"unit", 0,
       Ascii(exercise.unit == calculo::SectionUnit::SquareCentimetres ? "cm2"
                                                                      : "m2")});
  lines.push_back(
      {"poles", 0, Ascii(exercise.poles == calculo::Poles::Two ? "2" : "1")});
  lines.push_back({"B_link", 0, Ascii(ShortestText(exercise.induction))});
  lines.push_back({"S_link", 0, Ascii(ShortestText(exercise.section))});
  lines.push_back({"statement", 0, Statement(exercise, separators)});
  lines.push_back({"link", 0, Ascii(LinkOf(exercise))});
  return lines;
}

} // namespace tiranel::web
