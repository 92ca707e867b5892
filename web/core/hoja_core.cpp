#include "hoja_core.h"

#include "page_core.h"

#include <algorithm>
#include <cmath>

namespace tiranel::web {
namespace {

// SplitMix64: small, fixed and the same on every machine, so that a seed
// names one sheet for good.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // A whole number from 0 to n - 1.
  std::uint32_t Below(std::uint32_t n) {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z % n);
  }

  // A whole number from `low` to `high`.
  std::uint32_t Between(std::uint32_t low, std::uint32_t high) {
    return low + Below(high - low + 1);
  }

private:
  std::uint64_t state_;
};

// A whole number's decimal digits (not std::to_string: it brings the C
// library's formatted output into the page's core).
std::string Digits(std::uint64_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

// The whole number `digits` divided by 10^places, written with a full stop
// and no trailing zeros: ("125", 2) -> "1.25", ("25", 4) -> "0.0025".
std::string Shifted(std::string digits, std::size_t places) {
  if (digits.size() <= places)
    digits.insert(0, places + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  return fraction.empty() ? whole : whole + "." + fraction;
}

// k / 10^decimals: (125, 2) -> "1.25", (20, 1) -> "2".
std::string Decimal(std::uint32_t k, int decimals) {
  return Shifted(Digits(k), static_cast<std::size_t>(decimals));
}

// A number with a full stop as the page writes it: the user's decimal
// symbol (the data never need a thousands separator).
std::u16string Written(const std::string &number, char decimal) {
  std::string text = number;
  for (char &c : text)
    if (c == '.')
      c = decimal;
  return calculo::FromWindows1252(text);
}

std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

std::optional<std::uint64_t> ReadWhole(std::u16string_view typed) {
  const auto space = [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0';
  };
  while (!typed.empty() && space(typed.front()))
    typed.remove_prefix(1);
  while (!typed.empty() && space(typed.back()))
    typed.remove_suffix(1);
  if (typed.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (char16_t c : typed) {
    if (c < u'0' || c > u'9' || value > kMaxSeed)
      return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
  }
  return value;
}

// The window's result text as a number: "2.864,79 N" -> 2864.79.
double Answer(const std::u16string &text, numtext::Separators separators) {
  const std::size_t space = text.find(u' ');
  return ReadAnswer(std::u16string_view(text).substr(0, space), separators)
      .value_or(0);
}

// A hundredth of a number written with a full stop, as a text with the
// point moved two places ("5535.06" -> "55.3506"), so that a quiz's margin
// reads as plainly as the answer.
std::u16string Hundredth(double value) {
  const std::string text = ShortestText(value);
  if (text.find_first_not_of("0123456789.") != std::string::npos)
    return Ascii(ShortestText(value / 100));
  const std::size_t point = std::min(text.find('.'), text.size());
  std::string digits = text;
  if (point < digits.size())
    digits.erase(point, 1);
  return Ascii(Shifted(digits, digits.size() - point + 2));
}

// One more line (out of line: the sheet's many lines, each built in place,
// would make the page's core several kilobytes larger).
[[gnu::noinline]] void Add(std::vector<Line> &lines, std::string key,
                           double value, std::u16string text) {
  lines.push_back({std::move(key), value, std::move(text)});
}

} // namespace

std::vector<SheetExercise> Exercises(std::uint32_t seed, int count) {
  Random random(seed);
  std::vector<SheetExercise> exercises;
  for (int i = 0; i < count; ++i) {
    SheetExercise exercise;
    // B with one decimal (0.2 to 1.6, not a whole 1) or with two.
    if (random.Below(2) == 0) {
      std::uint32_t tenths = random.Between(2, 15);
      if (tenths >= 10)
        ++tenths;
      exercise.induction = Decimal(tenths, 1);
    } else {
      std::uint32_t hundredths = random.Between(20, 159);
      if (hundredths % 10 == 0)
        hundredths += 1 + random.Below(9);
      exercise.induction = Decimal(hundredths, 2);
    }
    // S mostly in cm2, whole or with one decimal; otherwise in m2, the same
    // sizes (0.0001 to 0.02 m2).
    if (random.Below(3) != 0) {
      exercise.unit = calculo::SectionUnit::SquareCentimetres;
      if (random.Below(2) == 0) {
        exercise.section = Decimal(random.Between(1, 200), 0);
      } else {
        std::uint32_t tenths = random.Between(10, 1999);
        if (tenths % 10 == 0)
          tenths += 1 + random.Below(9);
        exercise.section = Decimal(tenths, 1);
      }
    } else {
      exercise.unit = calculo::SectionUnit::SquareMetres;
      exercise.section = Decimal(random.Between(1, 200), 4);
    }
    exercise.poles =
        random.Below(2) == 0 ? calculo::Poles::One : calculo::Poles::Two;
    exercises.push_back(std::move(exercise));
  }
  return exercises;
}

std::optional<std::uint32_t> ReadSeed(std::u16string_view typed) {
  const std::optional<std::uint64_t> value = ReadWhole(typed);
  if (!value || *value > kMaxSeed)
    return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<int> ReadCount(std::u16string_view typed) {
  const std::optional<std::uint64_t> value = ReadWhole(typed);
  if (!value || *value < 1 || *value > kMaxExercises)
    return std::nullopt;
  return static_cast<int>(*value);
}

std::vector<Line> SheetLines(std::u16string_view seedText,
                             std::u16string_view countText,
                             numtext::Separators separators) {
  const std::optional<std::uint32_t> seed = ReadSeed(seedText);
  if (!seed)
    return {{"error", 0, u"seed"}};
  const std::optional<int> count = ReadCount(countText);
  if (!count)
    return {{"error", 0, u"count"}};
  std::vector<Line> lines;
  Add(lines, "seed", *seed, Ascii(Digits(*seed)));
  Add(lines, "count", *count,
      Ascii(Digits(static_cast<std::uint64_t>(*count))));
  int number = 0;
  for (const SheetExercise &exercise : Exercises(*seed, *count)) {
    ++number;
    const bool cm2 = exercise.unit == calculo::SectionUnit::SquareCentimetres;
    const bool two = exercise.poles == calculo::Poles::Two;
    const std::u16string b = Written(exercise.induction, separators.decimal);
    const std::u16string s = Written(exercise.section, separators.decimal);
    std::u16string statement;
    for (std::u16string_view part :
         {std::u16string_view(u"Un electroimán de "),
          std::u16string_view(two ? u"dos polos" : u"un polo"),
          std::u16string_view(u", con una inducción de "),
          std::u16string_view(b), std::u16string_view(u" T y "),
          std::u16string_view(two ? u"polos de " : u"un polo de "),
          std::u16string_view(s),
          std::u16string_view(cm2 ? u" cm² de sección." : u" m² de sección.")})
      statement += part;
    Add(lines, "exercise", number,
        Ascii(Digits(static_cast<std::uint64_t>(number))));
    Add(lines, "statement", 0, statement);
    Add(lines, "b", 0, Ascii(exercise.induction));
    Add(lines, "s", 0, Ascii(exercise.section));
    // Typed into a window of its own, as a student would.
    Calculator window;
    window.EnterInEditB(Ascii(exercise.induction), separators);
    window.EnterInEditS(Ascii(exercise.section), exercise.unit, exercise.poles,
                        separators);
    const Working &working = window.LastWorking();
    for (Line &line : WorkingLines(working, separators))
      lines.push_back(std::move(line));
    for (const auto &[key, text] :
         {std::pair{"N", &working.newtonsText},
          std::pair{"K", &working.kilogramForceText}}) {
      const double answer = Answer(*text, separators);
      const double margin = answer / 100;
      Add(lines, std::string(key) + "_answer", answer,
          Ascii(ShortestText(answer)));
      Add(lines, std::string(key) + "_margin", margin, Hundredth(answer));
    }
  }
  return lines;
}

} // namespace tiranel::web
