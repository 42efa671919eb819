// `dbf find TABLE Name_E TEXT` of a text held by a record near the end of a
// 100 000-record unit-like table, beside a plain scan of the same file:
// 256 KiB chunked reads and a memcmp of each live record's Name_E cell
// against the text padded with blanks to the cell's width, up to the first
// match. Both must find the same record (the dump's record number is
// checked against the scan's). The goal: find costs at most 1.5 times the
// scan. The two are measured in turns, five times each; the ratio is that
// of the medians.
#include "bench/BenchRatio.h"
#include "bench/UnitTableFile.h"
#include "tools/dbf/DbfTool.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <sstream>

namespace {

constexpr int32_t Records = 100000;
constexpr int32_t Target = Records - 10;

const TUnitTableFile &Table() {
  static const auto T = std::make_unique<TUnitTableFile>(Records);
  return *T;
}

// The record number of the first live record whose Name_E cell is Key
// padded with blanks, or 0.
int32_t PlainScan(const TUnitTableFile &T, const std::string &Key) {
  const TUnitColumn &Column = T.Column("Name_E");
  std::string Padded = Key;
  Padded.resize(Column.Length, ' ');
  const int Fd = ::open(T.Path().c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0)
    return 0;
  uint8_t Header[DbfFormat::HeaderSize];
  if (::read(Fd, Header, sizeof Header) != static_cast<ssize_t>(sizeof Header)) {
    ::close(Fd);
    return 0;
  }
  const size_t HeaderLength = ReadLE16(&Header[DbfFormat::OffHeaderLength]);
  const size_t RecordLength = ReadLE16(&Header[DbfFormat::OffRecordLength]);
  ::lseek(Fd, static_cast<off_t>(HeaderLength), SEEK_SET);
  static std::vector<char> Buffer(256 * 1024);
  size_t Held = 0;
  int32_t RecNo = 0, Found = 0;
  while (!Found) {
    const ssize_t Got = ::read(Fd, Buffer.data() + Held, Buffer.size() - Held);
    if (Got <= 0)
      break;
    Held += static_cast<size_t>(Got);
    size_t At = 0;
    for (; At + RecordLength <= Held; At += RecordLength) {
      const char *Record = Buffer.data() + At;
      ++RecNo;
      if (std::memcmp(Record + Column.Offset, Padded.data(), Column.Length) == 0 &&
          Record[0] != DbfFormat::DeletedFlag) {
        Found = RecNo;
        break;
      }
    }
    std::memmove(Buffer.data(), Buffer.data() + At, Held - At);
    Held -= At;
  }
  ::close(Fd);
  return Found;
}

// The record number that `dbf find --format json` prints, or 0.
int32_t Find(const TUnitTableFile &T, const std::string &Key) {
  std::ostringstream Out, Err;
  if (RunDbfTool({"find", T.Path(), "Name_E", Key, "--format", "json"}, Out, Err) != 0)
    return 0;
  const std::string Text = Out.str();
  const size_t At = Text.find("\"recno\":");
  return At == std::string::npos ? 0 : std::atoi(Text.c_str() + At + 8);
}

void Measure(benchmark::State &S, bool Plain) {
  const TUnitTableFile &T = Table();
  const std::string Key = TUnitTableFile::NameE(Target);
  if (PlainScan(T, Key) != Target || Find(T, Key) != Target) {
    S.SkipWithError("find and the plain scan do not both find the record");
    return;
  }
  for (auto _ : S) {
    const int32_t Found = Plain ? PlainScan(T, Key) : Find(T, Key);
    benchmark::DoNotOptimize(Found);
  }
}

void BM_Find(benchmark::State &S) { Measure(S, false); }
void BM_MemcmpScan(benchmark::State &S) { Measure(S, true); }

constexpr int Turns = 5;

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  for (int Turn = 0; Turn < Turns; ++Turn) {
    benchmark::RegisterBenchmark("BM_Find", BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_MemcmpScan", BM_MemcmpScan)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_Find", "BM_MemcmpScan", 1.5);
  benchmark::Shutdown();
  return 0;
}
