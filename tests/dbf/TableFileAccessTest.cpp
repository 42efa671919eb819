#include "tests/dbf/TableTestSupport.h"

#include "dbf/TableScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestDbf;

namespace {

Image ThreeRecords() { return UnitImage({"m", "km", "mm"}); }

} // namespace

TEST(TableFileAccess, RecordCountComesFromTheFileSize) {
  struct Case {
    const char *Name;
    bool EndMark;
    std::string Tail;
    int32_t Stored;
  } Cases[] = {
      {"three whole records", false, "", -1},
      {"with an end mark", true, "", -1},
      {"with an incomplete fourth record", true, "xyz", -1},
      {"header claims ten", true, "", 10},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    Image I = ThreeRecords();
    I.EndMark = C.EndMark;
    I.StoredCount = C.Stored;
    TableOver T(I.Bytes() + C.Tail);
    T.Open();
    EXPECT_EQ(T.Table.RecordCount(), 3);
  }
}

TEST(TableFileAccess, FileShorterThanItsHeaderIsAnEmptyTable) {
  Image I = ThreeRecords();
  std::string Bytes = I.Bytes().substr(0, static_cast<size_t>(I.HeaderLength()) - 5);
  TableOver T(Bytes);
  T.Open();
  EXPECT_LE(T.Table.RecordCount(), 0);
  EXPECT_TRUE(T.Table.Eof());
  EXPECT_TRUE(T.Table.IsEmpty());
}

TEST(TableFileAccess, OnlyReadingLeavesTheFileByteForByte) {
  Image I = ThreeRecords();
  I.StoredCount = 99;
  TableOver T(I);
  T.Open();
  for (T.Table.First(); !T.Table.Eof(); T.Table.Next())
    T.Table.FieldByName("NAME")->AsString();
  T.Table.Close();
  EXPECT_EQ(T.File.Read(), I.Bytes());
}

TEST(TableFileAccess, AWriteStampsTodayAndTheCountOnClose) {
  FixedClock Clock(2024, 3, 1);
  Image I = ThreeRecords();
  I.StoredCount = 99;
  const std::string Before = I.Bytes();
  TableOver T(I);
  T.Open();
  size_t Rec2 = static_cast<size_t>(I.HeaderLength() + I.RecordLength());
  std::memcpy(T.Table.RecordBuffer(), Before.data() + Rec2, I.RecordLength());
  T.Table.RecordBuffer()[1] = 'X';
  ASSERT_TRUE(T.Table.WriteRecordAt(2));
  EXPECT_EQ(T.Table.FileState(), fsWritten);
  T.Table.Close();
  std::string After = T.File.Read();
  ASSERT_EQ(After.size(), Before.size());
  EXPECT_EQ(Cell(After, 1, 3), "\x7C\x03\x01");
  EXPECT_EQ(Cell(After, 4, 4), std::string("\x03\0\0\0", 4));
  EXPECT_EQ(After[Rec2 + 1], 'X');
  // Nothing else differs.
  std::string Expected = Before;
  Expected.replace(1, 7, After.substr(1, 7));
  Expected[Rec2 + 1] = 'X';
  EXPECT_EQ(After, Expected);
}

TEST(TableFileAccess, WriteAppendsOneAfterTheLastAndRefusesBeyond) {
  Image I = ThreeRecords();
  TableOver T(I);
  T.Open();
  const std::string Before = T.File.Read();
  std::string Fresh = Record(I, {"dm", "    4", "      0.1000", "T"});
  std::memcpy(T.Table.RecordBuffer(), Fresh.data(), Fresh.size());
  EXPECT_FALSE(T.Table.WriteRecordAt(5));
  EXPECT_FALSE(T.Table.WriteRecordAt(0));
  EXPECT_EQ(T.File.Read(), Before);
  ASSERT_TRUE(T.Table.WriteRecordAt(4));
  EXPECT_EQ(T.Table.RecCountHeld(), 4);
  EXPECT_EQ(T.Table.CurrentRecNo(), 4);
  std::string After = T.File.Read();
  EXPECT_EQ(After.substr(Before.size() - 1), Fresh + "\x1A");
}

TEST(TableFileAccess, InsertAtOneShiftsEveryRecordAndKeepsOneEndMark) {
  Image I = ThreeRecords();
  TableOver T(I);
  T.Open();
  std::string Fresh = Record(I, {"new", "    9", "      2.0000", "T"});
  std::memcpy(T.Table.RecordBuffer(), Fresh.data(), Fresh.size());
  EXPECT_FALSE(T.Table.InsertRecordAt(5));
  ASSERT_TRUE(T.Table.InsertRecordAt(1));
  EXPECT_EQ(T.Table.RecCountHeld(), 4);
  EXPECT_EQ(T.Table.CurrentRecNo(), 1);
  Image Want = I;
  Want.Records.insert(Want.Records.begin(), Fresh);
  std::string After = T.File.Read();
  EXPECT_EQ(After.substr(static_cast<size_t>(I.HeaderLength())),
            Want.Bytes().substr(static_cast<size_t>(I.HeaderLength())));
}

TEST(TableFileAccess, InsertWithoutEndMarkAppendsTheMark) {
  Image I = ThreeRecords();
  I.EndMark = false;
  TableOver T(I);
  T.Open();
  std::string Fresh = Record(I, {"new"});
  std::memcpy(T.Table.RecordBuffer(), Fresh.data(), Fresh.size());
  ASSERT_TRUE(T.Table.InsertRecordAt(4));
  Image Want = I;
  Want.Records.push_back(Fresh);
  Want.EndMark = true;
  EXPECT_EQ(T.File.Read().substr(8), Want.Bytes().substr(8));
}

TEST(TableFileAccess, FollowsRecordsThatAnotherProgramAppends) {
  Image I = ThreeRecords();
  TableOver T(I);
  T.Open();
  std::string Bytes = T.File.Read();
  Bytes.pop_back(); // their writer drops our end mark and writes its own
  Bytes += Record(I, {"cm"}) + Record(I, {"um"}) + "\x1A";
  T.File.Write(Bytes);
  EXPECT_EQ(T.Table.RecCountHeld(), 3);
  ASSERT_TRUE(T.Table.ReadRecordAt(4));
  EXPECT_EQ(T.Table.RecCountHeld(), 5);
  EXPECT_EQ(T.Table.CurrentRecNo(), 4);
}

TEST(TableFileAccess, AFileCutShortLowersTheCountAtTheFailedRead) {
  Image I = ThreeRecords();
  TableOver T(I);
  T.Open();
  ASSERT_EQ(truncate(T.File.Path().c_str(), I.HeaderLength() + I.RecordLength()), 0);
  EXPECT_FALSE(T.Table.ReadRecordAt(3));
  EXPECT_EQ(T.Table.RecCountHeld(), 1);
  EXPECT_TRUE(T.Table.ReadRecordAt(1));
}

namespace {

// Lets the process write no further than Limit bytes into any file while
// alive: a write beyond it fails (EFBIG) as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t Limit) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit New = FOld;
    New.rlim_cur = Limit;
    setrlimit(RLIMIT_FSIZE, &New);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(TableFileAccess, ARecordTheFileDoesNotTakeIsAnErrorAndTheEditStaysPending) {
  TableOver T(ThreeRecords());
  const std::string Before = T.File.Read();
  T.Open();
  {
    FileSizeLimit Full(Before.size());
    EXPECT_FALSE(T.Table.WriteRecordAt(4));
    EXPECT_FALSE(T.Table.InsertRecordAt(1));
    const std::string Two = Record(ThreeRecords(), {"cm"}) + Record(ThreeRecords(), {"dm"});
    EXPECT_FALSE(T.Table.AppendRecords(Two.data(), 2));
    EXPECT_EQ(T.Table.RecordCount(), 3);
    T.Table.Append();
    T.Table.FieldByName("NAME")->SetAsString("cm");
    try {
      T.Table.Post();
      ADD_FAILURE() << "a record the file did not take was posted";
    } catch (const TDBaseException &E) {
      EXPECT_EQ(E.Message(), "Record 4 could not be written: File too large; the table is as it was");
    }
    EXPECT_EQ(T.Table.State(), dsInsert);
    EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "cm");
    T.Table.Cancel();
  }
  EXPECT_EQ(T.Table.RecordCount(), 3);
  T.Table.Close();
  EXPECT_EQ(T.File.Read(), Before); // nothing written, so the header is not stamped either
}

TEST(TableFileAccess, TheCountStopsBelowTheLargestRecordNumber) {
  // A sparse file of 2^31 - 2 records of two bytes: the most a table counts.
  Image I;
  I.Fields = {{"C", 'C', 1}};
  TableOver T(I);
  const int64_t Records = INT32_MAX - 1;
  ASSERT_EQ(::truncate(T.File.Path().c_str(), I.HeaderLength() + 2 * Records), 0);
  T.Open();
  EXPECT_EQ(T.Table.RecordCount(), INT32_MAX - 1);
  EXPECT_FALSE(T.Table.WriteRecordAt(INT32_MAX));
  EXPECT_FALSE(T.Table.InsertRecordAt(1));
  const char Two[] = " a b";
  EXPECT_FALSE(T.Table.AppendRecords(Two, 1));
  EXPECT_FALSE(T.Table.AppendRecords(Two, 2));
  T.Table.Append();
  EXPECT_THROW(T.Table.Post(), TDBaseException);
  T.Table.Cancel();
  EXPECT_EQ(T.Table.RecordCount(), INT32_MAX - 1);
  T.Table.Close();
  struct stat After {};
  ASSERT_EQ(::stat(T.File.Path().c_str(), &After), 0);
  EXPECT_EQ(After.st_size, I.HeaderLength() + 2 * Records); // nothing written
}

// One below the most: the bulk append takes one record, not two.
TEST(TableFileAccess, TheBulkAppendStopsAtTheSameCount) {
  Image I;
  I.Fields = {{"C", 'C', 1}};
  TableOver T(I);
  const int64_t Records = INT32_MAX - 2;
  ASSERT_EQ(::truncate(T.File.Path().c_str(), I.HeaderLength() + 2 * Records), 0);
  T.Open();
  const char Two[] = " a b";
  EXPECT_FALSE(T.Table.AppendRecords(Two, 2));
  EXPECT_EQ(T.Table.RecordCount(), INT32_MAX - 2);
  EXPECT_TRUE(T.Table.AppendRecords(Two, 1));
  EXPECT_EQ(T.Table.RecordCount(), INT32_MAX - 1);
  EXPECT_FALSE(T.Table.AppendRecords(Two + 2, 1));
  EXPECT_EQ(T.Table.RecordCount(), INT32_MAX - 1);
  T.Table.Close();
  std::ifstream In(T.File.Path(), std::ios::binary);
  In.seekg(I.HeaderLength() + 2 * Records);
  char Tail[4] = {};
  In.read(Tail, sizeof Tail);
  EXPECT_EQ(In.gcount(), 3);
  EXPECT_EQ(std::string(Tail, 3), " a\x1A");
}

TEST(TableFileAccess, InsertMovesDownRecordsAnotherProgramAppended) {
  Image I = ThreeRecords();
  TableOver T(I);
  T.Open();
  std::string Bytes = T.File.Read();
  Bytes.pop_back();
  T.File.Write(Bytes + Record(I, {"dm"}) + "\x1A");
  std::memcpy(T.Table.RecordBuffer(), Record(I, {"cm"}).data(), static_cast<size_t>(I.RecordLength()));
  ASSERT_TRUE(T.Table.InsertRecordAt(1));
  EXPECT_EQ(T.Table.RecordCount(), 5);
  const std::string After = T.File.Read();
  const size_t Body = static_cast<size_t>(I.HeaderLength());
  std::vector<std::string> Names;
  for (int K = 0; K < 5; ++K)
    Names.push_back(After.substr(Body + static_cast<size_t>(K * I.RecordLength()) + 1, 2));
  EXPECT_EQ(Names, (std::vector<std::string>{"cm", "m ", "km", "mm", "dm"}));
  EXPECT_EQ(After.size(), Body + 5 * static_cast<size_t>(I.RecordLength()) + 1);
  EXPECT_EQ(After.back(), '\x1A');
}

namespace {

// Names "r1" to "rN": enough records of this fixture to fill several
// read-ahead blocks, the last one short.
std::vector<std::string> ManyNames(int N) {
  std::vector<std::string> Names;
  for (int i = 1; i <= N; ++i)
    Names.push_back("r" + std::to_string(i));
  return Names;
}

std::vector<std::string> WalkNames(TDBFTable &Table) {
  std::vector<std::string> Names;
  for (Table.First(); !Table.Eof(); Table.Next())
    Names.push_back(Table.FieldByName("NAME")->AsString());
  return Names;
}

std::vector<std::string> WalkNamesBackwards(TDBFTable &Table) {
  std::vector<std::string> Names;
  for (Table.Last(); !Table.Bof(); Table.Prior())
    Names.push_back(Table.FieldByName("NAME")->AsString());
  return Names;
}

// Another program's write of Bytes at Offset, in place.
void WriteInPlace(const std::string &Path, int64_t Offset, const std::string &Bytes) {
  std::fstream F(Path, std::ios::binary | std::ios::in | std::ios::out);
  F.seekp(Offset);
  F << Bytes;
}

} // namespace

TEST(TableScan, AWalkInBlocksReadsEveryRecordAsOneByOne) {
  // Blocks of 64 KiB hold no whole number of these 29-byte records.
  const std::vector<std::string> Names = ManyNames(5000);
  Image I = UnitImage(Names, {2, 2300, 4999});
  ASSERT_GT(static_cast<size_t>(I.RecordLength()) * Names.size(), 2 * TTableFile::ReadAheadBlockSize);
  TableOver T(I);
  T.Open();
  T.Table.SetHideDeleted(true);
  const std::vector<std::string> OneByOne = WalkNames(T.Table);
  const std::vector<std::string> BackwardsOneByOne = WalkNamesBackwards(T.Table);
  ASSERT_EQ(OneByOne.size(), 4997u);
  const TTableScan Scan(T.Table);
  EXPECT_EQ(WalkNames(T.Table), OneByOne);
  EXPECT_EQ(WalkNamesBackwards(T.Table), BackwardsOneByOne);
  T.Table.SetRecNo(4321);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "r4321"); // backwards, out of the block
}

TEST(TableScan, TheTablesOwnWritesAreReadBackDuringAScan) {
  TableOver T(UnitImage(ManyNames(3000)));
  T.Open();
  const TTableScan Scan(T.Table);
  T.Table.First(); // the block from record 1 on holds record 10
  T.Table.SetRecNo(10);
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("changed");
  T.Table.Post();
  EXPECT_EQ(WalkNames(T.Table)[9], "changed");
  T.Table.Append();
  T.Table.FieldByName("NAME")->SetAsString("appended");
  T.Table.Post();
  const std::vector<std::string> Names = WalkNames(T.Table);
  ASSERT_EQ(Names.size(), 3001u);
  EXPECT_EQ(Names.back(), "appended");
}

TEST(TableScan, OtherProgramsChangesAreSeenAfterTheScanAndAppendsDuringIt) {
  Image I = UnitImage(ManyNames(3));
  TableOver T(I);
  T.Open();
  {
    const TTableScan Scan(T.Table);
    T.Table.First(); // the block holds the whole file now
    std::string Bytes = T.File.Read();
    Bytes.pop_back();
    Bytes += Record(I, {"r4"}) + "\x1A";
    T.File.Write(Bytes);
    EXPECT_EQ(WalkNames(T.Table), ManyNames(4));
  }
  WriteInPlace(T.File.Path(), I.HeaderLength() + 1, "first     ");
  T.Table.First();
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "first");
}

// The scan's records as views: the file's bytes of every record, deleted
// ones included, across block boundaries and backwards; none before the
// first record, past the last, or outside a scan; the table's own writes
// and records appended meanwhile are seen.
TEST(TableScan, RecordsAreTheFilesBytesWithoutACopy) {
  Image I = UnitImage(ManyNames(5000), {2, 4999});
  TableOver T(I);
  T.Open();
  const int32_t Count = static_cast<int32_t>(I.Records.size());
  const size_t Length = static_cast<size_t>(I.RecordLength());
  {
    const TTableScan Scan(T.Table);
    EXPECT_EQ(Scan.Record(0), nullptr);
    for (int32_t N = 1; N <= Count; ++N) {
      const char *R = Scan.Record(N);
      ASSERT_NE(R, nullptr) << N;
      ASSERT_EQ(std::string(R, Length), I.Records[static_cast<size_t>(N - 1)]) << N;
    }
    EXPECT_EQ(Scan.Record(Count + 1), nullptr);
    for (int32_t N : {4321, 17, 4998, 1})
      EXPECT_EQ(std::string(Scan.Record(N), Length), I.Records[static_cast<size_t>(N - 1)]) << N;
    EXPECT_EQ(Scan.Record(2)[0], '*');

    T.Table.SetRecNo(10);
    T.Table.Edit();
    T.Table.FieldByName("NAME")->SetAsString("changed");
    T.Table.Post();
    EXPECT_EQ(std::string(Scan.Record(10) + 1, 7), "changed");
    T.Table.Append();
    T.Table.FieldByName("NAME")->SetAsString("appended");
    T.Table.Post();
    ASSERT_NE(Scan.Record(Count + 1), nullptr);
    EXPECT_EQ(std::string(Scan.Record(Count + 1) + 1, 8), "appended");
  }
  EXPECT_EQ(TTableScan(T.Table).Record(1)[0], ' ');
  EXPECT_EQ(T.Table.RawRecordAt(1), nullptr) << "no views outside a scan";
}
