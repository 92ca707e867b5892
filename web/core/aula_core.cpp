/*
 * Computes a magnet's holding force, lays out its steps and graph points as keyed lines, and marks
 * a typed answer against the result. WorkingOf turns the inputs into a Working with an outcome,
 * which WorkingLines, GraphLines and CheckAnswer then read; their full output needs the outcome
 * Computed. CheckAnswer has ReadAnswer parse the typed text and, when the number is off, repeats
 * the calculation with known mistakes to see which explain it. Lines flattens a result into
 * tab-separated text. No state is kept between calls.
 */
#include "aula_core.h"

#include "calculo/windows1252.h"
#include "numtext/extended.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

namespace tiranel::web {
namespace {

using calculo::FromWindows1252;
using numtext::Extended;

// x * y in extended precision, stored as a double; conditions are not
// reported (a force too large for a double becomes infinity, which matches
// no answer and draws no graph).
double Times(double x, double y) {
  return numtext::ToDouble(
             numtext::Multiply(Extended::FromDouble(x), Extended::FromDouble(y))
                 .value)
      .value;
}

// The callers divide by 100, 9.81 and 10 only, so a zero divisor does not arise.
double Over(double x, double y) {
  return numtext::ToDouble(
             numtext::Divide(Extended::FromDouble(x), Extended::FromDouble(y))
                 .value)
      .value;
}

// k / n as the reader reads the decimal text of it: the double nearest.
double Fraction(std::uint64_t k, std::uint64_t n) {
  // Dividing whole numbers for each point keeps rounding from piling up, as it would if 0.1 were
  // added twenty times.
  return numtext::ToDouble(
             numtext::Divide(Extended::FromUInt64(k), Extended::FromUInt64(n))
                 .value)
      .value;
}

// An integer's decimal text.
std::string Integer(int value) {
  // Builds the text from the last digit back: 42 gives "2", then Integer(4) is put in front. The
  // callers pass decimal exponents, so negating the value cannot overflow.
  if (value < 0)
    return "-" + Integer(-value);
  std::string text(1, static_cast<char>('0' + value % 10));
  return value >= 10 ? Integer(value / 10) + text : text;
}

std::u16string General(double value, numtext::Separators separators) {
  return FromWindows1252(numtext::FormatGeneral(value, 15, 0, separators));
}

// A force as the window writes its results, without the unit.
std::u16string Force(double value, numtext::Separators separators) {
  // A percentage can be NaN: in CheckAnswer an answer of 0 to a force of 0 is right, but its
  // closeness is 0 / 0.
  if (std::isnan(value))
    return u"NAN";
  return FromWindows1252(calculo::ForceText(value, separators));
}

// Widens char by char, which is correct for ASCII only; a byte above 0x7F would not become its
// Windows-1252 character. Use FromWindows1252 for formatted numbers.
std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// For lines that carry only text; the 0 fills the value column and means nothing.
Line Text(std::string key, std::string_view text) {
  return {std::move(key), 0, Ascii(text)};
}

// This factor and kGravity are only shown in the working. The conversions themselves are done by
// calculo's functions, so a change there has to be repeated here.
constexpr double kSquareCentimetreFactor = 0.0001;
constexpr double kGravity = 9.8;
constexpr double kSaturation = 1.6;

// The force of the working's magnet at induction b and section s (in the
// working's unit), in newtons, as the window computes it; it throws as the
// window's calculation does.
double ForceAt(const Working &working, double b, double s) {
  // HoldingForceNewtons takes square metres, so the section is converted before the call.
  const double squareMetres =
      working.unit == calculo::SectionUnit::SquareCentimetres
          ? calculo::SquareCentimetresToSquareMetres(s)
          : s;
  const double force = calculo::HoldingForceNewtons(b, squareMetres);
  return working.poles == calculo::Poles::Two ? calculo::TwoPoles(force)
                                              : force;
}

// Ticks from 0 past `top` at a step of 1, 2 or 5 times a power of ten, about
// five of them.
void Ticks(const std::string &key, double top, numtext::Separators separators,
           std::vector<Line> &lines) {
  // An infinite top has to leave here: the loop that raises base by tens would never end for it.
  if (!std::isfinite(top))
    return;
  // A force of zero everywhere (B = 0) still has an axis, up to 1 N.
  if (!(top > 0))
    top = 1;
  // With top = 1234, raw is 246.8 and base becomes 100; 1 and 2 times base are too small, so the
  // step is 500 and the ticks are 0, 500, 1000 and 1500.
  const double raw = top / 5;
  // The power of ten at or below raw.
  double base = 1;
  int exponent = 0;
  while (base * 10 <= raw) {
    base *= 10;
    ++exponent;
  }
  // Handles a raw below 1: 0.03 brings base to 0.01 and exponent to -2, so the step is 0.05,
  // written with two decimals.
  while (base > raw) {
    base /= 10;
    --exponent;
  }
  // Kept when raw lies above 5 * base: for top = 350, raw is 70 and base 10, so the step is 100.
  double step = 10 * base;
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * base >= raw) {
      step = m * base;
      break;
    }
  }
  const int decimals = exponent < 0 ? -exponent : 0;
  for (int i = 0;; ++i) {
    // Multiplying from zero each time keeps rounding errors from adding up along the axis.
    const double tick = Times(i, step);
    lines.push_back({key, tick,
                     FromWindows1252(numtext::FormatNumber(tick, 15, decimals,
                                                           separators))});
    // Tested after the push, so the last tick reaches or passes top. The step is at least about a
    // fifth of top, so the limit on i is only a backstop.
    if (tick >= top || i > 12)
      break;
  }
}

// The characters a student may put between digit groups.
bool IsGroupSpace(char16_t c) {
  return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Groups of digits split by `separator`: the first of 1 to 3 digits, the
// others of exactly 3.
bool ValidGroups(std::u16string_view digits, char16_t separator) {
  // Checks lengths only, not that the characters are digits. "1.234.567" has sizes 1, 3, 3 and
  // passes; "12.34" fails on its second group. Text without the separator is a single group and
  // passes with 1 to 3 characters.
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t end = digits.find(separator, start);
    const std::size_t size =
        (end == std::u16string_view::npos ? digits.size() : end) - start;
    if (first ? (size < 1 || size > 3) : size != 3)
      return false;
    if (end == std::u16string_view::npos)
      return true;
    first = false;
    start = end + 1;
  }
}

std::u16string Without(std::u16string_view text, char16_t separator) {
  std::u16string out;
  for (char16_t c : text)
    if (c != separator)
      out.push_back(c);
  return out;
}

// One explanation of a wrong answer: the mistakes assumed and the force they lead to.
struct Reference {
  std::vector<Mistake> mistakes;
  double value = 0;
};

// Accepts 1% either side, limits included: a reference of 200 takes 198 to 202. A reference of 0
// takes only 0, and an infinite answer never matches.
bool Within(double answer, double reference) {
  return std::isfinite(answer) && std::isfinite(reference) &&
         std::fabs(answer - reference) <= 0.01 * std::fabs(reference);
}

} // namespace

std::string ShortestText(double value) {
  if (std::isnan(value))
    return "nan";
  if (std::isinf(value))
    return value < 0 ? "-inf" : "inf";
  if (value == 0)
    return "0";
  // The fewest significant digits that read back to the same double, with
  // the program's own writer and reader (the C library's formatted output
  // would make the page's core half again as large).
  numtext::DecimalForm form;
  // The digits carry no sign, hence the comparison with the absolute value; the sign is put back
  // below. If no precision reads back exactly, the 18-digit form stays.
  for (int precision = 1; precision <= 18; ++precision) {
    form = numtext::ToDecimalForm(value, precision, 9999);
    const std::string text = "0." + form.Digits + "e" + Integer(form.Exponent);
    if (numtext::ReadNumber(text.c_str()) == std::fabs(value))
      break;
  }
  const std::string &digits = form.Digits;
  // The form means 0.ddd x 10^Exponent, so moving the point one place takes one off: 1234.5 has
  // digits 12345 and Exponent 4, giving 3 here.
  const int exponent = form.Exponent - 1; // d.ddd x 10^exponent
  const std::string sign = value < 0 ? "-" : "";
  const int count = static_cast<int>(digits.size());
  // Written out in full from 1e-6 to below 1e21, as JavaScript writes
  // numbers; in scientific notation beyond.
  if (exponent >= 21 || exponent < -6) {
    std::string out = sign + digits.substr(0, 1);
    if (count > 1)
      out += "." + digits.substr(1);
    return out + "e" + (exponent < 0 ? "-" : "+") +
           Integer(exponent < 0 ? -exponent : exponent);
  }
  // For 0.00123 the digits are 123 and the exponent -3, so two zeros go between the point and the
  // digits.
  if (exponent < 0)
    return sign + "0." +
           std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // No fraction is left: 1200 has digits 12 and exponent 3, so two zeros are appended.
  if (exponent + 1 >= count)
    return sign + digits +
           std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  return sign + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

Working WorkingOf(double induction, double section, calculo::SectionUnit unit,
                  calculo::Poles poles) {
  Working working;
  working.induction = induction;
  working.section = section;
  working.unit = unit;
  working.poles = poles;
  // On either exception below the inputs and the outcome are still returned, so the caller can
  // show what was entered. Other exceptions pass through.
  try {
    calculo::ForceResults results;
    // Only the numbers in the results are used, so default separators do. newtonsText and
    // kilogramForceText are not set in this function; WorkingLines prints whatever the caller has
    // put there.
    calculo::CalculateForce({induction, section, unit, poles},
                            numtext::Separators{}, results);
    working.sectionSquareMetres = *results.sectionSquareMetres;
    working.inductionSquared = Times(induction, induction);
    // Worked out again because results.newtons already includes the number of poles.
    working.perPole =
        calculo::HoldingForceNewtons(induction, working.sectionSquareMetres);
    working.newtons = *results.newtons;
    working.kilogramForce = *results.kilogramForce;
    // NaN is not finite either, so it too would count as Infinite.
    working.outcome =
        std::isfinite(working.newtons) ? Outcome::Computed : Outcome::Infinite;
  } catch (const numtext::FloatingPointOverflow &) {
    working.outcome = Outcome::Overflow;
  } catch (const numtext::InvalidFloatingPointOperation &) {
    working.outcome = Outcome::Invalid;
  }
  return working;
}

std::vector<Line> WorkingLines(const Working &working,
                               numtext::Separators separators) {
  // Indexed by the value of Outcome, so the names must stay in the order of its enumerators.
  static constexpr std::array<std::string_view, 7> kOutcomes = {
      "none",    "refused",  "read-overflow", "overflow",
      "invalid", "infinite", "computed"};
  std::vector<Line> lines;
  lines.push_back(
      Text("outcome", kOutcomes[static_cast<std::size_t>(working.outcome)]));
  // These outcomes come with no usable inputs, so the outcome line stands alone.
  if (working.outcome == Outcome::None || working.outcome == Outcome::Refused ||
      working.outcome == Outcome::ReadOverflow)
    return lines;
  const bool cm2 = working.unit == calculo::SectionUnit::SquareCentimetres;
  const bool two = working.poles == calculo::Poles::Two;
  lines.push_back(Text("unit", cm2 ? "cm2" : "m2"));
  lines.push_back(Text("poles", two ? "2" : "1"));
  lines.push_back(
      {"B", working.induction, General(working.induction, separators)});
  lines.push_back({"S", working.section, General(working.section, separators)});
  // Overflow and Invalid stop after the inputs; Infinite still has its two result texts to show.
  if (working.outcome != Outcome::Computed) {
    if (working.outcome == Outcome::Infinite) {
      lines.push_back({"N_text", 0, working.newtonsText});
      lines.push_back({"K_text", 0, working.kilogramForceText});
    }
    return lines;
  }
  if (cm2)
    lines.push_back({"cm2factor", kSquareCentimetreFactor,
                     General(kSquareCentimetreFactor, separators)});
  lines.push_back({"S_m2", working.sectionSquareMetres,
                   General(working.sectionSquareMetres, separators)});
  lines.push_back({"B_squared", working.inductionSquared,
                   General(working.inductionSquared, separators)});
  lines.push_back({"coefficient", calculo::kForceCoefficient,
                   FromWindows1252(numtext::FormatNumber(
                       calculo::kForceCoefficient, 8, 2, separators))});
  lines.push_back(
      {"F_polo", working.perPole, Force(working.perPole, separators)});
  // With one pole the total equals F_polo, so the line is left out.
  if (two)
    lines.push_back(
        {"F_total", working.newtons, Force(working.newtons, separators)});
  lines.push_back({"gravity", kGravity, General(kGravity, separators)});
  lines.push_back({"F_kgf", working.kilogramForce,
                   Force(working.kilogramForce, separators)});
  lines.push_back({"N_text", 0, working.newtonsText});
  lines.push_back({"K_text", 0, working.kilogramForceText});
  return lines;
}

std::vector<Line> GraphLines(const Working &working,
                             numtext::Separators separators) {
  std::vector<Line> lines;
  if (working.outcome != Outcome::Computed)
    return lines;
  try {
    double topB = 0;
    std::vector<Line> points;
    // Force against induction from 0 to 2 in steps of 0.1, section fixed: 21 points. The last
    // force is kept as the top of the axis.
    for (std::uint64_t k = 0; k <= 20; ++k) {
      const double b = Fraction(k, 10);
      const double force = ForceAt(working, b, working.section);
      points.push_back({"F-B.x", b, General(b, separators)});
      points.push_back({"F-B.y", force, Force(force, separators)});
      topB = force;
    }
    double topS = 0;
    // Force against section from 0 to twice the working's own, in steps of a fifth, so the
    // student's point falls in the middle at k = 5.
    for (std::uint64_t k = 0; k <= 10; ++k) {
      const double s = Times(working.section, Fraction(k, 5));
      const double force = ForceAt(working, working.induction, s);
      points.push_back({"F-S.x", s, General(s, separators)});
      points.push_back({"F-S.y", force, Force(force, separators)});
      topS = force;
    }
    lines = std::move(points);
    for (std::uint64_t k = 0; k <= 4; ++k) {
      const double b = Fraction(k, 2);
      lines.push_back({"F-B.tick", b, General(b, separators)});
    }
    Ticks("F-B.ftick", topB, separators, lines);
    for (double k : {0.0, 1.0, 2.0}) {
      const double s = Times(working.section, k);
      lines.push_back({"F-S.tick", s, General(s, separators)});
    }
    Ticks("F-S.ftick", topS, separators, lines);
    lines.push_back(
        {"F-B.saturation", kSaturation, General(kSaturation, separators)});
    for (const char *graph : {"F-B", "F-S"}) {
      // graph[2] is the letter after "F-", which tells the two graphs apart.
      const double x = graph[2] == 'B' ? working.induction : working.section;
      lines.push_back(
          {std::string(graph) + ".now.x", x, General(x, separators)});
      lines.push_back({std::string(graph) + ".now.y", working.newtons,
                       Force(working.newtons, separators)});
    }
  } catch (const numtext::FloatingPointError &) {
    // The curves go beyond the working's own point, so they can overflow where the working did
    // not. Partial output is dropped: the caller gets both graphs or none.
    lines.clear();
  }
  return lines;
}

// Returns nothing when the text is not a number, and an infinity when it is one too large for a
// double. The separators settle only the case of a single separator that could be either kind.
std::optional<double> ReadAnswer(std::u16string_view typed,
                                 numtext::Separators separators) {
  // Spaces around the number.
  while (!typed.empty() &&
         (IsGroupSpace(typed.front()) || typed.front() == u'\t'))
    typed.remove_prefix(1);
  while (!typed.empty() &&
         (IsGroupSpace(typed.back()) || typed.back() == u'\t'))
    typed.remove_suffix(1);
  if (typed.empty() || typed.size() > 64)
    return std::nullopt;
  std::string number;
  if (typed.front() == u'-' || typed.front() == u'+') {
    number.push_back(static_cast<char>(typed.front()));
    typed.remove_prefix(1);
  }
  std::u16string_view mantissa = typed;
  std::u16string_view exponent;
  const std::size_t e = typed.find_first_of(u"eE");
  if (e != std::u16string_view::npos) {
    mantissa = typed.substr(0, e);
    exponent = typed.substr(e + 1);
    std::u16string_view digits = exponent;
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+'))
      digits.remove_prefix(1);
    // An 'e' must be followed by 1 to 5 digits, so "5e" is refused; from here on an empty exponent
    // means that there was no 'e'.
    if (digits.empty() || digits.size() > 5)
      return std::nullopt;
    for (char16_t c : digits)
      if (!IsDigit(c))
        return std::nullopt;
  }
  // Spaces between digit groups: only before the decimal part.
  std::u16string text;
  // All the group spaces become a plain space, so different kinds may be mixed and one mark is
  // enough for the group check.
  bool spaced = false;
  for (char16_t c : mantissa) {
    if (IsGroupSpace(c)) {
      spaced = true;
      text.push_back(u' ');
    } else if (IsDigit(c) || c == u'.' || c == u',') {
      text.push_back(c);
    } else {
      return std::nullopt;
    }
  }
  const auto count = [&text](char16_t c) {
    std::size_t n = 0;
    for (char16_t t : text)
      n += t == c;
    return n;
  };
  const std::size_t dots = count(u'.');
  const std::size_t commas = count(u',');
  char16_t decimal = 0;
  char16_t grouping = 0;
  // With both kinds present the last one is the decimal: "1.234,5" takes the comma and "1,234.5"
  // the full stop.
  if (dots && commas) {
    decimal = text.find_last_of(u".,") == text.rfind(u'.') ? u'.' : u',';
    grouping = decimal == u'.' ? u',' : u'.';
  } else if (dots + commas > 1) {
    // One kind used several times can only be grouping, as in "1.234.567".
    grouping = dots ? u'.' : u',';
  } else if (dots + commas == 1) {
    const char16_t separator = dots ? u'.' : u',';
    const std::size_t at = text.find(separator);
    // A lone separator may group only before exactly three digits and after one to three. With '.'
    // for thousands, "1.234" is 1234, but "1.23" and "1234.567" are decimals. The newline cannot
    // occur in the text, so ValidGroups sees a single group and checks just its length.
    const bool readsAsGroup =
        exponent.empty() && text.size() - at - 1 == 3 &&
        ValidGroups(Without(text.substr(0, at), u' '), u'\n');
    // The separators are single bytes; going through unsigned char keeps one such as 0xA0 from
    // becoming negative and widening to another character.
    if (separator == static_cast<char16_t>(
                         static_cast<unsigned char>(separators.thousands)) &&
        separator != static_cast<char16_t>(
                         static_cast<unsigned char>(separators.decimal)) &&
        readsAsGroup)
      grouping = separator;
    else
      decimal = separator;
  }
  // Refuses "1,234.5.6", where the mark chosen as decimal occurs twice.
  if (decimal && count(decimal) != 1)
    return std::nullopt;
  std::u16string whole = text;
  std::u16string fraction;
  if (decimal) {
    const std::size_t at = text.find(decimal);
    whole = text.substr(0, at);
    fraction = text.substr(at + 1);
  }
  if (fraction.find_first_of(u" .,") != std::u16string::npos)
    return std::nullopt;
  // Two ways of grouping in one number, as in "1 234.567,8", are refused.
  if (grouping && spaced)
    return std::nullopt;
  const char16_t groupMark = grouping ? grouping : (spaced ? u' ' : 0);
  if (groupMark && !ValidGroups(whole, groupMark))
    return std::nullopt;
  // Without a group mark the newline stands in, which removes nothing.
  whole = Without(whole, groupMark ? groupMark : u'\n');
  // ".5" and "5." are accepted; a separator alone is not.
  if (whole.empty() && fraction.empty())
    return std::nullopt;
  for (char16_t c : whole)
    number.push_back(static_cast<char>(c));
  // The text handed to ReadNumber has a full stop whatever was typed: "1.234,5" becomes "1234.5".
  number.push_back('.');
  for (char16_t c : fraction)
    number.push_back(static_cast<char>(c));
  if (!exponent.empty()) {
    number.push_back('e');
    for (char16_t c : exponent)
      number.push_back(static_cast<char>(c));
  }
  try {
    return numtext::ReadNumber(number.c_str());
  } catch (const numtext::FloatingPointOverflow &) {
    // An infinity matches no reference, so CheckAnswer calls such an answer wrong rather than not
    // a number.
    return number.front() == '-' ? -INFINITY : INFINITY;
  }
}

std::string_view MistakeName(Mistake mistake) {
  // There is no default case, so a compiler can warn when a new mistake has no name.
  switch (mistake) {
  case Mistake::Cm2By100:
    return "cm2-100";
  case Mistake::Cm2AsM2:
    return "cm2-as-m2";
  case Mistake::PolesForgotten:
    return "poles-forgotten";
  case Mistake::PolesTwice:
    return "poles-twice";
  case Mistake::BNotSquared:
    return "b-not-squared";
  case Mistake::NAsKgf:
    return "n-as-kgf";
  case Mistake::KgfAsN:
    return "kgf-as-n";
  case Mistake::G981:
    return "g-9.81";
  case Mistake::G10:
    return "g-10";
  }
  return "";
}

namespace {

bool Has(const std::vector<Mistake> &mistakes, Mistake mistake) {
  for (Mistake m : mistakes)
    if (m == mistake)
      return true;
  return false;
}

// The force a student gets who makes `mistakes` on the working's data, in
// the unit of the answer, worked out with the window's steps.
double ForceWith(const Working &working, const std::vector<Mistake> &mistakes,
                 AnswerUnit unit) {
  // For 50 cm2 the right section is 0.005; Cm2By100 gives 0.5 and Cm2AsM2 gives 50. The second
  // overrides the first if both are present.
  double section = working.sectionSquareMetres;
  if (Has(mistakes, Mistake::Cm2By100))
    section = Over(working.section, 100);
  if (Has(mistakes, Mistake::Cm2AsM2))
    section = working.section;
  double force =
      Has(mistakes, Mistake::BNotSquared)
          ? Times(Times(calculo::kForceCoefficient, working.induction), section)
          : Times(Times(Times(calculo::kForceCoefficient, working.induction),
                        working.induction),
                  section);
  // PolesTwice doubles what is there, so two poles count as four and one as two. After
  // PolesForgotten it gives 2, the right count for two poles, which is why the two are not paired.
  int poles = working.poles == calculo::Poles::Two ? 2 : 1;
  if (Has(mistakes, Mistake::PolesForgotten))
    poles = 1;
  if (Has(mistakes, Mistake::PolesTwice))
    poles *= 2;
  force = Times(force, poles);
  if (unit == AnswerUnit::Newtons)
    return Has(mistakes, Mistake::KgfAsN)
               ? calculo::NewtonsToKilogramForce(force)
               : force;
  // Leaves the force in newtons, so the gravity mistakes below have no effect together with this
  // one.
  if (Has(mistakes, Mistake::NAsKgf))
    return force;
  if (Has(mistakes, Mistake::G981))
    return Over(force, 9.81);
  if (Has(mistakes, Mistake::G10))
    return Over(force, 10);
  return calculo::NewtonsToKilogramForce(force);
}

std::u16string Names(const std::vector<Mistake> &mistakes) {
  std::u16string names;
  for (Mistake m : mistakes) {
    if (!names.empty())
      names.push_back(u',');
    names += Ascii(MistakeName(m));
  }
  return names;
}

} // namespace

// Yields a verdict line alone if there is no computed force or no readable number; otherwise the
// verdict, the mistakes, the answer, the reference and the closeness, plus the matched force for a
// single explanation.
std::vector<Line> CheckAnswer(const Working &working, std::u16string_view typed,
                              AnswerUnit unit, numtext::Separators separators) {
  std::vector<Line> lines;
  if (working.outcome != Outcome::Computed) {
    lines.push_back(Text("verdict", "none"));
    return lines;
  }
  const std::optional<double> answer = ReadAnswer(typed, separators);
  if (!answer) {
    lines.push_back(Text("verdict", "not-a-number"));
    return lines;
  }
  const bool kgf = unit == AnswerUnit::KilogramForce;
  const double right = kgf ? working.kilogramForce : working.newtons;
  const auto closeness = [&](double reference) {
    const double percent =
        std::fabs(*answer - reference) / std::fabs(reference) * 100;
    return Line{"closeness", percent, Force(percent, separators)};
  };

  std::vector<Mistake> found;
  std::string verdict;
  double matched = right;
  if (Within(*answer, right)) {
    verdict = "right";
    if (kgf) {
      // 9.81 changes the result by about 0.1%, well inside the tolerance, so it is noted only when
      // it lies nearer. For 98 N the references are 10 and about 9.9898; 9.99 is noted, 10 is not.
      const double g981 = ForceWith(working, {Mistake::G981}, unit);
      if (std::fabs(*answer - g981) < std::fabs(*answer - right))
        found.push_back(Mistake::G981);
    }
  } else if (kgf && Within(*answer, ForceWith(working, {Mistake::G10}, unit))) {
    // Dividing by 10 gives 2% less than dividing by 9.8, outside the tolerance, yet it counts as
    // right with a note.
    verdict = "right";
    found.push_back(Mistake::G10);
  } else {
    const bool cm2 = working.unit == calculo::SectionUnit::SquareCentimetres;
    const bool two = working.poles == calculo::Poles::Two;
    std::vector<Mistake> candidates;
    // Only mistakes possible with these data are tried. PolesForgotten on one pole, for instance,
    // would change nothing and just repeat the right value.
    if (cm2) {
      candidates.push_back(Mistake::Cm2By100);
      candidates.push_back(Mistake::Cm2AsM2);
    }
    if (two)
      candidates.push_back(Mistake::PolesForgotten);
    candidates.push_back(Mistake::PolesTwice);
    candidates.push_back(Mistake::BNotSquared);
    candidates.push_back(kgf ? Mistake::NAsKgf : Mistake::KgfAsN);
    // One mistake first; two at once only where no single one fits.
    std::vector<Reference> fits;
    for (Mistake m : candidates) {
      const double value = ForceWith(working, {m}, unit);
      if (Within(*answer, value))
        fits.push_back({{m}, value});
    }
    if (fits.empty()) {
      // Compares in one order only, which works because the candidates are pushed in that order
      // and i is below j.
      const auto exclusive = [](Mistake a, Mistake b) {
        return (a == Mistake::Cm2By100 && b == Mistake::Cm2AsM2) ||
               (a == Mistake::PolesForgotten && b == Mistake::PolesTwice);
      };
      for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
          if (exclusive(candidates[i], candidates[j]))
            continue;
          const std::vector<Mistake> pair = {candidates[i], candidates[j]};
          const double value = ForceWith(working, pair, unit);
          if (Within(*answer, value))
            fits.push_back({pair, value});
        }
    }
    if (fits.empty()) {
      verdict = "wrong";
    } else if (fits.size() == 1) {
      verdict = "mistake";
      found = fits.front().mistakes;
      matched = fits.front().value;
    } else {
      // Several explanations fit, so the mistakes of all are listed, each once, and no matched
      // force is given.
      verdict = "ambiguous";
      for (const Reference &fit : fits)
        for (Mistake m : fit.mistakes)
          if (!Has(found, m))
            found.push_back(m);
    }
  }
  lines.push_back(Text("verdict", verdict));
  lines.push_back({"mistakes", 0, Names(found)});
  lines.push_back({"answer", *answer, Force(*answer, separators)});
  lines.push_back({"reference", right, Force(right, separators)});
  lines.push_back(closeness(right));
  if (verdict == "mistake")
    lines.push_back({"matched", matched, Force(matched, separators)});
  return lines;
}

// One row per line: key, value, text, parted by tabs and ended by a newline. The value uses a full
// stop, while the text follows the user's separators. Nothing is escaped, so keys and texts must
// hold no tab or newline.
std::u16string Lines(const std::vector<Line> &lines) {
  std::u16string out;
  for (const Line &line : lines) {
    out += Ascii(line.key);
    out.push_back(u'\t');
    out += Ascii(ShortestText(line.value));
    out.push_back(u'\t');
    out += line.text;
    out.push_back(u'\n');
  }
  return out;
}

} // namespace tiranel::web
