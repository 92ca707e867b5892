// The program's own work for an Enter in the entry fields, without the window:
// calculo's EnterInduction and EnterSection (reading the typed text, checking
// it, writing it back) and, for EditS, CalculateForce (the force in newtons
// and kilogram-force with their texts), with what they store, as the window's
// handlers call them.
// This is what runs between the key press and the labels' new texts; the aim is
// well under a millisecond (it is a few microseconds at most).

#include <calculo/calculo.h>
#include <numtext/numtext.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr numtext::Separators kSpanish{.decimal = ',', .thousands = '.'};

// The window's stored values.
double InduccionB = 0;
double SeccionS = 0;
double FuerzaF = 0;

// EditBKeyPress after Enter: the induction read, accepted, stored and echoed.
calculo::FieldEntry EnterInEditB(const std::string &typed) {
  calculo::FieldEntry entry;
  calculo::EnterInduction(typed, kSpanish, entry);
  calculo::StoreEntry(entry, InduccionB);
  return entry;
}

// EditSKeyPress after Enter with "cm2" and one pole, the longest path: the
// section read, accepted and echoed, then the force and its texts.
calculo::ForceResults EnterInEditS(double induction, const std::string &typed) {
  constexpr auto kUnit = calculo::SectionUnit::SquareCentimetres;
  calculo::FieldEntry entry;
  calculo::EnterSection(typed, kUnit, kSpanish, entry);
  calculo::StoreEntry(entry, SeccionS);
  calculo::ForceResults results;
  if (entry.Accepted())
    calculo::CalculateForce(
        {induction, *entry.value, kUnit, calculo::Poles::One}, kSpanish,
        results);
  calculo::StoreForce(results, SeccionS, FuerzaF);
  return results;
}

void BM_EnterInEditB(benchmark::State &state) {
  const std::string typed = "1.2";
  for (auto _ : state)
    benchmark::DoNotOptimize(EnterInEditB(typed));
}

BENCHMARK(BM_EnterInEditB);

void BM_EnterInEditS(benchmark::State &state) {
  const std::string typed = "50";
  for (auto _ : state)
    benchmark::DoNotOptimize(EnterInEditS(1.2, typed));
}

BENCHMARK(BM_EnterInEditS);

// Long and extreme inputs: 19 and more digits, far exponents, results that
// fall back to the exponent format.
void BM_EnterInEditSLongInputs(benchmark::State &state) {
  static const std::array<std::string, 4> kTyped = {
      "12345678901234567890.123456789", "0.000000000000000000123e-250",
      "9.87654321e+290", "3.14159265358979323846264338327950288"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnterInEditS(1.2e-3, kTyped[i]));
    i = (i + 1) % kTyped.size();
  }
}

BENCHMARK(BM_EnterInEditSLongInputs);

} // namespace

BENCHMARK_MAIN();
