// A new table from the fields asked for: its bytes, the table it opens as,
// and the fields it refuses.
#include "dbf/CreateTable.h"

#include "dbf/DBaseException.h"
#include "dbf/FieldKinds.h"
#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

using namespace TestDbf;

namespace {

// One field of every kind, with the width of fixed kinds left out.
std::vector<TNewField> OneOfEveryKind() {
  std::vector<TNewField> AskedFields;
  for (const TFieldKindRow &Kind : FieldKinds) {
    TNewField Asked;
    Asked.Name = std::string("F_") + (Kind.Letter == '@' ? 'T' : Kind.Letter);
    Asked.Type = Kind.Letter;
    if (!Kind.FixedWidth)
      Asked.Length = 12;
    Asked.Decimals = Kind.HasDecimals ? 3 : 0;
    AskedFields.push_back(Asked);
  }
  return AskedFields;
}

} // namespace

TEST(CreateTable, WritesTheHeaderAndDescriptorsOfTheFields) {
  FixedClock Today(2024, 3, 1);
  TNewTable Table(lngDBaseCSY852);
  Table.AddField({"NAME", 'C', 12, 0});
  Table.AddField({"MULT", 'N', 12, 4});
  Table.AddField({"OLD", 'L', std::nullopt, 0});
  Table.AddField({"AT", '@', 8, 0});
  Image Expected;
  Expected.Month = 3;
  Expected.Day = 1;
  Expected.Language = 0x1F;
  Expected.Fields = {{"NAME", 'C', 12}, {"MULT", 'N', 12, 4}, {"OLD", 'L', 1}, {"AT", '@', 8}};
  EXPECT_EQ(Table.Image(), Expected.Bytes());
}

// Every kind the table knows can be created, and opens as that kind.
TEST(CreateTable, OpensAsATableOfTheFieldsAskedFor) {
  for (const TDbfLanguage Language : {lngAnsi, lngDBaseCSY867, lngUnspecified}) {
    TNewTable New(Language);
    const std::vector<TNewField> AskedFields = OneOfEveryKind();
    for (const TNewField &Asked : AskedFields)
      New.AddField(Asked);
    TableOver T(New.Image());
    T.Table.SetLanguage(lngAnsi);
    T.Open();
    EXPECT_EQ(T.Table.RecordCount(), 0);
    EXPECT_EQ(T.Table.Language(), Language == lngUnspecified ? lngAnsi : Language);
    ASSERT_EQ(T.Table.FieldCount(), static_cast<int>(AskedFields.size()));
    for (size_t K = 0; K < AskedFields.size(); ++K) {
      const TField &Field = *T.Table.Fields(static_cast<int>(K));
      const TNewField &Asked = AskedFields[K];
      const int Width = Asked.Length ? *Asked.Length : FindFieldKind(Asked.Type)->FixedWidth;
      EXPECT_EQ(Field.FieldName(), Asked.Name);
      EXPECT_EQ(Field.DataType(), FieldKindOf(Asked.Type, static_cast<uint8_t>(Width), static_cast<uint8_t>(Asked.Decimals)))
          << Asked.Name;
      if (Field.DataType() == ftString) {
        EXPECT_EQ(Field.Size(), Width) << Asked.Name;
      }
    }
    // Empty and writable: a record appended reads back.
    T.Table.Append();
    T.Table.FieldByName("F_N")->SetAsFloat(1.5);
    T.Table.Post();
    EXPECT_EQ(T.Table.RecordCount(), 1);
    EXPECT_EQ(T.Table.FieldByName("F_N")->AsFloat(), 1.5);
  }
}

TEST(CreateTable, RefusesFieldsNoTableCanHold) {
  struct TCase {
    TNewField Asked;
    const char *Reason;
  } Cases[] = {
      {{"", 'C', 5, 0}, "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter"},
      {{"ELEVENCHARS", 'C', 5, 0}, "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter"},
      {{"1A", 'C', 5, 0}, "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter"},
      {{"D\xE9lka", 'C', 5, 0}, "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter"},
      {{"A", 'X', 5, 0}, "the type is one of C, M, N, F, L, D, I, O, @"},
      {{"A", 'c', 5, 0}, "the type is one of C, M, N, F, L, D, I, O, @"},
      {{"A", '\0', 5, 0}, "the type is one of C, M, N, F, L, D, I, O, @"},
      {{"A", 'N', std::nullopt, 0}, "type N needs a length"},
      {{"A", 'C', 0, 0}, "the length is a number from 1 to 255"},
      {{"A", 'C', 256, 0}, "the length is a number from 1 to 255"},
      {{"A", 'L', 0, 0}, "the length is a number from 1 to 255"},
      {{"A", 'I', 8, 0}, "a field of type I has the length 4"},
      {{"A", 'N', 10, 256}, "the decimals are a number from 0 to 255"},
      {{"A", 'N', 10, -1}, "the decimals are a number from 0 to 255"},
      {{"A", 'O', std::nullopt, 2}, "only N and F fields have decimals"},
      {{"A", 'F', 5, 4}, "4 decimals need a length of at least 6"},
  };
  for (const TCase &C : Cases) {
    EXPECT_EQ(DBaseMessage([&] { CheckNewField(C.Asked); }), C.Reason) << C.Asked.Name << " " << C.Asked.Type;
    TNewTable Table(lngAnsi);
    EXPECT_EQ(DBaseMessage([&] { Table.AddField(C.Asked); }), "field '" + C.Asked.Name + "': " + C.Reason);
  }
  EXPECT_EQ(DBaseMessage([] { CheckNewField({"A", 'F', 5, 3}); }), "no error");
}

TEST(CreateTable, RefusesTablesNoHeaderCanDescribe) {
  TNewTable Twice(lngAnsi);
  Twice.AddField({"Name", 'C', 5, 0});
  EXPECT_EQ(DBaseMessage([&] { Twice.AddField({"NAME", 'L', std::nullopt, 0}); }), "field 'NAME' is named twice");

  // 32 bytes a field, the header and the terminator in 16 bits: 2046 fields.
  TNewTable Wide(lngAnsi);
  for (int K = 1; K <= 2047; ++K) {
    Wide.AddField({"F" + std::to_string(K), 'L', std::nullopt, 0});
    if (K == 2046) {
      EXPECT_EQ(DBaseMessage([&] { Wide.Image(); }), "no error");
    }
  }
  EXPECT_EQ(DBaseMessage([&] { Wide.Image(); }), "a table holds at most 2046 fields");

  TNewTable Long(lngAnsi);
  for (int K = 0; K < 257; ++K)
    Long.AddField({"F" + std::to_string(K), 'C', 255, 0});
  EXPECT_EQ(DBaseMessage([&] { Long.Image(); }), "the record length 65536 exceeds 65535");
}
