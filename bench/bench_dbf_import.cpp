// `dbf import` of a 100 000-row unit-like CSV into a new table (/0), and of
// 100 000 rows of numbers wider than a double into N fields of 20 to 120
// characters (/1), each beside a
// plain loop that writes the same records with one pwrite each (header,
// records, end mark) into a fresh file. The import reads and checks the
// CSV, converts every cell through the table's fields and appends through
// the table; the loop only moves bytes. The counter "ratio" is the
// import's time over the loop's, both measured in the same iterations;
// the goal is at most 3.
//
// BM_ImportMemory runs the dbf program itself over 100 000 and 1 000 000
// rows of the same kind and reports its peak memory (maximum resident set)
// at both sizes and the ratio of their times: the import streams its CSV,
// so the peak should not grow with the rows (goal: within 1.25 times, and
// under 32 MB) and the time should grow with them linearly (about 10).
#include "bench/BenchRatio.h"
#include "tools/dbf/DbfTool.h"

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
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int Rows = 100000;

// The unit database's fields, one "Name:Type:Length[:Decimals]" a line.
std::vector<std::string> UnitSchema() {
  std::ifstream In(KOLVENA_SOURCE_DIR "/data/units_schema.txt");
  std::vector<std::string> Fields;
  for (std::string Line; std::getline(In, Line);)
    if (!Line.empty())
      Fields.push_back(Line);
  if (Fields.empty())
    throw std::runtime_error("no data/units_schema.txt");
  return Fields;
}

// Piece repeated to Length characters; UTF-8 sequences are kept whole.
std::string Repeat(const std::string &Piece, size_t Length) {
  std::vector<std::string> Characters;
  for (size_t I = 0; I < Piece.size(); ++I) {
    if ((static_cast<unsigned char>(Piece[I]) & 0xC0) != 0x80)
      Characters.emplace_back();
    Characters.back() += Piece[I];
  }
  std::string S;
  for (size_t I = 0; I < Length; ++I)
    S += Characters[I % Characters.size()];
  return S;
}

// A CSV quoted field.
std::string Quote(const std::string &S) { return "\"" + S + "\""; }

// Rows unit-like rows of CSV, written to Path: Czech and English names and
// comments of varying length, factors of 17 digits.
void WriteUnitCsv(const std::string &Path, int Rows) {
  std::ofstream Out(Path, std::ios::binary);
  std::mt19937 Random(7);
  std::uniform_real_distribution<double> Mantissa(1, 10);
  std::uniform_int_distribution<int> Exponent(-12, 12), Chance(0, 99);
  Out << "Group_C,Group_E,Name_C,Name_E,Units,OLD,Mult,Add,Memo,Memo1,Memo_e,gnu_units,source\r\n";
  const std::string Czech = "Příliš žluťoučký kůň úpěl ďábelské ódy, ";
  const std::string English = "The quick brown fox jumps over the lazy dog, ";
  for (int I = 0; I < Rows; ++I) {
    char Mult[40];
    std::snprintf(Mult, sizeof Mult, "%.17g", Mantissa(Random) * std::pow(10.0, Exponent(Random)));
    const bool Memo = Chance(Random) < 50;
    Out << "Délka " << I % 40 << ",Length " << I % 40 << "," << Quote(Repeat(Czech, 40 + I % 13) + " " + std::to_string(I)) << ","
        << Quote(Repeat(English, 40 + I % 13) + " " + std::to_string(I)) << ",u" << I << "," << (I % 10 == 0 ? "T" : "F") << ","
        << Mult << "," << (I % 7 == 0 ? "273.15" : "0.0") << ","
        << (Memo ? Quote(Repeat(Czech, 100 + I % 154)) : "") << ","
        << "," << (Memo ? Quote(Repeat(English, 100 + I % 154)) : "") << ",m*" << Mult << ",bench\r\n";
  }
}

// Rows rows of numbers wider than a double: 20-digit integers, fractions
// of 25 and 17 digits, stored digit for digit.
void WriteWideCsv(const std::string &Path, int Rows) {
  std::ofstream Out(Path, std::ios::binary);
  std::mt19937_64 Random(11);
  Out << "Id,Mult,Add,Name\r\n";
  char Line[160];
  for (int I = 0; I < Rows; ++I) {
    const unsigned long long A = Random() % 10000000000000ull, B = Random() % 1000000000000ull;
    std::snprintf(Line, sizeof Line, "%llu%07d,%d.%013llu%012llu,-%d.%017llu,name %d\r\n",
                  Random() % 10000000000000ull, I, I % 100000, A, B, I % 1000,
                  static_cast<unsigned long long>(Random() % 100000000000000000ull), I);
    Out << Line;
  }
}

const std::vector<std::string> WideSchema = {"Id:N:20", "Mult:N:120:80", "Add:N:40:20", "Name:C:30"};

struct TWorkload {
  std::string Dir;
  std::string Csv;
  std::string Table;
  std::string Baseline; // the file the plain loop writes
  std::vector<std::string> Schema;
  std::string Records; // the records the import writes, as the file holds them
  std::string Header;  // the empty table's header, descriptors and terminator
  size_t RecordLength = 0;
  size_t Count = 0;

  // The unit-like rows (Wide false) or the wide numbers.
  explicit TWorkload(bool Wide) : Schema(Wide ? WideSchema : UnitSchema()) {
    char Template[] = "/tmp/kolvena-bench-XXXXXX";
    Dir = mkdtemp(Template);
    Csv = Dir + "/rows.csv";
    Table = Dir + "/table.dbf";
    Baseline = Dir + "/baseline.dbf";
    if (Wide)
      WriteWideCsv(Csv, Rows);
    else
      WriteUnitCsv(Csv, Rows);
    Import();
    std::ifstream In(Table, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    const size_t HeaderLength = static_cast<unsigned char>(Bytes[8]) | static_cast<unsigned char>(Bytes[9]) << 8;
    RecordLength = static_cast<unsigned char>(Bytes[10]) | static_cast<unsigned char>(Bytes[11]) << 8;
    Header = Bytes.substr(0, HeaderLength);
    Count = (Bytes.size() - HeaderLength) / RecordLength;
    Records = Bytes.substr(HeaderLength, RecordLength * Count);
    if (Count != Rows)
      std::abort();
  }
  ~TWorkload() {
    // The table's .cpg and whatever else the tool wrote go with the folder.
    std::filesystem::remove_all(Dir);
  }

  void Create() const {
    std::vector<std::string> Args = {"create", Table, "--language", "ansi", "--force"};
    Args.insert(Args.end(), Schema.begin(), Schema.end());
    Run(Args);
  }
  void Import() const {
    Create();
    Run({"import", Table, Csv, "--ignore-unknown"});
  }
  static void Run(const std::vector<std::string> &Args) {
    std::ostringstream Out, Err;
    if (RunDbfTool(Args, Out, Err) != 0) {
      std::fputs(Err.str().c_str(), stderr);
      std::abort();
    }
  }

  // The baseline: header, every record and the end mark, one pwrite each,
  // into a new file, as the import writes into a new table.
  void RemoveBaseline() const { std::remove(Baseline.c_str()); }
  void PwriteLoop() const {
    const int Fd = ::open(Baseline.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (Fd < 0)
      std::abort();
    bool Ok = ::pwrite(Fd, Header.data(), Header.size(), 0) == static_cast<ssize_t>(Header.size());
    for (size_t I = 0; I < Rows; ++I)
      Ok &= ::pwrite(Fd, Records.data() + I * RecordLength, RecordLength,
                     static_cast<off_t>(Header.size() + I * RecordLength)) == static_cast<ssize_t>(RecordLength);
    Ok &= ::pwrite(Fd, "\x1A", 1, static_cast<off_t>(Header.size() + Rows * RecordLength)) == 1;
    ::close(Fd);
    if (!Ok)
      std::abort();
  }
};

const TWorkload &Workload(bool Wide = false) {
  static const TWorkload Units(false);
  if (!Wide)
    return Units;
  static const TWorkload Numbers(true);
  return Numbers;
}

using Clock = std::chrono::steady_clock;

void BM_PwriteLoop(benchmark::State &S) {
  const TWorkload &W = Workload();
  for (auto _ : S) {
    S.PauseTiming();
    W.RemoveBaseline();
    S.ResumeTiming();
    W.PwriteLoop();
  }
  S.SetItemsProcessed(S.iterations() * Rows);
}

// Arg 1: the wide numbers.
void BM_DbfImport(benchmark::State &S) {
  const TWorkload &W = Workload(S.range(0) == 1);
  double ImportSeconds = 0, LoopSeconds = 0;
  for (auto _ : S) {
    S.PauseTiming();
    W.Create();
    S.ResumeTiming();
    const auto Start = Clock::now();
    W.Run({"import", W.Table, W.Csv, "--ignore-unknown"});
    ImportSeconds += std::chrono::duration<double>(Clock::now() - Start).count();
    S.PauseTiming();
    W.RemoveBaseline();
    const auto LoopStart = Clock::now();
    W.PwriteLoop();
    LoopSeconds += std::chrono::duration<double>(Clock::now() - LoopStart).count();
    S.ResumeTiming();
  }
  S.SetItemsProcessed(S.iterations() * Rows);
  S.counters["pwrite_loop_ms"] = benchmark::Counter(1000 * LoopSeconds / static_cast<double>(S.iterations()));
  S.counters["ratio"] = benchmark::Counter(ImportSeconds / LoopSeconds);
}

// One run of the dbf program: its wall time and its peak memory.
struct TProgramRun {
  double Seconds = 0;
  long PeakKiB = 0;
};

// The process's peak resident set so far (VmHWM), or 0 once it has ended.
long PeakKiBOf(pid_t Pid) {
  std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(In, Line);)
    if (Line.rfind("VmHWM:", 0) == 0)
      return std::strtol(Line.c_str() + 6, nullptr, 10);
  return 0;
}

// The child's peak is read from /proc while it runs, not from wait4: the
// maximum resident set that wait4 reports carries over the spawning
// process's own across the exec.
TProgramRun RunDbfProgram(const std::vector<std::string> &Args) {
  std::vector<std::string> Argv = {KOLVENA_BINARY_DIR "/bin/dbf"};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char *> P;
  for (const std::string &A : Argv)
    P.push_back(const_cast<char *>(A.c_str()));
  P.push_back(nullptr);
  TProgramRun Run;
  const auto Start = Clock::now();
  pid_t Pid = 0;
  if (posix_spawn(&Pid, P[0], nullptr, nullptr, P.data(), environ) != 0)
    std::abort();
  int Status = 0;
  for (;;) {
    // The peak only grows, so the last reading is the highest.
    Run.PeakKiB = std::max(Run.PeakKiB, PeakKiBOf(Pid));
    const pid_t Done = ::waitpid(Pid, &Status, WNOHANG);
    if (Done == Pid)
      break;
    if (Done < 0)
      std::abort();
    ::usleep(2000);
  }
  Run.Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    std::abort();
  return Run;
}

void BM_ImportMemory(benchmark::State &S) {
  const TWorkload &W = Workload(); // its table and schema
  const std::string Csv = W.Dir + "/memory.csv";
  TProgramRun Small, Large;
  for (auto _ : S) {
    for (auto [Rows, Run] : {std::pair{100000, &Small}, std::pair{1000000, &Large}}) {
      S.PauseTiming();
      WriteUnitCsv(Csv, Rows);
      W.Create();
      S.ResumeTiming();
      *Run = RunDbfProgram({"import", W.Table, Csv, "--ignore-unknown"});
    }
  }
  std::remove(Csv.c_str());
  S.counters["peak_MB_100k"] = benchmark::Counter(static_cast<double>(Small.PeakKiB) / 1024);
  S.counters["peak_MB_1M"] = benchmark::Counter(static_cast<double>(Large.PeakKiB) / 1024);
  S.counters["peak_ratio"] = benchmark::Counter(static_cast<double>(Large.PeakKiB) / static_cast<double>(Small.PeakKiB));
  S.counters["time_ratio"] = benchmark::Counter(Large.Seconds / Small.Seconds);
  S.counters["ms_100k"] = benchmark::Counter(1000 * Small.Seconds);
}

} // namespace

BENCHMARK(BM_PwriteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfImport)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfImport)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  for (const char *Name : {"BM_DbfImport/0", "BM_DbfImport/1"}) {
    const double Ratio = Reporter.CounterMedian(Name, "ratio");
    const double LoopMs = Reporter.CounterMedian(Name, "pwrite_loop_ms");
    if (Ratio > 0)
      PrintRatioLine(Name, "the pwrite loop of the same iterations", Ratio, LoopMs / 1e3, 3);
    else
      std::printf("ratio  %s: not measured in this run\n", Name);
  }
  const double PeakSmall = Reporter.CounterMedian("BM_ImportMemory", "peak_MB_100k");
  if (PeakSmall > 0) {
    char Peak[32];
    std::snprintf(Peak, sizeof Peak, "%.1f MB", PeakSmall);
    PrintRatioLine("import's peak memory at 1M rows", "at 100k rows", Reporter.CounterMedian("BM_ImportMemory", "peak_ratio"),
                   Peak, 1.25);
    std::printf("       import's peak memory at 1M rows: %.1f MB (goal: under 32 MB)\n",
                Reporter.CounterMedian("BM_ImportMemory", "peak_MB_1M"));
    PrintRatioLine("import's time at 1M rows", "at 100k rows", Reporter.CounterMedian("BM_ImportMemory", "time_ratio"),
                   Reporter.CounterMedian("BM_ImportMemory", "ms_100k") / 1e3, 11);
  }
  benchmark::Shutdown();
  return 0;
}
