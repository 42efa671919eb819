// The table's writes as a caller of the component sees them: the writers'
// lock that nests and is seen by other open files, a bulk append kept, given
// up or left unfinished at close, and what a failed insert says it left.
#include "tests/dbf/TableTestSupport.h"

#include "dbf/TableWriteLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace TestDbf;

namespace {

Image ThreeRecords() { return UnitImage({"m", "km", "mm"}); }

// Whether another open file description of Path sees the writers' lock
// taken.
bool LockSeenTaken(const std::string &Path) {
  const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock Lock {};
  Lock.l_type = F_WRLCK;
  Lock.l_whence = SEEK_SET;
  Lock.l_start = TTableFile::WriterLockOffset;
  Lock.l_len = TTableFile::WriterLockLength;
  const bool Taken = ::fcntl(Fd, F_OFD_GETLK, &Lock) == 0 && Lock.l_type != F_UNLCK;
  ::close(Fd);
  return Taken;
}

// Every write from the At-th on fails with EIO while alive.
class TBrokenFrom : public TTableFileCalls {
public:
  explicit TBrokenFrom(int At) : FAt(At), FOld(SetTableFileCalls(this)) {}
  ~TBrokenFrom() override { SetTableFileCalls(FOld); }
  ssize_t Pwrite(int Handle, const void *Buffer, size_t Count, off_t Offset) override {
    if (++FCalls >= FAt)
      return errno = EIO, -1;
    return ::pwrite(Handle, Buffer, Count, Offset);
  }
  int Ftruncate(int Handle, off_t Length) override {
    if (++FCalls >= FAt)
      return errno = EIO, -1;
    return ::ftruncate(Handle, Length);
  }

private:
  int FAt;
  int FCalls = 0;
  TTableFileCalls *FOld;
};

std::vector<std::string> Names(const std::string &Bytes, const Image &I) {
  std::vector<std::string> Result;
  const size_t Length = static_cast<size_t>(I.RecordLength());
  for (size_t At = static_cast<size_t>(I.HeaderLength()); At + Length <= Bytes.size(); At += Length) {
    std::string Name = Bytes.substr(At + 1, 10);
    Name.erase(Name.find_last_not_of(' ') + 1);
    Result.push_back(Name);
  }
  return Result;
}

TEST(TableWrites, TheWritersLockNestsAndOtherOpenFilesSeeIt) {
  TableOver T(ThreeRecords());
  T.Open();
  EXPECT_FALSE(LockSeenTaken(T.File.Path()));
  {
    const TTableWriteLock Outer(T.Table);
    EXPECT_TRUE(LockSeenTaken(T.File.Path()));
    {
      const TTableWriteLock Inner(T.Table);
      // The table's own write takes it once more, and does not wait for itself.
      std::memcpy(T.Table.RecordBuffer(), Record(ThreeRecords(), {"dm"}).data(), 29);
      ASSERT_TRUE(T.Table.WriteRecordAt(4));
    }
    EXPECT_TRUE(LockSeenTaken(T.File.Path()));
  }
  EXPECT_FALSE(LockSeenTaken(T.File.Path()));
}

// A table file renamed over or removed while open is no longer the table:
// its lock is refused, and so is every write, so that nothing is written
// into a file that is gone. One put back under its path is the table again.
TEST(TableWrites, AFileReplacedUnderItsPathTakesNoWrites) {
  TableOver T(ThreeRecords());
  T.Open();
  const std::string Before = T.File.Read();
  const std::string Aside = T.File.Path() + ".aside";
  ASSERT_EQ(::rename(T.File.Path().c_str(), Aside.c_str()), 0);
  for (const bool Replaced : {false, true}) {
    if (Replaced)
      T.File.Write(Before); // another file where it was
    std::memcpy(T.Table.RecordBuffer(), Record(ThreeRecords(), {"dm"}).data(), 29);
    EXPECT_FALSE(T.Table.WriteRecordAt(4)) << Replaced;
    EXPECT_EQ(T.Table.WriteFailure(), "the table file was replaced or removed since it was opened") << Replaced;
    EXPECT_FALSE(T.Table.BeginBulkAppend()) << Replaced;
    EXPECT_FALSE(LockSeenTaken(Aside)) << Replaced;
  }
  std::ifstream In(Aside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), Before);
  ASSERT_EQ(::rename(Aside.c_str(), T.File.Path().c_str()), 0);
  EXPECT_TRUE(T.Table.WriteRecordAt(4));
}

TEST(TableWrites, ABulkAppendIsKeptWholeOrNotAtAll) {
  FixedClock Clock(2024, 3, 1);
  const Image I = ThreeRecords();
  const std::string Two = Record(I, {"cm"}) + Record(I, {"dm"});
  enum { Kept, GivenUp, Closed } Endings[] = {Kept, GivenUp, Closed};
  for (auto Ending : Endings) {
    TableOver T(I);
    T.Open();
    const std::string Before = T.File.Read();
    ASSERT_TRUE(T.Table.BeginBulkAppend());
    EXPECT_TRUE(LockSeenTaken(T.File.Path()));
    ASSERT_TRUE(T.Table.AppendRecords(Two.data(), 2));
    ASSERT_TRUE(T.Table.AppendRecords(Two.data(), 1));
    EXPECT_EQ(T.Table.RecCountHeld(), 6);
    if (Ending == Kept) {
      ASSERT_TRUE(T.Table.EndBulkAppend(true));
      Image E = I;
      E.Year = 124, E.Month = 3, E.Day = 1;
      E.Records.push_back(Record(I, {"cm"}));
      E.Records.push_back(Record(I, {"dm"}));
      E.Records.push_back(Record(I, {"cm"}));
      EXPECT_EQ(T.File.Read(), E.Bytes());
    } else {
      if (Ending == GivenUp)
        EXPECT_TRUE(T.Table.EndBulkAppend(false));
      else
        T.Table.Close();
      EXPECT_EQ(T.File.Read(), Before) << (Ending == GivenUp ? "given up" : "closed");
    }
    EXPECT_FALSE(LockSeenTaken(T.File.Path()));
  }
}

// A disk that breaks in the middle of an insert, and stays broken: the
// message says exactly which records moved and which one is left over,
// and the file holds every record.
TEST(TableWrites, AFailedInsertSaysWhatItLeft) {
  FixedClock Clock(2024, 3, 1);
  struct Case {
    int BrokenFrom;
    std::string Said;
    std::vector<std::string> Left;
  } Cases[] = {
      // 1 the copy of the last record, 2 the end mark, 3 the header: the
      // file can be cut back
      {1, "Input/output error; the table is as it was", {"m", "km", "mm"}},
      {3, "Input/output error; the table could not be put back as it was (Input/output error): it holds 4 records"
          "; record 4 is a leftover copy of record 3 to delete; no record is lost",
       {"m", "km", "mm", "mm"}},
      // 4 km to record 3, 5 m to record 2 (which fails), then km back to 2 fails
      {5, "Input/output error; the table could not be put back as it was (Input/output error): records 2 to 3 are "
          "now records 3 to 4, and record 2 is a leftover copy of record 3 to delete; no record is lost",
       {"m", "km", "km", "mm"}},
      // 6 the new record, which fails: record 1 is still the old one's copy
      {6, "Input/output error; the table could not be put back as it was (Input/output error): records 1 to 3 are "
          "now records 2 to 4, and record 1 is a leftover copy of record 2 to delete; no record is lost",
       {"m", "m", "km", "mm"}},
      // 7 the header, after the new record was written
      {7, "Input/output error; the table could not be put back as it was (Input/output error): records 1 to 3 are "
          "now records 2 to 4, and record 1 is the new record; no record is lost",
       {"new", "m", "km", "mm"}},
  };
  for (const Case &C : Cases) {
    const Image I = ThreeRecords();
    TableOver T(I);
    T.Open();
    std::memcpy(T.Table.RecordBuffer(), Record(I, {"new"}).data(), static_cast<size_t>(I.RecordLength()));
    {
      const TBrokenFrom Broken(C.BrokenFrom);
      EXPECT_FALSE(T.Table.InsertRecordAt(1));
    }
    EXPECT_EQ(T.Table.WriteFailure(), C.Said) << C.BrokenFrom;
    EXPECT_EQ(Names(T.File.Read(), I), C.Left) << C.BrokenFrom;
  }
}

} // namespace
