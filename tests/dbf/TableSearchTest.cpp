#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TestDbf;

namespace {

// Units: records 3 and 7 hold KM and km.
Image SearchImage(const std::vector<int> &Deleted = {}) {
  Image I;
  I.Fields = {{"NAME_E", 'C', 12}, {"UNITS", 'C', 4}, {"MULT", 'N', 10, 3}, {"ADD", 'N', 5},
              {"OLD", 'L', 1},     {"DAY", 'D', 8}};
  const char *Rows[][6] = {
      {"metre", "m", "1.000", "0", "F", "20240101"},  {"inch", "in", "0.025", "0", "F", ""},
      {"kilometre", "KM", "1000.000", "0", "", ""},  {"foot", "ft", "", "0", "F", "20240101"},
      {"mile", "mi", "1609.344", "0", "T", ""},       {"yard", "yd", "0.914", "0", "F", ""},
      {"kilometre", "km", "1000.000", "1", "F", ""},
  };
  int N = 0;
  for (auto &R : Rows) {
    ++N;
    std::string Mult = R[2];
    Mult.insert(0, 10 - Mult.size(), ' ');
    std::string Add = R[3];
    Add.insert(0, 5 - Add.size(), ' ');
    bool Del = std::find(Deleted.begin(), Deleted.end(), N) != Deleted.end();
    I.Records.push_back(Record(I, {R[0], R[1], Mult, Add, R[4], R[5]}, Del ? '*' : ' '));
  }
  return I;
}

} // namespace

TEST(TableSearch, LocateComparesExactlyAndShowsTheRecord) {
  struct Case {
    const char *Name;
    std::string Keys;
    Variant Values;
    TLocateOptions Options;
    int Found; // record number, 0 for none
  } Cases[] = {
      {"case counts", "UNITS", "km", 0, 7},
      {"case flag has no effect", "units", "km", loCaseInsensitive, 7},
      {"upper case", "Units", "KM", 0, 3},
      {"trailing blank counts", "UNITS", "km ", 0, 0},
      {"two fields, array", "NAME_E;UNITS", Variant(std::vector<Variant>{"kilometre", "km"}), 0, 7},
      {"one value for two fields", "NAME_E;UNITS", "mile", 0, 0},
      {"number against number", "MULT", 1609.344, 0, 5},
      {"integer against float", "ADD", int32_t(1), 0, 7},
      {"text against number", "MULT", "1000", 0, 3},
      {"truth value", "OLD", true, 0, 5},
      {"truth value from text", "OLD", "true", 0, 5},
      {"null matches a blank number", "MULT", Variant::Null(), 0, 4},
      {"null matches a blank logical", "OLD", Variant::Null(), 0, 3},
      {"null does not match a blank text", "UNITS", Variant::Null(), 0, 0},
      {"date against a date", "DAY", Variant::Date(738886), 0, 1},
      {"empty text", "NAME_E", "", 0, 0},
      {"<RecNo> 5", "<RecNo>", int32_t(5), 0, 5},
      {"<RecNo> as text", "<RecNo>", "6", 0, 6},
      {"<RecNo> 0", "<RecNo>", int32_t(0), 0, 0},
      {"<RecNo> beyond", "<RecNo>", int32_t(8), 0, 0},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    TableOver T(SearchImage());
    T.Open();
    T.Table.SetRecNo(2);
    int Scrolls = 0;
    T.Table.BeforeScroll = [&](TDataSet *) { ++Scrolls; };
    bool Found = T.Table.Locate(C.Keys, C.Values, C.Options);
    EXPECT_EQ(Found, C.Found != 0);
    EXPECT_EQ(T.Table.RecNo(), C.Found ? C.Found : 2);
    EXPECT_EQ(T.Table.CurrentRecNo(), C.Found ? C.Found : 2) << "the cursor is put back";
    EXPECT_EQ(Scrolls, 1);
  }
}

TEST(TableSearch, RecNoKeyLandsOnTheNextVisibleRecord) {
  TableOver T(SearchImage({5}));
  T.Open();
  EXPECT_TRUE(T.Table.Locate("<RecNo>", int32_t(5), 0));
  EXPECT_EQ(T.Table.RecNo(), 6);
}

TEST(TableSearch, RecNoKeyRereadsTheCountFromTheFile) {
  Image I = SearchImage();
  TableOver T(I);
  T.Open();
  std::string Bytes = T.File.Read();
  Bytes.pop_back();
  T.File.Write(Bytes + Record(I, {"new"}) + "\x1A");
  EXPECT_TRUE(T.Table.Locate("<RecNo>", int32_t(8), 0));
  EXPECT_EQ(T.Table.FieldByName("NAME_E")->AsString(), "new");
}

TEST(TableSearch, ErrorsUndoTheSearchState) {
  struct Case {
    const char *Name;
    std::string Keys;
    Variant Values;
    std::string Message;
  } Cases[] = {
      {"pseudo-field in small letters", "<recno>", int32_t(1), "TTabulkadat: Field '<recno>' not found"},
      {"empty name", "UNITS;", "m", "TTabulkadat: Field '' not found"},
      {"blank kept in name", "UNITS ", "m", "TTabulkadat: Field 'UNITS ' not found"},
      {"unassigned key", "UNITS", Variant(), "Invalid variant operation"},
      {"short array", "NAME_E;UNITS", Variant(std::vector<Variant>{"metre"}),
       "Variant or safe array index out of bounds"},
      {"text that is no number", "MULT", "abc", "'abc' is not a valid floating point value"},
      {"<RecNo> that is no number", "<RecNo>", "x", "'x' is not a valid floating point value"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    TableOver T(SearchImage());
    T.Open();
    T.Table.SetRecNo(2);
    try {
      T.Table.Locate(C.Keys, C.Values, loPartialKey);
      ADD_FAILURE() << "no error";
    } catch (const Exception &E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(T.Table.State(), dsBrowse);
    EXPECT_EQ(T.Table.CurrentRecNo(), 2);
    EXPECT_EQ(T.Table.FieldByName("UNITS")->AsString(), "in");
  }
}

TEST(TableSearch, LookupReturnsValuesWithoutMoving) {
  TableOver T(SearchImage());
  T.Open();
  T.Table.SetRecNo(4);
  int Scrolls = 0;
  T.Table.BeforeScroll = [&](TDataSet *) { ++Scrolls; };
  Variant One = T.Table.Lookup("UNITS", "mi", "MULT");
  EXPECT_EQ(One.VarType(), varDouble);
  EXPECT_DOUBLE_EQ(One.AsDouble(), 1609.344);
  Variant Two = T.Table.Lookup("UNITS", "km", "MULT;ADD");
  ASSERT_TRUE(Two.IsArray());
  EXPECT_EQ(Two[1].AsInteger(), 1);
  EXPECT_TRUE(T.Table.Lookup("UNITS", "xx", "MULT").IsNull());
  EXPECT_EQ(T.Table.RecNo(), 4);
  EXPECT_EQ(T.Table.CurrentRecNo(), 4);
  EXPECT_EQ(Scrolls, 0);
  EXPECT_THROW(T.Table.Lookup("UNITS", "mi", "NOPE"), EDatabaseError);
  EXPECT_EQ(T.Table.State(), dsBrowse);
}

TEST(TableSearch, PartialKeySearchesPastTheFilter) {
  TableOver T(SearchImage());
  T.Table.OnFilterRecord = [](TDataSet *D, bool &Accept) {
    Accept = D->FieldByName("OLD")->AsBoolean() == false;
  };
  T.Table.SetFiltered(true);
  T.Open();
  EXPECT_FALSE(T.Table.Locate("UNITS", "mi", 0));
  // Found beyond the filter; the row then shows the next record it accepts.
  EXPECT_TRUE(T.Table.Locate("UNITS", "mi", loPartialKey));
  EXPECT_EQ(T.Table.RecNo(), 6);
  EXPECT_DOUBLE_EQ(T.Table.Lookup("UNITS", "mi", "MULT").AsDouble(), 1609.344);
  // With nothing acceptable after it, the exact resynchronisation fails.
  T.Table.OnFilterRecord = [](TDataSet *D, bool &Accept) {
    Accept = D->FieldByName("UNITS")->AsString() == "m";
  };
  T.Table.First();
  try {
    T.Table.Locate("UNITS", "yd", loPartialKey);
    ADD_FAILURE();
  } catch (const EDatabaseError &E) {
    EXPECT_EQ(E.Message(), "TTabulkadat: Record not found");
  }
}

TEST(TableSearch, AnyNumberOfKeyFields) {
  Image I;
  std::vector<std::string> Cells;
  std::string Names;
  std::vector<Variant> Values;
  for (int i = 0; i < 12; ++i) {
    I.Fields.push_back({"F" + std::to_string(i), 'C', 2});
    Names += (i ? ";F" : "F") + std::to_string(i);
    Cells.push_back(std::to_string(i));
    Values.push_back(std::to_string(i));
  }
  I.Records = {Record(I, {}), Record(I, Cells)};
  TableOver T(I);
  T.Open();
  EXPECT_TRUE(T.Table.Locate(Names, Variant(Values), 0));
  EXPECT_EQ(T.Table.RecNo(), 2);
}

TEST(TableSearch, EmptyTableFindsNothing) {
  Image I = SearchImage();
  I.Records.clear();
  TableOver T(I);
  T.Open();
  EXPECT_FALSE(T.Table.Locate("UNITS", "m", 0));
  EXPECT_TRUE(T.Table.Lookup("UNITS", "m", "MULT").IsNull());
}

// Text keys are compared with the cells' bytes before anything is decoded;
// whatever the cell's form (blanks, a zero byte inside, full width) and the
// table's character set, the search finds what comparing the decoded texts
// finds. In code page 852 the 1250 byte of "ř" (0xF8) is no letter of the
// alphabet and reads as itself, and 0xFD (852's "ř") reads as "ř" too: a
// key holding it has two sources, and such a key is compared decoded.
TEST(TableSearch, TextKeysFindWhatTheDecodedTextsFind) {
  const std::string Cells[] = {
      std::string("ab\0cd   ", 8), std::string("ab \0    ", 8), "abcdefgh", std::string(8, '\0'), "        ",
      "ab      ",                  "\xFD" "b",                  "\xF8" "b",  std::string("\0bc", 3),
  };
  const std::string Keys[] = {"ab", "ab ", "", "abcdefgh", "abcdefghi", "b", "\xF8" "b", "\xFD" "b", "bc"};
  for (uint8_t Language : {uint8_t(0xF0), uint8_t(0x1F)}) {
    Image I;
    I.Language = Language;
    I.Fields = {{"T", 'C', 8}, {"N", 'N', 3}};
    for (const std::string &Cell : Cells)
      I.Records.push_back(" " + Cell + std::string(8 - std::min<size_t>(Cell.size(), 8), ' ') + "  1");
    for (const std::string &Key : Keys) {
      SCOPED_TRACE("language " + std::to_string(Language) + ", key '" + Key + "'");
      TableOver T(I);
      T.Open();
      std::vector<int> Matches;
      for (T.Table.First(); !T.Table.Eof(); T.Table.Next())
        if (T.Table.FieldByName("T")->AsString() == Key)
          Matches.push_back(T.Table.RecNo());
      const int Expected = Matches.empty() ? 0 : Matches[0];
      T.Table.First();
      EXPECT_EQ(T.Table.Locate("T", Key, 0), Expected != 0);
      EXPECT_EQ(T.Table.RecNo(), Expected ? Expected : 1);
      // A second key field that is no text is compared decoded as before.
      if (Expected) {
        EXPECT_TRUE(T.Table.Locate("T;N", Variant(std::vector<Variant>{Key, int32_t(1)}), 0));
        EXPECT_FALSE(T.Table.Locate("T;N", Variant(std::vector<Variant>{Key, int32_t(2)}), 0));
      }
      // From the start of a record range on, as find --all searches.
      for (int First : {2, 6, 9}) {
        const auto Next = std::lower_bound(Matches.begin(), Matches.end(), First);
        T.Table.SetRecordRange(First, 2147483647);
        EXPECT_EQ(T.Table.Locate("T", Key, 0), Next != Matches.end()) << "from " << First;
        if (Next != Matches.end()) {
          EXPECT_EQ(T.Table.RecNo(), *Next) << "from " << First;
        }
        T.Table.ClearRecordRange();
      }
    }
  }
}

// Passing over records unread must not hide them from the events that see
// every record a search reads: with a filter event, each record of the
// walk still reaches it.
TEST(TableSearch, TextKeysStillShowEveryRecordToTheFilterEvent) {
  TableOver T(SearchImage());
  T.Open();
  int Seen = 0;
  T.Table.OnFilterRecord = [&](TDataSet *, bool &Accept) {
    ++Seen;
    Accept = true;
  };
  T.Table.SetFiltered(true);
  Seen = 0;
  EXPECT_TRUE(T.Table.Locate("UNITS", "km", 0));
  EXPECT_EQ(T.Table.RecNo(), 7);
  EXPECT_GE(Seen, 7);
}
