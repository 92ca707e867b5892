// The Aula's sheets of exercises: a seed a teacher can type gives the same
// exercises everywhere (every browser and natively), with their answers as
// the window writes them for that data and the working the Aula shows.
//
// Like the rest of the Aula, the page asks for a sheet as lines (aula_core.h):
//   error     (text "seed" or "count") the seed or the number is not valid;
//             nothing else follows
//   seed      the seed read (value and text)
//   count     how many exercises
// then for each exercise:
//   exercise  its number, from 1
//   statement its wording in Spanish, up to the question
//   b, s      B and S as typed into the window ("1.2", "0.0025"; full stop)
//   the lines of WorkingLines for that data, typed into a window of its own
//   N_answer, K_answer  the window's results as numbers (2864.79)
//   N_margin, K_margin  1 % of them, the margin a quiz accepts
#pragma once

#include "aula_core.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiranel::web {

constexpr int kMaxExercises = 30;
constexpr std::uint32_t kMaxSeed = 999999999;

// One exercise's data, as a student types it into the window.
struct SheetExercise {
  std::string induction; // EditB: "1.2", "0.85" (0,2 to 1,6 T)
  std::string section;   // EditS: "20", "12.5" (cm2) or "0.0025" (m2)
  calculo::SectionUnit unit = calculo::SectionUnit::SquareCentimetres;
  calculo::Poles poles = calculo::Poles::One;
};

// The exercises of a sheet: the same seed and count always give the same.
std::vector<SheetExercise> Exercises(std::uint32_t seed, int count);

// A whole number typed by a teacher: digits only, spaces around allowed.
// The seed from 0 to kMaxSeed, the count from 1 to kMaxExercises.
std::optional<std::uint32_t> ReadSeed(std::u16string_view typed);
std::optional<int> ReadCount(std::u16string_view typed);

// The sheet for a typed seed and number of exercises, as lines (above).
std::vector<Line> SheetLines(std::u16string_view seed,
                             std::u16string_view count,
                             numtext::Separators separators);

} // namespace tiranel::web
