#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace TestDbf;

namespace {

std::vector<std::string> Names(const std::string &Csv) {
  std::vector<std::string> Out;
  size_t Start = 0;
  while (Start <= Csv.size()) {
    size_t Comma = Csv.find(',', Start);
    Out.push_back(Csv.substr(Start, Comma - Start));
    if (Comma == std::string::npos)
      break;
    Start = Comma + 1;
  }
  return Out;
}

// The record numbers a forward walk visits.
std::vector<int> Walk(TDBFTable &T) {
  std::vector<int> Seen;
  for (T.First(); !T.Eof(); T.Next())
    Seen.push_back(T.RecNo());
  return Seen;
}

std::vector<int> WalkBack(TDBFTable &T) {
  std::vector<int> Seen;
  for (T.Last(); !T.Bof(); T.Prior())
    Seen.push_back(T.RecNo());
  return Seen;
}

} // namespace

TEST(TableCursor, RecNoWritesLandOnVisibleRecords) {
  struct Case {
    const char *Name;
    std::vector<int> Deleted;
    bool HideDeleted;
    std::vector<std::pair<int, int>> WriteThenRead; // written value, RecNo after
  } Cases[] = {
      {"three live", {}, true, {{2, 2}, {4, 2}, {0, 1}, {3, 3}, {-1, 3}, {1, 1}}},
      {"2 deleted", {2}, true, {{2, 3}, {1, 1}, {3, 3}}},
      {"2 and 3 deleted", {2, 3}, true, {{2, 1}, {3, 1}}},
      {"2 deleted, shown", {2}, false, {{2, 2}}},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    TableOver T(UnitImage(Names("m,km,mm"), C.Deleted));
    T.Table.SetHideDeleted(C.HideDeleted);
    T.Open();
    EXPECT_EQ(T.Table.RecNo(), 1);
    for (auto [Value, Expected] : C.WriteThenRead) {
      T.Table.SetRecNo(Value);
      EXPECT_EQ(T.Table.RecNo(), Expected) << "after writing " << Value;
    }
  }
}

TEST(TableCursor, WalksSkipHiddenRecordsBothWays) {
  TableOver T(UnitImage(Names("a,b,c,d,e"), {1, 3, 5}));
  T.Open();
  EXPECT_EQ(Walk(T.Table), (std::vector<int>{2, 4}));
  EXPECT_EQ(WalkBack(T.Table), (std::vector<int>{4, 2}));
  T.Table.SetHideDeleted(false);
  EXPECT_EQ(Walk(T.Table), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(T.Table.Eof());
  EXPECT_EQ(T.Table.RecNo(), 5) << "a failed step stays on the last record";
  T.Table.Next();
  EXPECT_EQ(T.Table.CurrentRecNo(), 5);
}

TEST(TableCursor, HideDeletedSwitchMovesToTheFirstVisibleRecordOnlyOnChange) {
  TableOver T(UnitImage(Names("a,b,c"), {1}));
  T.Open();
  T.Table.SetRecNo(3);
  T.Table.SetHideDeleted(true);
  EXPECT_EQ(T.Table.RecNo(), 3);
  T.Table.SetHideDeleted(false);
  EXPECT_EQ(T.Table.RecNo(), 1);
  EXPECT_TRUE(T.Table.ActiveRecordDeleted());
}

TEST(TableCursor, EmptyTableFetchesNothing) {
  TableOver T(UnitImage({}));
  T.Open();
  EXPECT_TRUE(T.Table.Eof());
  EXPECT_TRUE(T.Table.Bof());
  EXPECT_EQ(T.Table.RecNo(), 0);
  T.Table.SetRecNo(1);
  EXPECT_TRUE(T.Table.IsEmpty());
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "");
  EXPECT_TRUE(T.Table.FieldByName("QTY")->IsNull());
}

TEST(TableCursor, RecNoWriteRereadsTheCountWhenTheFileGrew) {
  Image I = UnitImage(Names("a,b"));
  TableOver T(I);
  T.Open();
  std::string Bytes = T.File.Read();
  Bytes.pop_back();
  T.File.Write(Bytes + Record(I, {"c"}) + "\x1A");
  T.Table.SetRecNo(3);
  EXPECT_EQ(T.Table.RecNo(), 3);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "c");
  // And a forward walk follows growth too.
  T.File.Write(T.File.Read().substr(0, T.File.Read().size() - 1) + Record(I, {"d"}) + "\x1A");
  T.Table.Next();
  EXPECT_FALSE(T.Table.Eof());
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "d");
  EXPECT_EQ(T.Table.RecordCount(), 4);
}

// Refresh measures the file again and reads the row shown anew: records
// another program appended count, and a record it rewrote shows its new
// bytes; a record it deleted gives way to the next one.
TEST(TableCursor, RefreshSeesWhatAnotherProgramWrote) {
  Image I = UnitImage(Names("a,b,c"));
  TableOver T(I);
  T.Open();
  T.Table.SetRecNo(2);
  ASSERT_EQ(T.Table.FieldByName("NAME")->AsString(), "b");
  Image Changed = I;
  Changed.Records[1] = Record(I, {"B"});
  Changed.Records.push_back(Record(I, {"d"}));
  T.File.Write(Changed.Bytes());
  EXPECT_EQ(T.Table.RecordCount(), 3) << "nothing is measured before the refresh";
  T.Table.Refresh();
  EXPECT_EQ(T.Table.RecordCount(), 4);
  EXPECT_EQ(T.Table.RecNo(), 2);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "B");
  Changed.Records[1][0] = '*';
  T.File.Write(Changed.Bytes());
  T.Table.Refresh();
  EXPECT_EQ(T.Table.RecNo(), 3);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "c");
  // An edit under way is posted first.
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("C");
  T.Table.Refresh();
  EXPECT_EQ(T.Table.State(), dsBrowse);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "C");
  EXPECT_EQ(Cell(T.File.Read(), static_cast<size_t>(I.HeaderLength() + 2 * I.RecordLength() + 1), 10), "C         ");
}

TEST(TableCursor, BookmarksReturnAndOutOfRangeOnesBeep) {
  BeepRecorder Beeps;
  TableOver T(UnitImage(Names("a,b,c")));
  T.Open();
  T.Table.SetRecNo(2);
  TBookmark Mark = T.Table.GetBookmark();
  ASSERT_EQ(Mark.size(), 4u);
  T.Table.Last();
  T.Table.GotoBookmark(Mark);
  EXPECT_EQ(T.Table.RecNo(), 2);
  EXPECT_TRUE(Beeps.Beeps.empty());
  for (int32_t Bad : {0, 4, -7}) {
    TBookmark B(4);
    std::memcpy(B.data(), &Bad, 4);
    T.Table.GotoBookmark(B);
    EXPECT_EQ(T.Table.RecNo(), 2) << Bad;
  }
  EXPECT_EQ(Beeps.Beeps, (std::vector<int>{-1, -1, -1}));
}

TEST(TableCursor, FilterEventDecidesVisibilityAndSeesTheTestedRecord) {
  TableOver T(UnitImage(Names("m,km,mm,cm")));
  T.Table.OnFilterRecord = [](TDataSet *D, bool &Accept) {
    Accept = D->FieldByName("NAME")->AsString().back() == 'm' &&
             D->FieldByName("NAME")->AsString().size() == 2;
  };
  T.Open();
  T.Table.SetFiltered(true);
  EXPECT_EQ(Walk(T.Table), (std::vector<int>{2, 3, 4}));
  T.Table.SetRecNo(1);
  EXPECT_EQ(T.Table.RecNo(), 2);
  T.Table.OnFilterRecord = [](TDataSet *, bool &Accept) { Accept = false; };
  T.Table.First();
  EXPECT_TRUE(T.Table.IsEmpty());
  EXPECT_TRUE(T.Table.Eof());
  T.Table.SetFiltered(false);
  EXPECT_EQ(Walk(T.Table).size(), 4u);
}

TEST(TableCursor, FilterThatRaisesBeepsPerRecordAndKeepsItsVerdict) {
  BeepRecorder Beeps;
  TableOver T(UnitImage(Names("a,b,c")));
  T.Table.OnFilterRecord = [](TDataSet *D, bool &Accept) {
    if (D->FieldByName("NAME")->AsString() == "b")
      Accept = false;
    throw EConvertError("boom");
  };
  T.Table.SetFiltered(true);
  T.Open();
  EXPECT_EQ(Walk(T.Table), (std::vector<int>{1, 3}));
  EXPECT_FALSE(Beeps.Beeps.empty());
  for (int B : Beeps.Beeps)
    EXPECT_EQ(B, MB_OK);
}

TEST(TableCursor, RecNoOfANewRecordIsMinusOne) {
  TableOver T(UnitImage(Names("a,b")));
  T.Open();
  T.Table.Append();
  EXPECT_EQ(T.Table.RecNo(), -1);
  T.Table.Cancel();
  EXPECT_EQ(T.Table.RecNo(), 2) << "cancel returns to a real record";
  T.Table.First();
  T.Table.Insert();
  EXPECT_EQ(T.Table.RecNo(), -1);
  T.Table.Cancel();
  EXPECT_EQ(T.Table.RecNo(), 1);
}

TEST(TableCursor, NewRecordIsBlankWithZeroBinaryCells) {
  Image I;
  I.Fields = {{"C", 'C', 3}, {"I", 'I', 4}, {"O", 'O', 8}, {"T", '@', 8}, {"N", 'N', 4}};
  TableOver T(I);
  T.Open();
  T.Table.Append();
  T.Table.Post();
  std::string Bytes = T.File.Read();
  std::string Rec = Bytes.substr(static_cast<size_t>(I.HeaderLength()), static_cast<size_t>(I.RecordLength()));
  EXPECT_EQ(Rec, std::string("    ") + std::string(20, '\0') + "    ");
  for (int i = 0; i < T.Table.FieldCount(); ++i)
    EXPECT_TRUE(T.Table.Fields(i)->IsNull()) << T.Table.Fields(i)->FieldName();
}

TEST(TableCursor, RecordRangeKeepsTheCursorInside) {
  TableOver T(UnitImage(Names("a,b,c,d,e")));
  T.Open();
  T.Table.SetRecordRange(2, 4);
  EXPECT_EQ(T.Table.RecNo(), 2);
  EXPECT_EQ(Walk(T.Table), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(WalkBack(T.Table), (std::vector<int>{4, 3, 2}));
  T.Table.ClearRecordRange();
  EXPECT_EQ(Walk(T.Table).size(), 5u);
}

TEST(TableCursor, ARecordFoundOrPositionedCanBeWalkedOnFromAtEitherEnd) {
  TableOver T(UnitImage(Names("a,b,c,d")));
  T.Open();
  TDBFTable &D = T.Table;
  D.Last();
  D.Next();
  ASSERT_TRUE(D.Eof());
  ASSERT_TRUE(D.Locate("NAME", Variant(std::string("b")), 0));
  EXPECT_FALSE(D.Eof());
  D.Next();
  EXPECT_EQ(D.RecNo(), 3);

  D.Last();
  D.Next();
  D.SetRecNo(2);
  EXPECT_FALSE(D.Eof());
  D.Next();
  EXPECT_EQ(D.RecNo(), 3);

  D.First();
  D.Prior();
  ASSERT_TRUE(D.Bof());
  D.SetRecNo(4);
  EXPECT_FALSE(D.Bof());
  D.Prior();
  EXPECT_EQ(D.RecNo(), 3);

  // A posted append shows the new record, with the rest behind it.
  D.Append();
  D.FieldByName("NAME")->SetAsString("e");
  D.Post();
  EXPECT_EQ(D.RecNo(), 5);
  EXPECT_FALSE(D.Eof());
  D.Prior();
  EXPECT_EQ(D.RecNo(), 4);
}

TEST(TableCursor, AWalkFollowsRecordsAppendedBehindAHiddenOne) {
  Image I = UnitImage(Names("a,b,c"));
  TableOver T(I);
  T.Open();
  TDBFTable &D = T.Table;
  D.SetHideDeleted(true);
  D.SetRecNo(3);
  std::string Bytes = T.File.Read();
  Bytes.pop_back();
  T.File.Write(Bytes + Record(I, {"gone"}, '*') + Record(I, {"e"}) + "\x1A");
  D.Next();
  EXPECT_FALSE(D.Eof());
  EXPECT_EQ(D.RecNo(), 5);
  EXPECT_EQ(D.FieldByName("NAME")->AsString(), "e");
}

TEST(TableCursor, EditsAfterAStepThatFoundNoRecordActOnTheRecordShown) {
  // A step towards the end passes hidden records before it fails.
  TableOver T(UnitImage(Names("a,b,c,d"), {3, 4}));
  T.Open();
  TDBFTable &D = T.Table;
  D.SetHideDeleted(true);
  D.First();
  D.Next();
  D.Next();
  ASSERT_TRUE(D.Eof());
  EXPECT_EQ(D.RecNo(), 2);
  D.Edit();
  D.FieldByName("NAME")->SetAsString("EDITED");
  D.Post();
  EXPECT_EQ(D.RecNo(), 2);
  D.SetHideDeleted(false);
  D.SetRecNo(3);
  EXPECT_TRUE(D.ActiveRecordDeleted()); // record 3 stays deleted
  EXPECT_EQ(D.FieldByName("NAME")->AsString(), "c");
  D.SetRecNo(2);
  EXPECT_EQ(D.FieldByName("NAME")->AsString(), "EDITED");

  // And towards the start: Delete takes the record shown.
  TableOver U(UnitImage(Names("a,b,c"), {1}));
  U.Open();
  TDBFTable &E = U.Table;
  E.SetHideDeleted(true);
  E.Last();
  E.Prior();
  E.Prior();
  ASSERT_TRUE(E.Bof());
  ASSERT_EQ(E.RecNo(), 2);
  E.Delete();
  const std::string Bytes = U.File.Read();
  const size_t First = Bytes.size() - 1 - 3 * 29; // three records of 29 bytes before the end mark
  EXPECT_EQ(Bytes.substr(First, 2), "*a");
  EXPECT_EQ(Bytes.substr(First + 29, 2), "*b");
  EXPECT_EQ(Bytes.substr(First + 58, 2), " c");
}

TEST(TableCursor, ABookmarkOfAnotherSizeBeepsLikeAnOutOfRangeOne) {
  TableOver T(UnitImage(Names("a,b")));
  T.Open();
  BeepRecorder Beeps;
  T.Table.SetRecNo(2);
  for (const TBookmark &Odd : {TBookmark{1}, TBookmark(64, 1)}) {
    T.Table.GotoBookmark(Odd);
    EXPECT_EQ(T.Table.RecNo(), 2);
  }
  EXPECT_EQ(Beeps.Beeps, (std::vector<int>{MB_SIMPLE_BEEP, MB_SIMPLE_BEEP}));
}
