// Many dbf processes writing one table at once: the writers' lock keeps
// every record (none lost, none twice) and the header's count in step with
// the size; readers never wait for it.
#include "tests/tool/ToolTestSupport.h"

#include "dbf/TableFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <thread>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

// Runs each job in a process of its own, all at once; each job's own
// steps run one after the other. Answers the number of steps that did not
// exit 0.
int RunAtOnce(const std::vector<std::vector<std::vector<std::string>>> &Jobs) {
  std::vector<pid_t> Children;
  for (const auto &Steps : Jobs) {
    const pid_t Child = ::fork();
    if (Child == 0) {
      int Failed = 0;
      for (const std::vector<std::string> &Argv : Steps)
        Failed += RunProgram(Argv).Status != 0;
      ::_exit(std::min(Failed, 100));
    }
    Children.push_back(Child);
  }
  int Failed = 0;
  for (pid_t Child : Children) {
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    Failed += WIFEXITED(Status) ? WEXITSTATUS(Status) : 100;
  }
  return Failed;
}

struct TTableContents {
  std::map<std::string, int> Names; // how many records carry each NAME
  size_t Records = 0;
  uint32_t HeaderCount = 0;
  bool Whole = false; // one end mark right after the last record
};

// The NAME cells (the first field, 12 wide) of a UnitTable file.
TTableContents Contents(const std::string &Bytes) {
  TTableContents C;
  const TestDbf::Image I = UnitTable();
  const size_t Header = static_cast<size_t>(I.HeaderLength()), Length = static_cast<size_t>(I.RecordLength());
  for (int K = 0; K < 4; ++K)
    C.HeaderCount |= static_cast<uint32_t>(static_cast<unsigned char>(Bytes[4 + static_cast<size_t>(K)])) << (8 * K);
  size_t At = Header;
  for (; At + Length <= Bytes.size(); At += Length, ++C.Records) {
    std::string Name = Bytes.substr(At + 1, 12);
    Name.erase(Name.find_last_not_of(' ') + 1);
    ++C.Names[Name];
  }
  C.Whole = At + 1 == Bytes.size() && Bytes[At] == '\x1A';
  return C;
}

std::vector<std::vector<std::string>> Steps(int Count, const std::function<std::vector<std::string>(int)> &Step) {
  std::vector<std::vector<std::string>> All;
  for (int K = 0; K < Count; ++K)
    All.push_back(Step(K));
  return All;
}

TEST(ConcurrentWriters, EightProcessesAppendingAHundredRecordsEachLoseNone) {
  TempFile Table;
  Table.Write(UnitTable().Bytes());
  const std::string Tool = DbfExecutable();
  std::vector<std::vector<std::vector<std::string>>> Jobs;
  for (int W = 0; W < 8; ++W)
    Jobs.push_back(Steps(100, [&](int K) {
      return std::vector<std::string>{Tool, "append", Table.Path(),
                                      "NAME=w" + std::to_string(W) + "-" + std::to_string(K),
                                      "QTY=" + std::to_string(K)};
    }));
  ASSERT_EQ(RunAtOnce(Jobs), 0);

  const TTableContents C = Contents(Table.Read());
  EXPECT_EQ(C.Records, 804u);
  EXPECT_EQ(C.HeaderCount, 804u);
  EXPECT_TRUE(C.Whole);
  for (int W = 0; W < 8; ++W)
    for (int K = 0; K < 100; ++K)
      EXPECT_EQ(C.Names.count("w" + std::to_string(W) + "-" + std::to_string(K)) ? C.Names.at("w" + std::to_string(W) + "-" + std::to_string(K)) : 0, 1)
          << W << "-" << K;
}

// Inserts move records while sets rewrite the record at a number and
// appends add after the last: each set changes whichever record is at its
// number then, and no record is lost or doubled.
TEST(ConcurrentWriters, AppendsRacingInsertsAndSetsLoseAndDoubleNothing) {
  TempFile Table;
  Table.Write(UnitTable().Bytes());
  const std::string Tool = DbfExecutable();
  std::vector<std::vector<std::vector<std::string>>> Jobs;
  std::vector<std::string> Expected = {"metr", "palec", "loket", "m\xEDle"}; // as the file holds them
  for (int W = 0; W < 3; ++W)
    Jobs.push_back(Steps(40, [&](int K) {
      Expected.push_back("a" + std::to_string(W) + "-" + std::to_string(K));
      return std::vector<std::string>{Tool, "append", Table.Path(), "NAME=" + Expected.back()};
    }));
  for (int W = 0; W < 2; ++W)
    Jobs.push_back(Steps(40, [&](int K) {
      Expected.push_back("i" + std::to_string(W) + "-" + std::to_string(K));
      return std::vector<std::string>{Tool, "insert", Table.Path(), std::to_string(2 + K % 3), "NAME=" + Expected.back()};
    }));
  for (int W = 0; W < 2; ++W)
    Jobs.push_back(Steps(40, [&](int K) {
      return std::vector<std::string>{Tool, "set", Table.Path(), std::to_string(3 + W), "QTY=" + std::to_string(K)};
    }));
  ASSERT_EQ(RunAtOnce(Jobs), 0);

  const TTableContents C = Contents(Table.Read());
  EXPECT_EQ(C.Records, Expected.size());
  EXPECT_EQ(C.HeaderCount, Expected.size());
  EXPECT_TRUE(C.Whole);
  std::string Wrong;
  for (const std::string &Name : Expected) {
    const int N = C.Names.count(Name) ? C.Names.at(Name) : 0;
    if (N != 1)
      Wrong += Name + " x" + std::to_string(N) + " ";
  }
  EXPECT_EQ(Wrong, "");
}

// While another holds the writers' lock, a dump runs to its end and an
// append waits; released, the append completes.
TEST(ConcurrentWriters, ReadersNeverWaitAndWritersWaitForTheLock) {
  TempFile Table;
  Table.Write(UnitTable().Bytes());
  const int Fd = ::open(Table.Path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(Fd, 0);
  struct flock Lock {};
  Lock.l_type = F_WRLCK;
  Lock.l_whence = SEEK_SET;
  Lock.l_start = TTableFile::WriterLockOffset;
  Lock.l_len = TTableFile::WriterLockLength;
  ASSERT_EQ(::fcntl(Fd, F_OFD_SETLK, &Lock), 0);

  const std::string Tool = DbfExecutable();
  std::vector<char *> Argv;
  const std::vector<std::string> Append = {Tool, "append", Table.Path(), "NAME=waited"};
  for (const std::string &A : Append)
    Argv.push_back(const_cast<char *>(A.c_str()));
  Argv.push_back(nullptr);
  pid_t Writer = 0;
  ASSERT_EQ(posix_spawn(&Writer, Argv[0], nullptr, nullptr, Argv.data(), environ), 0);

  const TRun Dump = RunProgram({Tool, "dump", Table.Path()});
  EXPECT_EQ(Dump.Status, 0) << Dump.Out;
  EXPECT_EQ(Dump.Out.find("waited"), std::string::npos);
  // However long it is given, the append does not get past the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int Status = 0;
  EXPECT_EQ(::waitpid(Writer, &Status, WNOHANG), 0) << "the append did not wait for the lock";
  EXPECT_EQ(Table.Read(), UnitTable().Bytes());

  Lock.l_type = F_UNLCK;
  ASSERT_EQ(::fcntl(Fd, F_OFD_SETLK, &Lock), 0);
  ASSERT_EQ(::waitpid(Writer, &Status, 0), Writer);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  EXPECT_EQ(Contents(Table.Read()).Names.count("waited"), 1u);
  ::close(Fd);
}

// Starts Argv as a process of its own, its standard output and error
// going to the file Output.
pid_t Start(const std::vector<std::string> &Argv, const std::string &Output) {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  const pid_t Pid = StartProgram(Argv, Actions);
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

off_t SizeOf(int Fd) {
  struct stat St {};
  return ::fstat(Fd, &St) == 0 ? St.st_size : -1;
}

std::string BytesOf(int Fd) {
  std::string Bytes(static_cast<size_t>(SizeOf(Fd)), '\0');
  const ssize_t Got = ::pread(Fd, Bytes.data(), Bytes.size(), 0);
  Bytes.resize(Got > 0 ? static_cast<size_t>(Got) : 0);
  return Bytes;
}

// dbf create --force while an import into the same table runs. The
// replacement waits for the import's writers' lock, so an import that says
// it succeeded wrote every row into a file that was still the table, and an
// import that would go on writing after the replacement fails instead: no
// rows end up in a file that is gone while the import reports success.
// Half the trials replace the table once the import is writing, the others
// at once or within a few milliseconds, mostly before its first block.
TEST(ConcurrentWriters, ReplacingATableWaitsForAnImportOrMakesItFail) {
  constexpr size_t Rows = 500000;
  TempFile Csv("rows.csv");
  {
    std::ofstream Out(Csv.Path());
    Out << "NAME\n";
    for (size_t K = 0; K < Rows; ++K)
      Out << 'r' << K << '\n';
  }
  const std::string Tool = DbfExecutable();
  int ReplacedWhileWriting = 0;
  for (int Trial = 0; Trial < 10; ++Trial) {
    const std::string Label = "trial " + std::to_string(Trial);
    TempFile Table;
    Table.Write(UnitTable().Bytes());
    const TempFile Said("import.txt");
    // The old file, as the import opens it, seen after it is replaced.
    const int Old = ::open(Table.Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Old, 0);
    const off_t Before = SizeOf(Old);
    const pid_t Import = Start({Tool, "import", Table.Path(), Csv.Path()}, Said.Path());
    ASSERT_GT(Import, 0);
    int Status = 0;
    if (Trial % 2 == 1) {
      while (SizeOf(Old) == Before && ::waitpid(Import, &Status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(700 * (Trial / 2)));
    }
    ReplacedWhileWriting += SizeOf(Old) > Before;
    const TRun Create = RunProgram(
        {Tool, "create", "--force", Table.Path(), "NAME:C:12", "QTY:N:5", "MULT:N:12:4", "OLD:L", "DAY:D"});
    ASSERT_EQ(Create.Status, 0) << Label << ": " << Create.Out;
    const off_t AtReplacement = SizeOf(Old);
    ASSERT_EQ(::waitpid(Import, &Status, 0), Import);
    const std::string OldBytes = BytesOf(Old);
    ::close(Old);
    const TTableContents New = Contents(Table.Read());
    ASSERT_TRUE(WIFEXITED(Status)) << Label;
    if (WEXITSTATUS(Status) == 0 && New.Records == 0) {
      // Every row went into the old file before it was replaced.
      EXPECT_EQ(static_cast<size_t>(AtReplacement), OldBytes.size())
          << Label << ": the import wrote into the old file after it was replaced";
      const TTableContents OldTable = Contents(OldBytes);
      EXPECT_EQ(OldTable.Records, Rows + 4) << Label;
      EXPECT_EQ(OldTable.HeaderCount, Rows + 4) << Label;
    } else if (WEXITSTATUS(Status) == 0) {
      EXPECT_EQ(New.Records, Rows) << Label << ": the import opened the new table"; // and filled it
      EXPECT_TRUE(New.Whole) << Label;
    } else {
      EXPECT_NE(ReadFile(Said.Path()).find("the table file was replaced or removed since it was opened"),
                std::string::npos)
          << Label << ": " << ReadFile(Said.Path());
      EXPECT_EQ(OldBytes, UnitTable().Bytes()) << Label << ": the failed import left rows behind";
      EXPECT_EQ(New.Records, 0u) << Label;
    }
  }
  EXPECT_GT(ReplacedWhileWriting, 0) << "no trial replaced the table while the import was writing";
}

} // namespace
