// The holding force of an electromagnet, F = 10^7 / (8 pi) * B^2 * S, as the
// main window computes it when a section is accepted: each step multiplies
// with 64-bit-significand intermediates (numtext::Extended) and stores its
// result as a double, so the results are the same bits on every platform.
//
// The floating-point overflow and invalid-operation conditions of these steps
// are errors the user sees: they throw numtext::FloatingPointOverflow
// ("Floating point overflow") and numtext::InvalidFloatingPointOperation
// ("Invalid floating point operation"). Underflow is not an error: a result
// too small for a double becomes a subnormal or zero.
#pragma once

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
// order). With ',' and '.' as symbols: 2864.789 -> "2.864,79",
// 0.000406 -> "4,06E-04".
std::string ForceText(double force);

} // namespace calculo
