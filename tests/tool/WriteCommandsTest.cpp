// dbf create, append, insert, set and delete at the byte level, the
// conversion of typed values into every kind of cell, and the refusals.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

std::string B(const char *P, size_t N) { return std::string(P, N); }

// The image as the table leaves it after a write on 1 March 2024.
TestDbf::Image Stamped(TestDbf::Image I) {
  I.Year = 124;
  I.Month = 3;
  I.Day = 1;
  return I;
}

TEST(DbfCreate, WritesAnEmptyDBaseIIITable) {
  FixedDate Today(2024, 3, 1);
  TempFile F("units.dbf");
  TRun R = RunTool({"create", F.Path(), "NAME:C:12", "qty:n:5", "MULT:N:12:4", "OLD:L", "DAY:D:8"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out + R.Err, "");
  TestDbf::Image E = Stamped(UnitTable(0xC8));
  E.Records.clear();
  E.Fields[1].Name = "qty";
  EXPECT_EQ(F.Read(), E.Bytes());
}

TEST(DbfCreate, LanguageByteAndEveryType) {
  FixedDate Today(2024, 3, 1);
  struct Case {
    const char *Language;
    uint8_t Byte;
  } Cases[] = {{nullptr, 0xC8}, {"1250", 0xC8}, {"ansi", 0xF0}, {"unspecified", 0x00},
               {"852", 0x1F},  {"867", 0x20},  {"ASCII", 0x57}};
  for (const Case &C : Cases) {
    TempFile F;
    std::vector<std::string> Args = {"create", F.Path()};
    if (C.Language)
      Args.insert(Args.end(), {"--language", C.Language});
    Args.insert(Args.end(), {"T:C:255", "M:M:10", "N:N:100:60", "F:F:20:5",
                             "L:L:1", "D:D", "I:I", "O:O:8", "AT:@"});
    const TRun R = RunTool(Args);
    ASSERT_EQ(R.Status, 0) << R.Err;
    // Said once, for all three fields no other reader knows.
    EXPECT_EQ(R.Err, "dbf: " + F.Path() + ": fields of type I, O and @ ('I', 'O', 'AT') are read by this tool and "
                                          "engine but by no other dBase III reader\n");
    TestDbf::Image E = Stamped(TestDbf::Image{});
    E.Language = C.Byte;
    E.Fields = {{"T", 'C', 255}, {"M", 'M', 10}, {"N", 'N', 100, 60}, {"F", 'F', 20, 5}, {"L", 'L', 1},
                {"D", 'D', 8},   {"I", 'I', 4},  {"O", 'O', 8},       {"AT", '@', 8}};
    EXPECT_EQ(F.Read(), E.Bytes()) << (C.Language ? C.Language : "default");
  }
}

TEST(DbfCreate, ReplacesOnlyWithForce) {
  TempFile F;
  F.Write("not a table");
  ::chmod(F.Path().c_str(), 0640);
  TRun Refused = RunTool({"create", F.Path(), "A:C:5"});
  EXPECT_EQ(Refused.Status, 2);
  EXPECT_EQ(Refused.Err, "dbf: " + F.Path() + ": the file exists; --force replaces it\n");
  EXPECT_EQ(F.Read(), "not a table");
  ASSERT_EQ(RunTool({"create", F.Path(), "--force", "A:C:5"}).Status, 0);
  EXPECT_EQ(RunTool({"dump", F.Path()}).Out, "A\r\n");
  struct stat St {};
  ::stat(F.Path().c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0640u); // the replaced file keeps its permissions
}

std::set<std::string> FilesIn(const std::string &Dir) {
  std::set<std::string> Names;
  if (DIR *D = ::opendir(Dir.c_str())) {
    while (const dirent *E = ::readdir(D))
      if (std::strcmp(E->d_name, ".") != 0 && std::strcmp(E->d_name, "..") != 0)
        Names.insert(E->d_name);
    ::closedir(D);
  }
  return Names;
}

// Beside a *.dbf table, a .cpg file naming its code page, with the table's
// permissions; none for a table that states no code page, and none beside
// a file of another name, which other readers do not open as a table.
TEST(DbfCreate, WritesTheCodePageFileBesideTheTable) {
  struct Case {
    const char *Table, *Language, *CodePageFile, *Text;
  } Cases[] = {
      {"units.dbf", "ansi", "units.cpg", "1250\n"},      {"units.dbf", "852", "units.cpg", "852\n"},
      {"units.dbf", "867", "units.cpg", "867\n"},        {"units.dbf", "ascii", "units.cpg", "ASCII\n"},
      {"UNITS.DBF", "ansi", "UNITS.CPG", "1250\n"},      {"Units.Dbf", "ansi", "Units.cpg", "1250\n"},
      {"units.dbf", "unspecified", nullptr, nullptr},     {"units.dbf.partial", "ansi", nullptr, nullptr},
  };
  for (const Case &C : Cases) {
    TempFile T(C.Table);
    TRun R = RunTool({"create", T.Path(), "--language", C.Language, "NAME:C:20"});
    ASSERT_EQ(R.Status, 0) << R.Err;
    std::set<std::string> Expected = {C.Table};
    if (C.CodePageFile)
      Expected.insert(C.CodePageFile);
    EXPECT_EQ(FilesIn(T.Dir()), Expected) << C.Table << " " << C.Language;
    if (!C.CodePageFile)
      continue;
    const std::string CodePage = T.Dir() + "/" + C.CodePageFile;
    EXPECT_EQ(ReadFile(CodePage), C.Text) << C.Language;
    struct stat Table {}, Cpg {};
    ::stat(T.Path().c_str(), &Table);
    ::stat(CodePage.c_str(), &Cpg);
    EXPECT_EQ(Cpg.st_mode, Table.st_mode);
  }
}

TEST(DbfCreate, ReplacingReplacesTheCodePageFile) {
  TempFile T("units.dbf");
  const std::string CodePage = T.Dir() + "/units.cpg";
  ASSERT_EQ(RunTool({"create", T.Path(), "--language", "852", "NAME:C:20"}).Status, 0);
  ::chmod(T.Path().c_str(), 0640);
  ASSERT_EQ(RunTool({"create", T.Path(), "--force", "NAME:C:20"}).Status, 0);
  EXPECT_EQ(ReadFile(CodePage), "1250\n");
  struct stat St {};
  ::stat(CodePage.c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0640u);
  // A table of no stated code page leaves no .cpg of the one before.
  ASSERT_EQ(RunTool({"create", T.Path(), "--force", "--language", "unspecified", "NAME:C:20"}).Status, 0);
  EXPECT_EQ(FilesIn(T.Dir()), std::set<std::string>{"units.dbf"});
}

TEST(DbfCreate, ANewTableGoesWithItsCodePageFileOrNotAtAll) {
  TempFile T("units.dbf");
  ASSERT_EQ(::mkdir((T.Dir() + "/units.cpg").c_str(), 0755), 0);
  TRun R = RunTool({"create", T.Path(), "NAME:C:20"});
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Err, "dbf: " + T.Dir() + "/units.cpg: cannot replace the file: Is a directory\n");
  EXPECT_EQ(FilesIn(T.Dir()), std::set<std::string>{"units.cpg"});
}

TEST(DbfInfo, ShowsTheCodePageFile) {
  TempFile T("units.dbf");
  ASSERT_EQ(RunTool({"create", T.Path(), "NAME:C:20"}).Status, 0);
  EXPECT_NE(RunTool({"info", T.Path()})
                .Out.find("language byte: 0xC8 (Windows-1250, the standard mark that other programs read)\n"
                          "language: unknown\ncode page (.cpg): 1250\n"
                          "text: Windows-1250 (the .cpg and the language byte agree)\nfields: 1\n"),
            std::string::npos);
  WriteFile(T.Dir() + "/units.cpg", "  UTF-8 \r\nsecond line\n");
  EXPECT_NE(RunTool({"info", T.Path()})
                .Out.find("\ncode page (.cpg): UTF-8\ntext: UTF-8 (as the .cpg says, over the language byte)\n"),
            std::string::npos);
  EXPECT_NE(RunTool({"info", T.Path(), "--language", "ansi"})
                .Out.find("\ntext: Windows-1250 (--language; the .cpg is not followed)\n"),
            std::string::npos);
  ::unlink((T.Dir() + "/units.cpg").c_str());
  EXPECT_EQ(RunTool({"info", T.Path()}).Out.find("code page"), std::string::npos);
}

TEST(DbfCreate, RefusedFieldLists) {
  struct Case {
    std::vector<std::string> Fields;
    std::string Why;
  } Cases[] = {
      {{"NAME"}, "field 'NAME': expected NAME:TYPE:LENGTH[:DECIMALS]"},
      {{"A:C:5:0:1"}, "field 'A:C:5:0:1': expected NAME:TYPE:LENGTH[:DECIMALS]"},
      {{"ELEVENCHARS:C:5"}, "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter"},
      {{"1A:C:5"}, "a name is 1 to 10"},
      {{"A-B:C:5"}, "a name is 1 to 10"},
      {{"Délka:C:5"}, "a name is 1 to 10"},
      {{":C:5"}, "a name is 1 to 10"},
      {{"A:X:5"}, "the type is one of C, M, N, F, L, D, I, O, @"},
      {{"A:CC:5"}, "the type is one of"},
      {{"A:C"}, "type C needs a length"},
      {{"A:C:0"}, "the length is a number from 1 to 255"},
      {{"A:C:256"}, "the length is a number from 1 to 255"},
      {{"A:C:-1"}, "the length is a number from 1 to 255"},
      {{"A:L:2"}, "a field of type L has the length 1"},
      {{"A:D:6"}, "a field of type D has the length 8"},
      {{"A:C:10:2"}, "only N and F fields have decimals"},
      {{"A:N:5:4"}, "4 decimals need a length of at least 6"},
      {{"A:N:5:x"}, "the decimals are a number from 0 to 255"},
      {{"A:C:5", "B:N:3", "a:L"}, "field 'a' is named twice"},
      {std::vector<std::string>(258, "X:C:255"), "field 'X' is named twice"},
  };
  for (const Case &C : Cases) {
    TempFile F;
    std::vector<std::string> Args = {"create", F.Path()};
    Args.insert(Args.end(), C.Fields.begin(), C.Fields.end());
    TRun R = RunTool(Args);
    EXPECT_EQ(R.Status, 2) << C.Fields[0];
    EXPECT_NE(R.Err.find(C.Why), std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.rfind("dbf: " + F.Path() + ": ", 0), 0u) << R.Err;
    EXPECT_NE(::access(F.Path().c_str(), F_OK), 0) << "created despite " << C.Fields[0];
  }
  // Too long a record, with distinct names.
  TempFile F;
  std::vector<std::string> Args = {"create", F.Path()};
  for (int I = 0; I < 258; ++I)
    Args.push_back("F" + std::to_string(I) + ":C:255");
  TRun R = RunTool(Args);
  EXPECT_EQ(R.Err, "dbf: " + F.Path() + ": the record length 65791 exceeds 65535\n");
}

// The header length is 16 bits: 32 bytes, 32 per field and the terminator
// leave room for 2046 fields.
TEST(DbfCreate, AtMost2046Fields) {
  for (const int Count : {2046, 2047}) {
    TempFile F;
    std::vector<std::string> Args = {"create", F.Path()};
    for (int I = 1; I <= Count; ++I)
      Args.push_back("F" + std::to_string(I) + ":L");
    TRun R = RunTool(Args);
    if (Count == 2046) {
      EXPECT_EQ(R.Status, 0) << R.Err;
      TRun Info = RunTool({"info", F.Path()});
      EXPECT_NE(Info.Out.find("\nheader length: 65505\nrecord length: 2047\n"), std::string::npos) << Info.Err;
      EXPECT_NE(Info.Out.find("\nfields: 2046\n"), std::string::npos);
      const std::string Head = RunTool({"dump", F.Path()}).Out;
      EXPECT_EQ(std::count(Head.begin(), Head.end(), ','), 2045);
      EXPECT_EQ(Head.substr(Head.size() - 14), ",F2045,F2046\r\n");
    } else {
      EXPECT_EQ(R.Status, 2);
      EXPECT_EQ(R.Err, "dbf: " + F.Path() + ": a table holds at most 2046 fields\n");
      EXPECT_EQ(R.Out, "");
      EXPECT_NE(::access(F.Path().c_str(), F_OK), 0) << "created despite the count";
    }
  }
}

// A table to edit: UnitTable, written fresh for each case.
struct EditedTable {
  TempFile File;
  TestDbf::Image Image;
  explicit EditedTable(TestDbf::Image I = UnitTable()) : Image(std::move(I)) { File.Write(Image.Bytes()); }
  TRun Run(std::vector<std::string> Args) {
    Args.insert(Args.begin() + 1, File.Path());
    return RunTool(Args);
  }
};

TEST(DbfEdit, AppendWritesOneRecordAndTheHeader) {
  FixedDate Today(2024, 3, 1);
  EditedTable T;
  TRun R = T.Run({"append", "NAME=sáh", "QTY=7", "mult=1.8288", "OLD=T", "DAY=2024-01-31"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  TestDbf::Image E = Stamped(T.Image);
  E.Records.push_back(TestDbf::Record(E, {"s\xE1h", "    7", "      1.8288", "T", "20240131"}));
  EXPECT_EQ(T.File.Read(), E.Bytes());

  // Without values: a record of nulls.
  ASSERT_EQ(T.Run({"append"}).Status, 0);
  E.Records.push_back(TestDbf::Record(E, {}));
  EXPECT_EQ(T.File.Read(), E.Bytes());
}

TEST(DbfEdit, InsertMovesTheRecordsFromItsPlaceOn) {
  FixedDate Today(2024, 3, 1);
  EditedTable T;
  ASSERT_EQ(T.Run({"insert", "2", "NAME=stopa", "QTY=9"}).Status, 0);
  TestDbf::Image E = Stamped(T.Image);
  E.Records.insert(E.Records.begin() + 1, TestDbf::Record(E, {"stopa", "    9"}));
  EXPECT_EQ(T.File.Read(), E.Bytes());
  // Before a deleted record, which keeps its mark.
  ASSERT_EQ(T.Run({"insert", "4", "NAME=coul"}).Status, 0);
  E.Records.insert(E.Records.begin() + 3, TestDbf::Record(E, {"coul"}));
  EXPECT_EQ(T.File.Read(), E.Bytes());
  // One after the last is appending.
  ASSERT_EQ(T.Run({"insert", "7", "NAME=konec"}).Status, 0);
  E.Records.push_back(TestDbf::Record(E, {"konec"}));
  EXPECT_EQ(T.File.Read(), E.Bytes());
}

TEST(DbfEdit, SetChangesTheNamedCellsAndMakesTheRecordLive) {
  FixedDate Today(2024, 3, 1);
  EditedTable T;
  ASSERT_EQ(T.Run({"set", "3", "NAME=loket český", "--truncate"}).Status, 0);
  TestDbf::Image E = Stamped(T.Image);
  E.Records[2] = TestDbf::Record(E, {"loket \xE8" "esk\xFD", "    3", "      0.5910", "T", "18000101"});
  EXPECT_EQ(T.File.Read(), E.Bytes());
  ASSERT_EQ(T.Run({"set", "1", "QTY=", "DAY="}).Status, 0);
  E.Records[0] = TestDbf::Record(E, {"metr", "     ", "      1.0000", "F", "        "});
  EXPECT_EQ(T.File.Read(), E.Bytes());
}

TEST(DbfEdit, DeleteMarksTheRecord) {
  FixedDate Today(2024, 3, 1);
  EditedTable T;
  ASSERT_EQ(T.Run({"delete", "2"}).Status, 0);
  TestDbf::Image E = Stamped(T.Image);
  E.Records[1][0] = '*';
  EXPECT_EQ(T.File.Read(), E.Bytes());
  EXPECT_EQ(T.Run({"dump"}).Out, "NAME,QTY,MULT,OLD,DAY\r\n"
                                  "metr,1,1,false,2001-12-26\r\n"
                                  "míle,-4,1609.344,false,2024-03-01\r\n");
}

// One field of each kind; each case sets one cell of record 1.
TestDbf::Image KindsTable(uint8_t Language = 0xF0) {
  TestDbf::Image I;
  I.Language = Language;
  I.Fields = {{"C", 'C', 8},       {"N", 'N', 5},  {"N2", 'N', 8, 2}, {"F", 'F', 10, 3}, {"L", 'L', 1},
              {"D", 'D', 8},       {"I", 'I', 4},  {"O", 'O', 8},     {"AT", '@', 8}};
  I.Records = {" " + std::string(8 + 5 + 8 + 10 + 1 + 8, ' ') + std::string(20, '\0')};
  return I;
}

struct ValueCase {
  const char *Field;
  std::string Value;
  bool Truncate;
  std::string Cell; // the cell's bytes afterwards; empty when refused
  std::string Why;  // a piece of the refusal
};

void CheckValueCases(const TestDbf::Image &Table, const std::vector<ValueCase> &Cases) {
  for (const ValueCase &C : Cases) {
    EditedTable T(Table);
    std::vector<std::string> Args = {"set", "1", std::string(C.Field) + "=" + C.Value};
    if (C.Truncate)
      Args.push_back("--truncate");
    TRun R = T.Run(Args);
    const std::string Label = std::string(C.Field) + "=" + C.Value + (C.Truncate ? " --truncate" : "");
    size_t Index = 0;
    while (Table.Fields[Index].Name != C.Field)
      ++Index;
    if (C.Cell.empty()) {
      EXPECT_EQ(R.Status, 2) << Label;
      EXPECT_EQ(R.Err.rfind("dbf: " + T.File.Path() + ": record 1, field '" + C.Field + "': ", 0), 0u) << R.Err;
      EXPECT_NE(R.Err.find(C.Why), std::string::npos) << Label << "\n" << R.Err;
      EXPECT_EQ(T.File.Read(), Table.Bytes()) << Label;
    } else {
      EXPECT_EQ(R.Status, 0) << Label << "\n" << R.Err;
      EXPECT_EQ(T.File.Read().substr(CellOffset(Table, Index, 1), Table.Fields[Index].Length), C.Cell) << Label;
    }
  }
}

TEST(DbfValues, EveryKindOfField) {
  const std::vector<ValueCase> Cases = {
      {"C", "metr", false, "metr    ", ""},
      {"C", "Žluťouč", false, "\x8Elu\x9Dou\xE8 ", ""},
      {"C", "  ab  ", false, "  ab    ", ""},
      {"C", "", false, "        ", ""},
      {"C", "abcdefghi", false, "", "the text of 9 characters is longer than the field (8)"},
      {"C", "abcdefghi", true, "abcdefgh", ""},
      {"C", "abcdefg ij", true, "abcdefg ", ""},
      {"C", "a€b", false, "a\x80" "b     ", ""},
      {"C", "aΩb", false, "", "the character 'Ω' (U+03A9) has no Windows-1250 byte"},
      {"C", "abΩcd", true, "ab      ", ""},
      {"C", "a\xC3(", false, "", "the text is not valid UTF-8: byte 0xC3 at offset 1"},
      {"C", B("a\0b", 3), false, "", "a text cell cannot hold the character U+0000"},
      {"C", B("a\0b", 3), true, "a       ", ""},
      {"N", "42", false, "   42", ""},
      {"N", "-7", false, "   -7", ""},
      {"N", "+8", false, "    8", ""},
      {"N", "1e3", false, " 1000", ""},
      {"N", "2.0", false, "    2", ""},
      {"N", "", false, "     ", ""},
      {"N", "2.5", false, "", "'2.5' has more decimals than field 'N' keeps (0)"},
      {"N", "2.5", true, "    3", ""},
      {"N", "-2.5", true, "   -3", ""},
      {"N", "123456", false, "", "'123456' does not fit in field 'N', whose cells hold 5 characters with 0 decimals"},
      {"N", "123456", true, "", "does not fit in field 'N'"},
      {"N", "3000000000", false, "", "'3000000000' does not fit in field 'N'"},
      {"N", "x", false, "", "'x' is not a number"},
      {"N", "1,5", false, "", "'1,5' is not a number"},
      {"N", "$1F", false, "", "'$1F' is not a number"},
      {"N", "5 ", false, "", "'5 ' is not a number"},
      {"N2", "1.5", false, "    1.50", ""},
      {"N2", "12345.67", false, "12345.67", ""},
      {"N2", "-0.001", true, "   -0.00", ""},
      {"N2", "1.234", false, "", "'1.234' has more decimals than field 'N2' keeps (2)"},
      {"N2", "1.235", true, "    1.24", ""},
      {"N2", "123456.7", false, "", "'123456.7' does not fit in field 'N2', whose cells hold 8 characters with 2 decimals"},
      {"N2", "123456.7", true, "", "does not fit in field 'N2'"},
      {"F", "0.125", false, "     0.125", ""},
      {"F", "-1E-2", false, "    -0.010", ""},
      {"L", "T", false, "T", ""},
      {"L", "true", false, "T", ""},
      {"L", "False", false, "F", ""},
      {"L", "1", false, "T", ""},
      {"L", "0", false, "F", ""},
      {"L", "", false, " ", ""},
      {"L", "yes", false, "", "'yes' is not a truth value (T, F, true, false, 1 or 0)"},
      {"D", "2024-02-29", false, "20240229", ""},
      {"D", "0001-01-01", false, "00010101", ""},
      {"D", "", false, "        ", ""},
      {"D", "2023-02-29", false, "", "'2023-02-29' is not a date (YYYY-MM-DD)"},
      {"D", "20240101", false, "", "is not a date"},
      {"D", "2024-1-01", false, "", "is not a date"},
      {"I", "5", false, B("\x80\0\0\x05", 4), ""},
      {"I", "-1", false, "\x7F\xFF\xFF\xFF", ""},
      {"I", "2147483647", false, "\xFF\xFF\xFF\xFF", ""},
      {"I", "", false, B("\0\0\0\0", 4), ""},
      {"I", "-2147483648", false, "", "'-2147483648' is beyond the integers that field 'I' holds"},
      {"O", "1", false, B("\xBF\xF0\0\0\0\0\0\0", 8), ""},
      {"O", "-1", false, "\x40\x0F\xFF\xFF\xFF\xFF\xFF\xFF", ""},
      {"O", "", false, B("\0\0\0\0\0\0\0\0", 8), ""},
      {"AT", "2001-12-26T12:00:00.000", false, B("\x42\xCC\xB7\x0D\x2C\x4D\0\0", 8), ""},
      {"AT", "2001-12-26", false, B("\x42\xCC\xB7\x0B\xE2\xB6\0\0", 8), ""},
      {"AT", "2001-12-26 25:00", false, "", "is not a date-time"},
  };
  CheckValueCases(KindsTable(), Cases);
}

// An N field of length 10 is an integer field; one of length 11 holds a
// floating value, so the 32-bit range does not bound it.
TEST(DbfValues, TheEndsOfThe32BitRange) {
  TestDbf::Image I;
  I.Fields = {{"N10", 'N', 10}, {"N11", 'N', 11}, {"I", 'I', 4}};
  I.Records = {" " + std::string(21, ' ') + std::string(4, '\0')};
  CheckValueCases(I, {
                         {"N10", "2147483647", false, "2147483647", ""},
                         {"N10", "-999999999", false, "-999999999", ""},
                         {"N10", "2147483648", false, "", "'2147483648' is beyond the integers that field 'N10' holds"},
                         {"N10", "-2147483648", false, "", "'-2147483648' does not fit in field 'N10'"},
                         {"N10", "2147483647.4", true, "2147483647", ""},
                         {"N10", "2147483647.5", true, "", "'2147483647.5' is beyond the integers that field 'N10' holds"},
                         {"N11", "-2147483648", false, "-2147483648", ""},
                         {"N11", "2147483647", false, " 2147483647", ""},
                         {"N11", "-2147483649", false, "-2147483649", ""},
                         {"N11", "2147483648", false, " 2147483648", ""},
                         {"I", "2147483647", false, "\xFF\xFF\xFF\xFF", ""},
                         {"I", "-2147483647", false, B("\0\0\0\x01", 4), ""},
                         {"I", "2147483648", false, "", "'2147483648' is beyond the integers that field 'I' holds"},
                         {"I", "-2147483649", false, "", "'-2147483649' is beyond the integers that field 'I' holds"},
                         {"I", "-2147483648.5", true, "", "'-2147483648.5' is beyond the integers that field 'I' holds"},
                         {"I", "-2147483647.5", true, "", "'-2147483647.5' is beyond the integers that field 'I' holds"},
                     });
}

TEST(DbfValues, TheTablesCharacterSet) {
  CheckValueCases(KindsTable(0x1F), {
                                        {"C", "čŘ", false, "\x9F\xFC      ", ""},
                                        {"C", "a§b", false, "", "the character '§' (U+00A7) cannot be stored in this table's character set (852)"},
                                        {"C", "a§b", true, "a       ", ""},
                                        // read back unchanged, but another character in code page 852
                                        {"C", "a€", false, "", "the character '€' (U+20AC) cannot be stored in this table's character set (852)"},
                                        {"C", "aßb", true, "a       ", ""},
                                    });
  CheckValueCases(KindsTable(0x57), {
                                        {"C", "Delka", false, "Delka   ", ""},
                                        {"C", "Délka", false, "", "the character 'é' (U+00E9) cannot be stored in this table's character set (ascii)"},
                                        {"C", "Délka", true, "D       ", ""},
                                        {"C", "x€", false, "", "the character '€' (U+20AC) cannot be stored in this table's character set (ascii)"},
                                    });
  CheckValueCases(KindsTable(0x20), {
                                        {"C", "č", false, "\x87       ", ""},
                                        {"C", "ő", false, "", "(867)"},
                                    });
}

} // namespace
