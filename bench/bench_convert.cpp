// kolvena-convert against GNU units (the Debian package "units"), both run
// as fresh processes as a user runs them, measured in the same run:
//
//   one conversion from a cold process: kolvena-convert 5 ft m against
//   units -t '5 ft' m; goal: at most 0.6 of units' time;
//   10 000 conversions from standard input: kolvena-convert - against
//   units -t reading the same conversions; goal: at most 0.35 of units' time.
//
// The 10 000 conversions are drawn from data/units.csv: pairs of current
// units of one category, without offsets, that GNU units knows (each unit's
// GNU units expression), named for kolvena-convert by their symbols and
// answered by it in that category. After the runs, the results of the two
// programs on the 10 000 are compared digit by digit (units -t as it prints
// by default, and with --digits 15).
#include "bench/BenchRatio.h"
#include "tools/dbf/CsvReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Convert = std::string(KOLVENA_BINARY_DIR) + "/bin/kolvena-convert";
const std::string Table = std::string(KOLVENA_BINARY_DIR) + "/bin/Zirudizi.dbf";
const std::string Units = "/usr/bin/units";
constexpr size_t Conversions = 10000;

fs::path ScratchDir() {
  static const fs::path Dir = [] {
    std::string Template = (fs::temp_directory_path() / "kolvena-bench-convert-XXXXXX").string();
    if (!::mkdtemp(Template.data()))
      std::abort();
    return fs::path(Template);
  }();
  return Dir;
}

// A new user's environment: no personal units file, the C locale.
std::vector<std::string> Environment() {
  return {"PATH=/usr/bin:/bin", "HOME=" + ScratchDir().string(), "LANG=C"};
}

// Runs Argv with standard input from InFile and standard output to OutFile
// (both may be /dev/null); its exit status, or -1.
int Run(const std::vector<std::string> &Argv, const std::string &InFile, const std::string &OutFile) {
  static const std::vector<std::string> Env = Environment();
  std::vector<char *> A, E;
  for (const std::string &S : Argv)
    A.push_back(const_cast<char *>(S.c_str()));
  A.push_back(nullptr);
  for (const std::string &S : Env)
    E.push_back(const_cast<char *>(S.c_str()));
  E.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, InFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t Child = 0;
  const int Error = ::posix_spawn(&Child, A[0], &Actions, nullptr, A.data(), E.data());
  posix_spawn_file_actions_destroy(&Actions);
  int Status = 0;
  if (Error != 0 || ::waitpid(Child, &Status, 0) != Child)
    return -1;
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string ReadFile(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

std::vector<std::string> LinesOf(const std::string &Text) {
  std::vector<std::string> Lines;
  std::istringstream In(Text);
  for (std::string L; std::getline(In, L);)
    Lines.push_back(L);
  return Lines;
}

struct TConversion {
  std::string Category, Value, FromSymbol, ToSymbol, FromGnu, ToGnu;
};

// The conversions and the two programs' inputs for them, made once.
struct TWorkload {
  std::vector<TConversion> Items;
  std::string ConvertInput, UnitsInput; // files
  std::string Error;                    // why there is none
};

std::vector<TConversion> Candidates(size_t Count) {
  const std::string Csv = ReadFile(std::string(KOLVENA_SOURCE_DIR) + "/data/units.csv");
  TCsvReader Reader(Csv, "units.csv");
  std::vector<std::string> Header, Row;
  Reader.Next(Header);
  const auto Column = [&](const char *Name) {
    for (size_t I = 0; I < Header.size(); ++I)
      if (Header[I] == Name)
        return I;
    std::abort();
  };
  const size_t Group = Column("Group_E"), Symbol = Column("Units"), Old = Column("OLD"), Add = Column("Add"),
               Gnu = Column("gnu_units");
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> ByCategory;
  while (Reader.Next(Row))
    if (Row[Old] == "F" && !Row[Gnu].empty() && std::strtod(Row[Add].c_str(), nullptr) == 0 && !Row[Symbol].empty())
      ByCategory[Row[Group]].emplace_back(Row[Symbol], Row[Gnu]);
  std::vector<std::string> Categories;
  for (const auto &[Name, Members] : ByCategory)
    if (Members.size() > 1)
      Categories.push_back(Name);
  const std::vector<std::string> Values = {"1", "2.5", "-3.75", "1e3", "0.001", "12345.678", "7", "42"};
  uint64_t Seed = 2718281828;
  const auto Next = [&](size_t Below) {
    Seed = Seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<size_t>((Seed >> 33) % Below);
  };
  std::vector<TConversion> Out;
  while (Out.size() < Count) {
    const std::string &C = Categories[Next(Categories.size())];
    const auto &M = ByCategory[C];
    const auto &F = M[Next(M.size())], &T = M[Next(M.size())];
    Out.push_back({C, Values[Next(Values.size())], F.first, T.first, F.second, T.second});
  }
  return Out;
}

std::string ConvertLines(const std::vector<TConversion> &Items) {
  std::string Text;
  for (const TConversion &C : Items)
    Text += C.Value + "\t" + C.FromSymbol + "\t" + C.ToSymbol + "\n";
  return Text;
}

std::string UnitsLines(const std::vector<TConversion> &Items) {
  std::string Text;
  for (const TConversion &C : Items)
    Text += C.Value + " (" + C.FromGnu + ")\n(" + C.ToGnu + ")\n";
  return Text;
}

const TWorkload &Workload() {
  static const TWorkload W = [] {
    TWorkload W;
    const fs::path Dir = ScratchDir();
    // Twice the conversions wanted; those that kolvena-convert answers in
    // the category meant (a symbol may name units of other categories) are
    // kept.
    const std::vector<TConversion> All = Candidates(2 * Conversions);
    std::ofstream(Dir / "candidates") << ConvertLines(All);
    Run({Convert, "--table", Table, "--lang", "en", "--json", "-"}, (Dir / "candidates").string(),
        (Dir / "answers").string());
    const std::vector<std::string> Answers = LinesOf(ReadFile(Dir / "answers"));
    for (size_t I = 0; I < All.size() && I < Answers.size() && W.Items.size() < Conversions; ++I)
      if (Answers[I].find("\"category\":{\"cs\":") != std::string::npos &&
          Answers[I].find("\"en\":\"" + All[I].Category + "\"}") != std::string::npos)
        W.Items.push_back(All[I]);
    if (W.Items.size() < Conversions) {
      W.Error = "too few conversions answered by kolvena-convert (" + std::to_string(W.Items.size()) + ")";
      return W;
    }
    W.ConvertInput = (Dir / "convert-input").string();
    W.UnitsInput = (Dir / "units-input").string();
    std::ofstream(W.ConvertInput) << ConvertLines(W.Items);
    std::ofstream(W.UnitsInput) << UnitsLines(W.Items);
    return W;
  }();
  return W;
}

void Measure(benchmark::State &S, const std::vector<std::string> &Argv, const std::string &Input) {
  if (!fs::exists(Argv[0])) {
    S.SkipWithError((Argv[0] + " is not there").c_str());
    return;
  }
  for (auto _ : S) {
    const auto Start = std::chrono::steady_clock::now();
    const int Status = Run(Argv, Input, "/dev/null");
    S.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    if (Status != 0) {
      S.SkipWithError(("exit status " + std::to_string(Status) + " from " + Argv[0]).c_str());
      break;
    }
  }
}

void BM_UnitsOne(benchmark::State &S) { Measure(S, {Units, "-t", "5 ft", "m"}, "/dev/null"); }

void BM_ConvertOne(benchmark::State &S) { Measure(S, {Convert, "--lang", "en", "5", "ft", "m"}, "/dev/null"); }

void BM_UnitsBatch(benchmark::State &S) {
  const TWorkload &W = Workload();
  if (!W.Error.empty())
    return S.SkipWithError(W.Error.c_str());
  Measure(S, {Units, "-t"}, W.UnitsInput);
}

void BM_ConvertBatch(benchmark::State &S) {
  const TWorkload &W = Workload();
  if (!W.Error.empty())
    return S.SkipWithError(W.Error.c_str());
  Measure(S, {Convert, "--lang", "en", "-"}, W.ConvertInput);
}

// How many significant digits two results share, at most 15.
int SharedDigits(long double A, long double B) {
  if (A == B)
    return 15;
  const long double Rel = std::fabs(A - B) / std::fmax(std::fabs(A), std::fabs(B));
  return static_cast<int>(std::fmin(15, std::floor(-std::log10(Rel))));
}

// The results of both programs on the 10 000 compared.
void CompareResults() {
  const TWorkload &W = Workload();
  if (!W.Error.empty())
    return;
  const fs::path Dir = ScratchDir();
  Run({Convert, "--lang", "en", "-t", "-"}, W.ConvertInput, (Dir / "convert-out").string());
  Run({Units, "-t"}, W.UnitsInput, (Dir / "units-out").string());
  Run({Units, "-t", "--digits", "15"}, W.UnitsInput, (Dir / "units15-out").string());
  const std::vector<std::string> Ours = LinesOf(ReadFile(Dir / "convert-out"));
  const std::vector<std::string> Theirs = LinesOf(ReadFile(Dir / "units-out"));
  const std::vector<std::string> Theirs15 = LinesOf(ReadFile(Dir / "units15-out"));
  if (Ours.size() != W.Items.size() || Theirs.size() != W.Items.size() || Theirs15.size() != W.Items.size()) {
    std::printf("results: not compared (%zu, %zu and %zu answers to %zu conversions)\n", Ours.size(),
                Theirs.size(), Theirs15.size(), W.Items.size());
    return;
  }
  size_t SameAsPrinted = 0;
  std::map<int, size_t> Shared;
  std::vector<std::pair<int, size_t>> Furthest; // shared digits, conversion
  for (size_t I = 0; I < Ours.size(); ++I) {
    const long double K = std::strtold(Ours[I].c_str(), nullptr);
    // units -t prints 8 significant digits ("%.8g"): ours rounded so.
    char Rounded[64];
    std::snprintf(Rounded, sizeof Rounded, "%.8Lg", K);
    SameAsPrinted += std::strtold(Rounded, nullptr) == std::strtold(Theirs[I].c_str(), nullptr);
    const int Digits = SharedDigits(K, std::strtold(Theirs15[I].c_str(), nullptr));
    ++Shared[Digits];
    Furthest.emplace_back(Digits, I);
  }
  std::sort(Furthest.begin(), Furthest.end());
  std::printf("results: %zu of %zu the same as units -t prints them (8 digits)\n", SameAsPrinted, Ours.size());
  std::printf("results against units -t --digits 15, significant digits in common:");
  for (auto It = Shared.rbegin(); It != Shared.rend(); ++It)
    std::printf("  %d: %zu", It->first, It->second);
  std::printf("\n");
  for (size_t F = 0; F < Furthest.size() && F < 5; ++F) {
    const size_t I = Furthest[F].second;
    const TConversion &C = W.Items[I];
    std::printf("  furthest apart: %s %s -> %s (%s -> %s): %s against %s\n", C.Value.c_str(), C.FromSymbol.c_str(),
                C.ToSymbol.c_str(), C.FromGnu.c_str(), C.ToGnu.c_str(), Ours[I].c_str(), Theirs15[I].c_str());
  }
}

} // namespace

// Alternating runs, so that a slow phase of the machine meets both.
BENCHMARK(BM_UnitsOne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_ConvertOne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_UnitsBatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ConvertBatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_UnitsOne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_ConvertOne)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_UnitsBatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ConvertBatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_ConvertOne", "BM_UnitsOne", 0.6);
  PrintRatio(Reporter, "BM_ConvertBatch", "BM_UnitsBatch", 0.35);
  CompareResults();
  std::error_code Ec;
  fs::remove_all(ScratchDir(), Ec);
  benchmark::Shutdown();
  return 0;
}
