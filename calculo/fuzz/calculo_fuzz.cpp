// libFuzzer target for what Enter does in the entry fields on top of the
// number library: EnterInduction and EnterSection on any typed text, and for
// an accepted section CalculateForce, as the window's handlers call them.
//
// The input's front is the typed text, any bytes of any length. Bytes taken
// from its end (FuzzedDataProvider reads integers from the back) choose the
// stored induction the force is computed with (any double: NaNs, infinities,
// subnormals and negative zero included), the unit, the pole count and the
// two separators.
//
// What must hold for every input, checked below; a broken one prints the
// case and aborts, and libFuzzer keeps the input:
// - Only numtext::FloatingPointOverflow and InvalidFloatingPointOperation
//   ever escape.
// - A field's new text, where one is set, is the echo of the value read
//   (when that value is greater than 0) or empty (when it is not); no text is
//   set only when reading overflowed, and then no value either. The value is
//   the reader's for the same text.
// - The results are filled in the handler's order: a later one is never set
//   without every earlier one, all of them are set when nothing was thrown,
//   and the texts end in their units.

#include <calculo/calculo.h>
#include <numtext/numtext.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char *what, const std::string &typed) {
  std::fprintf(stderr, "calculo_fuzz: %s (typed text of %zu bytes)\n", what,
               typed.size());
  std::abort();
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

// Runs one step; returns whether it threw one of the two floating-point
// exceptions. Anything else escaping is a failure.
template <typename Step> bool Throws(Step step, const std::string &typed) {
  try {
    step();
  } catch (const numtext::FloatingPointOverflow &) {
    return true;
  } catch (const numtext::InvalidFloatingPointOperation &) {
    return true;
  } catch (...) {
    Fail("an exception other than the two floating-point ones escaped", typed);
  }
  return false;
}

// The reader's value for the typed text, or none when reading overflows.
std::optional<double> Read(const std::string &typed) {
  try {
    return numtext::ReadNumber(typed.c_str());
  } catch (const numtext::FloatingPointOverflow &) {
    return std::nullopt;
  }
}

template <typename Echo>
void CheckEntry(const calculo::FieldEntry &entry, bool thrown,
                const std::string &typed, Echo echo) {
  const std::optional<double> read = Read(typed);
  if (!entry.text) {
    if (entry.value || !thrown || read)
      Fail("a field kept its text though reading did not overflow", typed);
    return;
  }
  if (!entry.value || !read || !SameBits(*entry.value, *read))
    Fail("the value stored is not the reader's", typed);
  if (entry.text->empty()) {
    if (calculo::IsPositive(*entry.value))
      Fail("an accepted value emptied its field", typed);
    if (thrown != std::isnan(*entry.value))
      Fail("a refused value threw, or a NaN did not", typed);
    return;
  }
  if (thrown || !calculo::IsPositive(*entry.value))
    Fail("a refused value was echoed", typed);
  if (*entry.text != echo(*entry.value))
    Fail("a field's new text is not its echo", typed);
}

void CheckResults(const calculo::ForceResults &results, bool thrown,
                  const std::string &typed) {
  const bool set[] = {
      results.sectionSquareMetres.has_value(), results.newtons.has_value(),
      results.newtonsText.has_value(), results.kilogramForce.has_value(),
      results.kilogramForceText.has_value()};
  for (std::size_t i = 1; i < std::size(set); ++i)
    if (set[i] && !set[i - 1])
      Fail("a result was set before an earlier one", typed);
  if (!thrown && !set[std::size(set) - 1])
    Fail("a calculation that threw nothing left a result unset", typed);
  if (thrown && set[std::size(set) - 1])
    Fail("a calculation threw after setting every result", typed);
  if (results.newtonsText && !EndsWith(*results.newtonsText, " N"))
    Fail("the newton text lacks its unit", typed);
  if (results.kilogramForceText &&
      !EndsWith(*results.kilogramForceText, " Kgf"))
    Fail("the kilogram-force text lacks its unit", typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const double storedInduction =
      FromBits(provider.ConsumeIntegral<std::uint64_t>());
  const calculo::SectionUnit unit =
      provider.ConsumeBool() ? calculo::SectionUnit::SquareCentimetres
                             : calculo::SectionUnit::SquareMetres;
  const calculo::Poles poles =
      provider.ConsumeBool() ? calculo::Poles::Two : calculo::Poles::One;
  const numtext::Separators separators{provider.ConsumeIntegral<char>(),
                                       provider.ConsumeIntegral<char>()};
  const std::string typed = provider.ConsumeRemainingBytesAsString();

  calculo::FieldEntry induction;
  const bool inductionThrew = Throws(
      [&] { calculo::EnterInduction(typed, separators, induction); }, typed);
  CheckEntry(induction, inductionThrew, typed, [&](double value) {
    return calculo::InductionEcho(value, separators);
  });

  calculo::FieldEntry section;
  const bool sectionThrew = Throws(
      [&] { calculo::EnterSection(typed, unit, separators, section); }, typed);
  CheckEntry(section, sectionThrew, typed, [&](double value) {
    return calculo::SectionEcho(value, unit, separators);
  });
  if (sectionThrew || !section.Accepted())
    return 0;

  calculo::ForceResults results;
  const bool calculationThrew = Throws(
      [&] {
        calculo::CalculateForce({.inductionTesla = storedInduction,
                                 .section = *section.value,
                                 .unit = unit,
                                 .poles = poles},
                                separators, results);
      },
      typed);
  CheckResults(results, calculationThrew, typed);
  return 0;
}
