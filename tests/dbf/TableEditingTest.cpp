#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TestDbf;

namespace {

std::string RecordBytes(const TableOver &T, const Image &I, int N) {
  return T.File.Read().substr(static_cast<size_t>(I.HeaderLength() + (N - 1) * I.RecordLength()),
                              static_cast<size_t>(I.RecordLength()));
}

std::vector<std::string> NamesInFile(TDBFTable &T) {
  std::vector<std::string> Out;
  bool Hide = T.HideDeleted();
  T.SetHideDeleted(false);
  for (T.First(); !T.Eof(); T.Next())
    Out.push_back(std::string(T.ActiveRecordDeleted() ? "*" : "") + T.FieldByName("NAME")->AsString());
  T.SetHideDeleted(Hide);
  return Out;
}

// Exposes the record operations the framework normally calls.
class ExposedTable : public TDBFTable {
public:
  using TDBFTable::DeleteRecord;
};

} // namespace

TEST(TableEditing, PostingAnEditRewritesOnlyThatRecord) {
  FixedClock Clock(2024, 3, 1);
  Image I = UnitImage({"a", "b", "c", "d", "e"});
  TableOver T(I);
  T.Open();
  const std::string Before = T.File.Read();
  T.Table.SetRecNo(4);
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("dd");
  EXPECT_TRUE(T.Table.Modified());
  T.Table.Post();
  EXPECT_EQ(T.Table.RecNo(), 4);
  EXPECT_EQ(T.Table.RecordCount(), 5);
  std::string After = T.File.Read();
  std::string Expected = Before;
  size_t At = static_cast<size_t>(I.HeaderLength() + 3 * I.RecordLength());
  Expected[At + 2] = 'd';
  // and the header's date and count, brought up to date with the write
  Expected.replace(1, 7, std::string("\x7C\x03\x01\x05\0\0\0", 7));
  EXPECT_EQ(After, Expected);
}

TEST(TableEditing, EditingADeletedRecordMakesItLive) {
  Image I = UnitImage({"a", "b"}, {2});
  TableOver T(I);
  T.Table.SetHideDeleted(false);
  T.Open();
  T.Table.SetRecNo(2);
  T.Table.Edit();
  T.Table.FieldByName("QTY")->SetAsInteger(7);
  T.Table.Post();
  EXPECT_EQ(RecordBytes(T, I, 2)[0], ' ');
}

TEST(TableEditing, CancelDropsTheChanges) {
  Image I = UnitImage({"a", "b"});
  TableOver T(I);
  T.Open();
  const std::string Before = T.File.Read();
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("zz");
  T.Table.Cancel();
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "a");
  EXPECT_EQ(T.File.Read(), Before);
}

TEST(TableEditing, AppendToAnEmptyTable) {
  FixedClock Clock(2026, 12, 22);
  Image I = UnitImage({});
  TableOver T(I);
  T.Open();
  T.Table.Append();
  T.Table.FieldByName("NAME")->SetAsString("m");
  T.Table.Post();
  EXPECT_EQ(T.Table.RecNo(), 1);
  std::string Bytes = T.File.Read();
  ASSERT_EQ(Bytes.size(), static_cast<size_t>(I.HeaderLength() + I.RecordLength() + 1));
  EXPECT_EQ(Bytes.back(), '\x1A');
  T.Table.Close();
  Bytes = T.File.Read();
  EXPECT_EQ(Cell(Bytes, 1, 7), std::string("\x7E\x0C\x16\x01\0\0\0", 7));
}

TEST(TableEditing, AppendGoesAfterRecordsAnotherProgramAdded) {
  Image I = UnitImage({"a", "b"});
  TableOver T(I);
  T.Open();
  std::string Bytes = T.File.Read();
  Bytes.pop_back();
  T.File.Write(Bytes + Record(I, {"x"}) + Record(I, {"y"}) + "\x1A");
  T.Table.Append();
  T.Table.FieldByName("NAME")->SetAsString("mine");
  T.Table.Post();
  EXPECT_EQ(T.Table.RecNo(), 5);
  EXPECT_EQ(NamesInFile(T.Table), (std::vector<std::string>{"a", "b", "x", "y", "mine"}));
}

TEST(TableEditing, InsertGoesBeforeTheCurrentRecordOrAppendsAtTheEnds) {
  Image I = UnitImage({"a", "b", "c", "d", "e"});
  TableOver T(I);
  T.Open();
  T.Table.SetRecNo(2);
  T.Table.Insert();
  T.Table.FieldByName("NAME")->SetAsString("new");
  T.Table.Post();
  EXPECT_EQ(T.Table.RecNo(), 2);
  EXPECT_EQ(T.Table.RecordCount(), 6);
  EXPECT_EQ(NamesInFile(T.Table), (std::vector<std::string>{"a", "new", "b", "c", "d", "e"}));
  std::string Bytes = T.File.Read();
  EXPECT_EQ(Bytes.size(), static_cast<size_t>(I.HeaderLength() + 6 * I.RecordLength() + 1));
  EXPECT_EQ(std::count(Bytes.begin() + I.HeaderLength(), Bytes.end(), '\x1A'), 1);

  TableOver Empty(UnitImage({}));
  Empty.Open();
  Empty.Table.Insert();
  Empty.Table.FieldByName("NAME")->SetAsString("only");
  Empty.Table.Post();
  EXPECT_EQ(NamesInFile(Empty.Table), (std::vector<std::string>{"only"}));
}

TEST(TableEditing, DeleteMarksTheRecordAndMovesOn) {
  Image I = UnitImage({"a", "b", "c", "d", "e"});
  TableOver T(I);
  T.Open();
  std::string Before = RecordBytes(T, I, 3);
  T.Table.SetRecNo(3);
  T.Table.Delete();
  EXPECT_EQ(T.Table.RecNo(), 4);
  EXPECT_EQ(T.Table.RecordCount(), 5);
  std::string After = RecordBytes(T, I, 3);
  EXPECT_EQ(After[0], '*');
  EXPECT_EQ(After.substr(1), Before.substr(1));
  EXPECT_EQ(NamesInFile(T.Table), (std::vector<std::string>{"a", "b", "*c", "d", "e"}));
}

TEST(TableEditing, DeleteRecordWithoutACurrentRecordRaises) {
  TableOver Empty(UnitImage({}));
  Empty.Open();
  try {
    Empty.Table.Delete();
    ADD_FAILURE();
  } catch (const EDatabaseError &E) {
    EXPECT_EQ(E.Message(), "TTabulkadat: Cannot perform this operation on an empty dataset");
  }
  ExposedTable Raw;
  Raw.SetFileName(Empty.File.Path());
  Raw.Open();
  try {
    Raw.DeleteRecord();
    ADD_FAILURE();
  } catch (const TDBaseException &E) {
    EXPECT_EQ(E.Message(), "InternalDelete");
  }
}

TEST(TableEditing, EventsComeInTheirOrder) {
  TableOver T(UnitImage({"a", "b"}));
  std::vector<std::string> Log;
  auto Note = [&Log](const char *What) { return [&Log, What](TDataSet *) { Log.push_back(What); }; };
  T.Table.BeforeEdit = Note("BeforeEdit");
  T.Table.AfterEdit = Note("AfterEdit");
  T.Table.BeforePost = Note("BeforePost");
  T.Table.AfterPost = Note("AfterPost");
  T.Table.BeforeInsert = Note("BeforeInsert");
  T.Table.OnNewRecord = Note("OnNewRecord");
  T.Table.AfterInsert = Note("AfterInsert");
  T.Table.BeforeDelete = Note("BeforeDelete");
  T.Table.AfterDelete = Note("AfterDelete");
  T.Table.BeforeCancel = Note("BeforeCancel");
  T.Table.AfterCancel = Note("AfterCancel");
  T.Open();
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("x");
  T.Table.Post();
  T.Table.Append();
  T.Table.Cancel();
  T.Table.Delete();
  EXPECT_EQ(Log, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                                           "BeforeInsert", "OnNewRecord", "AfterInsert",
                                           "BeforeCancel", "AfterCancel", "BeforeDelete",
                                           "AfterDelete"}));
}

TEST(TableEditing, MovingAwayPostsAPendingEdit) {
  TableOver T(UnitImage({"a", "b"}));
  T.Open();
  T.Table.Edit();
  T.Table.FieldByName("NAME")->SetAsString("kept");
  T.Table.SetRecNo(2);
  T.Table.First();
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "kept");
}

TEST(TableEditing, FieldChangesAreAnnounced) {
  TableOver T(UnitImage({"a"}));
  T.Open();
  std::vector<std::string> Changed;
  T.Table.AddDataEventListener([&](TDataEvent E, TField *F) {
    if (E == deFieldChange)
      Changed.push_back(F->FieldName());
  });
  T.Table.Edit();
  T.Table.FieldByName("QTY")->SetAsInteger(3);
  T.Table.FieldByName("NAME")->Clear();
  EXPECT_EQ(Changed, (std::vector<std::string>{"QTY", "NAME"}));
}
