// The Aula beside the page's window: the working of the last calculation
// with the numbers the window used, the points of its graphs, and the check
// of a student's own answer. Every number the Aula shows is computed here,
// with calculo's steps on numtext::Extended, exactly as the window's results
// are; the page's script only lays the texts out.
//
// The page asks for these as lines of tab-separated fields (Lines below):
//   <key> \t <value> \t <text>
// where <value> is the double as the shortest text that reads back to the
// same double, with a full stop ("0.005", "2864.7889756541163"), and <text>
// is the number as the page writes it, with the user's separators ("0,005",
// "2.864,79").
#pragma once

#include "calculo/calculo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiranel::web {

// How the last Enter in EditS ended, as far as the Aula tells it.
enum class Outcome {
  None,         // no section entered yet, or the window was reset since
  Refused,      // the section was not greater than 0: the field emptied
  ReadOverflow, // the typed section was too large to read: the error box
  Overflow,     // the force too large for a double: the error box
  Invalid,      // infinity times zero, or a NaN: the error box
  Infinite,     // an infinite B or S gave infinite results
  Computed,     // a finite force in both units
};

// What one calculation went through, step by step; the values past the
// outcome's reach are zero.
struct Working {
  Outcome outcome = Outcome::None;
  double induction = 0; // B, the last value read from EditB
  double section = 0;   // S as typed, in `unit`
  calculo::SectionUnit unit = calculo::SectionUnit::SquareMetres;
  calculo::Poles poles = calculo::Poles::One;
  double sectionSquareMetres = 0; // S in m2
  double inductionSquared = 0;    // B x B, stored as a double
  double perPole = 0;             // F of one pole, N
  double newtons = 0;             // F of the magnet, N (doubled for two poles)
  double kilogramForce = 0;       // the same in kgf
  std::u16string newtonsText;     // the window's texts: "2.864,79 N"
  std::u16string kilogramForceText; // "292,33 Kgf"
};

// The working of the calculation the window has just made for an accepted
// section (it runs the same steps; nothing here throws).
Working WorkingOf(double induction, double section, calculo::SectionUnit unit,
                  calculo::Poles poles);

// The shortest text with a full stop that reads back to the same double:
// 0.005 -> "0.005", 1e21 -> "1e+21", inf -> "inf".
std::string ShortestText(double value);

// One line of the page's answer.
struct Line {
  std::string key;
  double value = 0;
  std::u16string text;
};

// The working's lines, in order: outcome (its name as the text), unit
// ("m2"/"cm2"), poles ("1"/"2"), B, S, then as far as they apply
// cm2factor, S_m2, B_squared, coefficient, F_polo, F_total (two poles only),
// gravity, F_kgf, and N_text and K_text (the window's result texts).
std::vector<Line> WorkingLines(const Working &working,
                               numtext::Separators separators);

// The graphs of F against B (0 to 2 T in steps of 0.1 T: key "F-B") and of F
// against S (0 to twice the section typed, in tenths: key "F-S"), for the
// working's section, unit and poles; F in newtons. Each point is two lines,
// the abscissa ("F-B.x") then the force ("F-B.y"). Then each axis's ticks
// ("F-B.tick" on B, "F-B.ftick" on F, and the same for F-S) and the current
// point ("F-B.now", "F-S.now": x line then y line). Nothing for a working
// without a finite force.
std::vector<Line> GraphLines(const Working &working,
                             numtext::Separators separators);

// A student's answer read as Spaniards write numbers: "2864,79",
// "2.864,79", "2 864,79", "2864.79", "2,86E3". A separator that can be read
// both ways ("2.864" or "2,864": one separator, three digits after it) is
// read as the page's language writes numbers (`separators`). Empty for a
// text that is not a number.
std::optional<double> ReadAnswer(std::u16string_view typed,
                                 numtext::Separators separators);

// The mistakes the checker knows, by their names.
enum class Mistake {
  Cm2By100,       // "cm2-100": cm2 divided by 100 instead of 10 000
  Cm2AsM2,        // "cm2-as-m2": the cm2 taken as m2
  PolesForgotten, // "poles-forgotten": one pole where there are two
  PolesTwice,     // "poles-twice": the poles counted twice (x2 once more)
  BNotSquared,    // "b-not-squared": B instead of B squared
  NAsKgf,         // "n-as-kgf": newtons given as kilogram-force
  KgfAsN,         // "kgf-as-n": kilogram-force given as newtons
  G981,           // "g-9.81": kgf worked with g = 9.81 (right)
  G10,            // "g-10": kgf worked with g = 10 (right)
};

std::string_view MistakeName(Mistake mistake);

enum class AnswerUnit { Newtons, KilogramForce };

// The answer's lines: verdict (right, mistake, ambiguous, wrong,
// not-a-number, or none when the window shows no finite force), mistakes
// (their names, comma-separated, as the text), answer (the number read),
// reference (the window's force in the answer's unit), closeness (the
// answer's distance from the reference, in percent of it) and, for a named
// mistake, matched (the force that mistake gives).
std::vector<Line> CheckAnswer(const Working &working, std::u16string_view typed,
                              AnswerUnit unit, numtext::Separators separators);

// The lines as the page reads them: "key\tvalue\ttext\n" each.
std::u16string Lines(const std::vector<Line> &lines);

} // namespace tiranel::web
