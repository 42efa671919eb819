// dbf import reading its CSV a block at a time: from standard input ("-")
// through a pipe as from a file, a Czech spreadsheet's CSV too, and still
// all or nothing when a bad row comes after blocks of records have been
// written. Beside it, two things found with the same files: a one-field
// table's empty cell in CSV output, and messages that quote a NUL.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

// Runs the tool as a program with Input written to its standard input
// through a pipe, in pieces; Out gets its standard output and error.
TRun RunWithInput(const std::vector<std::string> &Args, const std::string &Input) {
  TRun R;
  int In[2], Out[2];
  if (::pipe(In) != 0 || ::pipe(Out) != 0)
    return R;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, In[0], 0);
  posix_spawn_file_actions_adddup2(&Actions, Out[1], 1);
  posix_spawn_file_actions_adddup2(&Actions, Out[1], 2);
  posix_spawn_file_actions_addclose(&Actions, In[1]);
  posix_spawn_file_actions_addclose(&Actions, Out[0]);
  std::vector<std::string> Argv = {DbfExecutable()};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  const pid_t Pid = StartProgram(Argv, Actions);
  posix_spawn_file_actions_destroy(&Actions);
  ::close(In[0]);
  ::close(Out[1]);
  // The tool writes at most one line, so the pipe's buffer holds it while
  // the input is still being written.
  for (size_t At = 0; Pid > 0 && At < Input.size();) {
    const ssize_t N = ::write(In[1], Input.data() + At, std::min<size_t>(Input.size() - At, 4093));
    if (N <= 0)
      break;
    At += static_cast<size_t>(N);
  }
  ::close(In[1]);
  char Buf[4096];
  for (ssize_t N; (N = ::read(Out[0], Buf, sizeof Buf)) > 0;)
    R.Out.append(Buf, static_cast<size_t>(N));
  ::close(Out[0]);
  int Status = 0;
  if (Pid > 0 && ::waitpid(Pid, &Status, 0) == Pid)
    R.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return R;
}

TestDbf::Image WideTable() {
  TestDbf::Image I;
  I.Fields = {{"NAME", 'C', 12}, {"QTY", 'N', 5}, {"TEXT", 'C', 240}};
  I.Records = {TestDbf::Record(I, {"first", "    1"})};
  return I;
}

// Rows enough for several blocks of records (1 MiB each).
std::string ManyRows(int Rows, const std::string &LastQty = "") {
  std::string Csv = "\xEF\xBB\xBF" "NAME,QTY,TEXT\r\n";
  for (int K = 1; K <= Rows; ++K)
    Csv += "row " + std::to_string(K) + "," + (K == Rows && !LastQty.empty() ? LastQty : std::to_string(K % 1000)) +
           ",\"text, with \"\"quotes\"\"\nand a line break\"\r\n";
  return Csv;
}

TEST(StreamingImport, StandardInputThroughAPipeAsAFile) {
  FixedDate Today(2024, 3, 1);
  TempFile FromFile, FromPipe, Csv("rows.csv");
  FromFile.Write(WideTable().Bytes());
  FromPipe.Write(WideTable().Bytes());
  const std::string Rows = ManyRows(10000);
  Csv.Write(Rows);
  ASSERT_EQ(RunTool({"import", FromFile.Path(), Csv.Path()}).Status, 0);
  const TRun Piped = RunWithInput({"import", FromPipe.Path(), "-"}, Rows);
  EXPECT_EQ(Piped.Status, 0) << Piped.Out;
  EXPECT_EQ(Piped.Out, "");
  // The tool's own date is today's; the in-process one is fixed.
  std::string A = FromFile.Read(), B = FromPipe.Read();
  ASSERT_EQ(A.size(), static_cast<size_t>(WideTable().HeaderLength()) + 10001 * 258 + 1);
  ASSERT_EQ(B.size(), A.size());
  EXPECT_TRUE(A.substr(4) == B.substr(4));
}

// A Czech spreadsheet's CSV (semicolons, Windows-1250, decimal commas) of
// many blocks through a pipe, which hands the reader pieces of any length:
// the same records as the UTF-8 CSV of the same rows from a file.
TEST(StreamingImport, ACzechSpreadsheetThroughStandardInput) {
  FixedDate Today(2024, 3, 1);
  TestDbf::Image I;
  I.Fields = {{"NAME", 'C', 16}, {"MULT", 'N', 12, 3}, {"TEXT", 'C', 60}};
  TempFile FromFile, FromPipe, Csv("rows.csv");
  FromFile.Write(I.Bytes());
  FromPipe.Write(I.Bytes());
  std::string Utf8 = "NAME,MULT,TEXT\r\n", Czech = "NAME;MULT;TEXT\r\n";
  for (int K = 1; K <= 5000; ++K) {
    const std::string N = std::to_string(K);
    Utf8 += "Šťovík č. " + N + ",-" + N + ".125,\"středník; čárka, \"\"uvozovky\"\"\nřádek\"\r\n";
    Czech += "\x8A\x9Dov\xEDk \xE8. " + N + ";-" + N + ",125;\"st\xF8" "edn\xEDk; \xE8\xE1rka, \"\"uvozovky\"\"\n\xF8\xE1" "dek\"\r\n";
  }
  ASSERT_GT(Czech.size(), 4 * 64 * 1024u);
  Csv.Write(Utf8);
  ASSERT_EQ(RunTool({"import", FromFile.Path(), Csv.Path()}).Status, 0);
  const TRun Piped =
      RunWithInput({"import", FromPipe.Path(), "-", "--delimiter", ";", "--encoding", "cp1250", "--decimal-comma"}, Czech);
  EXPECT_EQ(Piped.Status, 0) << Piped.Out;
  EXPECT_EQ(Piped.Out, "");
  const std::string A = FromFile.Read(), B = FromPipe.Read();
  ASSERT_EQ(A.size(), static_cast<size_t>(I.HeaderLength()) + 5000 * static_cast<size_t>(I.RecordLength()) + 1);
  ASSERT_EQ(B.size(), A.size());
  EXPECT_TRUE(A.substr(4) == B.substr(4));
  const std::string First = "NAME,MULT,TEXT\r\nŠťovík č. 1,-1.125,\"středník; čárka, \"\"uvozovky\"\"\nřádek\"\r\n";
  EXPECT_EQ(RunTool({"dump", FromPipe.Path()}).Out.substr(0, First.size()), First);
}

TEST(StreamingImport, ABadRowAfterBlocksWrittenLeavesTheTableAsItWas) {
  struct Case {
    const char *Name;
    bool Piped;
    std::string LastQty;
    std::string Why;
  } Cases[] = {
      {"a bad number, from a file", false, "x", "row 10000 (line 20000), field 'QTY': 'x' is not a number"},
      {"a bad number, from standard input", true, "1.5",
       "row 10000 (line 20000), field 'QTY': '1.5' has more decimals than field 'QTY' keeps (0)"},
      {"a column too many, from a file", false, "1,extra", "row 10000 (line 20000): 4 columns, the header has 3"},
  };
  for (const Case &C : Cases) {
    TempFile Table, Csv("rows.csv");
    const std::string Original = WideTable().Bytes();
    Table.Write(Original);
    const std::string Rows = ManyRows(10000, C.LastQty);
    Csv.Write(Rows);
    const TRun R = C.Piped ? RunWithInput({"import", Table.Path(), "-"}, Rows)
                           : RunTool({"import", Table.Path(), Csv.Path()});
    const std::string Err = C.Piped ? R.Out : R.Err;
    EXPECT_EQ(R.Status, 2) << C.Name;
    EXPECT_EQ(Err, "dbf: " + (C.Piped ? std::string("standard input") : Csv.Path()) + ": " + C.Why + "\n") << C.Name;
    EXPECT_TRUE(Table.Read() == Original) << C.Name;
  }
}

// A one-field table's empty cell: a row of "" that Python's csv module,
// and our own import, read back as a row.
TEST(CsvOutput, AnEmptyCellAloneInItsRowIsQuoted) {
  TestDbf::Image I;
  I.Fields = {{"A", 'C', 5}};
  I.Records = {TestDbf::Record(I, {"x"}), TestDbf::Record(I, {""}), TestDbf::Record(I, {"y"})};
  TempFile Table, Copy;
  Table.Write(I.Bytes());
  const TRun Dump = RunTool({"dump", Table.Path()});
  EXPECT_EQ(Dump.Out, "A\r\nx\r\n\"\"\r\ny\r\n");
  EXPECT_EQ(RunTool({"dump", Table.Path(), "--deleted"}).Out, "deleted,A\r\nfalse,x\r\nfalse,\r\nfalse,y\r\n");
  EXPECT_EQ(RunTool({"lookup", Table.Path(), "<RecNo>", "2", "--result", "A"}).Out, "A\r\n\"\"\r\n");
  const TRun Python = RunPython("import csv, io, sys\nprint(len(list(csv.reader(io.StringIO(sys.argv[1], newline='')))))",
                                {Dump.Out});
  EXPECT_EQ(Python.Out, "4\n");
  TestDbf::Image Empty = I;
  Empty.Records.clear();
  Copy.Write(Empty.Bytes());
  TempFile Csv("dump.csv");
  Csv.Write(Dump.Out);
  ASSERT_EQ(RunTool({"import", Copy.Path(), Csv.Path()}).Status, 0);
  EXPECT_EQ(RunTool({"dump", Copy.Path()}).Out, Dump.Out);
}

TEST(ToolMessages, ANulInQuotedTextIsEscapedAndTheMessageWhole) {
  TempFile Table, Csv("rows.csv");
  Table.Write(UnitTable().Bytes());
  Csv.Write(std::string("NAME,QTY\nab,x\0y\n", 17));
  const TRun R = RunTool({"import", Table.Path(), Csv.Path()});
  EXPECT_EQ(R.Err, "dbf: " + Csv.Path() + ": row 1 (line 2), field 'QTY': 'x\\x00y' is not a number\n");
  Csv.Write(std::string("NAME,Q\0TY\nab,1\n", 15));
  EXPECT_EQ(RunTool({"import", Table.Path(), Csv.Path()}).Err,
            "dbf: " + Csv.Path() + ": header: column 'Q\\x00TY' is no field of " + Table.Path() +
                " (--ignore-unknown skips it)\n");
}

} // namespace
