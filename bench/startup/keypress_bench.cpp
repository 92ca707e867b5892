// The program's own work for an Enter in the entry fields, without the window:
// reading the typed text, checking it, writing it back and, for EditS, the
// force in newtons and kilogram-force with their texts. This is what runs
// between the key press and the labels' new texts; the aim is well under a
// millisecond (it is a few microseconds at most).

#include <calculo/calculo.h>
#include <numtext/numtext.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr numtext::Separators kSpanish{.decimal = ',', .thousands = '.'};

// EditBKeyPress after Enter: the induction read, accepted and echoed.
std::string EnterInEditB(const char *typed) {
  const double induction = numtext::ReadNumber(typed);
  if (!calculo::IsPositive(induction))
    return {};
  return numtext::FormatGeneral(induction, 15, 0, kSpanish) + " T";
}

// EditSKeyPress after Enter with "cm2" and one pole, the longest path.
calculo::ForceResults EnterInEditS(double induction, const char *typed) {
  const double section = numtext::ReadNumber(typed);
  if (!calculo::IsPositive(section))
    return {};
  return calculo::CalculateForce({induction, section,
                                  calculo::SectionUnit::SquareCentimetres,
                                  calculo::Poles::One},
                                 kSpanish);
}

void BM_EnterInEditB(benchmark::State &state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(EnterInEditB("1.2"));
}

BENCHMARK(BM_EnterInEditB);

void BM_EnterInEditS(benchmark::State &state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(EnterInEditS(1.2, "50"));
}

BENCHMARK(BM_EnterInEditS);

// Long and extreme inputs: 19 and more digits, far exponents, results that
// fall back to the exponent format.
void BM_EnterInEditSLongInputs(benchmark::State &state) {
  static constexpr std::array<const char *, 4> kTyped = {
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
