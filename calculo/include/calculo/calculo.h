// The holding force of an electromagnet, F = 10^7 / (8 pi) * B^2 * S, as the
// main window computes it when a section is accepted: each multiplication
// runs with 64-bit-significand intermediates (numtext::Extended) and each
// stored result is a double, so the results are the same bits on every
// platform.
//
// The floating-point overflow and invalid-operation conditions of the
// calculation are errors the user sees: they throw
// numtext::FloatingPointOverflow ("Floating point overflow") and
// numtext::InvalidFloatingPointOperation ("Invalid floating point
// operation"). Underflow is not an error: a result too small for a double
// becomes a subnormal or zero.
#pragma once

#include "numtext/numtext.h"

#include <optional>
#include <string>
#include <string_view>

namespace calculo {

// The error box's text for an exception's message (single bytes): a full stop
// is added unless the message is empty or already ends in '.' or in a
// character that sorts before it. "Floating point overflow" -> "Floating
// point overflow."; "Hecho -" stays.
std::string ErrorBoxText(std::string_view message);

// The message of an exception that carries none (one not derived from
// std::exception), as single bytes; the error box shows it as every other,
// through ErrorBoxText: "Excepción desconocida.".
inline constexpr std::string_view kUnknownExceptionMessage =
    "Excepci\xF3n desconocida";

// The double nearest to 10^7 / (8 pi) = 1 / (2 mu0), mu0 = 4 pi 10^-7.
inline constexpr double kForceCoefficient = 397887.35772973835;

// Whether an entry field accepts the value it read: value > 0, infinity
// included. A NaN is not accepted; its comparison is an invalid operation,
// which EnterInduction and EnterSection report with CheckOrdered once they
// have refused the value.
bool IsPositive(double value);

// Throws InvalidFloatingPointOperation for a NaN, the one value an ordered
// comparison cannot handle.
void CheckOrdered(double value);

enum class SectionUnit { SquareMetres, SquareCentimetres };

enum class Poles { One, Two };

// What one force is computed from when EditS accepts a section.
struct ForceInput {
  // The induction last read from EditB, whether it was accepted or not.
  double inductionTesla = 0;
  // The accepted section (> 0) as typed, in `unit`.
  double section = 0;
  SectionUnit unit = SectionUnit::SquareMetres;
  Poles poles = Poles::One;
};

// What Enter in an entry field did, filled in order: what a throw left
// unreached stays unset.
struct FieldEntry {
  // The number read from the field, which the window stores whether it is
  // accepted or not; unset when reading it overflowed.
  std::optional<double> value;
  // The field's new text: the echo of an accepted value, "" for a refused
  // one; unset when the field keeps its text.
  std::optional<std::string> text;

  bool Accepted() const { return text && !text->empty(); }
};

// The induction as EditB shows it once accepted: FormatGeneral(induction, 15,
// 0) and " T". With ',' as decimal separator: 1.2 -> "1,2 T", inf -> "INF T".
std::string InductionEcho(double inductionTesla,
                          numtext::Separators separators);

// The section as EditS shows it once accepted, as typed, before any
// conversion: FormatGeneral(section, 15, 0) and its unit. With ',' as decimal
// separator: (50, SquareCentimetres) -> "50 cm2", (0.01, SquareMetres) ->
// "0,01 m2".
std::string SectionEcho(double section, SectionUnit unit,
                        numtext::Separators separators);

// Enter in EditB: reads `typed` (the field's text as single Windows-1252
// bytes, any length) and accepts the induction when it is greater than 0,
// with its echo, or refuses it with "". "1.2" -> {1.2, "1,2 T"}; "-3" ->
// {-3, ""}; "abc" -> {0, ""}. Throws FloatingPointOverflow when the reading
// overflows ("2e4932": nothing set), and InvalidFloatingPointOperation for a
// NaN ("-NAN"), after setting its value and "" (a NaN has no order).
void EnterInduction(const std::string &typed, numtext::Separators separators,
                    FieldEntry &entry);

// Enter in EditS: the same for the section, echoed in `unit`. "50" with
// SquareCentimetres -> {50, "50 cm2"}.
void EnterSection(const std::string &typed, SectionUnit unit,
                  numtext::Separators separators, FieldEntry &entry);

// Every result of the calculation for an accepted section, set in the order
// of its members: when the calculation throws, the results before the failure
// are set and the rest stay unset.
struct ForceResults {
  // The section in m2: converted from cm2, or as typed.
  std::optional<double> sectionSquareMetres;
  // The force in newtons, doubled for two poles, and its text with the unit
  // ("2.864,79 N").
  std::optional<double> newtons;
  std::optional<std::string> newtonsText;
  // The same force in kilogram-force, and its text ("292,33 Kgf").
  std::optional<double> kilogramForce;
  std::optional<std::string> kilogramForceText;
};

// What an Enter stores in the main window's values InduccionB, SeccionS and
// FuerzaF, for every front end that keeps them.
//
// Enter in EditB stores the number read into InduccionB, Enter in EditS into
// SeccionS, accepted or not (a refused -3 is stored too); nothing when reading
// it overflowed.
void StoreEntry(const FieldEntry &entry, double &stored);

// An accepted section's calculation then stores, as far as it got and in its
// order: the section in m2 into SeccionS, and into FuerzaF the force in
// newtons, then overwritten with it in kilogram-force. So FuerzaF ends in
// kilogram-force, or in newtons when their text failed.
void StoreForce(const ForceResults &results, double &seccionS, double &fuerzaF);

// The calculation for an accepted section, from the section in m2 to the text
// of the force in kilogram-force. With ',' and '.' as separators,
// {1.2, 50, SquareCentimetres, One} gives 0.005, 2864.789..., "2.864,79 N",
// 292.325..., "292,33 Kgf". Throws FloatingPointOverflow when the force, or
// its double for two poles, is too large for a double
// ({1e200, 1, SquareMetres, One}: only the section is set), and
// InvalidFloatingPointOperation for an infinite induction or section times a
// zero one (only the section set), and for a NaN force (the section and the
// newtons set).
void CalculateForce(const ForceInput &input, numtext::Separators separators,
                    ForceResults &results);

// CalculateForce for a caller that needs the results only when it succeeds.
ForceResults CalculateForce(const ForceInput &input,
                            numtext::Separators separators);

// The steps of the calculation, each on its own.

// Section in cm2 to m2: value x 0.0001 (the extended constant nearest to
// 10^-4), stored as a double. 50 -> 0.005.
double SquareCentimetresToSquareMetres(double squareCentimetres);

// kForceCoefficient x b x b x s, multiplied left to right in extended
// precision and rounded once to a double. (1.2, 0.005) -> 2864.789...
// Throws FloatingPointOverflow when the product is too large for a double
// (b = 1e200, s = 1) and InvalidFloatingPointOperation for inf x 0.
double HoldingForceNewtons(double inductionTesla, double sectionSquareMetres);

// The force of a magnet that holds with two N-S poles: force x 2, stored as a
// double. Throws FloatingPointOverflow past the largest double.
double TwoPoles(double force);

// Newtons to kilogram-force: 0.10204081632653060485 (1 / 9.8 in extended
// precision) x newtons, stored as a double.
double NewtonsToKilogramForce(double newtons);

// The text of a result without its unit: FormatNumber(force, 6, 2) when
// |force| >= 0.001, FormatExponent(force, 3, 2) below. A NaN throws
// InvalidFloatingPointOperation (its comparison with the threshold has no
// order). With ',' and '.' as separators: 2864.789 -> "2.864,79",
// 0.000406 -> "4,06E-04".
std::string ForceText(double force, numtext::Separators separators);

} // namespace calculo
