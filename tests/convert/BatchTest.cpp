// The batch from standard input answers every line as a single conversion
// of the same words would, and a bad line costs only itself.
#include "tests/convert/ConvertTestSupport.h"

#include "rtl/CodePage1250.h"
#include "tools/convert/UnitCatalog.h"

#include <thread>

using namespace ConvertTest;

namespace {

// Under the sanitizers each call costs many times more; fewer lines there
// still hold both forms, every kind of name and the bad lines.
#ifdef KOLVENA_SANITIZED
constexpr size_t BatchLines = 2000;
#else
constexpr size_t BatchLines = 10000;
#endif

struct TLine {
  std::vector<std::string> Args; // the same conversion as a single call's arguments
  std::string Text;              // as a line of the batch
};

// Conversions between units of one category, each named by its symbol, its
// Czech or its English name, typed in the batch's two forms; some of them
// cannot be answered (two units of one name, an unknown unit, a bad value).
std::vector<TLine> Workload(size_t Count) {
  TDBFTable Table;
  Table.SetFileName(BuiltTable);
  Table.SetReadOnly(true);
  Table.Open();
  TUnitCatalog Catalog;
  Catalog.Load(Table);
  const auto &Units = Catalog.Units();
  const std::vector<std::string> Values = {"1", "2,5", "-3.75", "1e3", "0.001", "12345.678", "7", "1,5e-7"};
  uint64_t Seed = 12345;
  const auto Next = [&](size_t Below) {
    Seed = Seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<size_t>((Seed >> 33) % Below);
  };
  const auto NameOf = [&](int U) {
    const TCatalogUnit &Unit = Units[static_cast<size_t>(U)];
    const std::string_view *Names[] = {&Unit.Symbol, &Unit.NameCs, &Unit.NameEn};
    return Win1250ToUtf8(*Names[Next(3)]);
  };
  std::vector<TLine> Lines;
  while (Lines.size() < Count) {
    const auto &Category = Catalog.Categories()[Next(Catalog.Categories().size())];
    if (Category.Units.empty())
      continue;
    const std::string Value = Values[Next(Values.size())];
    const std::string From = NameOf(Category.Units[Next(Category.Units.size())]);
    const std::string To = NameOf(Category.Units[Next(Category.Units.size())]);
    if (Next(4) == 0)
      Lines.push_back({{Value, From, "->", To}, Value + " " + From + " -> " + To});
    else
      Lines.push_back({{Value, From, To}, Value + "\t" + From + "\t" + To});
  }
  // Bad lines in the middle.
  Lines[Count / 2] = {{"5", "fet", "m"}, "5\tfet\tm"};
  Lines[Count / 2 + 1] = {{"5", "ft", "->", "kg"}, "5 ft -> kg"};
  Lines[Count / 2 + 2] = {{"x", "m", "km"}, "x\tm\tkm"};
  return Lines;
}

// Standard error of a single call as the batch reports it for line N.
std::string AsBatchLine(const std::string &Err, size_t N) {
  const std::string Prefix = "kolvena-convert: ";
  std::string Out;
  size_t Start = 0;
  for (size_t End; (End = Err.find('\n', Start)) != std::string::npos; Start = End + 1) {
    const std::string Line = Err.substr(Start, End - Start);
    EXPECT_EQ(Line.rfind(Prefix, 0), 0u) << Line;
    Out += Prefix + "line " + std::to_string(N) + ": " + Line.substr(Prefix.size()) + "\n";
  }
  return Out;
}

TEST(ConvertBatch, ThousandsOfLinesAnswerAsTheSameSingleCallsWould) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const std::vector<TLine> Lines = Workload(BatchLines);
  std::vector<TRun> Singles(Lines.size());
  {
    // The single calls, in-process, on a few threads.
    std::vector<std::thread> Workers;
    const size_t Threads = 4;
    for (size_t T = 0; T < Threads; ++T)
      Workers.emplace_back([&, T] {
        for (size_t I = T; I < Lines.size(); I += Threads) {
          std::vector<std::string> Args = {"--lang", "en"};
          Args.insert(Args.end(), Lines[I].Args.begin(), Lines[I].Args.end());
          Singles[I] = RunInProcess(Args);
        }
      });
    for (std::thread &W : Workers)
      W.join();
  }
  std::string Input, Out, Err;
  size_t Failed = 0;
  for (size_t I = 0; I < Lines.size(); ++I) {
    Input += Lines[I].Text + "\n";
    Out += Singles[I].Out;
    Err += AsBatchLine(Singles[I].Err, I + 1);
    Failed += Singles[I].Status != 0;
  }
  // Most lines are answered, and the bad ones fail.
  EXPECT_LT(Failed, Lines.size() / 10);
  for (size_t I = Lines.size() / 2; I < Lines.size() / 2 + 3; ++I)
    EXPECT_NE(Singles[I].Status, 0) << Lines[I].Text;

  const TRun Batch = RunProgram({"--table", BuiltTable, "--lang", "en", "-"}, Input);
  EXPECT_EQ(Batch.Status, 1);
  EXPECT_EQ(Batch.Out, Out);
  EXPECT_EQ(Batch.Err, Err);
  const size_t Middle = BatchLines / 2 + 1;
  EXPECT_NE(Batch.Err.find("line " + std::to_string(Middle) + ": unknown unit 'fet'"), std::string::npos);
  EXPECT_NE(Batch.Err.find("line " + std::to_string(Middle + 2) + ": 'x' is not a number"), std::string::npos);
}

// Under --json a bad line is an error object among the answers, in its
// place; blank lines, a byte order mark and CR LF line ends are taken in
// stride.
TEST(ConvertBatch, JsonReportsABadLineAsAnObjectInItsPlace) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TRun R = RunProgram({"--table", BuiltTable, "--json", "-"}, "\xEF\xBB\xBF" "1\tft\tm\r\n\n5 fet -> m\r\nkm m\n");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "");
  const std::vector<std::string> Expected = {
      "\"normal\":\"0.3048\"",
      "{\"line\":3,\"input\":\"5 fet -> m\",\"error\":\"unknown unit 'fet'; did you mean: ft (foot, Length)",
      "\"status\":1}",
      "\"normal\":\"1000\""};
  size_t At = 0;
  for (const std::string &E : Expected) {
    At = R.Out.find(E, At);
    EXPECT_NE(At, std::string::npos) << E << "\n" << R.Out;
  }
  EXPECT_EQ(std::count(R.Out.begin(), R.Out.end(), '\n'), 3);
}

} // namespace
