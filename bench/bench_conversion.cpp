// One full recalculation (read the input, convert, make the four texts,
// test whether Rounded gives way) beside the single correctly rounded
// conversion "%.17Le" of the same results, the C library call that every
// result text starts from. The goal is at most eight of those calls, for a
// pair of units without offsets and for an offset scale whose factors have
// twenty digits (the result is worked out exactly from the digits).
#include "app/conversion/Conversion.h"

#include "app/conversion/FloatText.h"
#include "rtl/DecimalText.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct TWorkload {
  std::vector<TConversionInput> Inputs;
  std::vector<Extended> Results;
};

struct TUnitPair {
  const char *MultLeft, *AddLeft, *MultRight, *AddRight; // the cells' digits
};

constexpr TUnitPair InchToCentimetre = {"0.0254", "0", "0.01", "0"};
// An offset scale whose factors cannot be written exactly.
constexpr TUnitPair FahrenheitToCelsius = {"0.55555555555555555556", "255.37222222222222222", "1", "273.15"};

// Typed values of up to 16 characters over the magnitudes a unit converter
// meets, converted between a pair of units as the window hands them over.
template <const TUnitPair &Pair> const TWorkload &Workload() {
  static const TWorkload Load = [] {
    TWorkload W;
    std::mt19937_64 Random(42);
    std::uniform_int_distribution<int> Digits(1, 10), Exponent(-6, 12);
    std::uniform_real_distribution<double> Mantissa(1, 10);
    for (int I = 0; I < 1024; ++I) {
      char Text[32];
      std::snprintf(Text, sizeof Text, "%.*g", Digits(Random),
                    Mantissa(Random) * std::pow(10.0, Exponent(Random)));
      TConversionInput In;
      In.Text = Text;
      In.MultLeftDigits = std::string(Pair.MultLeft);
      In.AddLeftDigits = std::string(Pair.AddLeft);
      In.MultRightDigits = std::string(Pair.MultRight);
      In.AddRightDigits = std::string(Pair.AddRight);
      In.MultLeft = ReadRealTextExtended(Pair.MultLeft);
      In.AddLeft = ReadRealTextExtended(Pair.AddLeft);
      In.MultRight = ReadRealTextExtended(Pair.MultRight);
      In.AddRight = ReadRealTextExtended(Pair.AddRight);
      In.RoundedChosen = true; // so that the give-way test runs
      TConversionState State;
      RecalculateConversion(State, In);
      W.Inputs.push_back(In);
      W.Results.push_back(State.ValueRight);
    }
    return W;
  }();
  return Load;
}

template <const TUnitPair &Pair> void BM_Recalculate(benchmark::State &S) {
  const TWorkload &W = Workload<Pair>();
  TConversionState State;
  std::size_t I = 0;
  for (auto _ : S) {
    TRecalculation Outcome = RecalculateConversion(State, W.Inputs[I++ % W.Inputs.size()]);
    benchmark::DoNotOptimize(Outcome);
    benchmark::DoNotOptimize(State.Fraction.data());
  }
}

void BM_Snprintf17Le(benchmark::State &S) {
  const TWorkload &W = Workload<InchToCentimetre>();
  char Buffer[48];
  std::size_t I = 0;
  for (auto _ : S) {
    std::snprintf(Buffer, sizeof Buffer, "%.17Le", W.Results[I++ % W.Results.size()]);
    benchmark::DoNotOptimize(Buffer);
    benchmark::ClobberMemory();
  }
}

} // namespace

BENCHMARK(BM_Snprintf17Le);
BENCHMARK(BM_Recalculate<InchToCentimetre>)->Name("BM_Recalculate");
BENCHMARK(BM_Recalculate<FahrenheitToCelsius>)->Name("BM_RecalculateOffset");
BENCHMARK(BM_Snprintf17Le);
BENCHMARK(BM_Recalculate<InchToCentimetre>)->Name("BM_Recalculate");
BENCHMARK(BM_Recalculate<FahrenheitToCelsius>)->Name("BM_RecalculateOffset");

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_Recalculate", "BM_Snprintf17Le", 8);
  PrintRatio(Reporter, "BM_RecalculateOffset", "BM_Snprintf17Le", 8);
  benchmark::Shutdown();
  return 0;
}
