// One full recalculation (read the input, convert, make the four texts,
// test whether Rounded gives way) beside the single correctly rounded
// conversion "%.17Le" of the same results, the C library call that every
// result text starts from. The goal is at most eight of those calls.
#include "app/conversion/Conversion.h"

#include "app/conversion/FloatText.h"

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

// Typed values of up to 16 characters over the magnitudes a unit converter
// meets, converted from inches to centimetres.
const TWorkload &Workload() {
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
      In.MultLeft = 0.0254L;
      In.MultRight = 0.01L;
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

void BM_Recalculate(benchmark::State &S) {
  const TWorkload &W = Workload();
  TConversionState State;
  std::size_t I = 0;
  for (auto _ : S) {
    TRecalculation Outcome = RecalculateConversion(State, W.Inputs[I++ % W.Inputs.size()]);
    benchmark::DoNotOptimize(Outcome);
    benchmark::DoNotOptimize(State.Fraction.data());
  }
}

void BM_Snprintf17Le(benchmark::State &S) {
  const TWorkload &W = Workload();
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
BENCHMARK(BM_Recalculate);
BENCHMARK(BM_Snprintf17Le);
BENCHMARK(BM_Recalculate);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_Recalculate", "BM_Snprintf17Le", 8);
  benchmark::Shutdown();
  return 0;
}
