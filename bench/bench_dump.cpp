// `dbf dump --format csv` and `--format json` of a unit-like table, beside a
// plain C writer of the same bytes over the same file: 256 KiB chunked
// reads, one 256-entry table from the table's code page to UTF-8, trailing
// blanks and the need to quote or escape found eight bytes at a time,
// numbers printed as dump prints them (a cell's own digits without leading
// blanks and trailing fractional zeros). Before it is timed, each writer's
// output is checked to be byte for byte the dump's.
//
// Both write into the same sink, which only counts the bytes. The goals:
// the dump costs at most 1.5 times the plain writer, at 100 000 and at
// 1 000 000 records, and 1 000 000 records cost at most 11 times 100 000.
// The writers and sizes are measured in turns, three times each; the
// ratios are those of the medians.
#include "bench/BenchRatio.h"
#include "bench/UnitTableFile.h"
#include "rtl/CodePage1250.h"
#include "tools/dbf/DbfTool.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>

namespace {

const TUnitTableFile &Table(int32_t Count) {
  static std::map<int32_t, std::unique_ptr<TUnitTableFile>> Tables;
  auto &Slot = Tables[Count];
  if (!Slot)
    Slot = std::make_unique<TUnitTableFile>(Count);
  return *Slot;
}

// The sink both writers write into: it counts, or keeps, the bytes.
class TSink : public std::streambuf {
public:
  explicit TSink(bool Keep) : FKeep(Keep) {}
  void Write(const char *Bytes, size_t Count) {
    FCount += Count;
    if (FKeep)
      FKept.append(Bytes, Count);
  }
  size_t Count() const { return FCount; }
  const std::string &Kept() const { return FKept; }

protected:
  std::streamsize xsputn(const char *Bytes, std::streamsize Count) override {
    Write(Bytes, static_cast<size_t>(Count));
    return Count;
  }
  int_type overflow(int_type C) override {
    if (C != traits_type::eof()) {
      const char Byte = static_cast<char>(C);
      Write(&Byte, 1);
    }
    return traits_type::not_eof(C);
  }

private:
  bool FKeep;
  size_t FCount = 0;
  std::string FKept;
};

// --- the plain C writer ---------------------------------------------------

struct TUtf8 {
  char Bytes[3];
  unsigned char Length;
};

// Code page 1250 to UTF-8, byte by byte.
const TUtf8 *Utf8Table() {
  static TUtf8 Table[256];
  static bool Built = false;
  if (!Built) {
    for (int B = 0; B < 256; ++B) {
      const std::string U = Win1250ToUtf8(std::string(1, static_cast<char>(B)));
      std::memcpy(Table[B].Bytes, U.data(), U.size());
      Table[B].Length = static_cast<unsigned char>(U.size());
    }
    Built = true;
  }
  return Table;
}

constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t Highs = 0x8080808080808080ull;

uint64_t Load8(const char *P) {
  uint64_t W;
  std::memcpy(&W, P, 8);
  return W;
}
// Nonzero when a byte of W equals B.
uint64_t HasByte(uint64_t W, unsigned char B) {
  const uint64_t X = W ^ (Ones * B);
  return (X - Ones) & ~X & Highs;
}
// Nonzero when a byte of W is below N (N <= 128).
uint64_t HasBelow(uint64_t W, unsigned char N) { return (W - Ones * N) & ~W & Highs; }

// The length of Cell without its trailing blanks.
size_t Trimmed(const char *Cell, size_t Length) {
  while (Length >= 8 && Load8(Cell + Length - 8) == Ones * ' ')
    Length -= 8;
  while (Length > 0 && Cell[Length - 1] == ' ')
    --Length;
  return Length;
}

bool NeedsCsvQuotes(const char *P, size_t N) {
  size_t I = 0;
  for (; I + 8 <= N; I += 8) {
    const uint64_t W = Load8(P + I);
    if (HasByte(W, ',') | HasByte(W, '"') | HasByte(W, '\r') | HasByte(W, '\n'))
      return true;
  }
  for (; I < N; ++I)
    if (P[I] == ',' || P[I] == '"' || P[I] == '\r' || P[I] == '\n')
      return true;
  return false;
}

bool NeedsJsonEscapes(const char *P, size_t N) {
  size_t I = 0;
  for (; I + 8 <= N; I += 8) {
    const uint64_t W = Load8(P + I);
    if (HasByte(W, '"') | HasByte(W, '\\') | HasBelow(W, 0x20) | HasByte(W, 0x7F))
      return true;
  }
  for (; I < N; ++I) {
    const unsigned char C = static_cast<unsigned char>(P[I]);
    if (C == '"' || C == '\\' || C < 0x20 || C == 0x7F)
      return true;
  }
  return false;
}

// A number cell as dump shows it: its digits without the leading blanks,
// leading zeros and trailing zeros after the point; false for a blank one
// (null). The table's cells are plain fixed-point text.
bool NumberCell(const char *Cell, size_t Length, char *&Out) {
  const char *P = Cell, *End = Cell + Length;
  while (P < End && *P == ' ')
    ++P;
  if (P == End)
    return false;
  if (*P == '-')
    *Out++ = *P++;
  while (P + 1 < End && *P == '0' && P[1] != '.')
    ++P;
  const char *Point = static_cast<const char *>(std::memchr(P, '.', static_cast<size_t>(End - P)));
  if (!Point) {
    std::memcpy(Out, P, static_cast<size_t>(End - P));
    Out += End - P;
    return true;
  }
  const char *Last = End;
  while (Last > Point + 1 && Last[-1] == '0')
    --Last;
  if (Last == Point + 1)
    Last = Point;
  std::memcpy(Out, P, static_cast<size_t>(Last - P));
  Out += Last - P;
  return true;
}

enum class TPlainFormat { Csv, Json };

class TPlainWriter {
public:
  TPlainWriter(const TUnitTableFile &Table, TPlainFormat Format, TSink &Sink)
      : FTable(Table), FFormat(Format), FSink(Sink), FOut(OutSize + Slack), FIn(InSize) {}

  void Run() {
    const int Fd = ::open(FTable.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0)
      throw std::runtime_error("cannot open the table");
    uint8_t Header[DbfFormat::HeaderSize];
    if (::read(Fd, Header, sizeof Header) != static_cast<ssize_t>(sizeof Header))
      throw std::runtime_error("short header");
    const size_t HeaderLength = ReadLE16(&Header[DbfFormat::OffHeaderLength]);
    const size_t RecordLength = ReadLE16(&Header[DbfFormat::OffRecordLength]);
    FPos = FOut.data();
    Head();
    // Whole records from 256 KiB reads; a record cut by a read's end moves
    // to the front of the buffer.
    ::lseek(Fd, static_cast<off_t>(HeaderLength), SEEK_SET);
    size_t Held = 0;
    int32_t RecNo = 0;
    for (;;) {
      const ssize_t Got = ::read(Fd, FIn.data() + Held, FIn.size() - Held);
      if (Got <= 0)
        break;
      Held += static_cast<size_t>(Got);
      size_t At = 0;
      for (; At + RecordLength <= Held; At += RecordLength) {
        const char *Record = FIn.data() + At;
        ++RecNo;
        if (Record[0] == DbfFormat::DeletedFlag)
          continue;
        if (FFormat == TPlainFormat::Csv)
          CsvRecord(Record);
        else
          JsonRecord(Record, RecNo);
        if (FPos - FOut.data() >= static_cast<ptrdiff_t>(OutSize))
          Flush();
      }
      std::memmove(FIn.data(), FIn.data() + At, Held - At);
      Held -= At;
    }
    ::close(Fd);
    if (FFormat == TPlainFormat::Json)
      Put("\n]}\n");
    Flush();
  }

private:
  static constexpr size_t InSize = 256 * 1024, OutSize = 256 * 1024, Slack = 64 * 1024;

  void Put(const char *S) {
    const size_t N = std::strlen(S);
    std::memcpy(FPos, S, N);
    FPos += N;
  }
  void Flush() {
    FSink.Write(FOut.data(), static_cast<size_t>(FPos - FOut.data()));
    FPos = FOut.data();
  }

  void Head() {
    const auto &Columns = FTable.Columns();
    if (FFormat == TPlainFormat::Csv) {
      for (size_t I = 0; I < Columns.size(); ++I) {
        if (I)
          *FPos++ = ',';
        Put(Columns[I].Name.c_str());
      }
      Put("\r\n");
      return;
    }
    Put("{\"fields\":[");
    for (size_t I = 0; I < Columns.size(); ++I) {
      const TUnitColumn &C = Columns[I];
      FPos += std::sprintf(FPos, "%s{\"name\":\"%s\",\"type\":\"%c\",\"length\":%d,\"decimals\":%d}", I ? "," : "",
                           C.Name.c_str(), C.Type, C.Length, C.Decimals);
    }
    Put("],\n\"records\":[");
  }

  void Translate(const char *P, size_t N, char Doubled) {
    const TUtf8 *T = Utf8Table();
    for (size_t I = 0; I < N; ++I) {
      const unsigned char C = static_cast<unsigned char>(P[I]);
      if (C == Doubled)
        *FPos++ = Doubled;
      std::memcpy(FPos, T[C].Bytes, 3);
      FPos += T[C].Length;
    }
  }

  void JsonEscaped(const char *P, size_t N) {
    const TUtf8 *T = Utf8Table();
    for (size_t I = 0; I < N; ++I) {
      const unsigned char C = static_cast<unsigned char>(P[I]);
      switch (C) {
      case '"': Put("\\\""); break;
      case '\\': Put("\\\\"); break;
      case '\n': Put("\\n"); break;
      case '\r': Put("\\r"); break;
      case '\t': Put("\\t"); break;
      default:
        if (C < 0x20 || C == 0x7F) {
          FPos += std::sprintf(FPos, "\\u%04x", C);
        } else {
          std::memcpy(FPos, T[C].Bytes, 3);
          FPos += T[C].Length;
        }
      }
    }
  }

  void CsvRecord(const char *Record) {
    bool First = true;
    for (const TUnitColumn &C : FTable.Columns()) {
      if (!First)
        *FPos++ = ',';
      First = false;
      const char *Cell = Record + C.Offset;
      switch (C.Type) {
      case 'C': {
        const size_t N = Trimmed(Cell, C.Length);
        if (NeedsCsvQuotes(Cell, N)) {
          *FPos++ = '"';
          Translate(Cell, N, '"');
          *FPos++ = '"';
        } else {
          Translate(Cell, N, 0);
        }
        break;
      }
      case 'L':
        if (Cell[0] != ' ')
          Put(std::strchr("1ATYaty", Cell[0]) ? "true" : "false");
        break;
      case 'N':
        NumberCell(Cell, C.Length, FPos);
        break;
      }
    }
    Put("\r\n");
  }

  void JsonRecord(const char *Record, int32_t RecNo) {
    Put(FFirst ? "\n{\"recno\":" : ",\n{\"recno\":");
    FFirst = false;
    FPos = std::to_chars(FPos, FPos + 16, RecNo).ptr;
    Put(",\"deleted\":false,\"values\":{");
    bool First = true;
    for (const TUnitColumn &C : FTable.Columns()) {
      if (!First)
        *FPos++ = ',';
      First = false;
      *FPos++ = '"';
      std::memcpy(FPos, C.Name.data(), C.Name.size());
      FPos += C.Name.size();
      *FPos++ = '"';
      *FPos++ = ':';
      const char *Cell = Record + C.Offset;
      switch (C.Type) {
      case 'C': {
        const size_t N = Trimmed(Cell, C.Length);
        *FPos++ = '"';
        if (NeedsJsonEscapes(Cell, N))
          JsonEscaped(Cell, N);
        else
          Translate(Cell, N, 0);
        *FPos++ = '"';
        break;
      }
      case 'L':
        Put(Cell[0] == ' ' ? "null" : std::strchr("1ATYaty", Cell[0]) ? "true" : "false");
        break;
      case 'N':
        if (!NumberCell(Cell, C.Length, FPos))
          Put("null");
        break;
      }
    }
    Put("}}");
  }

  const TUnitTableFile &FTable;
  TPlainFormat FFormat;
  TSink &FSink;
  std::vector<char> FOut;
  std::vector<char> FIn;
  char *FPos = nullptr;
  bool FFirst = true;
};

// --- the dump -------------------------------------------------------------

const char *FormatName(TPlainFormat Format) { return Format == TPlainFormat::Csv ? "csv" : "json"; }

void Dump(const TUnitTableFile &Table, TPlainFormat Format, TSink &Sink) {
  std::ostream Out(&Sink);
  std::ostringstream Err;
  if (RunDbfTool({"dump", Table.Path(), "--format", FormatName(Format)}, Out, Err) != 0 || !Err.str().empty())
    throw std::runtime_error("dump failed: " + Err.str());
}

// Whether both writers give the same bytes for this table and format;
// checked once per run, before the first timing.
std::string Mismatch(const TUnitTableFile &Table, TPlainFormat Format) {
  static std::map<std::pair<int32_t, TPlainFormat>, std::string> Checked;
  const auto Key = std::make_pair(Table.Count(), Format);
  const auto It = Checked.find(Key);
  if (It != Checked.end())
    return It->second;
  TSink FromDump(true), FromPlain(true);
  Dump(Table, Format, FromDump);
  TPlainWriter(Table, Format, FromPlain).Run();
  const std::string &A = FromDump.Kept(), &B = FromPlain.Kept();
  std::string Verdict;
  if (A != B) {
    size_t At = 0;
    while (At < A.size() && At < B.size() && A[At] == B[At])
      ++At;
    const size_t From = At > 60 ? At - 60 : 0;
    Verdict = "the plain writer's bytes differ from the dump's at byte " + std::to_string(At) + ":\n dump:  " +
              A.substr(From, 120) + "\n plain: " + B.substr(From, 120);
  }
  return Checked[Key] = Verdict;
}

void Measure(benchmark::State &S, TPlainFormat Format, bool Plain) {
  const TUnitTableFile &T = Table(static_cast<int32_t>(S.range(0)));
  const std::string Wrong = Mismatch(T, Format);
  if (!Wrong.empty()) {
    S.SkipWithError(Wrong.c_str());
    return;
  }
  size_t Bytes = 0;
  for (auto _ : S) {
    TSink Sink(false);
    if (Plain)
      TPlainWriter(T, Format, Sink).Run();
    else
      Dump(T, Format, Sink);
    Bytes = Sink.Count();
  }
  S.SetBytesProcessed(static_cast<int64_t>(Bytes) * S.iterations());
  S.counters["ns_per_record"] = benchmark::Counter(static_cast<double>(T.Count()) * 1e-9,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_DumpCsv(benchmark::State &S) { Measure(S, TPlainFormat::Csv, false); }
void BM_PlainCsv(benchmark::State &S) { Measure(S, TPlainFormat::Csv, true); }
void BM_DumpJson(benchmark::State &S) { Measure(S, TPlainFormat::Json, false); }
void BM_PlainJson(benchmark::State &S) { Measure(S, TPlainFormat::Json, true); }

constexpr int Turns = 3;

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  const std::pair<const char *, void (*)(benchmark::State &)> Benchmarks[] = {
      {"BM_DumpCsv", BM_DumpCsv}, {"BM_PlainCsv", BM_PlainCsv}, {"BM_DumpJson", BM_DumpJson}, {"BM_PlainJson", BM_PlainJson}};
  for (int Turn = 0; Turn < Turns; ++Turn)
    for (int Count : {100000, 1000000})
      for (const auto &[Name, Function] : Benchmarks)
        benchmark::RegisterBenchmark(Name, Function)->Arg(Count)->Unit(benchmark::kMillisecond)->UseRealTime();
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  for (const char *Format : {"Csv", "Json"}) {
    const std::string Dump = std::string("BM_Dump") + Format, Plain = std::string("BM_Plain") + Format;
    PrintRatio(Reporter, Dump + "/100000", Plain + "/100000", 1.5);
    PrintRatio(Reporter, Dump + "/1000000", Plain + "/1000000", 1.5);
    PrintRatio(Reporter, Dump + "/1000000", Dump + "/100000", 11);
  }
  benchmark::Shutdown();
  return 0;
}
