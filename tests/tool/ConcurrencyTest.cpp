// Another program appends to the table while the tool has it open: the
// tool's import measures the count again before it writes, so its records
// go after the others', and the header counts them all.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <thread>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

// Opens the FIFO for writing once a reader has opened it; -1 when the
// reader has not come within ten seconds or the child ended first.
int OpenWhenRead(const std::string &Fifo, pid_t Child) {
  for (int Try = 0; Try < 1000; ++Try) {
    const int Fd = ::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd >= 0) {
      ::fcntl(Fd, F_SETFL, 0); // block on writes from here on
      return Fd;
    }
    int Status = 0;
    if (errno != ENXIO || ::waitpid(Child, &Status, WNOHANG) == Child)
      return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(DbfConcurrency, ImportGoesAfterRecordsAppendedWhileItRuns) {
  TempFile Table("shared.dbf");
  Table.Write(UnitTable().Bytes());
  const std::string Fifo = Table.Dir() + "/rows.csv";
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);

  // The tool opens the table, measuring 4 records, and then waits for its CSV.
  const std::string Tool = DbfExecutable();
  std::vector<char *> Argv = {const_cast<char *>(Tool.c_str()), const_cast<char *>("import"),
                              const_cast<char *>(Table.Path().c_str()), const_cast<char *>(Fifo.c_str()), nullptr};
  pid_t Child = 0;
  ASSERT_EQ(posix_spawn(&Child, Argv[0], nullptr, nullptr, Argv.data(), environ), 0);
  const int Fd = OpenWhenRead(Fifo, Child);
  ASSERT_GE(Fd, 0) << "the tool did not open its CSV";

  // Meanwhile two other programs append: a second dbf and python3-dbf.
  TRun Second = RunProgram({Tool, "append", Table.Path(), "NAME=second", "QTY=5"});
  EXPECT_EQ(Second.Status, 0) << Second.Out;
  TRun Python = RunPython(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1], codepage='cp1250')
t.open(dbf.READ_WRITE)
t.append(('python', 6, 0.5, True, None))
t.close()
)PY",
                          {Table.Path()});
  EXPECT_EQ(Python.Status, 0) << Python.Out;

  const std::string Csv = "NAME,QTY\nimport 1,7\nimport 2,8\n";
  EXPECT_EQ(::write(Fd, Csv.data(), Csv.size()), static_cast<ssize_t>(Csv.size()));
  ::close(Fd);
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;

  EXPECT_EQ(RunTool({"dump", Table.Path()}).Out, "NAME,QTY,MULT,OLD,DAY\r\n"
                                                 "metr,1,1,false,2001-12-26\r\n"
                                                 "palec,2,0.0254,true,\r\n"
                                                 "míle,-4,1609.344,false,2024-03-01\r\n"
                                                 "second,5,,,\r\n"
                                                 "python,6,0.5,true,\r\n"
                                                 "import 1,7,,,\r\n"
                                                 "import 2,8,,,\r\n");
  const std::string Bytes = Table.Read();
  const TestDbf::Image I = UnitTable();
  EXPECT_EQ(Bytes.size(), static_cast<size_t>(I.HeaderLength() + 8 * I.RecordLength() + 1));
  EXPECT_EQ(Bytes.back(), '\x1A');
  EXPECT_EQ(Bytes.substr(4, 4), std::string("\x08\0\0\0", 4));
}

} // namespace
