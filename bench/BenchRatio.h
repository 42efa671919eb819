// The figures a benchmark is judged by: its time over its baseline's, both
// measured in the same run, printed as one line each after the runs:
//
//   ratio  BM_Dump/csv/100000 / BM_PlainWriter/csv/100000 = 1.21x  (baseline 84.3 ms; goal <= 1.50x: met)
//
// A benchmark registered several times (alternating with its baseline, so
// that a slow phase of the shared machine meets both) counts with the
// median of its runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &Runs) override {
    for (const Run &R : Runs)
      if (R.run_type == Run::RT_Iteration && !R.error_occurred) {
        FSeconds[NameOf(R)].push_back(R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit));
        for (const auto &[Key, Counter] : R.counters)
          FCounters[NameOf(R) + ":" + Key].push_back(Counter.value);
      }
    ConsoleReporter::ReportRuns(Runs);
  }

  // The median real time of one iteration of the benchmark "BM_X/arg", in
  // seconds; 0 when it did not run (filtered out or failed).
  double Median(const std::string &Name) const { return MedianOf(FSeconds, Name); }

  // The median of a counter the benchmark set ("BM_X/arg", "ratio").
  double CounterMedian(const std::string &Name, const std::string &Counter) const {
    return MedianOf(FCounters, Name + ":" + Counter);
  }

private:
  static double MedianOf(const std::map<std::string, std::vector<double>> &Values, const std::string &Key) {
    const auto It = Values.find(Key);
    if (It == Values.end() || It->second.empty())
      return 0;
    std::vector<double> T = It->second;
    std::sort(T.begin(), T.end());
    const size_t N = T.size();
    return N % 2 ? T[N / 2] : (T[N / 2 - 1] + T[N / 2]) / 2;
  }

  static std::string NameOf(const Run &R) {
    return R.run_name.args.empty() ? R.run_name.function_name : R.run_name.function_name + "/" + R.run_name.args;
  }
  std::map<std::string, std::vector<double>> FSeconds;
  std::map<std::string, std::vector<double>> FCounters;
};

// "84.3 ms", "317 ns": a time in the unit that suits it.
inline std::string TimeText(double Seconds) {
  char Text[32];
  if (Seconds >= 1e-3)
    std::snprintf(Text, sizeof Text, "%.1f ms", Seconds * 1e3);
  else if (Seconds >= 1e-6)
    std::snprintf(Text, sizeof Text, "%.1f us", Seconds * 1e6);
  else
    std::snprintf(Text, sizeof Text, "%.0f ns", Seconds * 1e9);
  return Text;
}

// One ratio line; What and Baseline name the two sides, BaselineText says
// what the baseline measured.
inline void PrintRatioLine(const std::string &What, const std::string &Baseline, double Ratio,
                           const std::string &BaselineText, double Goal) {
  std::printf("ratio  %s / %s = %.2fx  (baseline %s; goal <= %.2fx: %s)\n", What.c_str(), Baseline.c_str(), Ratio,
              BaselineText.c_str(), Goal, Ratio <= Goal ? "met" : "NOT met");
  std::fflush(stdout);
}

inline void PrintRatioLine(const std::string &What, const std::string &Baseline, double Ratio,
                           double BaselineSeconds, double Goal) {
  PrintRatioLine(What, Baseline, Ratio, TimeText(BaselineSeconds), Goal);
}

// The ratio of two benchmarks' medians; a line saying so when one of them
// did not run.
inline void PrintRatio(const TRatioReporter &R, const std::string &A, const std::string &B, double Goal) {
  const double Ta = R.Median(A), Tb = R.Median(B);
  if (Ta <= 0 || Tb <= 0) {
    std::printf("ratio  %s / %s: not measured in this run\n", A.c_str(), B.c_str());
    return;
  }
  PrintRatioLine(A, B, Ta / Tb, Tb, Goal);
}
