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

#include <string>

namespace calculo {

// The double nearest to 10^7 / (8 pi) = 1 / (2 mu0), mu0 = 4 pi 10^-7.
inline constexpr double kForceCoefficient = 397887.35772973835;

// Whether an entry field accepts the value it read: value > 0, infinity
// included. A NaN is not accepted; its comparison is an invalid operation,
// which the caller reports with CheckOrdered once it has rejected the value.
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

// Hears each result of CalculateForce as soon as it is known, in the order of
// the functions below. When the calculation throws, the results heard before
// stay heard and no later one comes: an overflow of the force throws after
// SectionConverted, a NaN force after NewtonsComputed (its comparison with
// the text's threshold has no order).
class ForceListener {
public:
  virtual ~ForceListener() = default;
  // The section as typed with its unit: "50 cm2", "0,01 m2".
  virtual void SectionEchoed(const std::string &echo) = 0;
  // The section in m2: converted from cm2, or as typed.
  virtual void SectionConverted(double squareMetres) = 0;
  // The force in newtons, doubled for two poles.
  virtual void NewtonsComputed(double newtons) = 0;
  // Its text with the unit: "2.864,79 N".
  virtual void NewtonsWritten(const std::string &text) = 0;
  // The same force in kilogram-force.
  virtual void KilogramForceComputed(double kilogramForce) = 0;
  // Its text with the unit: "292,33 Kgf".
  virtual void KilogramForceWritten(const std::string &text) = 0;
};

// The calculation for an accepted section, from the echo of the typed section
// to the text of the force in kilogram-force, each result handed to
// `listener` as soon as it is known. With ',' and '.' as separators,
// {1.2, 50, SquareCentimetres, One} gives "50 cm2", 0.005, 2864.789...,
// "2.864,79 N", 292.325..., "292,33 Kgf". Throws FloatingPointOverflow when
// the force, or its double for two poles, is too large for a double
// ({1e200, 1, SquareMetres, One}), and InvalidFloatingPointOperation for an
// infinite induction or section times a zero one, and for a NaN force.
void CalculateForce(const ForceInput &input, numtext::Separators separators,
                    ForceListener &listener);

// Every result of CalculateForce, for a caller that needs them only at the
// end.
struct ForceResults {
  std::string sectionEcho;
  double sectionSquareMetres = 0;
  double newtons = 0;
  std::string newtonsText;
  double kilogramForce = 0;
  std::string kilogramForceText;
};

// CalculateForce with its results gathered; throws as it does.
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
