#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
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
