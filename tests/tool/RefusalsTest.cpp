// Every kind of argument that a command which changes a file refuses: the
// command exits with 2, says why on one line naming the file, and leaves
// the file byte for byte as it was.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

struct Refusal {
  std::vector<std::string> Args; // "@T" stands for the table, "@C" for the CSV file, "@D" for its folder
  std::string Csv;               // the CSV file's text, if the case has one
  std::string Err;               // the start of the message after "dbf: ", written as Args are
};

std::string Expand(std::string Text, const TempFile &Table, const TempFile &Csv) {
  const std::pair<const char *, std::string> Names[] = {{"@T", Table.Path()}, {"@C", Csv.Path()}, {"@D", Csv.Dir()}};
  for (const auto &[Mark, Path] : Names)
    for (size_t At; (At = Text.find(Mark)) != std::string::npos;)
      Text.replace(At, 2, Path);
  return Text;
}

const std::string GoodHeader = "NAME,QTY,MULT,OLD,DAY\r\n";

const std::vector<Refusal> Refusals = {
    // NAME=VALUE arguments
    {{"append", "@T", "Nazev=metr"}, "", "@T: field 'Nazev' not found"},
    {{"append", "@T", "NAME"}, "", "@T: 'NAME' is not NAME=VALUE"},
    {{"append", "@T", "=metr"}, "", "@T: '=metr' has no field name before '='"},
    {{"append", "@T", "NAME=a", "name=b"}, "", "@T: field 'NAME' is given twice"},
    {{"append", "@T", "NAME=a", "QTY=x"}, "", "@T: new record, field 'QTY': 'x' is not a number"},
    {{"append", "@T", "NAME=dvanáct znaků"}, "",
     "@T: new record, field 'NAME': the text of 13 characters is longer than the field (12)"},
    {{"append", "@T", "NAME=ΩΩ"}, "", "@T: new record, field 'NAME': the character 'Ω' (U+03A9) has no Windows-1250 byte"},
    {{"append", "@T", "QTY=123456", "--truncate"}, "",
     "@T: new record, field 'QTY': '123456' does not fit in field 'QTY', whose cells hold 5 characters with 0 decimals"},
    {{"append", "@T", "MULT=0.00001"}, "",
     "@T: new record, field 'MULT': '0.00001' has more decimals than field 'MULT' keeps (4)"},
    {{"append", "@T", "OLD=maybe"}, "", "@T: new record, field 'OLD': 'maybe' is not a truth value (T, F, true, false, 1 or 0)"},
    {{"append", "@T", "DAY=2024-02-30"}, "", "@T: new record, field 'DAY': '2024-02-30' is not a date (YYYY-MM-DD)"},
    // options
    {{"append", "@T", "NAME=a", "--format", "json"}, "", "append: unknown option '--format'"},
    {{"append", "@T", "--language", "cp1250"}, "", "unknown language 'cp1250' (unspecified, 852, 867, ascii or ansi)"},
    {{"append", "@T", "--truncate=yes"}, "", "append: option '--truncate' takes no value"},
    {{"delete", "@T", "2", "--truncate"}, "", "delete: unknown option '--truncate'"},
    // record numbers
    {{"insert", "@T", "0", "NAME=a"}, "", "@T: '0' is not a record number (1 or more)"},
    {{"insert", "@T", "-1", "NAME=a"}, "", "@T: '-1' is not a record number (1 or more)"},
    {{"insert", "@T", "two", "NAME=a"}, "", "@T: 'two' is not a record number (1 or more)"},
    {{"insert", "@T", "99999999999"}, "", "@T: '99999999999' is not a record number (1 or more)"},
    {{"insert", "@T", "6", "NAME=a"}, "", "@T: record 6 does not exist (the table has 4 records)"},
    {{"insert", "@T", "2", "QTY=2.5"}, "",
     "@T: new record 2, field 'QTY': '2.5' has more decimals than field 'QTY' keeps (0)"},
    {{"set", "@T", "5", "NAME=a"}, "", "@T: record 5 does not exist (the table has 4 records)"},
    {{"set", "@T", "2", "NAME=a", "MULT=1e40"}, "", "@T: record 2, field 'MULT': '1e40' does not fit in field 'MULT'"},
    {{"delete", "@T", "5"}, "", "@T: record 5 does not exist (the table has 4 records)"},
    {{"delete", "@T"}, "", "delete: missing arguments; usage: dbf delete FILE RECNO"},
    {{"delete", "@T", "1", "2"}, "", "delete: too many arguments; usage: dbf delete FILE RECNO"},
    // create over the table
    {{"create", "@T", "A:C:5"}, "", "@T: the file exists; --force replaces it"},
    {{"create", "@T", "--force", "A:C:5", "B:Q:1"}, "", "@T: field 'B:Q:1': the type is one of C, M, N, F, L, D, I, O, @"},
    // import
    {{"import", "@T", "@C"}, GoodHeader + "metr,1,1,F,\r\npalec,x,1,F,\r\n",
     "@C: row 2 (line 3), field 'QTY': 'x' is not a number"},
    {{"import", "@T", "@C"}, GoodHeader + "metr,1,1,F,\r\n\"a\r\nb\",1,1,F,\r\nc,1,1,F,2024-13-01\r\n",
     "@C: row 3 (line 5), field 'DAY': '2024-13-01' is not a date (YYYY-MM-DD)"},
    {{"import", "@T", "@C"}, GoodHeader + "metr,1,1,F\r\n", "@C: row 1 (line 2): 4 columns, the header has 5"},
    {{"import", "@T", "@C"}, GoodHeader + "x,\"1\n2\",1,F,\r\n", "@C: row 1 (line 2), field 'QTY': '1\\n2' is not a number"},
    {{"import", "@T", "@C"}, "NAME,gnu_units\r\nmetr,m\r\n",
     "@C: header: column 'gnu_units' is no field of @T (--ignore-unknown skips it)"},
    {{"import", "@T", "@C", "--ignore-unknown"}, "NAME,name\r\nmetr,m\r\n", "@C: header: field 'NAME' has two columns"},
    // a byte that is no UTF-8 is shown escaped, the message stays UTF-8
    {{"import", "@T", "@C"}, "NAME,N\xE9m,Délka\r\nmetr,m,1\r\n",
     "@C: header: column 'N\\xE9m' is no field of @T (--ignore-unknown skips it)"},
    {{"import", "@T", "@C"}, GoodHeader + "me\"tr,1,1,F,\r\n", "@C: line 2: a quote inside a field that does not start with one"},
    {{"import", "@T", "@C"}, GoodHeader + "\"metr\"x,1,1,F,\r\n", "@C: line 2: text after the closing quote of a field"},
    {{"import", "@T", "@C"}, GoodHeader + "ok,1,1,F,\r\n\"metr,1,1,F,\r\n", "@C: line 3: a quoted field is not closed"},
    {{"import", "@T", "@C"}, "", "@C: no header row"},
    {{"import", "@T", "@D/missing.csv"}, "", "@D/missing.csv: cannot read the file: No such file or directory"},
    {{"import", "@T", "@C", "--truncate", "--truncate"}, "metr\r\n", "import: option '--truncate' given twice"},
};

TEST(DbfRefusals, LeaveTheFileByteForByte) {
  for (const Refusal &C : Refusals) {
    TempFile Table;
    TempFile Csv("rows.csv");
    const std::string Original = UnitTable().Bytes();
    Table.Write(Original);
    Csv.Write(C.Csv);
    std::vector<std::string> Args;
    for (const std::string &A : C.Args)
      Args.push_back(Expand(A, Table, Csv));
    TRun R = RunTool(Args);
    const std::string Label = Expand(C.Err, Table, Csv);
    EXPECT_EQ(R.Status, 2) << Label;
    EXPECT_EQ(R.Err.substr(0, Label.size() + 5), "dbf: " + Label);
    EXPECT_EQ(R.Err.find('\n'), R.Err.size() - 1) << "one line: " << R.Err;
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(Table.Read(), Original) << Label;
  }
}

// An import of a header row alone opens and closes the table without a
// write, which leaves even the header alone; a set without values posts
// the record as it is, which makes a deleted record live.
TEST(DbfRefusals, NothingToDoChangesNothing) {
  TempFile Table, Csv("rows.csv");
  const std::string Original = UnitTable().Bytes();
  Table.Write(Original);
  Csv.Write(GoodHeader);
  EXPECT_EQ(RunTool({"import", Table.Path(), Csv.Path()}).Status, 0);
  EXPECT_EQ(Table.Read(), Original);
  FixedDate Today(2024, 3, 1);
  EXPECT_EQ(RunTool({"set", Table.Path(), "3"}).Status, 0);
  TestDbf::Image E = UnitTable();
  E.Year = 124, E.Month = 3, E.Day = 1;
  E.Records[2][0] = ' ';
  EXPECT_EQ(Table.Read(), E.Bytes());
}

// The tool run as a user without privileges, for whom permissions count:
// as it is, or for root in a child process that has given its rights up.
TRun RunWithoutPrivileges(const std::vector<std::string> &Args) {
  if (::geteuid() != 0)
    return RunTool(Args);
  int Pipe[2];
  if (::pipe(Pipe) != 0)
    return {};
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    int Status = 99;
    const uid_t Nobody = 65534;
    if (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0) {
      const TRun R = RunTool(Args);
      const std::string Text = R.Out + R.Err;
      if (::write(Pipe[1], Text.data(), Text.size()) == static_cast<ssize_t>(Text.size()))
        Status = R.Status;
    }
    ::_exit(Status);
  }
  ::close(Pipe[1]);
  TRun R;
  char Buf[4096];
  for (ssize_t N; (N = ::read(Pipe[0], Buf, sizeof Buf)) > 0;)
    R.Err.append(Buf, static_cast<size_t>(N));
  ::close(Pipe[0]);
  int WaitStatus = 0;
  ::waitpid(Child, &WaitStatus, 0);
  R.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : -1;
  return R;
}

// A table that cannot be opened: the table's message, and after it what
// the system refuses, in plain words; a file the system opens but the table refuses keeps
// the table's message alone.
TEST(DbfOpenErrors, SayWhy) {
  TempFile T;
  T.Write(UnitTable().Bytes());
  const std::string Dir = T.Dir();
  ASSERT_EQ(::chmod(Dir.c_str(), 0755), 0);
  WriteFile(Dir + "/readonly.dbf", UnitTable().Bytes());
  ASSERT_EQ(::chmod((Dir + "/readonly.dbf").c_str(), 0444), 0);
  WriteFile(Dir + "/unreadable.dbf", UnitTable().Bytes());
  ASSERT_EQ(::chmod((Dir + "/unreadable.dbf").c_str(), 0200), 0);
  ASSERT_EQ(::mkfifo((Dir + "/fifo.dbf").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((Dir + "/closed").c_str(), 0700), 0);
  WriteFile(Dir + "/closed/table.dbf", UnitTable().Bytes());
  ASSERT_EQ(::chmod((Dir + "/closed").c_str(), 0), 0);
  WriteFile(Dir + "/bad.dbf", "not a table at all, but long enough for a header of 32 bytes");
  struct Case {
    std::vector<std::string> Args; // "@" stands for the folder
    std::string Err;               // after "dbf: FILE: "
    bool WithoutPrivileges = false;
  } Cases[] = {
      {{"dump", "@/missing.dbf"}, "Table not found ! (the file does not exist)"},
      {{"append", "@/missing.dbf", "NAME=x"}, "Table not found ! (the file does not exist)"},
      {{"dump", "@"}, "Table not found ! (it is a directory)"},
      {{"set", "@", "1", "NAME=x"}, "Table not found ! (it is a directory)"},
      {{"info", "@/table.dbf/inner.dbf"}, "Table not found ! (a part of its path is not a directory)"},
      {{"dump", "@/fifo.dbf"}, "Table not found ! (it is not a regular file)"},
      {{"append", "@/readonly.dbf", "NAME=x"}, "Table not found ! (no permission to write the file)", true},
      {{"delete", "@/readonly.dbf", "1"}, "Table not found ! (no permission to write the file)", true},
      {{"dump", "@/unreadable.dbf"}, "Table not found ! (no permission to read the file)", true},
      {{"set", "@/unreadable.dbf", "1", "NAME=x"}, "Table not found ! (no permission to read the file)", true},
      {{"dump", "@/closed/table.dbf"}, "Table not found ! (no permission to reach the file)", true},
      {{"info", "@/bad.dbf"}, "Bad format !"},
  };
  for (const Case &C : Cases) {
    std::vector<std::string> Args;
    for (std::string A : C.Args) {
      if (A[0] == '@')
        A.replace(0, 1, Dir);
      Args.push_back(A);
    }
    const TRun R = C.WithoutPrivileges ? RunWithoutPrivileges(Args) : RunTool(Args);
    EXPECT_EQ(R.Status, 2) << Args[0] << " " << Args[1];
    EXPECT_EQ(R.Err, "dbf: " + Args[1] + ": " + C.Err + "\n");
  }
  ::chmod((Dir + "/closed").c_str(), 0700); // for the clean-up
  // The read-only table is still readable, and was left as it was.
  EXPECT_EQ(RunWithoutPrivileges({"dump", Dir + "/readonly.dbf"}).Status, 0);
  EXPECT_EQ(ReadFile(Dir + "/readonly.dbf"), UnitTable().Bytes());
}

} // namespace
