// Every write of every writing command made to fail in turn, through the
// seam under the table file: each run either succeeds with the table a
// clean run gives or fails, in one line, with the table exactly as it was;
// a disk that stays broken never costs a record. The same seam stops the
// process after its k-th write, standing for a kill: no record is lost then
// either, and the next write brings the header back in step. Every write
// call is also checked to be made under the writers' lock.
#include "tests/tool/ToolTestSupport.h"

#include "dbf/TableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

enum class TFault {
  None,
  Fail,        // the k-th call fails (errno FailErrno), the others succeed
  FullDisk,    // the k-th call writes half its bytes, its continuation fails with ENOSPC
  FailFromOn,  // the k-th call and every one after it fail with EIO
  Stop,        // the process ends right after the k-th call
  StopHalfway, // the process ends in the middle of the k-th call
};

constexpr int StoppedStatus = 77;

// The table's writes, counted, checked for the lock, and failed or stopped
// at the k-th.
class TFaultyCalls : public TTableFileCalls {
public:
  TFaultyCalls(TFault Fault, int At, int FailErrno, const std::string &Table)
      : FFault(Fault), FAt(At), FErrno(FailErrno), FProbe(::open(Table.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TFaultyCalls() override {
    if (FProbe >= 0)
      ::close(FProbe);
  }

  ssize_t Pwrite(int Handle, const void *Buffer, size_t Count, off_t Offset) override {
    const int Call = Begin();
    if (FContinueAt >= 0 && Offset == FContinueAt) {
      FContinueAt = -1;
      return Failed(ENOSPC);
    }
    if (Call == FAt) {
      switch (FFault) {
      case TFault::Fail: return Failed(FErrno);
      case TFault::FullDisk:
        if (Count < 2)
          return Failed(ENOSPC);
        FContinueAt = Offset + static_cast<off_t>(Count / 2);
        return ::pwrite(Handle, Buffer, Count / 2, Offset);
      case TFault::StopHalfway:
        if (::pwrite(Handle, Buffer, Count / 2, Offset) < 0) {
        }
        ::_exit(StoppedStatus);
      default: break;
      }
    }
    if (FFault == TFault::FailFromOn && Call >= FAt)
      return Failed(EIO);
    const ssize_t Done = ::pwrite(Handle, Buffer, Count, Offset);
    if (FFault == TFault::Stop && Call == FAt)
      ::_exit(StoppedStatus);
    return Done;
  }

  int Ftruncate(int Handle, off_t Length) override {
    const int Call = Begin();
    if ((Call == FAt && FFault != TFault::None && FFault != TFault::Stop && FFault != TFault::StopHalfway) ||
        (FFault == TFault::FailFromOn && Call >= FAt))
      return Failed(EIO);
    const int Done = ::ftruncate(Handle, Length);
    if ((FFault == TFault::Stop || FFault == TFault::StopHalfway) && Call == FAt)
      ::_exit(StoppedStatus);
    return Done;
  }

  int Calls() const { return FCalls; }
  int CallsWithoutLock() const { return FUnlocked; }

private:
  int Begin() {
    // Another open file description sees the writers' lock as taken.
    struct flock Lock {};
    Lock.l_type = F_WRLCK;
    Lock.l_whence = SEEK_SET;
    Lock.l_start = TTableFile::WriterLockOffset;
    Lock.l_len = TTableFile::WriterLockLength;
    if (FProbe < 0 || ::fcntl(FProbe, F_OFD_GETLK, &Lock) != 0 || Lock.l_type == F_UNLCK)
      ++FUnlocked;

    return ++FCalls;
  }
  static ssize_t Failed(int Error) {
    errno = Error;
    return -1;
  }

  TFault FFault;
  int FAt;
  int FErrno;
  int FProbe;
  int FCalls = 0;
  int FUnlocked = 0;
  off_t FContinueAt = -1;
};

// Puts the calls under every table file while alive.
class TCallsInPlace {
public:
  explicit TCallsInPlace(TTableFileCalls &Calls) : FOld(SetTableFileCalls(&Calls)) {}
  ~TCallsInPlace() { SetTableFileCalls(FOld); }

private:
  TTableFileCalls *FOld;
};

// A table file as its bytes say: the records the size gives, the header's
// count, and whether one end mark ends the file right after the records.
struct TTableState {
  std::vector<std::string> Records;
  uint32_t HeaderCount = 0;
  bool EndMark = false;
  bool Whole = false; // nothing but one end mark after the last record

  explicit TTableState(const std::string &Bytes) {
    const size_t Header = static_cast<unsigned char>(Bytes[8]) | static_cast<unsigned char>(Bytes[9]) << 8;
    const size_t Length = static_cast<unsigned char>(Bytes[10]) | static_cast<unsigned char>(Bytes[11]) << 8;
    for (int I = 0; I < 4; ++I)
      HeaderCount |= static_cast<uint32_t>(static_cast<unsigned char>(Bytes[4 + static_cast<size_t>(I)])) << (8 * I);
    size_t At = Header;
    for (; At + Length <= Bytes.size(); At += Length)
      Records.push_back(Bytes.substr(At, Length));
    EndMark = At < Bytes.size() && Bytes[At] == '\x1A';
    Whole = EndMark && At + 1 == Bytes.size();
  }
  bool CountsAgree() const { return HeaderCount == Records.size(); }
};

// How many times each record is held.
std::map<std::string, int> Multiset(const std::vector<std::string> &Records) {
  std::map<std::string, int> Count;
  for (const std::string &R : Records)
    ++Count[R];
  return Count;
}

// The records of Before that After no longer holds as often, but for the
// one at Spared (1-based; 0: none), which the command may change.
std::vector<std::string> Lost(const TTableState &Before, const TTableState &After, size_t Spared) {
  std::map<std::string, int> Need = Multiset(Before.Records);
  if (Spared > 0)
    --Need[Before.Records[Spared - 1]];
  const std::map<std::string, int> Have = Multiset(After.Records);
  std::vector<std::string> Missing;
  for (const auto &[Record, N] : Need) {
    const auto It = Have.find(Record);
    if (N > 0 && (It == Have.end() || It->second < N))
      Missing.push_back(Record);
  }
  return Missing;
}

TestDbf::Image WideTable() {
  TestDbf::Image I;
  I.Fields = {{"NAME", 'C', 12}, {"QTY", 'N', 5}, {"TEXT", 'C', 240}};
  for (int K = 1; K <= 3; ++K)
    I.Records.push_back(TestDbf::Record(I, {"old " + std::to_string(K), Right(std::to_string(K), 5)}));
  return I;
}

std::string ManyRows(int Rows) {
  std::string Csv = "NAME,QTY,TEXT\n";
  for (int K = 1; K <= Rows; ++K)
    Csv += "row " + std::to_string(K) + "," + std::to_string(K % 1000) + ",some text\n";
  return Csv;
}

struct TOperation {
  const char *Name;
  std::vector<std::string> Args; // "@T" the table, "@C" the CSV
  size_t Changes = 0;            // the record the command may change in place (1-based), or 0
  TestDbf::Image Table = UnitTable();
  std::string Csv;
};

std::vector<TOperation> Operations() {
  return {
      {"append", {"append", "@T", "NAME=sáh", "QTY=7"}, 0, UnitTable(), ""},
      {"set", {"set", "@T", "2", "NAME=coul", "QTY=3"}, 2, UnitTable(), ""},
      {"delete", {"delete", "@T", "4"}, 4, UnitTable(), ""},
      {"insert at 1", {"insert", "@T", "1", "NAME=první"}, 0, UnitTable(), ""},
      {"insert at 3", {"insert", "@T", "3", "NAME=třetí"}, 0, UnitTable(), ""},
      {"insert after the last", {"insert", "@T", "5", "NAME=konec"}, 0, UnitTable(), ""},
      {"import", {"import", "@T", "@C"}, 0, UnitTable(), "NAME,QTY\nx,1\ny,2\nz,3\n"},
      // Three blocks of records and a part of one.
      {"import in blocks", {"import", "@T", "@C"}, 0, WideTable(), ManyRows(14000)},
  };
}

struct TRunResult {
  TRun Run;
  bool Stopped = false;
  int Calls = 0;
  int WithoutLock = 0;
};

// One run of Op over a fresh copy of its table, with Fault at the At-th
// write; the stopping faults run in a child process.
TRunResult RunWithFault(const TOperation &Op, TempFile &Table, TempFile &Csv, TFault Fault, int At, int Errno) {
  Table.Write(Op.Table.Bytes());
  Csv.Write(Op.Csv);
  std::vector<std::string> Args;
  for (const std::string &A : Op.Args)
    Args.push_back(A == "@T" ? Table.Path() : A == "@C" ? Csv.Path() : A);
  TRunResult R;
  if (Fault != TFault::Stop && Fault != TFault::StopHalfway) {
    TFaultyCalls Calls(Fault, At, Errno, Table.Path());
    {
      const TCallsInPlace InPlace(Calls);
      R.Run = RunTool(Args);
    }
    R.Calls = Calls.Calls();
    R.WithoutLock = Calls.CallsWithoutLock();
    return R;
  }
  const pid_t Child = ::fork();
  if (Child == 0) {
    TFaultyCalls Calls(Fault, At, Errno, Table.Path());
    SetTableFileCalls(&Calls);
    ::_exit(RunTool(Args).Status);
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  R.Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  R.Stopped = R.Run.Status == StoppedStatus;
  return R;
}

TEST(WriteFaults, EveryWriteFailsInTurnAndTheTableIsWrittenWholeOrLeftAsItWas) {
  FixedDate Today(2024, 3, 1);
  struct TMode {
    const char *Name;
    TFault Fault;
    int Errno;
  } Modes[] = {{"EIO", TFault::Fail, EIO}, {"ENOSPC", TFault::Fail, ENOSPC}, {"a full disk", TFault::FullDisk, ENOSPC}};
  for (const TOperation &Op : Operations()) {
    TempFile Table, Csv("rows.csv");
    const TRunResult Clean = RunWithFault(Op, Table, Csv, TFault::None, 0, 0);
    ASSERT_EQ(Clean.Run.Status, 0) << Op.Name << ": " << Clean.Run.Err;
    const std::string Done = Table.Read();
    const TTableState After(Done);
    EXPECT_TRUE(After.CountsAgree() && After.Whole) << Op.Name;
    EXPECT_EQ(Clean.WithoutLock, 0) << Op.Name << ": a write without the writers' lock";
    ASSERT_GE(Clean.Calls, 2) << Op.Name;
    const std::string Original = Op.Table.Bytes();
    for (const TMode &Mode : Modes) {
      for (int K = 1; K <= Clean.Calls; ++K) {
        const std::string Label = std::string(Op.Name) + ", " + Mode.Name + " at write " + std::to_string(K);
        const TRunResult R = RunWithFault(Op, Table, Csv, Mode.Fault, K, Mode.Errno);
        const std::string Bytes = Table.Read();
        if (R.Run.Status == 0) {
          EXPECT_EQ(Bytes, Done) << Label;
          continue;
        }
        EXPECT_EQ(R.Run.Status, 2) << Label;
        EXPECT_TRUE(Bytes == Original) << Label << ": the table changed\n" << R.Run.Err;
        EXPECT_EQ(R.Run.Err.rfind("dbf: " + Table.Path() + ": ", 0), 0u) << Label << ": " << R.Run.Err;
        EXPECT_EQ(R.Run.Err.find('\n'), R.Run.Err.size() - 1) << Label << ": " << R.Run.Err;
        EXPECT_NE(R.Run.Err.find(std::strerror(Mode.Errno)), std::string::npos) << Label << ": " << R.Run.Err;
        EXPECT_NE(R.Run.Err.find("the table is as it was"), std::string::npos) << Label << ": " << R.Run.Err;
      }
    }
  }
}

// A disk that breaks for good at the k-th write: the put-back fails too,
// and the message says so, but no record of the table is lost.
TEST(WriteFaults, ADiskThatStaysBrokenLosesNoRecord) {
  FixedDate Today(2024, 3, 1);
  for (const TOperation &Op : Operations()) {
    TempFile Table, Csv("rows.csv");
    const TRunResult Clean = RunWithFault(Op, Table, Csv, TFault::None, 0, 0);
    const TTableState Before(Op.Table.Bytes());
    for (int K = 1; K <= Clean.Calls; ++K) {
      const std::string Label = std::string(Op.Name) + ", broken from write " + std::to_string(K);
      const TRunResult R = RunWithFault(Op, Table, Csv, TFault::FailFromOn, K, EIO);
      EXPECT_EQ(R.Run.Status, 2) << Label;
      EXPECT_EQ(R.Run.Err.find('\n'), R.Run.Err.size() - 1) << Label << ": " << R.Run.Err;
      const TTableState After(Table.Read());
      EXPECT_EQ(Lost(Before, After, Op.Changes), std::vector<std::string>{}) << Label << "\n" << R.Run.Err;
      const bool AsItWas = R.Run.Err.find("the table is as it was") != std::string::npos;
      EXPECT_TRUE(AsItWas || R.Run.Err.find("could not be put back") != std::string::npos) << Label << ": " << R.Run.Err;
      if (AsItWas) {
        EXPECT_TRUE(Table.Read() == Op.Table.Bytes()) << Label;
      }
    }
  }
}

// The process stopped after its k-th write, or in the middle of it: no
// record is lost (but the one an edit rewrites, which may be half old and
// half new), an insert leaves at most one record more than it adds, and the
// next append brings the header's count back in step with the size.
TEST(WriteFaults, AProcessStoppedAtAnyWriteLosesNoRecord) {
  FixedDate Today(2024, 3, 1);
  for (const TOperation &Op : Operations()) {
    TempFile Table, Csv("rows.csv");
    const TRunResult Clean = RunWithFault(Op, Table, Csv, TFault::None, 0, 0);
    const TTableState Before(Op.Table.Bytes());
    const size_t Added = TTableState(Table.Read()).Records.size() - Before.Records.size();
    for (TFault Fault : {TFault::Stop, TFault::StopHalfway}) {
      int Stops = 0;
      for (int K = 1; K <= Clean.Calls; ++K) {
        const std::string Label = std::string(Op.Name) + (Fault == TFault::Stop ? ", stopped after write " : ", stopped in write ") +
                                  std::to_string(K);
        const TRunResult R = RunWithFault(Op, Table, Csv, Fault, K, 0);
        ASSERT_TRUE(R.Stopped) << Label << ": status " << R.Run.Status;
        ++Stops;
        const TTableState After(Table.Read());
        EXPECT_EQ(Lost(Before, After, Op.Changes), std::vector<std::string>{}) << Label;
        EXPECT_LE(After.Records.size(), Before.Records.size() + Added + (Op.Changes ? 0 : 1)) << Label;
        // The next writer counts from the size and puts the header right.
        ASSERT_EQ(RunTool({"append", Table.Path(), "NAME=next"}).Status, 0) << Label;
        const TTableState Next(Table.Read());
        EXPECT_TRUE(Next.CountsAgree() && Next.Whole) << Label;
        EXPECT_EQ(Lost(After, Next, 0), std::vector<std::string>{}) << Label;
      }
      EXPECT_EQ(Stops, Clean.Calls);
    }
  }
}

} // namespace
