// Many dbf processes writing one table at once: the writers' lock keeps
// every record (none lost, none twice) and the header's count in step with
// the size; readers never wait for it.
#include "tests/tool/ToolTestSupport.h"

#include "dbf/TableFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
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

} // namespace
