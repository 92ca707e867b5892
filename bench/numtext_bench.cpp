// Speed of the number reader and writers next to what a C++ program would
// otherwise use: strtod and fast_float for reading, snprintf and std::to_chars
// for writing. Every contender works through the same fixed set of typed
// texts (or the doubles they read as) in one run, and the ratios are printed
// after the usual table. The project aims at ReadNumber no slower than strtod
// and within 3x of fast_float, and at each writer 3x faster than snprintf;
// the table says whether a run met those aims, nothing fails on them.
//
// The alternatives produce a std::string too, as the writers do, so that the
// ratios compare what a caller gets.

#include <numtext/numtext.h>

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kTexts = 1000;

// What people type into the fields: 1 to 8 digits, sometimes a decimal point
// (anywhere, ".5" and "5." included), sometimes an exponent, rarely a sign.
std::vector<std::string> MakeTexts() {
  std::mt19937_64 random(kSeed);
  const auto below = [&](int n) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(n));
  };
  std::vector<std::string> texts;
  texts.reserve(kTexts);
  for (int i = 0; i < kTexts; ++i) {
    std::string text;
    if (below(10) == 0)
      text += '-';
    const int digits = 1 + below(8);
    std::string mantissa;
    for (int d = 0; d < digits; ++d)
      mantissa += static_cast<char>('0' + below(10));
    if (below(2) == 0)
      mantissa.insert(static_cast<std::size_t>(below(digits + 1)), 1, '.');
    text += mantissa;
    if (below(4) == 0) {
      text += below(2) == 0 ? 'e' : 'E';
      const int sign = below(3);
      if (sign == 1)
        text += '-';
      else if (sign == 2)
        text += '+';
      text += std::to_string(below(31));
    }
    texts.push_back(text);
  }
  return texts;
}

const std::vector<std::string> &Texts() {
  static const std::vector<std::string> texts = MakeTexts();
  return texts;
}

const std::vector<double> &Values() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    for (const std::string &text : Texts())
      v.push_back(std::strtod(text.c_str(), nullptr));
    return v;
  }();
  return values;
}

template <typename Read> void ReadAll(benchmark::State &state, Read read) {
  const auto &texts = Texts();
  for (auto _ : state) {
    for (const std::string &text : texts)
      benchmark::DoNotOptimize(read(text));
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(texts.size()));
}

template <typename Write> void WriteAll(benchmark::State &state, Write write) {
  const auto &values = Values();
  for (auto _ : state) {
    for (double value : values) {
      std::string text = write(value);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(values.size()));
}

std::string Printf(const char *format, double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

struct Contest {
  const char *group;
  const char *subject;
  std::vector<const char *> rivals;
};

const std::vector<Contest> kContests = {
    {"read", "ReadNumber", {"strtod", "fast_float"}},
    {"general", "FormatGeneral", {"snprintf", "to_chars"}},
    {"number", "FormatNumber", {"snprintf", "to_chars"}},
    {"exponent", "FormatExponent", {"snprintf", "to_chars"}},
};

void RegisterAll() {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("read/ReadNumber", [](benchmark::State &s) {
    ReadAll(
        s, [](const std::string &t) { return numtext::ReadNumber(t.c_str()); });
  });
  RegisterBenchmark("read/strtod", [](benchmark::State &s) {
    ReadAll(s, [](const std::string &t) {
      return std::strtod(t.c_str(), nullptr);
    });
  });
  RegisterBenchmark("read/fast_float", [](benchmark::State &s) {
    ReadAll(s, [](const std::string &t) {
      double value = 0;
      fast_float::from_chars(t.data(), t.data() + t.size(), value);
      return value;
    });
  });

  RegisterBenchmark("general/FormatGeneral", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return numtext::FormatGeneral(v, 15, 0); });
  });
  RegisterBenchmark("general/snprintf", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return Printf("%.15g", v); });
  });
  RegisterBenchmark("general/to_chars", [](benchmark::State &s) {
    WriteAll(
        s, [](double v) { return ToChars(v, std::chars_format::general, 15); });
  });

  RegisterBenchmark("number/FormatNumber", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return numtext::FormatNumber(v, 6, 2); });
  });
  RegisterBenchmark("number/snprintf", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return Printf("%.2f", v); });
  });
  RegisterBenchmark("number/to_chars", [](benchmark::State &s) {
    WriteAll(s,
             [](double v) { return ToChars(v, std::chars_format::fixed, 2); });
  });

  RegisterBenchmark("exponent/FormatExponent", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return numtext::FormatExponent(v, 3, 2); });
  });
  RegisterBenchmark("exponent/snprintf", [](benchmark::State &s) {
    WriteAll(s, [](double v) { return Printf("%.2E", v); });
  });
  RegisterBenchmark("exponent/to_chars", [](benchmark::State &s) {
    WriteAll(s, [](double v) {
      return ToChars(v, std::chars_format::scientific, 2);
    });
  });
}

// The console table as usual, keeping each benchmark's CPU time per text (the
// median when repetitions are asked for) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, so that a saved log stays plain text.
  RatioReporter()
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const bool plain = run.run_type == Run::RT_Iteration;
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!plain && !median)
        continue;
      std::string name = run.run_name.function_name;
      if (median || !times_.contains(name))
        times_[name] = run.GetAdjustedCPUTime();
    }
  }

  void PrintRatios() const {
    std::printf("\nRatios of CPU time (below 1: numtext is faster)\n");
    std::printf("%-30s %8s  %s\n", "", "ratio", "aim");
    for (const Contest &contest : kContests) {
      for (const char *rival : contest.rivals) {
        const std::string group = contest.group;
        const auto subject = times_.find(group + "/" + contest.subject);
        const auto other = times_.find(group + "/" + rival);
        if (subject == times_.end() || other == times_.end())
          continue;
        const double ratio = subject->second / other->second;
        char label[64];
        std::snprintf(label, sizeof label, "%s / %s", contest.subject, rival);
        std::printf("%-30s %8.2f  %s\n", label, ratio,
                    Aim(group, rival, ratio).c_str());
      }
    }
  }

private:
  static std::string Aim(const std::string &group, const std::string &rival,
                         double ratio) {
    const char *bound = nullptr;
    double limit = 0;
    if (group == "read" && rival == "strtod")
      bound = "<= 1", limit = 1.0;
    else if (group == "read" && rival == "fast_float")
      bound = "<= 3", limit = 3.0;
    else if (rival == "snprintf")
      bound = "<= 1/3", limit = 1.0 / 3.0;
    else
      return "-";
    return std::string(bound) + (ratio <= limit ? ": met" : ": MISSED");
  }

  std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  std::printf("numtext_bench: %d typed texts from seed %llu, e.g. \"%s\", "
              "\"%s\", \"%s\"\n",
              kTexts, static_cast<unsigned long long>(kSeed),
              Texts()[0].c_str(), Texts()[1].c_str(), Texts()[2].c_str());
  RegisterAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
