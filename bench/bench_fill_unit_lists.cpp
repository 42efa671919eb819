// FillUnitLists of the main window over a generated unit table of 100 000
// and of 1 000 000 units in 1 000 categories, beside a bare walk of the same
// open table with the same field reads (Name_C, Name_E, Units, OLD and
// Group_C by name on every turn, moved by record number, read in blocks as
// the fill reads them). The goals: the fill costs at most 1.5 times the
// walk, and 1 000 000 records cost at most 11 times 100 000: the
// case-insensitive look-ups of the lists must not make the fill quadratic.
// The ratios are printed after the runs.
//
// Every unit name is distinct, so the fill reads Group_C on every turn as
// the walk does; a tenth of the units of each category are old.
#include "app/Unit1.h"
#include "dbf/FileFormat.h"
#include "dbf/TableScan.h"
#include "rtl/CodePage1250.h"
#include "toolkit/Toolkit.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Categories = 1000;

struct TColumn {
  const char *Name;
  char Type;
  uint8_t Length;
  uint8_t Decimals;
};

// The unit database's fields, as data/units_schema.txt gives them.
constexpr TColumn Columns[] = {
    {"GROUP_C", 'C', 40, 0}, {"GROUP_E", 'C', 40, 0}, {"NAME_C", 'C', 60, 0},   {"NAME_E", 'C', 60, 0},
    {"UNITS", 'C', 20, 0},   {"OLD", 'L', 1, 0},      {"MULT", 'N', 120, 80},   {"ADD", 'N', 120, 80},
    {"MEMO", 'C', 254, 0},   {"MEMO1", 'C', 254, 0},  {"MEMO_E", 'C', 254, 0},
};

void PutCell(std::vector<char> &Record, size_t &At, const TColumn &C, const std::string &Text) {
  std::memset(Record.data() + At, ' ', C.Length);
  if (C.Type == 'N') // right-aligned
    std::memcpy(Record.data() + At + C.Length - Text.size(), Text.data(), Text.size());
  else
    std::memcpy(Record.data() + At, Text.data(), std::min<size_t>(Text.size(), C.Length));
  At += C.Length;
}

// Zirudizi.dbf of Count units in a directory of its own, removed at exit.
class TGeneratedDatabase {
public:
  explicit TGeneratedDatabase(int32_t Count) {
    std::string Template = (std::filesystem::temp_directory_path() / "kolvena-fill-XXXXXX").string();
    if (!::mkdtemp(Template.data()))
      throw std::runtime_error("cannot create a temporary directory");
    FDir = Template;
    FILE *Out = std::fopen((FDir + "/Zirudizi.dbf").c_str(), "wb");
    if (!Out)
      throw std::runtime_error("cannot create the table");
    std::setvbuf(Out, nullptr, _IOFBF, 1 << 20);
    uint16_t RecLen = 1;
    for (const TColumn &C : Columns)
      RecLen = static_cast<uint16_t>(RecLen + C.Length);
    const uint16_t HeaderLen =
        static_cast<uint16_t>(DbfFormat::HeaderSize + std::size(Columns) * DbfFormat::DescriptorSize + 1);
    uint8_t Header[DbfFormat::HeaderSize] = {};
    Header[DbfFormat::OffVersion] = DbfFormat::Version3;
    Header[DbfFormat::OffYear] = 101;
    Header[DbfFormat::OffMonth] = 12;
    Header[DbfFormat::OffDay] = 26;
    WriteLE32(&Header[DbfFormat::OffRecordCount], static_cast<uint32_t>(Count));
    WriteLE16(&Header[DbfFormat::OffHeaderLength], HeaderLen);
    WriteLE16(&Header[DbfFormat::OffRecordLength], RecLen);
    Header[DbfFormat::OffLanguage] = 0xF0; // Windows-1250
    std::fwrite(Header, 1, sizeof Header, Out);
    for (const TColumn &C : Columns) {
      uint8_t Desc[DbfFormat::DescriptorSize] = {};
      std::memcpy(Desc, C.Name, std::strlen(C.Name));
      Desc[DbfFormat::OffType] = static_cast<uint8_t>(C.Type);
      Desc[DbfFormat::OffLength] = C.Length;
      Desc[DbfFormat::OffDecimals] = C.Decimals;
      std::fwrite(Desc, 1, sizeof Desc, Out);
    }
    std::fputc(DbfFormat::Terminator, Out);
    const std::string Category = W1250("Kategorie č. "), Name = W1250("jednotka čís. ");
    std::vector<char> Record(RecLen);
    char Number[128];
    for (int32_t N = 0; N < Count; ++N) {
      Record[0] = DbfFormat::LiveFlag;
      size_t At = 1;
      const std::string K = std::to_string(N % Categories), I = std::to_string(N);
      std::snprintf(Number, sizeof Number, "%.60f", 1.0 + N % 97);
      const std::string Cells[] = {Category + K, "Category " + K, Name + I, "unit " + I, "u" + I,
                                   N / Categories % 10 == 3 ? "T" : "F", Number, "0." + std::string(60, '0'),
                                   W1250("Poznámka"), "", "Note"};
      for (size_t C = 0; C < std::size(Columns); ++C)
        PutCell(Record, At, Columns[C], Cells[C]);
      std::fwrite(Record.data(), 1, Record.size(), Out);
    }
    std::fputc(DbfFormat::EndOfFileMark, Out);
    if (std::fclose(Out) != 0)
      throw std::runtime_error("cannot write the table");
  }
  ~TGeneratedDatabase() { std::filesystem::remove_all(FDir); }
  TGeneratedDatabase(const TGeneratedDatabase &) = delete;
  TGeneratedDatabase &operator=(const TGeneratedDatabase &) = delete;

  const std::string &Dir() const { return FDir; }

private:
  std::string FDir;
};

// A main window started over a generated database of Count units.
struct TStartedWindow {
  std::unique_ptr<TGeneratedDatabase> Database;
  TForm1 *Window = nullptr;
};

TForm1 &WindowOver(int32_t Count) {
  static std::map<int32_t, TStartedWindow> Windows;
  TStartedWindow &Slot = Windows[Count];
  if (!Slot.Window) {
    Slot.Database = std::make_unique<TGeneratedDatabase>(Count);
    const std::string Exe = Slot.Database->Dir() + "/kolvena";
    const TExeNameSource Old = SetExeNameSource([Exe] { return Exe; });
    Application->CreateForm(Slot.Window);
    SetExeNameSource(Old);
  }
  return *Slot.Window;
}

void BM_FillUnitLists(benchmark::State &S) {
  TForm1 &F = WindowOver(static_cast<int32_t>(S.range(0)));
  for (auto _ : S)
    F.FillUnitLists();
  if (F.ListBox1CZ->Count() != static_cast<int>(S.range(0) / Categories * 9 / 10))
    S.SkipWithError("the fill listed another number of units than the category holds");
  S.counters["Listed"] = F.ListBox1CZ->Count();
}

// The fill's walk without the lists: the same moves and field reads.
void BM_BareWalk(benchmark::State &S) {
  TForm1 &F = WindowOver(static_cast<int32_t>(S.range(0)));
  TDBFTable &Table = *F.TTabulkadat;
  size_t Bytes = 0;
  int Old = 0;
  for (auto _ : S) {
    Table.SetRecNo(1);
    const TTableScan Scan(Table); // read in blocks, as the window's walk is
    const int32_t Count = Table.RecordCount();
    for (int32_t Turn = 0; Turn < Count; ++Turn) {
      Bytes += Table.FieldByName("Name_C")->AsString().size();
      Bytes += Table.FieldByName("Name_E")->AsString().size();
      Bytes += Table.FieldByName("Units")->AsString().size();
      Old += Table.FieldByName("OLD")->AsBoolean();
      Bytes += Table.FieldByName("Group_C")->AsString().size();
      Table.SetRecNo(Table.RecNo() + 1);
    }
    Table.First();
    benchmark::DoNotOptimize(Bytes);
    benchmark::DoNotOptimize(Old);
  }
}

} // namespace

BENCHMARK(BM_BareWalk)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FillUnitLists)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BareWalk)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FillUnitLists)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  int QtArgc = 1;
  char *QtArgv[] = {argv[0], nullptr};
  TApplication Program(QtArgc, QtArgv);
  SetMessageBoxService([](const std::string &Text, const std::string &, int) {
    std::fprintf(stderr, "reported: %s\n", Win1250ToUtf8(Text).c_str());
    return IDOK;
  });
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_FillUnitLists/100000", "BM_BareWalk/100000", 1.5);
  PrintRatio(Reporter, "BM_FillUnitLists/1000000", "BM_BareWalk/1000000", 1.5);
  PrintRatio(Reporter, "BM_FillUnitLists/1000000", "BM_FillUnitLists/100000", 11);
  benchmark::Shutdown();
  return 0;
}
