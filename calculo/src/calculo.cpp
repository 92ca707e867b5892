#include "calculo/calculo.h"

#include "numtext/extended.h"
#include "numtext/numtext.h"

#include <cmath>
#include <utility>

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
constexpr double kThreshold = 0.001;

void Raise(numtext::Conditions conditions) {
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
    Raise(stored.conditions);
    return stored.value;
  }

private:
  Extended value_;
  numtext::Conditions conditions_;
};

} // namespace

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
  CheckOrdered(force);
  if (force >= kThreshold || force <= -kThreshold)
    return numtext::FormatNumber(force, 6, 2, separators);
  return numtext::FormatExponent(force, 3, 2, separators);
}

void CalculateForce(const ForceInput &input, numtext::Separators separators,
                    ForceListener &listener) {
  const bool squareCentimetres = input.unit == SectionUnit::SquareCentimetres;
  // The echo shows the section as typed, before its conversion.
  listener.SectionEchoed(
      numtext::FormatGeneral(input.section, 15, 0, separators) +
      (squareCentimetres ? " cm2" : " m2"));
  const double section = squareCentimetres
                             ? SquareCentimetresToSquareMetres(input.section)
                             : input.section;
  listener.SectionConverted(section);

  double newtons = HoldingForceNewtons(input.inductionTesla, section);
  if (input.poles == Poles::Two)
    newtons = TwoPoles(newtons);
  listener.NewtonsComputed(newtons);
  listener.NewtonsWritten(ForceText(newtons, separators) + " N");

  const double kilogramForce = NewtonsToKilogramForce(newtons);
  listener.KilogramForceComputed(kilogramForce);
  listener.KilogramForceWritten(ForceText(kilogramForce, separators) + " Kgf");
}

ForceResults CalculateForce(const ForceInput &input,
                            numtext::Separators separators) {
  class Gatherer final : public ForceListener {
  public:
    void SectionEchoed(const std::string &echo) override {
      results.sectionEcho = echo;
    }

    void SectionConverted(double squareMetres) override {
      results.sectionSquareMetres = squareMetres;
    }

    void NewtonsComputed(double newtons) override { results.newtons = newtons; }

    void NewtonsWritten(const std::string &text) override {
      results.newtonsText = text;
    }

    void KilogramForceComputed(double kilogramForce) override {
      results.kilogramForce = kilogramForce;
    }

    void KilogramForceWritten(const std::string &text) override {
      results.kilogramForceText = text;
    }

    ForceResults results;
  } gatherer;

  CalculateForce(input, separators, gatherer);
  return std::move(gatherer.results);
}

} // namespace calculo
