// The web page's core: the desktop window's text conversion and symbol
// mapping, and what Enter in each field changes and stores.

#include "aula_link.h"
#include "hoja_core.h"
#include "page_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

using tiranel::web::Calculator;
using tiranel::web::Reply;

// The decimal symbol comes first and the grouping symbol second, so 2864.79 is written 2.864,79.
constexpr numtext::Separators kSpanish{',', '.'};

// The full stop is added to a bare text, not doubled after an existing one, and not added after a
// closing dash.
TEST(PageCore, ErrorBoxAddsAFullStop) {
  EXPECT_EQ(tiranel::web::ErrorBoxText("Floating point overflow"),
            u"Floating point overflow.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Done."), u"Done.");
  EXPECT_EQ(tiranel::web::ErrorBoxText("Hecho -"), u"Hecho -");
}

// The stored S reads back as exactly 0.005 although 50 was typed: the calculator keeps square
// metres, whatever unit is chosen, while the echo keeps the typed number and its unit.
TEST(PageCore, WorkedExample) {
  Calculator calculator;
  const Reply b = calculator.EnterInEditB(u"1.2", kSpanish);
  EXPECT_EQ(b.editB, u"1,2 T");
  EXPECT_TRUE(b.completed);
  const Reply s =
      calculator.EnterInEditS(u"50", calculo::SectionUnit::SquareCentimetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(s.editS, u"50 cm2");
  EXPECT_EQ(s.newtons, u"2.864,79 N");
  EXPECT_EQ(s.kilogramForce, u"292,33 Kgf");
  EXPECT_TRUE(s.error.empty());
  EXPECT_TRUE(s.completed);
  EXPECT_EQ(calculator.InduccionB(), 1.2);
  EXPECT_EQ(calculator.SeccionS(), 0.005);
}

// A refused value is stored and its field emptied; nothing else changes.
TEST(PageCore, RefusedValuesAreStored) {
  // Both ways of being refused are tried: a number that is not positive, which is stored as it
  // stands, and a text that is no number at all. Neither sets an error; the emptied field and the
  // missing completion are the signs.
  Calculator calculator;
  const Reply b = calculator.EnterInEditB(u"-3", kSpanish);
  EXPECT_EQ(b.editB, u"");
  EXPECT_FALSE(b.completed);
  EXPECT_EQ(calculator.InduccionB(), -3.0);
  const Reply s =
      calculator.EnterInEditS(u"abc", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(s.editS, u"");
  EXPECT_FALSE(s.newtons);
  EXPECT_FALSE(s.completed);
}

// Errors: the box's text, and what was done before the throw stays done.
TEST(PageCore, ErrorsKeepWhatCameBefore) {
  Calculator calculator;
  calculator.EnterInEditB(u"2", kSpanish);
  // A read that overflows gives no value, so editB is absent (the field is left alone) rather than
  // empty (the field is cleared), and B keeps the 2 entered before.
  const Reply reading = calculator.EnterInEditB(u"2e4932", kSpanish);
  EXPECT_EQ(reading.error, u"Floating point overflow.");
  EXPECT_FALSE(reading.editB);
  EXPECT_EQ(calculator.InduccionB(), 2.0);

  calculator.EnterInEditB(u"1e200", kSpanish);
  // The section is accepted and echoed before the force is tried. With B at 1e200 the force is far
  // beyond a double, so the reply carries both the new text of EditS and the error.
  const Reply overflow =
      calculator.EnterInEditS(u"4.5e5", calculo::SectionUnit::SquareMetres,
                              calculo::Poles::One, kSpanish);
  EXPECT_EQ(overflow.error, u"Floating point overflow.");
  EXPECT_EQ(overflow.editS, u"450000 m2");
  EXPECT_FALSE(overflow.newtons);
  EXPECT_FALSE(overflow.completed);
  // F still has its starting zero: no earlier Enter in this test worked out a force, and the
  // overflowing one stored none.
  EXPECT_EQ(calculator.FuerzaF(), 0.0);

  // The error comes after the value has been read, so this case has all three effects at once: an
  // error text, an emptied field and NaN stored as B, which the next Enter in EditS then uses.
  const Reply nan = calculator.EnterInEditB(u"+NAN", kSpanish);
  EXPECT_EQ(nan.error, u"Invalid floating point operation.");
  EXPECT_EQ(nan.editB, u"");
  EXPECT_TRUE(std::isnan(calculator.InduccionB()));
  const Reply nanForce = calculator.EnterInEditS(
      u"1", calculo::SectionUnit::SquareMetres, calculo::Poles::One, kSpanish);
  EXPECT_EQ(nanForce.error, u"Invalid floating point operation.");
  EXPECT_EQ(nanForce.editS, u"1 m2");
  EXPECT_FALSE(nanForce.newtons);
  // NaN compares unequal to everything, itself included, so isnan is needed here. It also shows
  // that F was stored before the error ended the calculation.
  EXPECT_TRUE(std::isnan(calculator.FuerzaF()));
}

} // namespace

// The Aula's working: each step's value computed by the window's steps, and
// the last lines the window's own texts.
namespace {

using tiranel::web::AnswerUnit;
using tiranel::web::Line;
using tiranel::web::Outcome;

// Gives the first line with the key as a full-precision text, so a step can be compared digit by
// digit. A missing key gives "(none)", which no number's text can equal.
std::string Value(const std::vector<Line> &lines, const std::string &key) {
  for (const Line &line : lines)
    if (line.key == key)
      return tiranel::web::ShortestText(line.value);
  return "(none)";
}

// The same search for the text shown on the page. The first match wins, so for keys that repeat,
// such as the graph points, the tests walk the lines themselves.
std::u16string TextOf(const std::vector<Line> &lines, const std::string &key) {
  for (const Line &line : lines)
    if (line.key == key)
      return line.text;
  return u"(none)";
}

// One run of the window: b and s are the texts typed, and the narrow strings are the expected step
// values as ShortestText writes them. An empty one only skips that comparison; the two-pole row
// leaves kgf empty although its force is computed.
struct WorkingCase {
  const char16_t *b, *s;
  calculo::SectionUnit unit;
  calculo::Poles poles;
  Outcome outcome;
  const char *sM2, *b2, *perPole, *total,
      *kgf; // "" where the step is not shown
};

// Each row is typed through both fields, as a user would do it, and the working is read back
// through WorkingLines, so the stored values, the outcome and the listed steps are tested
// together.
TEST(AulaCore, WorkingSteps) {
  using enum calculo::SectionUnit;
  using enum calculo::Poles;
  // The two-pole row traced: 20 cm2 is 0.002 m2, and 1.44 x 0.002 x 397887.36 is 1145.92 N for a
  // pole, 2291.83 N for both. The later rows separate the outcomes: 1e200 is a finite B whose
  // force overflows, 1e400 is itself beyond a double, an S of 0 or -2 is refused, and 2e4932
  // cannot be read at all.
  const WorkingCase cases[] = {
      {u"1.2", u"50", SquareCentimetres, One, Outcome::Computed, "0.005",
       "1.44", "2864.788975654116", "", "292.3254056789914"},
      {u"1", u"10", SquareCentimetres, One, Outcome::Computed, "0.001", "1",
       "397.88735772973837", "", "40.60075078874881"},
      {u"1.2", u"20", SquareCentimetres, Two, Outcome::Computed, "0.002",
       "1.44", "1145.9155902616465", "2291.831180523293", ""},
      {u"0.5", u"0.01", SquareMetres, One, Outcome::Computed, "0.01", "0.25",
       "994.7183943243459", "", ""},
      {u"1e200", u"1", SquareMetres, One, Outcome::Overflow, "", "", "", "",
       ""},
      {u"1e400", u"1", SquareMetres, Two, Outcome::Infinite, "", "", "", "",
       ""},
      {u"+INF", u"0", SquareMetres, One, Outcome::Refused, "", "", "", "", ""},
      {u"1", u"-2", SquareMetres, One, Outcome::Refused, "", "", "", "", ""},
      {u"1", u"2e4932", SquareMetres, One, Outcome::ReadOverflow, "", "", "",
       "", ""},
  };
  for (const WorkingCase &c : cases) {
    // The trace needs a narrow string, so each UTF-16 unit is cut down to a char; this keeps the
    // text intact because the inputs are plain ASCII.
    SCOPED_TRACE(
        std::string(c.b, c.b + std::char_traits<char16_t>::length(c.b)));
    // A new calculator for each row, since B, S and F are never reset and would carry over from
    // the row before.
    Calculator calculator;
    calculator.EnterInEditB(c.b, kSpanish);
    const Reply reply = calculator.EnterInEditS(c.s, c.unit, c.poles, kSpanish);
    const auto &working = calculator.LastWorking();
    EXPECT_EQ(working.outcome, c.outcome);
    const auto lines = tiranel::web::WorkingLines(working, kSpanish);
    if (*c.sM2) {
      EXPECT_EQ(Value(lines, "S_m2"), c.sM2);
    }
    if (*c.b2) {
      EXPECT_EQ(Value(lines, "B_squared"), c.b2);
    }
    if (*c.perPole) {
      EXPECT_EQ(Value(lines, "F_polo"), c.perPole);
    }
    if (*c.total) {
      EXPECT_EQ(Value(lines, "F_total"), c.total);
    }
    if (*c.kgf) {
      EXPECT_EQ(Value(lines, "F_kgf"), c.kgf);
    }
    // With one pole the force per pole is already the result, so the total is listed only for a
    // computed two-pole working. This one comparison checks both its presence and its absence.
    EXPECT_EQ(TextOf(lines, "F_total") != u"(none)",
              c.outcome == Outcome::Computed && c.poles == Two);
    if (c.outcome == Outcome::Computed) {
      // The working ends where the window does: the same numbers, the same
      // texts.
      EXPECT_EQ(TextOf(lines, "N_text"), reply.newtons);
      EXPECT_EQ(TextOf(lines, "K_text"), reply.kilogramForce);
      // FuerzaF holds kilogram-force, not newtons. The comparison is exact on purpose: the working
      // has to follow the window's arithmetic step by step, and a difference in the last bit would
      // mean that the two had drifted apart.
      EXPECT_EQ(working.kilogramForce, calculator.FuerzaF());
      EXPECT_EQ(working.sectionSquareMetres, calculator.SeccionS());
    } else {
      // Without a computed force, even the conversion of S to square metres is left out, so no
      // half-finished working is shown.
      EXPECT_EQ(TextOf(lines, "S_m2"), u"(none)");
      EXPECT_EQ(TextOf(lines, "F_polo"), u"(none)");
    }
  }
}

// Follows the steps in order: 50 x 0.0001 = 0.005 m2, 1.2 squared = 1.44, times 397887.36 gives
// 2864.79 N for a pole, doubled 5729.58 N, and divided by 9.8 that is 584.65 Kgf. The texts are
// rounded for display, so multiplying the displayed numbers may differ in the last digit.
TEST(AulaCore, WorkingTextsOfTheWorkedExample) {
  Calculator calculator;
  calculator.EnterInEditB(u"1.2", kSpanish);
  calculator.EnterInEditS(u"50", calculo::SectionUnit::SquareCentimetres,
                          calculo::Poles::Two, kSpanish);
  const auto lines =
      tiranel::web::WorkingLines(calculator.LastWorking(), kSpanish);
  EXPECT_EQ(TextOf(lines, "cm2factor"), u"0,0001");
  EXPECT_EQ(TextOf(lines, "S_m2"), u"0,005");
  EXPECT_EQ(TextOf(lines, "B_squared"), u"1,44");
  EXPECT_EQ(TextOf(lines, "coefficient"), u"397.887,36");
  EXPECT_EQ(TextOf(lines, "F_polo"), u"2.864,79");
  EXPECT_EQ(TextOf(lines, "F_total"), u"5.729,58");
  EXPECT_EQ(TextOf(lines, "gravity"), u"9,8");
  EXPECT_EQ(TextOf(lines, "N_text"), u"5.729,58 N");
  EXPECT_EQ(TextOf(lines, "K_text"), u"584,65 Kgf");
  // Only the working is dropped; the stored B, S and F remain for the next Enter.
  calculator.ForgetWorking();
  EXPECT_EQ(calculator.LastWorking().outcome, Outcome::None);
}

TEST(AulaCore, ShortestTexts) {
  EXPECT_EQ(tiranel::web::ShortestText(0.005), "0.005");
  // The sum is not the double nearest 0.3, and it takes 17 digits to tell them apart; a rounded
  // "0.3" would read back as another number.
  EXPECT_EQ(tiranel::web::ShortestText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(tiranel::web::ShortestText(calculo::kForceCoefficient),
            "397887.35772973835");
  // Infinity is the exception to the JavaScript forms, which would write "Infinity".
  EXPECT_EQ(tiranel::web::ShortestText(INFINITY), "inf");
  // As JavaScript writes numbers: in full from 1e-6 to below 1e21.
  EXPECT_EQ(tiranel::web::ShortestText(50), "50");
  EXPECT_EQ(tiranel::web::ShortestText(-2.5e-7), "-2.5e-7");
  EXPECT_EQ(tiranel::web::ShortestText(1.5e-7), "1.5e-7");
  EXPECT_EQ(tiranel::web::ShortestText(1.5e-6), "0.0000015");
  EXPECT_EQ(tiranel::web::ShortestText(1e21), "1e+21");
  // The double's exact value is 123456789012345683968; the text keeps just the digits needed to
  // find it again and fills up with zeros.
  EXPECT_EQ(tiranel::web::ShortestText(123456789012345680000.0),
            "123456789012345680000");
  EXPECT_EQ(tiranel::web::ShortestText(-2.5e300), "-2.5e+300");
}

// The graphs: a doubled B four times the force, a doubled S twice.
TEST(AulaCore, GraphScales) {
  for (auto poles : {calculo::Poles::One, calculo::Poles::Two}) {
    // B and S are given in the units typed, here teslas and square centimetres; WorkingOf does the
    // conversion.
    const auto working = tiranel::web::WorkingOf(
        1.2, 50, calculo::SectionUnit::SquareCentimetres, poles);
    const auto lines = tiranel::web::GraphLines(working, kSpanish);
    // The keys repeat once per point, so each series is gathered in line order, and a point's
    // index is its step along the axis from zero.
    std::vector<double> fb, fs, sx;
    for (const Line &line : lines) {
      if (line.key == "F-B.y")
        fb.push_back(line.value);
      if (line.key == "F-S.y")
        fs.push_back(line.value);
      if (line.key == "F-S.x")
        sx.push_back(line.value);
    }
    // ASSERT rather than EXPECT, because the loops below index up to fb[20] and fs[10] and would
    // run past a shorter series.
    ASSERT_EQ(fb.size(), 21u);
    ASSERT_EQ(fs.size(), 11u);
    // Evenly spaced points put twice the B at index 2k. As the force grows with B squared, fb[20]
    // must be four times fb[10]; on the other graph it grows in step with S, so fs[10] is twice
    // fs[5].
    for (std::size_t k = 1; k <= 10; ++k)
      EXPECT_DOUBLE_EQ(fb[2 * k], 4 * fb[k]) << k;
    for (std::size_t k = 1; k <= 5; ++k)
      EXPECT_DOUBLE_EQ(fs[2 * k], 2 * fs[k]) << k;
    // The section typed and its force are points of their own.
    EXPECT_EQ(sx[5], 50.0);
    // Compared exactly, so the highlighted result lies on the curve and does not differ from the
    // working by a rounding error.
    EXPECT_EQ(fs[5], working.newtons);
    EXPECT_EQ(fb[0], 0.0);
    EXPECT_EQ(TextOf(lines, "F-B.saturation"), u"1,6");
  }
  // B = 0: no force anywhere on F against S, and still an axis to draw it on.
  const auto zero = tiranel::web::WorkingOf(
      0, 1, calculo::SectionUnit::SquareMetres, calculo::Poles::One);
  // Each tick overwrites the last, so top ends as the final tick in the list. It reads 1,0
  // although each force is zero, because an axis from 0 to 0 could not be scaled.
  std::u16string top;
  for (const Line &line : tiranel::web::GraphLines(zero, kSpanish))
    if (line.key == "F-S.ftick")
      top = line.text;
  EXPECT_EQ(top, u"1,0");
  // Forces too large for a double draw no graph.
  const auto huge = tiranel::web::WorkingOf(
      1e-100, 1e308, calculo::SectionUnit::SquareMetres, calculo::Poles::One);
  // The force itself is only about 4e113 N, hence Computed. At 1 T the same section would give
  // about 4e313 N, past the largest double, so GraphLines returns no lines at all.
  EXPECT_EQ(huge.outcome, Outcome::Computed);
  EXPECT_TRUE(tiranel::web::GraphLines(huge, kSpanish).empty());
}

TEST(AulaCore, AnswersAsSpaniardsWriteThem) {
  constexpr numtext::Separators kEnglish{'.', ','};

  // Each answer is read under both settings. With both symbols present, the last one is the
  // decimal. A lone symbol counts as grouping only if the digits fit groups of three: 2864.79 and
  // 2864.790 do not, so the dot is decimal under both settings. 2.864 fits either reading, and
  // there the setting decides: 2864 in Spanish, 2.864 in English. Spaces may group too, but not as
  // in "2 86,4".
  struct {
    const char16_t *typed;
    double spanish, english; // NAN: not a number
  } const cases[] = {
      {u"2864,79", 2864.79, 2864.79},
      {u"2.864,79", 2864.79, 2864.79},
      {u"2 864,79", 2864.79, 2864.79},
      {u"2\u00A0864,79", 2864.79, 2864.79},
      {u"2864.79", 2864.79, 2864.79},
      {u"2,86E3", 2860, 2860},
      {u"2.86e3", 2860, 2860},
      {u" 292,33 ", 292.33, 292.33},
      {u"2.864", 2864, 2.864},
      {u"2,864", 2.864, 2864},
      {u"1.234.567", 1234567, 1234567},
      {u"1,234,567.5", 1234567.5, 1234567.5},
      {u"2864.790", 2864.79, 2864.79},
      {u",5", 0.5, 0.5},
      {u"-3", -3, -3},
      {u"", NAN, NAN},
      {u"abc", NAN, NAN},
      {u"2864,79 N", NAN, NAN},
      {u"12,34,5", NAN, NAN},
      {u"1.2.3,4,5", NAN, NAN},
      {u"2 86,4", NAN, NAN},
      {u"1e", NAN, NAN},
      {u"e5", NAN, NAN},
      {u"2,5,", NAN, NAN},
  };

  for (const auto &c : cases) {
    for (auto [separators, want] :
         {std::pair{kSpanish, c.spanish}, std::pair{kEnglish, c.english}}) {
      const auto read = tiranel::web::ReadAnswer(c.typed, separators);
      SCOPED_TRACE(std::string(
          c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
      // NAN marks a text that must be turned down. It needs its own branch, since comparing with
      // NaN would fail whatever was read.
      if (std::isnan(want)) {
        EXPECT_FALSE(read);
      } else {
        // Stops here when nothing was read, as the next line dereferences the optional.
        ASSERT_TRUE(read);
        EXPECT_DOUBLE_EQ(*read, want);
      }
    }
  }
}

// The checker: every mistake class, two at once, the ambiguous cases, g.
TEST(AulaCore, CheckAnswers) {
  using enum calculo::SectionUnit;
  using enum calculo::Poles;

  // Each wrong answer is the force a known slip would give. For 1.2 T on 50 cm2, dividing by 100
  // makes 0.5 m2 and 286479 N; leaving B unsquared gives 1.2 x 0.005 x 397887.36 = 2387.3 N. An
  // answer of 2880 is 0.5 % off and still right. Using 9.81 or 10 for g is right as well, with a
  // note in the mistakes.
  struct {
    double b, s;
    calculo::SectionUnit unit;
    calculo::Poles poles;
    const char16_t *answer;
    AnswerUnit in;
    // "ambiguous" is for an answer that two slips explain equally well: at 0.5 T, on 0.01 m2, both
    // an extra pole and an unsquared B give 1989.4 N instead of 994.7 N.
    const char *verdict;
    // Codes joined by commas, in a fixed order, as the whole text is compared. It may be filled in
    // for a "right" verdict too.
    const char16_t *mistakes;
  } const cases[] = {
      // 1,2 T on 50 cm2, one pole: 2864,79 N, 292,33 kgf.
      {1.2, 50, SquareCentimetres, One, u"2864,79", AnswerUnit::Newtons,
       "right", u""},
      {1.2, 50, SquareCentimetres, One, u"2.880", AnswerUnit::Newtons, "right",
       u""},
      {1.2, 50, SquareCentimetres, One, u"286479", AnswerUnit::Newtons,
       "mistake", u"cm2-100"},
      {1.2, 50, SquareCentimetres, One, u"2,865E7", AnswerUnit::Newtons,
       "mistake", u"cm2-as-m2"},
      {1.2, 50, SquareCentimetres, One, u"5729,6", AnswerUnit::Newtons,
       "mistake", u"poles-twice"},
      {1.2, 50, SquareCentimetres, One, u"2387,3", AnswerUnit::Newtons,
       "mistake", u"b-not-squared"},
      {1.2, 50, SquareCentimetres, One, u"292,33", AnswerUnit::Newtons,
       "mistake", u"kgf-as-n"},
      {1.2, 50, SquareCentimetres, One, u"2864,79", AnswerUnit::KilogramForce,
       "mistake", u"n-as-kgf"},
      {1.2, 50, SquareCentimetres, One, u"292,33", AnswerUnit::KilogramForce,
       "right", u""},
      {1.2, 50, SquareCentimetres, One, u"292,03", AnswerUnit::KilogramForce,
       "right", u"g-9.81"},
      {1.2, 50, SquareCentimetres, One, u"286,48", AnswerUnit::KilogramForce,
       "right", u"g-10"},
      // Two at once: cm2 divided by 100 and B not squared.
      {1.2, 50, SquareCentimetres, One, u"238732", AnswerUnit::Newtons,
       "mistake", u"cm2-100,b-not-squared"},
      // Two poles: 1,2 T on 20 cm2 gives 2291,83 N.
      {1.2, 20, SquareCentimetres, Two, u"2.291,83", AnswerUnit::Newtons,
       "right", u""},
      {1.2, 20, SquareCentimetres, Two, u"1145,92", AnswerUnit::Newtons,
       "mistake", u"poles-forgotten"},
      {1.2, 20, SquareCentimetres, Two, u"4583,66", AnswerUnit::Newtons,
       "mistake", u"poles-twice"},
      {1.2, 20, SquareCentimetres, Two, u"116,93", AnswerUnit::KilogramForce,
       "mistake", u"poles-forgotten"},
      // At 0,5 T, not squaring B doubles the force, as a second pole does.
      {0.5, 0.01, SquareMetres, One, u"1989,4", AnswerUnit::Newtons,
       "ambiguous", u"poles-twice,b-not-squared"},
      // At 1 T, B squared is B: the answer is right.
      {1, 10, SquareCentimetres, One, u"397,89", AnswerUnit::Newtons, "right",
       u""},
      {1.2, 50, SquareCentimetres, One, u"1000", AnswerUnit::Newtons, "wrong",
       u""},
      {1.2, 50, SquareCentimetres, One, u"-2864,79", AnswerUnit::Newtons,
       "wrong", u""},
      {1.2, 50, SquareCentimetres, One, u"dos mil", AnswerUnit::Newtons,
       "not-a-number", u""},
  };

  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(
        c.answer, c.answer + std::char_traits<char16_t>::length(c.answer)));
    const auto working = tiranel::web::WorkingOf(c.b, c.s, c.unit, c.poles);
    const auto lines =
        tiranel::web::CheckAnswer(working, c.answer, c.in, kSpanish);
    // The verdict is plain ASCII, so widening it char by char gives the same text in UTF-16.
    EXPECT_EQ(TextOf(lines, "verdict"),
              std::u16string(c.verdict, c.verdict + std::strlen(c.verdict)));
    // A text that is no number has nothing to be matched against the slips, so its mistakes are
    // not looked at.
    if (std::string_view(c.verdict) != "not-a-number") {
      EXPECT_EQ(TextOf(lines, "mistakes"), c.mistakes);
    }
  }
  // Nothing computed: nothing to check against.
  EXPECT_EQ(
      TextOf(tiranel::web::CheckAnswer({}, u"1", AnswerUnit::Newtons, kSpanish),
             "verdict"),
      u"none");
}

// A link's fragment: what opens an exercise, and the one line for anything
// else, whatever it holds.
TEST(AulaCore, LinkFragments) {
  using tiranel::web::LinkKind;
  using enum calculo::SectionUnit;
  using enum calculo::Poles;

  // The fragment must be exactly #aula or go on with &, so #aulas opens nothing and is not an
  // error. Keys may come in any order, but each must appear once. Numbers take a dot and an
  // exponent, not a comma, and percent codes are not decoded: 1%2E2 is refused although it stands
  // for 1.2. The upper limits, 10 T and 10000, are still accepted, and numbers too large for a
  // double count as out of range.
  struct {
    // An owning string, not a pointer, because the overlong rows are put together at run time.
    std::u16string fragment;
    LinkKind kind;
    double b = 0, s = 0;
    calculo::SectionUnit unit = SquareCentimetres;
    calculo::Poles poles = One;
    // Only a part is matched, so the rest of the sentence can be reworded without touching the
    // table.
    const char16_t *reason = u""; // part of the problem's line
  } const cases[] = {
      {u"", LinkKind::None},
      {u"#arriba", LinkKind::None},
      {u"#aulas&B=1", LinkKind::None},
      {u"#aula", LinkKind::Aula},
      {u"#aula&B=1.2&S=20&u=cm2&p=2", LinkKind::Exercise, 1.2, 20,
       SquareCentimetres, Two},
      {u"#aula&p=1&u=m2&S=0.01&B=.5", LinkKind::Exercise, 0.5, 0.01,
       SquareMetres, One},
      {u"#aula&B=2e-1&S=1E2&u=cm2&p=1", LinkKind::Exercise, 0.2, 100,
       SquareCentimetres, One},
      {u"#aula&B=10&S=10000&u=m2&p=1", LinkKind::Exercise, 10, 10000,
       SquareMetres, One},
      // Not numbers as a link writes them.
      {u"#aula&B=1,2&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=abc&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=1.2.3&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=1.2&S=20 cm2&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"S no es un número"},
      {u"#aula&B=+INF&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=1.2&S=1e&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"S no es un número"},
      {u"#aula&B=1%2E2&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=%3Cb%3E1%3C/b%3E&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=<img src=x>&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B no es un número"},
      {u"#aula&B=&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0, SquareCentimetres,
       One, u"B no es un número"},
      // Out of range, the overflowing reading included.
      {u"#aula&B=0&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0, SquareCentimetres,
       One, u"B tiene que ser mayor que 0 T"},
      {u"#aula&B=-1.2&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"B tiene que ser mayor que 0 T"},
      {u"#aula&B=10.0001&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no pasar de 10 T"},
      {u"#aula&B=9e4932&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no pasar de 10 T"},
      {u"#aula&B=1e400&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no pasar de 10 T"},
      {u"#aula&B=1.2&S=10001&u=m2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no pasar de 10\u00A0000 m²"},
      {u"#aula&B=1.2&S=0&u=cm2&p=2", LinkKind::Problem, 0, 0, SquareCentimetres,
       One, u"S tiene que ser mayor que 0"},
      // Keys: unknown, twice, missing; the unit and the poles.
      {u"#aula&B=1.2&S=20&u=cm2&p=2&x=1", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no conoce"},
      {u"#aula&b=1.2&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no conoce"},
      {u"#aula&&B=1.2&S=20&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"no conoce"},
      {u"#aula&B=1.2&S=20&S=30&u=cm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"dos veces el dato S"},
      {u"#aula&B=1.2&u=cm2&p=2", LinkKind::Problem, 0, 0, SquareCentimetres,
       One, u"le falta el dato S"},
      {u"#aula&", LinkKind::Problem, 0, 0, SquareCentimetres, One,
       u"no conoce"},
      {u"#aula&B=1.2&S=20&u=mm2&p=2", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"u tiene que ser m2 o cm2"},
      {u"#aula&B=1.2&S=20&u=cm2&p=3", LinkKind::Problem, 0, 0,
       SquareCentimetres, One, u"p tienen que ser 1 o 2"},
      // Too long, however it goes on.
      {u"#aula&B=1.2&S=20&u=cm2&p=2" + std::u16string(10000, u'0'),
       LinkKind::Problem, 0, 0, SquareCentimetres, One, u"demasiado largo"},
      {u"#aula&B=" + std::u16string(200, u'1') + u"&S=20&u=cm2&p=2",
       LinkKind::Problem, 0, 0, SquareCentimetres, One, u"demasiado largo"},
  };

  for (const auto &c : cases) {
    // One fragment runs to more than 10000 units, so only its start goes into the failure trace.
    const std::u16string_view shown =
        std::u16string_view(c.fragment).substr(0, 60);
    SCOPED_TRACE(std::string(shown.begin(), shown.end()));
    const tiranel::web::LinkReading reading =
        tiranel::web::ReadLink(c.fragment);
    ASSERT_EQ(reading.kind, c.kind);
    if (c.kind == LinkKind::Exercise) {
      EXPECT_EQ(reading.exercise.induction, c.b);
      EXPECT_EQ(reading.exercise.section, c.s);
      EXPECT_EQ(reading.exercise.unit, c.unit);
      EXPECT_EQ(reading.exercise.poles, c.poles);
    }
    if (c.kind == LinkKind::Problem) {
      EXPECT_NE(reading.problem.find(c.reason), std::u16string::npos);
      // The page receives this as one line of key, value and text, so a line break inside the
      // problem would be taken for the start of another line.
      EXPECT_EQ(reading.problem.find(u'\n'), std::u16string::npos);
      // rfind from position 0 can match only at the very start, which makes it a test for a
      // prefix.
      EXPECT_EQ(
          reading.problem.rfind(u"Este enlace no abre ningún ejercicio: ", 0),
          0u);
    } else {
      EXPECT_TRUE(reading.problem.empty());
    }
  }
}

// The link of the window's calculation reads back to the same data, and the
// card words it as the Aula's exercises are worded.
TEST(AulaCore, LinkOfTheWindowsData) {
  using tiranel::web::LinkKind;
  using enum calculo::SectionUnit;
  using enum calculo::Poles;

  // The second set is the hard one: 0.1 + 0.2 needs 17 digits and 1e-7 an exponent, so a link that
  // rounded its numbers would not read back equal. The third sits exactly on both upper limits.
  for (const auto &w :
       {tiranel::web::WorkingOf(1.2, 20, SquareCentimetres, Two),
        tiranel::web::WorkingOf(0.1 + 0.2, 1e-7, SquareMetres, One),
        tiranel::web::WorkingOf(10, 10000, SquareCentimetres, One)}) {
    const tiranel::web::LinkReading here = tiranel::web::ExerciseOf(w);
    ASSERT_EQ(here.kind, LinkKind::Exercise);
    const std::string link = tiranel::web::LinkOf(here.exercise);
    // The link is narrow ASCII, while ReadLink takes UTF-16 as the browser gives it.
    const tiranel::web::LinkReading back =
        tiranel::web::ReadLink(std::u16string(link.begin(), link.end()));
    ASSERT_EQ(back.kind, LinkKind::Exercise) << link;
    EXPECT_EQ(back.exercise.induction, w.induction) << link;
    EXPECT_EQ(back.exercise.section, w.section) << link;
    EXPECT_EQ(back.exercise.unit, w.unit);
    EXPECT_EQ(back.exercise.poles, w.poles);
  }
  const auto lines =
      tiranel::web::LinkLines(tiranel::web::ExerciseOf(tiranel::web::WorkingOf(
                                  1.2, 20, SquareCentimetres, Two)),
                              kSpanish);
  // The link uses a dot whatever the user's symbols are, so it opens the same exercise for someone
  // with other settings; the text for display has the comma.
  EXPECT_EQ(TextOf(lines, "link"), u"#aula&B=1.2&S=20&u=cm2&p=2");
  EXPECT_EQ(TextOf(lines, "B_link"), u"1.2");
  EXPECT_EQ(TextOf(lines, "B"), u"1,2");
  EXPECT_EQ(TextOf(lines, "statement"),
            u"Un electroimán de dos polos, con una inducción de 1,2 T y polos "
            u"de 20 cm² de sección. ¿Qué fuerza ejerce, en N y en kgf?");
  EXPECT_EQ(
      TextOf(
          tiranel::web::LinkLines(
              tiranel::web::ReadLink(u"#aula&B=0.5&S=0.01&u=m2&p=1"), kSpanish),
          "statement"),
      u"Un electroimán de un polo, con una inducción de 0,5 T y un polo de "
      u"0,01 m² de sección. ¿Qué fuerza ejerce, en N y en kgf?");

  // No link without a force, nor for data a link may not carry.
  for (const auto &w :
       {tiranel::web::Working{},
        tiranel::web::WorkingOf(-3, 20, SquareCentimetres, One),
        tiranel::web::WorkingOf(1.2, 20000, SquareCentimetres, One),
        tiranel::web::WorkingOf(1e200, 1, SquareMetres, One)}) {
    // Each of the four fails for its own reason: nothing calculated, a negative B, a section over
    // the limit, and a force that overflowed. The limit of 10000 applies to the number in its own
    // unit, so 20000 cm2 is refused although it is just 2 m2.
    const tiranel::web::LinkReading here = tiranel::web::ExerciseOf(w);
    EXPECT_EQ(here.kind, LinkKind::Problem);
    EXPECT_FALSE(here.problem.empty());
  }
}

// ---- Sheets of exercises ----------------------------------------------------

namespace sheet {

using tiranel::web::Line;

// The lines of each exercise, by key (the last of a key).
std::vector<std::map<std::string, Line>>
ExercisesOf(const std::vector<Line> &lines) {
  // An "exercise" line starts a new map and the lines after it belong to it, so the order of the
  // lines is what ties an answer to its exercise.
  std::vector<std::map<std::string, Line>> exercises;
  for (const Line &line : lines) {
    if (line.key == "exercise")
      exercises.emplace_back();
    // Lines ahead of the first exercise belong to none and are skipped; calling back() on an empty
    // vector would be undefined.
    if (!exercises.empty())
      exercises.back()[line.key] = line;
  }
  return exercises;
}

// Widens char by char, which is right for ASCII only: a character such as ² takes two bytes in
// UTF-8 and would become two wrong units.
std::u16string U16(const std::string &text) {
  return std::u16string(text.begin(), text.end());
}

TEST(HojaCore, TheSameSeedGivesTheSameSheet) {
  const auto first = tiranel::web::SheetLines(u"4711", u"30", kSpanish);
  // Spaces around the typed seed are ignored and must not change the sheet.
  const auto again = tiranel::web::SheetLines(u" 4711 ", u"30", kSpanish);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].key, again[i].key);
    EXPECT_EQ(first[i].text, again[i].text);
  }
  // A shorter sheet of the same seed is the start of the longer one, and
  // another seed gives other exercises.
  const auto few = tiranel::web::Exercises(4711, 3);
  // Taking 3 or 30 exercises may not affect what each one draws, or a longer sheet would change
  // the exercises already handed out.
  const auto many = tiranel::web::Exercises(4711, 30);
  const auto other = tiranel::web::Exercises(4712, 30);
  ASSERT_EQ(few.size(), 3u);
  ASSERT_EQ(many.size(), 30u);
  int differ = 0;
  for (std::size_t i = 0; i < many.size(); ++i) {
    if (i < few.size()) {
      // Both members are texts, so the plus joins them and one comparison covers B and S.
      EXPECT_EQ(few[i].induction + few[i].section,
                many[i].induction + many[i].section);
    }
    // The whole comparison is a bool added as 0 or 1, so an exercise that differs in both values
    // is counted once.
    differ += many[i].induction != other[i].induction ||
              many[i].section != other[i].section;
  }
  // Not all 30 need to differ, since two seeds may happen to draw the same values for some
  // exercise.
  EXPECT_GT(differ, 20);
}

// Over many seeds: B from 0,2 to 1,6 T with one or two decimals; S in cm2
// from 1 to 200, whole or with one decimal, or in m2 the same sizes; both
// units and both pole counts turn up.
TEST(HojaCore, DataAsTextbooksGiveThem) {
  int cm2 = 0, m2 = 0, two = 0, one = 0, twoDecimals = 0, tenths = 0;
  // 200 seeds of 30 exercises make 6000 samples. The multiplier spreads the seeds out, up to
  // 1575881, so that the check does not rest on neighbouring seeds alone.
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    for (const auto &e : tiranel::web::Exercises(seed * 7919u, 30)) {
      const double b = numtext::ReadNumber(e.induction.c_str());
      const double s = numtext::ReadNumber(e.section.c_str());
      const std::size_t point = e.induction.find('.');
      // A decimal point is required and, further down, the last digit may not be 0. Together they
      // rule out a whole B such as 1 or 1.0.
      ASSERT_NE(point, std::string::npos) << e.induction;
      const std::size_t decimals = e.induction.size() - point - 1;
      EXPECT_TRUE(decimals == 1 || decimals == 2) << e.induction;
      EXPECT_NE(e.induction.back(), '0') << e.induction;
      twoDecimals += decimals == 2;
      EXPECT_GE(b, 0.2) << e.induction;
      EXPECT_LE(b, 1.6) << e.induction;
      if (e.unit == calculo::SectionUnit::SquareCentimetres) {
        ++cm2;
        EXPECT_GE(s, 1) << e.section;
        EXPECT_LE(s, 200) << e.section;
        const std::size_t dot = e.section.find('.');
        if (dot != std::string::npos) {
          // The length from the dot to the end counts the dot itself, so 2 means one decimal: in
          // "12.5" it is 4 - 2.
          EXPECT_EQ(e.section.size() - dot, 2u) << e.section;
          ++tenths;
        }
      } else {
        ++m2;
        // The same sizes as above in the other unit: 1 cm2 is 0.0001 m2 and 200 cm2 is 0.02 m2.
        // Six characters, as in 0.0001, allow four decimals at most.
        EXPECT_GE(s, 0.0001) << e.section;
        EXPECT_LE(s, 0.02) << e.section;
        EXPECT_LE(e.section.size(), 6u) << e.section;
      }
      (e.poles == calculo::Poles::Two ? two : one)++;
    }
  }
  // With 6000 samples, 500 is a low bar that random variation should not miss, while a kind that
  // is rare or absent fails.
  for (int seen : {cm2, m2, two, one, twoDecimals, tenths})
    EXPECT_GT(seen, 500);
}

// Every answer is the window's own text for the exercise's data, typed
// into the window; the wording names that data as the page writes numbers.
TEST(HojaCore, AnswersAreTheWindowsTexts) {
  auto exercises =
      ExercisesOf(tiranel::web::SheetLines(u"20261218", u"30", kSpanish));
  ASSERT_EQ(exercises.size(), 30u);
  // Not const, because operator[] on a map adds an empty line when a key is missing; the
  // comparisons then fail on the empty text.
  for (auto &e : exercises) {
    // The sheet's data are typed into a separate window, so its answers are checked against the
    // ordinary calculation and not against themselves.
    Calculator window;
    const std::string b = std::string(e["b"].text.begin(), e["b"].text.end());
    const std::string s = std::string(e["s"].text.begin(), e["s"].text.end());
    const bool cm2 = e["unit"].text == u"cm2";
    const bool two = e["poles"].text == u"2";
    window.EnterInEditB(U16(b), kSpanish);
    const Reply r = window.EnterInEditS(
        U16(s),
        cm2 ? calculo::SectionUnit::SquareCentimetres
            : calculo::SectionUnit::SquareMetres,
        two ? calculo::Poles::Two : calculo::Poles::One, kSpanish);
    ASSERT_TRUE(r.completed) << b << " " << s;
    EXPECT_EQ(e["N_text"].text, r.newtons);
    EXPECT_EQ(e["K_text"].text, r.kilogramForce);
    EXPECT_EQ(e["outcome"].text, u"computed");
    // The answer as a number is the text's, and its margin 1 % of it.
    const double n = e["N_answer"].value;
    // The unrounded step value, to compare with n, which comes from the rounded text. With two
    // poles the answer is the total, not the force per pole.
    const double newtons = e[two ? "F_total" : "F_polo"].value;
    // (the window rounds to two decimals, or to six figures above 10 000)
    EXPECT_NEAR(n, newtons, 0.005 + 5e-6 * newtons);
    EXPECT_DOUBLE_EQ(e["N_margin"].value, n / 100);
    // A long run of zeros would show that noise from the division had reached the text, as in
    // 28,647900000000003.
    EXPECT_EQ(e["N_margin"].text.find(u"0000"), std::u16string::npos);
    EXPECT_NEAR(e["K_answer"].value, window.FuerzaF(), 0.005 + 5e-6 * n);
    // The sheet gives b with a dot, ready to be typed, while the wording uses the Spanish comma.
    std::string comma = b;
    for (char &c : comma)
      if (c == '.')
        c = ',';
    const std::u16string &statement = e["statement"].text;
    EXPECT_NE(statement.find(u"inducción de " + U16(comma) + u" T"),
              std::u16string::npos);
    EXPECT_NE(statement.find(cm2 ? u" cm² de sección." : u" m² de sección."),
              std::u16string::npos);
    // find returns a position, so this also checks the place: the poles must come directly after
    // the opening words.
    EXPECT_EQ(statement.find(two ? u"de dos polos, " : u"de un polo, "),
              std::u16string(u"Un electroimán ").size());
  }
}

TEST(HojaCore, BadSeedsAndNumbersAreRefused) {
  struct Case {
    std::u16string seed, count, error;
  };

  // A seed is a whole number from 0 to 999999999 and a count one from 1 to 30, in plain digits:
  // 1e1 is refused although it equals 10. The 23-digit seed would not fit in 64 bits, so it must
  // be refused and not wrapped round to some other seed.
  const Case cases[] = {
      {u"", u"10", u"seed"},
      {u"12a", u"10", u"seed"},
      {u"-5", u"10", u"seed"},
      {u"1.5", u"10", u"seed"},
      {u"1000000000", u"10", u"seed"},
      {u"99999999999999999999999", u"10", u"seed"},
      {u"<b>1</b>", u"10", u"seed"},
      {u"1", u"0", u"count"},
      {u"1", u"31", u"count"},
      {u"1", u"", u"count"},
      {u"1", u"ten", u"count"},
      {u"1", u"1e1", u"count"},
  };
  for (const Case &c : cases) {
    const auto lines = tiranel::web::SheetLines(c.seed, c.count, kSpanish);
    // A refusal is a single line naming the field at fault, with no exercises beside it; the
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].key, "error");
    EXPECT_EQ(lines[0].text, c.error);
  }
  // The smallest and largest seeds are still accepted, zero included, so a seed of 0 must not be
  // taken for a missing one.
  EXPECT_EQ(*tiranel::web::ReadSeed(u"0"), 0u);
  EXPECT_EQ(*tiranel::web::ReadSeed(u"999999999"), 999999999u);
  EXPECT_EQ(ExercisesOf(tiranel::web::SheetLines(u"7", u"1", kSpanish)).size(),
            1u);
}

} // namespace sheet

} // namespace
