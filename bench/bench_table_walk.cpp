// The read path of the table component: a full walk of a unit-like table,
// First to Eof, reading every field by name as the program does (text,
// number, truth value), beside a plain loop over the same file that does
// one pread per record and strtod on the number cells. The goals: the walk
// costs at most twice the plain loop, 1 000 000 records cost at most 11
// times 100 000, and memory does not grow with the record count (the table
// holds one record).
//
// Each size's table is generated once per run into a temporary file, which
// is removed at exit; it is flushed to the disk and read once before any
// measurement, so that no run pays for the others' write-back. The sizes
// are measured in turns, several times each, and the ratios printed after
// the runs are those of the medians. Both loops compute the same sums over what they read,
// and the walk is checked against the plain loop's sums, so that neither can
// skip work the other does.
#include "dbf/DBFTable.h"
#include "dbf/FileFormat.h"

#include "bench/BenchRatio.h"
#include "bench/TemporaryTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

struct TColumn {
  const char *StoredName; // as the file holds it, in capitals
  const char *Name;       // as the program asks for it
  char Type;
  uint8_t Length;
  uint8_t Decimals;
};

// The unit database's fields; the symbol field is widened to 40 so that
// every text field lies between 40 and 254 characters.
constexpr TColumn Columns[] = {
    {"GROUP_C", "Group_C", 'C', 40, 0},  {"GROUP_E", "Group_E", 'C', 40, 0},
    {"NAME_C", "Name_C", 'C', 60, 0},    {"NAME_E", "Name_E", 'C', 60, 0},
    {"UNITS", "Units", 'C', 40, 0},      {"OLD", "OLD", 'L', 1, 0},
    {"MULT", "Mult", 'N', 120, 80},      {"ADD", "Add", 'N', 120, 80},
    {"MEMO", "Memo", 'C', 254, 0},       {"MEMO1", "Memo1", 'C', 254, 0},
    {"MEMO_E", "Memo_e", 'C', 254, 0},
};
constexpr size_t ColumnCount = sizeof Columns / sizeof Columns[0];

constexpr uint16_t RecordLength() {
  uint16_t Length = 1;
  for (const TColumn &C : Columns)
    Length = static_cast<uint16_t>(Length + C.Length);
  return Length;
}

constexpr uint16_t HeaderLength =
    static_cast<uint16_t>(DbfFormat::HeaderSize + ColumnCount * DbfFormat::DescriptorSize + 1);

// A unit-like table of Count records in a temporary file.
class TGeneratedTable {
public:
  explicit TGeneratedTable(int32_t Count) {
    FPath = WriteTemporaryTable("kolvena-walk", [Count](FILE *Out) {
      WriteHeader(Out, Count);
      WriteRecords(Out, Count);
    });
  }
  ~TGeneratedTable() { std::filesystem::remove(FPath); }
  TGeneratedTable(const TGeneratedTable &) = delete;
  TGeneratedTable &operator=(const TGeneratedTable &) = delete;

  const std::string &Path() const { return FPath; }

private:
  static void WriteHeader(FILE *Out, int32_t Count) {
    uint8_t Header[DbfFormat::HeaderSize] = {};
    Header[DbfFormat::OffVersion] = DbfFormat::Version3;
    Header[DbfFormat::OffYear] = 124;
    Header[DbfFormat::OffMonth] = 5;
    Header[DbfFormat::OffDay] = 17;
    WriteLE32(&Header[DbfFormat::OffRecordCount], static_cast<uint32_t>(Count));
    WriteLE16(&Header[DbfFormat::OffHeaderLength], HeaderLength);
    WriteLE16(&Header[DbfFormat::OffRecordLength], RecordLength());
    std::fwrite(Header, 1, sizeof Header, Out);
    for (const TColumn &C : Columns) {
      uint8_t Desc[DbfFormat::DescriptorSize] = {};
      std::memcpy(Desc, C.StoredName, std::strlen(C.StoredName));
      Desc[DbfFormat::OffType] = static_cast<uint8_t>(C.Type);
      Desc[DbfFormat::OffLength] = C.Length;
      Desc[DbfFormat::OffDecimals] = C.Decimals;
      std::fwrite(Desc, 1, sizeof Desc, Out);
    }
    std::fputc(DbfFormat::Terminator, Out);
  }

  static void WriteRecords(FILE *Out, int32_t Count) {
    // Letters, blanks and the Czech letters of code page 1250.
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ "
                                  "\xE8\xEF\xEC\xF8\x9A\x9D\x9E\xE1\xE9\xED\xFA\xF9\xFD\xC8\xD8\x8A\x8E";
    std::mt19937 Random(20240517);
    std::uniform_int_distribution<int> Letter(0, sizeof Letters - 2);
    std::uniform_real_distribution<double> Unit(0, 1);
    std::vector<char> Record(RecordLength());
    for (int32_t N = 0; N < Count; ++N) {
      std::memset(Record.data(), ' ', Record.size());
      Record[0] = Unit(Random) < 0.02 ? DbfFormat::DeletedFlag : DbfFormat::LiveFlag;
      char *Cell = Record.data() + 1;
      for (const TColumn &C : Columns) {
        switch (C.Type) {
        case 'C': {
          const int Length = std::uniform_int_distribution<int>(1, C.Length)(Random);
          for (int K = 0; K < Length; ++K)
            Cell[K] = Letters[Letter(Random)];
          Cell[Length - 1] = 'x'; // no trailing blank, so the length shows
          break;
        }
        case 'L': {
          const double P = Unit(Random);
          Cell[0] = P < 0.2 ? 'T' : P < 0.95 ? 'F' : ' ';
          break;
        }
        case 'N': {
          const double Value = std::strcmp(C.Name, "Add") == 0
                                   ? (Unit(Random) < 0.9 ? 0.0 : Unit(Random) * 1000 - 500)
                                   : (1 + Unit(Random) * 9) * std::pow(10.0, std::floor(Unit(Random) * 13) - 6);
          char Text[256];
          std::snprintf(Text, sizeof Text, "%*.*f", C.Length, C.Decimals, Value);
          std::memcpy(Cell, Text, C.Length);
          break;
        }
        }
        Cell += C.Length;
      }
      std::fwrite(Record.data(), 1, Record.size(), Out);
    }
  }

  std::string FPath;
};

const TGeneratedTable &Table(int32_t Count) {
  static std::map<int32_t, std::unique_ptr<TGeneratedTable>> Tables;
  auto &Slot = Tables[Count];
  if (!Slot)
    Slot = std::make_unique<TGeneratedTable>(Count);
  return *Slot;
}

// What a walk has read, summed so that both loops can be compared.
struct TWalkSums {
  int64_t Records = 0;
  int64_t TextBytes = 0;
  int64_t TextLastBytes = 0;
  int64_t Truths = 0;
  double Numbers = 0;

  void Text(const std::string &S) {
    TextBytes += static_cast<int64_t>(S.size());
    if (!S.empty())
      TextLastBytes += static_cast<unsigned char>(S.back());
  }
  bool operator==(const TWalkSums &) const = default;
};

long MaxRssKb() {
  rusage Usage{};
  ::getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}

long RssKb() {
  long Pages = 0, Resident = 0;
  if (FILE *F = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(F, "%ld %ld", &Pages, &Resident) != 2)
      Resident = 0;
    std::fclose(F);
  }
  return Resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void ReportMemory(benchmark::State &S, long MaxBefore, long RssBefore) {
  S.counters["MaxRSS_KB"] = static_cast<double>(MaxRssKb());
  S.counters["MaxRSSGrowth_KB"] = static_cast<double>(MaxRssKb() - MaxBefore);
  S.counters["RSSGrowth_KB"] = static_cast<double>(RssKb() - RssBefore);
}

void ReportRecords(benchmark::State &S, const TWalkSums &Sums) {
  S.counters["Records"] = static_cast<double>(Sums.Records);
  S.counters["ns_per_record"] = benchmark::Counter(static_cast<double>(Sums.Records) * 1e-9,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// --- the plain loop --------------------------------------------------------

class TPlainWalker {
public:
  explicit TPlainWalker(const std::string &Path) : FFd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (FFd < 0)
      throw std::runtime_error("cannot open " + Path);
    uint8_t Header[DbfFormat::HeaderSize] = {};
    if (::pread(FFd, Header, sizeof Header, 0) != static_cast<ssize_t>(sizeof Header))
      throw std::runtime_error("short header in " + Path);
    FHeaderLen = ReadLE16(&Header[DbfFormat::OffHeaderLength]);
    FRecLen = ReadLE16(&Header[DbfFormat::OffRecordLength]);
    FCount = static_cast<int32_t>(ReadLE32(&Header[DbfFormat::OffRecordCount]));
    FRecord.resize(FRecLen);
  }
  ~TPlainWalker() { ::close(FFd); }
  TPlainWalker(const TPlainWalker &) = delete;
  TPlainWalker &operator=(const TPlainWalker &) = delete;

  TWalkSums Walk() {
    TWalkSums Sums;
    char *Record = FRecord.data();
    for (int32_t N = 1; N <= FCount; ++N) {
      const off_t At = static_cast<off_t>(FHeaderLen) + static_cast<off_t>(N - 1) * FRecLen;
      if (::pread(FFd, Record, FRecLen, At) != static_cast<ssize_t>(FRecLen))
        break;
      if (Record[0] == DbfFormat::DeletedFlag)
        continue;
      ++Sums.Records;
      const char *Cell = Record + 1;
      for (const TColumn &C : Columns) {
        switch (C.Type) {
        case 'C': {
          size_t Length = C.Length;
          while (Length > 0 && Cell[Length - 1] == ' ')
            --Length;
          Sums.Text(std::string(Cell, Length));
          break;
        }
        case 'L':
          Sums.Truths += std::strchr("1ATYaty", Cell[0]) != nullptr && Cell[0] != '\0';
          break;
        case 'N': {
          char Text[256];
          std::memcpy(Text, Cell, C.Length);
          Text[C.Length] = '\0';
          char *End = nullptr;
          const double Value = std::strtod(Text, &End);
          Sums.Numbers += End == Text + C.Length ? Value : 0.0;
          break;
        }
        }
        Cell += C.Length;
      }
    }
    return Sums;
  }

private:
  int FFd;
  uint16_t FHeaderLen = 0;
  uint16_t FRecLen = 0;
  int32_t FCount = 0;
  std::vector<char> FRecord;
};

const TWalkSums &PlainSums(int32_t Count) {
  static std::map<int32_t, TWalkSums> Sums;
  auto It = Sums.find(Count);
  if (It == Sums.end())
    It = Sums.emplace(Count, TPlainWalker(Table(Count).Path()).Walk()).first;
  return It->second;
}

void BM_PlainPreadLoop(benchmark::State &S) {
  const int32_t Count = static_cast<int32_t>(S.range(0));
  TPlainWalker Walker(Table(Count).Path());
  const long MaxBefore = MaxRssKb(), RssBefore = RssKb();
  TWalkSums Sums;
  for (auto _ : S) {
    Sums = Walker.Walk();
    benchmark::DoNotOptimize(Sums);
  }
  ReportRecords(S, Sums);
  ReportMemory(S, MaxBefore, RssBefore);
}

// --- the table walk --------------------------------------------------------

void BM_TableWalk(benchmark::State &S) {
  const int32_t Count = static_cast<int32_t>(S.range(0));
  const std::string &Path = Table(Count).Path();
  const TWalkSums &Expected = PlainSums(Count);
  // Configured as the program configures its unit table.
  TDBFTable Units;
  Units.SetName("TTabulkadat");
  Units.SetLanguage(lngDBaseAscii);
  Units.SetTableLevel(lvlDBase3);
  Units.SetFileName(Path);
  Units.Open();
  const long MaxBefore = MaxRssKb(), RssBefore = RssKb();
  TWalkSums Sums;
  for (auto _ : S) {
    Sums = TWalkSums{};
    Units.First();
    while (!Units.Eof()) {
      ++Sums.Records;
      Sums.Text(Units.FieldByName("Group_C")->AsString());
      Sums.Text(Units.FieldByName("Group_E")->AsString());
      Sums.Text(Units.FieldByName("Name_C")->AsString());
      Sums.Text(Units.FieldByName("Name_E")->AsString());
      Sums.Text(Units.FieldByName("Units")->AsString());
      Sums.Truths += Units.FieldByName("OLD")->AsBoolean();
      Sums.Numbers += Units.FieldByName("Mult")->AsFloat();
      Sums.Numbers += Units.FieldByName("Add")->AsFloat();
      Sums.Text(Units.FieldByName("Memo")->AsString());
      Sums.Text(Units.FieldByName("Memo1")->AsString());
      Sums.Text(Units.FieldByName("Memo_e")->AsString());
      Units.Next();
    }
    benchmark::DoNotOptimize(Sums);
  }
  if (!(Sums == Expected))
    S.SkipWithError("the table walk read other values than the plain loop");
  ReportRecords(S, Sums);
  ReportMemory(S, MaxBefore, RssBefore);
}

// Each benchmark is measured this many times, the sizes in turns.
constexpr int Turns = 5;

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  for (int Turn = 0; Turn < Turns; ++Turn)
    for (int Count : {100000, 1000000}) {
      benchmark::RegisterBenchmark("BM_TableWalk", BM_TableWalk)->Arg(Count)->Unit(benchmark::kMillisecond)->UseRealTime();
      benchmark::RegisterBenchmark("BM_PlainPreadLoop", BM_PlainPreadLoop)
          ->Arg(Count)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_TableWalk/100000", "BM_PlainPreadLoop/100000", 2);
  PrintRatio(Reporter, "BM_TableWalk/1000000", "BM_PlainPreadLoop/1000000", 2);
  PrintRatio(Reporter, "BM_TableWalk/1000000", "BM_TableWalk/100000", 11);
  benchmark::Shutdown();
  return 0;
}
