#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>

using namespace TestDbf;

namespace {

Image AllKinds(uint8_t Language = 0x00) {
  Image I;
  I.Language = Language;
  I.Fields = {{"TEXT", 'C', 6},  {"INT", 'N', 10},  {"REAL", 'N', 20, 10}, {"OLD", 'L', 1},
              {"DAY", 'D', 8},   {"BIN", 'I', 4},   {"DBL", 'O', 8},       {"STAMP", '@', 8},
              {"MEMO", 'M', 10}};
  return I;
}

} // namespace

TEST(TableFields, ReadsEveryKindThroughTheFieldObjects) {
  Image I = AllKinds();
  std::string R = Record(I, {"Metr", "        42", "        0.0254000000", "T", "20011226"});
  // Binary cells placed by hand: I = 42, O = 1.0, @ = 26 Dec 2001 00:00.
  size_t BinAt = 1 + 6 + 10 + 20 + 1 + 8;
  R.replace(BinAt, 4, std::string("\x80\x00\x00\x2A", 4));
  R.replace(BinAt + 4, 8, std::string("\xBF\xF0\0\0\0\0\0\0", 8));
  double Ms = 63145008000000.0;
  uint64_t Bits;
  std::memcpy(&Bits, &Ms, 8);
  for (int i = 0; i < 8; ++i)
    R[BinAt + 12 + static_cast<size_t>(i)] = static_cast<char>(Bits >> (56 - 8 * i));
  I.Records = {R};
  TableOver T(I);
  T.Open();
  TDBFTable &D = T.Table;
  EXPECT_EQ(D.FieldByName("text")->AsString(), "Metr");
  EXPECT_EQ(D.FieldByName("INT")->AsInteger(), 42);
  EXPECT_DOUBLE_EQ(D.FieldByName("REAL")->AsFloat(), 0.0254);
  EXPECT_TRUE(D.FieldByName("OLD")->AsBoolean());
  EXPECT_EQ(static_cast<TDateField *>(D.FieldByName("DAY"))->AsDayNumber(), 730845);
  EXPECT_EQ(D.FieldByName("BIN")->AsInteger(), 42);
  EXPECT_EQ(D.FieldByName("DBL")->AsFloat(), 1.0);
  EXPECT_EQ(static_cast<TDateTimeField *>(D.FieldByName("STAMP"))->AsMilliseconds(), Ms);
  EXPECT_TRUE(D.FieldByName("MEMO")->IsNull());
  EXPECT_EQ(D.FieldByName("MEMO")->Value().VarType(), varString) << "text is never null";
}

TEST(TableFields, InvalidNumbersReadAsNullAndBadDatesRaise) {
  Image I = AllKinds();
  I.Records = {Record(I, {"", "42        ", "        0,0254000000", " ", "2001xx26"}),
               Record(I, {"", "", "", "", "20010230"})};
  TableOver T(I);
  T.Open();
  EXPECT_EQ(T.Table.FieldByName("INT")->AsInteger(), 0);
  EXPECT_TRUE(T.Table.FieldByName("INT")->Value().IsNull());
  EXPECT_EQ(T.Table.FieldByName("REAL")->AsFloat(), 0.0);
  EXPECT_FALSE(T.Table.FieldByName("OLD")->AsBoolean());
  try {
    T.Table.FieldByName("DAY")->AsString();
    ADD_FAILURE();
  } catch (const EConvertError &E) {
    EXPECT_EQ(E.Message(), "'xx' is not a valid integer value");
  }
  T.Table.Next();
  try {
    T.Table.FieldByName("DAY")->AsString();
    ADD_FAILURE();
  } catch (const EConvertError &E) {
    EXPECT_EQ(E.Message(), "Invalid argument to date encode");
  }
}

TEST(TableFields, TextIsTranslatedOnReadAndWrite) {
  Image I = AllKinds(0x1F); // code page 852
  I.Records = {Record(I, {"\x9F\xA7\x41"})};
  TableOver T(I);
  T.Open();
  TField *Text = T.Table.FieldByName("TEXT");
  EXPECT_EQ(Text->AsString(), "\xE8\x9E\x41"); // čžA in Windows-1250
  T.Table.Edit();
  Text->SetAsString("\xC8\xA7xyz-toolong"); // Č§..., cut to the six characters of the field
  T.Table.Post();
  std::string Bytes = T.File.Read();
  EXPECT_EQ(Bytes.substr(static_cast<size_t>(I.HeaderLength()) + 1, 6), "\xAC\xA7xyz-");
  // 0xA7 is no letter of the Windows alphabet and passes; read back, it is ž.
  EXPECT_EQ(Text->AsString(), "\xC8\x9Exyz-");
  static_cast<TStringField *>(Text)->SetTransliterate(false);
  EXPECT_EQ(Text->AsString(), "\xAC\xA7xyz-");
}

TEST(TableFields, WritesEveryKindAndReadsItBack) {
  Image I = AllKinds();
  TableOver T(I);
  T.Open();
  TDBFTable &D = T.Table;
  D.Append();
  D.FieldByName("TEXT")->SetAsString("km");
  D.FieldByName("INT")->SetAsInteger(-7);
  D.FieldByName("REAL")->SetAsFloat(-0.00000000001);
  D.FieldByName("OLD")->SetAsBoolean(true);
  static_cast<TDateField *>(D.FieldByName("DAY"))->SetAsDayNumber(730845);
  D.FieldByName("BIN")->SetAsInteger(-1);
  D.FieldByName("DBL")->SetAsFloat(-1.0);
  D.FieldByName("STAMP")->SetAsString("2001-12-26 10:30:00.250");
  D.Post();
  std::string Rec = T.File.Read().substr(static_cast<size_t>(I.HeaderLength()), static_cast<size_t>(I.RecordLength()));
  EXPECT_EQ(Rec.substr(0, 46), std::string(" km            -7       -0.0000000000T20011226"));
  EXPECT_EQ(Rec.substr(46, 12), std::string("\x7F\xFF\xFF\xFF\x40\x0F\xFF\xFF\xFF\xFF\xFF\xFF", 12));
  EXPECT_EQ(D.FieldByName("STAMP")->AsString(), "2001-12-26 10:30:00.250");
  EXPECT_EQ(D.FieldByName("INT")->AsInteger(), -7);
  EXPECT_EQ(D.FieldByName("DBL")->AsFloat(), -1.0);
}

TEST(TableFields, ADateTimeValueWrittenBackKeepsEveryMillisecond) {
  TableOver T(AllKinds());
  T.Open();
  TDBFTable &D = T.Table;
  auto *Stamp = static_cast<TDateTimeField *>(D.FieldByName("STAMP"));
  // A count that does not survive a division by the day's length and back.
  const double Ms = 265851902637219.0;
  D.Append();
  Stamp->SetValue(Variant::DateTime(Ms));
  const Variant Copy = Stamp->Value();
  Stamp->SetValue(Copy);
  D.Post();
  EXPECT_EQ(Stamp->AsMilliseconds(), Ms);
}

TEST(TableFields, NumberTooWideIsRefusedAndTheCellKept) {
  Image I;
  I.Fields = {{"N", 'N', 5, 0}, {"F", 'N', 6, 2}};
  I.Records = {Record(I, {"    1", "  1.00"})};
  TableOver T(I);
  T.Open();
  T.Table.Edit();
  T.Table.FieldByName("N")->SetAsFloat(2.5);
  EXPECT_EQ(T.Table.FieldByName("N")->AsInteger(), 3);
  EXPECT_THROW(T.Table.FieldByName("N")->SetAsInteger(123456), TDBaseException);
  EXPECT_EQ(T.Table.FieldByName("N")->AsInteger(), 3);
  T.Table.FieldByName("F")->SetAsFloat(-0.001);
  EXPECT_THROW(T.Table.FieldByName("F")->SetAsFloat(1000.5), TDBaseException);
  T.Table.Post();
  std::string Bytes = T.File.Read();
  EXPECT_EQ(Bytes.substr(static_cast<size_t>(I.HeaderLength()), 12), "     3 -0.00");
}

// The ends of the 32-bit range and what lies just beyond them, read through
// AsInteger from an integer field (N of length 10 and I) and from number
// fields that are floating (N of length 11, N with a decimal).
TEST(TableFields, AsIntegerAtTheEndsOfThe32BitRange) {
  Image I;
  I.Fields = {{"N10", 'N', 10}, {"N11", 'N', 11}, {"H", 'N', 13, 1}, {"B", 'I', 4}};
  struct TRow {
    const char *Field;
    std::string Cell;
    std::optional<int32_t> Value; // none: refused with the conversion error
    bool Null = false;
  } const Rows[] = {
      {"N10", "2147483647", INT32_MAX},
      {"N10", "2147483648", 0, true}, // no valid integer text: null
      {"N10", "-999999999", -999999999},
      {"N11", "-2147483648", INT32_MIN},
      {"N11", " 2147483647", INT32_MAX},
      {"N11", "-2147483649", std::nullopt},
      {"N11", " 2147483648", std::nullopt},
      {"H", " 2147483647.4", INT32_MAX},
      {"H", " 2147483647.5", std::nullopt}, // rounds away from zero, beyond the range
      {"H", "-2147483648.4", INT32_MIN},
      {"H", "-2147483648.5", std::nullopt},
      {"B", std::string("\xFF\xFF\xFF\xFF", 4), INT32_MAX},
      {"B", std::string("\x00\x00\x00\x01", 4), INT32_MIN + 1},
      {"B", std::string(4, '\0'), 0, true}, // the pattern of INT32_MIN is the null cell
  };
  for (const TRow &Row : Rows) {
    SCOPED_TRACE(std::string(Row.Field) + " '" + Row.Cell + "'");
    std::vector<std::string> Cells = {"", "", "", std::string(4, '\0')};
    size_t K = 0;
    while (I.Fields[K].Name != Row.Field)
      ++K;
    Cells[K] = Row.Cell;
    I.Records = {Record(I, Cells)};
    TableOver T(I);
    T.Open();
    TField *F = T.Table.FieldByName(Row.Field);
    if (Row.Value) {
      EXPECT_EQ(F->AsInteger(), *Row.Value);
      EXPECT_EQ(F->Value().IsNull(), Row.Null);
    } else {
      EXPECT_THROW(F->AsInteger(), EConvertError);
    }
  }
}

TEST(TableFields, SetAsIntegerAtTheEndsOfThe32BitRange) {
  Image I;
  I.Fields = {{"N10", 'N', 10}, {"N11", 'N', 11}, {"B", 'I', 4}};
  I.Records = {Record(I, {"", "", std::string(4, '\0')})};
  TableOver T(I);
  T.Open();
  T.Table.Edit();
  TField *N10 = T.Table.FieldByName("N10");
  TField *N11 = T.Table.FieldByName("N11");
  TField *B = T.Table.FieldByName("B");
  N10->SetAsInteger(INT32_MAX);
  EXPECT_THROW(N10->SetAsInteger(INT32_MIN), TDBaseException); // eleven characters
  EXPECT_EQ(N10->AsInteger(), INT32_MAX);
  N11->SetAsInteger(INT32_MIN);
  EXPECT_EQ(N11->AsInteger(), INT32_MIN);
  B->SetAsInteger(INT32_MAX);
  EXPECT_EQ(B->AsInteger(), INT32_MAX);
  T.Table.Post();
  EXPECT_EQ(T.File.Read().substr(static_cast<size_t>(I.HeaderLength()), 1 + 10 + 11 + 4),
            " 2147483647-2147483648\xFF\xFF\xFF\xFF");
}

TEST(TableFields, WritesNeedEditModeAndAWritableTable) {
  Image I = AllKinds();
  I.Records = {Record(I, {"a"})};
  TableOver T(I);
  T.Table.SetReadOnly(true);
  T.Open();
  try {
    T.Table.FieldByName("TEXT")->SetAsString("b");
    ADD_FAILURE();
  } catch (const EDatabaseError &E) {
    EXPECT_EQ(E.Message(), "TTabulkadat: Dataset not in edit or insert mode");
  }
  EXPECT_THROW(T.Table.Edit(), EDatabaseError);
  EXPECT_FALSE(T.Table.FieldByName("TEXT")->CanModify());
}

TEST(TableFields, CalculatedFieldsLiveInTheirOwnArea) {
  Image I = UnitImage({"m", "km"});
  TableOver T(I);
  T.Table.AddField(std::make_unique<TStringField>(10), "NAME");
  T.Table.AddField(std::make_unique<TFloatField>(), "MULT");
  TField *Twice = T.Table.AddField(std::make_unique<TFloatField>(), "TWICE", fkCalculated);
  T.Table.OnCalcFields = [](TDataSet *D) {
    D->FieldByName("TWICE")->SetAsFloat(2 * D->FieldByName("MULT")->AsFloat());
  };
  T.Open();
  EXPECT_EQ(T.Table.FieldCount(), 3);
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 3.0);
  EXPECT_THROW(T.Table.FieldByName("QTY"), EDatabaseError) << "only the persistent fields exist";
  T.Table.Next();
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "km");
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 3.0);
}

TEST(TableFields, ACalculatedValueWrittenInTheFilterStaysOutOfTheRecord) {
  Image I = UnitImage({"m", "km"});
  TableOver T(I);
  T.Table.AddField(std::make_unique<TStringField>(10), "NAME");
  TField *Note = T.Table.AddField(std::make_unique<TFloatField>(), "NOTE", fkCalculated);
  int Seen = 0;
  T.Table.OnFilterRecord = [&](TDataSet *D, bool &Accept) {
    const double Value = 12345.0;
    // The filter's record buffer has no room for calculated values.
    static_cast<TDBFTable *>(D)->WriteFieldValue(Note, &Value);
    Accept = true;
    ++Seen;
  };
  T.Table.SetFiltered(true);
  T.Open();
  EXPECT_GT(Seen, 0);
  EXPECT_EQ(T.Table.FieldByName("NAME")->AsString(), "m");
  EXPECT_TRUE(Note->IsNull());
}

// AsExtended: the digits a decimal cell holds beyond a double's, read in the
// "C" locale; everything else as AsFloat widened.
TEST(TableFields, AsExtendedReadsEveryDigitOfADecimalCell) {
  Image I;
  I.Fields = {{"N", 'N', 40, 30}, {"F", 'F', 30, 25}, {"INT", 'N', 10}, {"DBL", 'O', 8}, {"TEXT", 'C', 30}};
  // Number cells are right-aligned in their width.
  const auto Right = [](std::string Text, size_t Width) { return std::string(Width - Text.size(), ' ') + Text; };
  const auto Row = [&](const std::string &N, const std::string &F) {
    return Record(I, {Right(N, 40), F.empty() ? F : Right(F, 30), "        42", "", "0.1"});
  };
  I.Records = {Row("0.555555555555555555555555555556", "0.0000000000000000000000001"),
               Row("-459.670000000000000000000000000000", "1e4933"), Row("0,5", "")};
  std::string &First = I.Records[0];
  First.replace(1 + 40 + 30 + 10, 8, std::string("\xBF\xF0\0\0\0\0\0\0", 8)); // O = 1.0
  TableOver T(I);
  T.Open();
  TDBFTable &D = T.Table;
  EXPECT_EQ(D.FieldByName("N")->AsExtended(), 5.0L / 9.0L);
  EXPECT_NE(D.FieldByName("N")->AsExtended(), static_cast<Extended>(D.FieldByName("N")->AsFloat()));
  EXPECT_EQ(D.FieldByName("F")->AsExtended(), 1e-25L);
  EXPECT_EQ(D.FieldByName("INT")->AsExtended(), 42);
  EXPECT_EQ(D.FieldByName("DBL")->AsExtended(), 1);
  EXPECT_EQ(D.FieldByName("TEXT")->AsExtended(), static_cast<Extended>(0.1));
  D.Next();
  EXPECT_EQ(D.FieldByName("N")->AsExtended(), -459.67L);
  // Beyond the extended range the cell is no double either: null, read as 0.
  EXPECT_EQ(D.FieldByName("F")->AsExtended(), 0);
  D.Next();
  EXPECT_EQ(D.FieldByName("N")->AsExtended(), 0) << "a comma makes the cell no number";
  EXPECT_EQ(D.FieldByName("F")->AsExtended(), 0) << "a blank cell is null";
}

TEST(TableFields, AsExtendedOfACalculatedFieldIsItsFloat) {
  Image I = UnitImage({"m", "km"});
  TableOver T(I);
  T.Table.AddField(std::make_unique<TFloatField>(), "MULT");
  TField *Seventh = T.Table.AddField(std::make_unique<TFloatField>(), "SEVENTH", fkCalculated);
  T.Table.OnCalcFields = [](TDataSet *D) {
    D->FieldByName("SEVENTH")->SetAsFloat(D->FieldByName("MULT")->AsFloat() / 7);
  };
  T.Open();
  EXPECT_EQ(Seventh->AsExtended(), static_cast<Extended>(1.5 / 7));
}
