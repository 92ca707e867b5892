/*
 * Turns typed field texts into numbers and echoes, and an induction and a section into a holding
 * force in newtons and kilogram-force, with their texts. Products run through Chain in extended
 * precision and become doubles at Store, which throws if a step overflowed or was invalid. The
 * Enter functions and the three-argument CalculateForce fill an object owned by the caller as they
 * go, so after an exception it still holds what was reached. StoreEntry and StoreForce then copy
 * just the values that were set.
 */
#include "calculo/calculo.h"

#include "numtext/extended.h"
#include "numtext/numtext.h"

#include <cmath>

namespace calculo {
namespace {

using numtext::Extended;

// Nearest extended values: 0x3FF1:D1B71758E219652C is 10^-4 to within
// 5e-24; 0x3FFB:D0FAC687D6343A6E is 1 / 9.8 (9.8 as a double) to within
// half a unit in the 64th bit, 0.10204081632653060485.
constexpr Extended kSquareCentimetreFactor =
    Extended::FromParts(false, 0x3FF1, 0xD1B71758E219652CULL);
constexpr Extended kKilogramForceFactor =
    Extended::FromParts(false, 0x3FFB, 0xD0FAC687D6343A6EULL);
// Results of this magnitude and above are written with FormatNumber, smaller
// ones with FormatExponent.
constexpr double kNumberFormatFrom = 0.001;

void Raise(numtext::Conditions conditions) {
  // Invalid is tested first, so it decides the exception when both conditions are set.
  if (conditions.invalid)
    throw numtext::InvalidFloatingPointOperation();
  if (conditions.overflow)
    throw numtext::FloatingPointOverflow();
}

// Accumulates the conditions of a chain of extended operations and raises
// them at the store, where the calculation would trap.
class Chain {
public:
  explicit Chain(Extended start) : value_(start) {}

  // Conditions are or-ed together, so one raised by an early factor survives later products until
  // Store.
  Chain &Times(Extended factor) {
    auto product = numtext::Multiply(value_, factor);
    value_ = product.value;
    conditions_ |= product.conditions;
    return *this;
  }

  Chain &Times(double factor) { return Times(Extended::FromDouble(factor)); }

  double Store() {
    Raise(conditions_);
    auto stored = numtext::ToDouble(value_);
    // The conversion needs its own check: 1e154 squared times the coefficient, about 4e313, fits
    // the extended range but not a double.
    Raise(stored.conditions);
    return stored.value;
  }

private:
  Extended value_;
  numtext::Conditions conditions_;
};

} // namespace

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // As bytes, so that letters past 0x7F sort after '.' as they do in Unicode.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    text.push_back('.');
  return text;
}

bool IsPositive(double value) { return value > 0; }

void CheckOrdered(double value) {
  if (std::isnan(value))
    throw numtext::InvalidFloatingPointOperation();
}

double SquareCentimetresToSquareMetres(double squareCentimetres) {
  return Chain(Extended::FromDouble(squareCentimetres))
      .Times(kSquareCentimetreFactor)
      .Store();
}

// The induction enters twice, so its sign is lost: -3 gives the same force as 3.
double HoldingForceNewtons(double inductionTesla, double sectionSquareMetres) {
  return Chain(Extended::FromDouble(kForceCoefficient))
      .Times(inductionTesla)
      .Times(inductionTesla)
      .Times(sectionSquareMetres)
      .Store();
}

double TwoPoles(double force) {
  return Chain(Extended::FromDouble(force)).Times(2.0).Store();
}

double NewtonsToKilogramForce(double newtons) {
  return Chain(kKilogramForceFactor).Times(newtons).Store();
}

std::string ForceText(double force, numtext::Separators separators) {
  // A NaN fails both comparisons below and would otherwise be written by FormatExponent.
  CheckOrdered(force);
  if (force >= kNumberFormatFrom || force <= -kNumberFormatFrom)
    return numtext::FormatNumber(force, 6, 2, separators);
  return numtext::FormatExponent(force, 3, 2, separators);
}

std::string InductionEcho(double inductionTesla,
                          numtext::Separators separators) {
  return numtext::FormatGeneral(inductionTesla, 15, 0, separators) + " T";
}

std::string SectionEcho(double section, SectionUnit unit,
                        numtext::Separators separators) {
  return numtext::FormatGeneral(section, 15, 0, separators) +
         (unit == SectionUnit::SquareCentimetres ? " cm2" : " m2");
}

namespace {

// What Enter does to either field; `echo` writes an accepted value.
template <typename Echo>
void Enter(const std::string &typed, FieldEntry &entry, Echo echo) {
  const double value = numtext::ReadNumber(typed.c_str());
  // Set before the test, so a refused number such as -3 is still kept; if ReadNumber throws, the
  // entry stays untouched.
  entry.value = value;
  if (!IsPositive(value)) {
    // Sets an empty text, which differs from an unset one: the field was refused, not left unread.
    entry.text.emplace();
    // A NaN is refused as well, and its comparison reported at once.
    CheckOrdered(value);
    return;
  }
  entry.text = echo(value);
}

} // namespace

// The separators shape the echo alone, not the reading: with a decimal comma 1.5 is echoed as "1,5
// T", which read again gives 1.
void EnterInduction(const std::string &typed, numtext::Separators separators,
                    FieldEntry &entry) {
  Enter(typed, entry, [separators](double induction) {
    return InductionEcho(induction, separators);
  });
}

void EnterSection(const std::string &typed, SectionUnit unit,
                  numtext::Separators separators, FieldEntry &entry) {
  Enter(typed, entry, [unit, separators](double section) {
    return SectionEcho(section, unit, separators);
  });
}

void CalculateForce(const ForceInput &input, numtext::Separators separators,
                    ForceResults &results) {
  const double section = input.unit == SectionUnit::SquareCentimetres
                             ? SquareCentimetresToSquareMetres(input.section)
                             : input.section;
  results.sectionSquareMetres = section;

  double newtons = HoldingForceNewtons(input.inductionTesla, section);
  if (input.poles == Poles::Two)
    newtons = TwoPoles(newtons);
  // Set before the text is made, because ForceText throws on a NaN and the caller must still find
  // the force.
  results.newtons = newtons;
  results.newtonsText = ForceText(newtons, separators) + " N";

  const double kilogramForce = NewtonsToKilogramForce(newtons);
  results.kilogramForce = kilogramForce;
  results.kilogramForceText = ForceText(kilogramForce, separators) + " Kgf";
}

void StoreEntry(const FieldEntry &entry, double &stored) {
  if (entry.value)
    stored = *entry.value;
}

void StoreForce(const ForceResults &results, double &seccionS,
                double &fuerzaF) {
  if (results.sectionSquareMetres)
    seccionS = *results.sectionSquareMetres;
  if (results.newtons)
    fuerzaF = *results.newtons;
  // Must come after the newtons, since both go to the same variable: a complete calculation leaves
  // kilogram-force there, one that stopped in between leaves newtons.
  if (results.kilogramForce)
    fuerzaF = *results.kilogramForce;
}

// An exception here loses the partial results; callers that need them pass their own object to the
// other overload.
ForceResults CalculateForce(const ForceInput &input,
                            numtext::Separators separators) {
  ForceResults results;
  CalculateForce(input, separators, results);
  return results;
}

} // namespace calculo
