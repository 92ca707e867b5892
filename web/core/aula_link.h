// A link to one exercise: an address whose fragment holds its data,
// "#aula&B=1.2&S=20&u=cm2&p=2" (B and S as typed into the window, with a
// full stop; u m2 or cm2; p 1 or 2). Opening it opens the Aula with the
// exercise's card; the window itself starts empty as always.
//
// The fragment comes from outside: it is read here, strictly, and anything
// that is not exactly such an exercise gets one line saying why. Nothing of
// it is echoed back but the numbers read.
#pragma once

#include "aula_core.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiranel::web {

// Limits of an exercise sent by a link.
inline constexpr double kLinkMaxInduction = 10;    // T
inline constexpr double kLinkMaxSection = 10000;   // in the section's unit
inline constexpr std::size_t kLinkMaxLength = 120; // characters of a fragment

// One exercise's data.
struct Exercise {
  double induction = 0;
  double section = 0;
  calculo::SectionUnit unit = calculo::SectionUnit::SquareCentimetres;
  calculo::Poles poles = calculo::Poles::One;
};

// What a fragment holds.
enum class LinkKind {
  None,     // not the Aula's ("", "#arriba")
  Aula,     // the Aula alone ("#aula")
  Exercise, // an exercise
  Problem,  // "#aula&..." that is not an exercise: `problem` says why
};

struct LinkReading {
  LinkKind kind = LinkKind::None;
  Exercise exercise;
  std::u16string problem;
};

// Reads a fragment as location.hash gives it (with its "#"; a caller may
// cut it short past kLinkMaxLength, which then reads as too long).
LinkReading ReadLink(std::u16string_view fragment);

// The card a reading shows: the working its exercise's answers are checked
// against, or none when it holds no exercise.
std::optional<Working> CardOf(const LinkReading &reading);

// The fragment of the exercise: "#aula&B=1.2&S=20&u=cm2&p=2".
std::string LinkOf(const Exercise &exercise);

// The exercise of the window's last calculation, when it computed a force
// from data a link may carry; otherwise the Problem that says why not.
LinkReading ExerciseOf(const Working &working);

// The exercise worded as the Aula's exercises are: "Un electroimán de dos
// polos, con una inducción de 1,2 T y polos de 20 cm² de sección. ¿Qué
// fuerza ejerce, en N y en kgf?"
std::u16string Statement(const Exercise &exercise,
                         numtext::Separators separators);

// The page's answer: kind (none, aula, exercise or problem, as the text);
// for a problem, problem (its line as the text); for an exercise, B and S
// (value, and the text as the page writes it), unit ("m2"/"cm2"), poles
// ("1"/"2"), B_link and S_link (as typed, with a full stop), statement and
// link (the fragment).
std::vector<Line> LinkLines(const LinkReading &reading,
                            numtext::Separators separators);

} // namespace tiranel::web
