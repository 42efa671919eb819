// dbf import: every row appended as append would write it, the CSV forms
// it reads, a block at a time, columns skipped or missing, and blocks of
// records.
#include "tests/tool/ToolTestSupport.h"

#include "dbf/DBFTable.h"
#include "tools/dbf/CsvReader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

TestDbf::Image EmptyUnitTable() {
  TestDbf::Image I = UnitTable();
  I.Records.clear();
  return I;
}

TEST(DbfImport, RowsBecomeWhatAppendWrites) {
  FixedDate Today(2024, 3, 1);
  TempFile ByImport, ByAppend, Csv("rows.csv");
  ByImport.Write(UnitTable().Bytes());
  ByAppend.Write(UnitTable().Bytes());
  // Any letter case in the header, a column left out (OLD), a column to
  // skip, quoted fields with commas, quotes and a line break, empty cells.
  Csv.Write("\xEF\xBB\xBF"
            "name,Qty,gnu_units,MULT,day\r\n"
            "sáh,7,fathom,1.8288,2024-01-31\r\n"
            "\"a, \"\"b\"\"\",,x,,\n"
            "\"dvě\r\nřádky\",-1,\"y\",0.5,\r\n"
            "\r\n\r\n");
  TRun R = RunTool({"import", ByImport.Path(), Csv.Path(), "--ignore-unknown"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out + R.Err, "");
  for (const std::vector<std::string> &Values :
       {std::vector<std::string>{"NAME=sáh", "QTY=7", "MULT=1.8288", "DAY=2024-01-31"},
        std::vector<std::string>{"NAME=a, \"b\"", "QTY=", "MULT=", "DAY="},
        std::vector<std::string>{"NAME=dvě\r\nřádky", "QTY=-1", "MULT=0.5", "DAY="}}) {
    std::vector<std::string> Args = {"append", ByAppend.Path()};
    Args.insert(Args.end(), Values.begin(), Values.end());
    ASSERT_EQ(RunTool(Args).Status, 0) << Values[0];
  }
  EXPECT_EQ(ByImport.Read(), ByAppend.Read());
  EXPECT_EQ(RunTool({"dump", ByImport.Path()}).Out,
            "NAME,QTY,MULT,OLD,DAY\r\n"
            "metr,1,1,false,2001-12-26\r\n"
            "palec,2,0.0254,true,\r\n"
            "míle,-4,1609.344,false,2024-03-01\r\n"
            "sáh,7,1.8288,,2024-01-31\r\n"
            "\"a, \"\"b\"\"\",,,,\r\n"
            "\"dvě\r\nřádky\",-1,0.5,,\r\n");
}

TEST(DbfImport, TruncateAndTheTablesCharacterSet) {
  TempFile Table, Csv("rows.csv");
  Table.Write(EmptyUnitTable().Bytes());
  Csv.Write("NAME,MULT\nčtvereční míle,0.12345\n");
  TRun Refused = RunTool({"import", Table.Path(), Csv.Path()});
  EXPECT_EQ(Refused.Err, "dbf: " + Csv.Path() +
                             ": row 1 (line 2), field 'NAME': the text of 14 characters is longer than the field (12)\n");
  ASSERT_EQ(RunTool({"import", Table.Path(), Csv.Path(), "--truncate"}).Status, 0);
  EXPECT_EQ(RunTool({"dump", Table.Path()}).Out, "NAME,QTY,MULT,OLD,DAY\r\nčtvereční mí,,0.1235,,\r\n");

  TestDbf::Image Dos = EmptyUnitTable();
  Dos.Language = 0x1F;
  TempFile DosTable;
  DosTable.Write(Dos.Bytes());
  Csv.Write("NAME\nčtvereční\n");
  ASSERT_EQ(RunTool({"import", DosTable.Path(), Csv.Path()}).Status, 0);
  const std::string Bytes = DosTable.Read();
  EXPECT_EQ(Bytes.substr(static_cast<size_t>(Dos.HeaderLength()) + 1, 12), "\x9Ftvere\x9Fn\xA1   ");
}

// The same rows as different programs save them: every form gives the same
// records. The Czech letters are Windows-1250 bytes where the CSV is
// cp1250: 0x8A (Š) and 0x9D (ť) are other letters in ISO 8859-2.
TEST(DbfImport, EveryCsvFormGivesTheSameRecords) {
  const std::string Records = "NAME,QTY,MULT,OLD,DAY\r\n"
                              "Čtvereční,-4,1609.344,true,2024-03-01\r\n"
                              "\"a;b, \"\"c\"\"\",7,0.5,,\r\n"
                              "Šťovík ďůň,,-0.0254,false,\r\n";
  struct Case {
    const char *Name;
    std::vector<std::string> Options;
    std::string Csv;
  } Cases[] = {
      {"UTF-8 and commas, a byte order mark", {},
       "\xEF\xBB\xBF" "NAME,QTY,MULT,OLD,DAY\r\n"
       "Čtvereční,-4,1609.344,T,2024-03-01\r\n"
       "\"a;b, \"\"c\"\"\",7,0.5,,\r\n"
       "Šťovík ďůň,,-0.0254,F,\r\n"},
      {"a Czech spreadsheet's CSV", {"--delimiter", ";", "--encoding", "cp1250", "--decimal-comma"},
       "NAME;QTY;MULT;OLD;DAY\r\n"
       "\xC8tvere\xE8n\xED;-4;1609,344;T;2024-03-01\r\n"
       "\"a;b, \"\"c\"\"\";7;0,5;;\r\n"
       "\x8A\x9Dov\xEDk \xEF\xF9\xF2;;-0,0254;F;\r\n"},
      {"tab by its name", {"--delimiter", "tab"},
       "NAME\tQTY\tMULT\tOLD\tDAY\n"
       "Čtvereční\t-4\t1609.344\tT\t2024-03-01\n"
       "\"a;b, \"\"c\"\"\"\t7\t0.5\t\t\n"
       "Šťovík ďůň\t\t-0.0254\tF\t\n"},
      {"a tab character, cp1250 in capitals, exponents with a decimal comma",
       {"--delimiter=\t", "--encoding=CP1250", "--decimal-comma"},
       "NAME\tQTY\tMULT\tOLD\tDAY\r"
       "\xC8tvere\xE8n\xED\t-4\t1,609344e3\tT\t2024-03-01\r"
       "\"a;b, \"\"c\"\"\"\t7\t5e-1\t\t\r"
       "\x8A\x9Dov\xEDk \xEF\xF9\xF2\t\t-2,54E-2\tF\t\r"},
      {"tab as \\t, utf-8 named", {"--delimiter", "\\t", "--encoding", "utf-8"},
       "NAME\tQTY\tMULT\tOLD\tDAY\n"
       "Čtvereční\t-4\t1609.344\tT\t2024-03-01\n"
       "\"a;b, \"\"c\"\"\"\t7\t0.5\t\t\n"
       "Šťovík ďůň\t\t-0.0254\tF\t\n"},
      {"decimal commas quoted between commas", {"--decimal-comma"},
       "NAME,QTY,MULT,OLD,DAY\n"
       "Čtvereční,-4,\"1609,344\",T,2024-03-01\n"
       "\"a;b, \"\"c\"\"\",7,\"0,5\",,\n"
       "Šťovík ďůň,,\"-0,0254\",F,\n"},
  };
  for (const Case &C : Cases) {
    TempFile Table, Csv("rows.csv");
    Table.Write(EmptyUnitTable().Bytes());
    Csv.Write(C.Csv);
    std::vector<std::string> Args = {"import", Table.Path(), Csv.Path()};
    Args.insert(Args.end(), C.Options.begin(), C.Options.end());
    const TRun R = RunTool(Args);
    EXPECT_EQ(R.Status, 0) << C.Name << ": " << R.Err;
    EXPECT_EQ(RunTool({"dump", Table.Path()}).Out, Records) << C.Name;
  }
}

// Option values that cannot be meant, and values that the options would
// misread, refused; the table is left as it was. "@" stands for the CSV.
TEST(DbfImport, OptionsAndValuesTheyRefuse) {
  const std::string Czech = "--delimiter=;";
  struct Case {
    const char *Name;
    std::vector<std::string> Options;
    std::string Csv;
    std::string Err;
  } Cases[] = {
      {"a quote as the delimiter", {"--delimiter", "\""}, "NAME\nx\n",
       "--delimiter '\"': a quote cannot separate fields, it starts a quoted field"},
      {"LF as the delimiter", {"--delimiter", "\n"}, "NAME\nx\n",
       "--delimiter '\\n': a line break cannot separate fields, it ends a row"},
      {"CR as the delimiter", {"--delimiter=\r"}, "NAME\nx\n",
       "--delimiter '\\r': a line break cannot separate fields, it ends a row"},
      {"two characters", {"--delimiter", ";;"}, "NAME\nx\n", "--delimiter ';;': the delimiter is one ASCII character, or tab"},
      {"no character", {"--delimiter="}, "NAME\nx\n", "--delimiter '': the delimiter is one ASCII character, or tab"},
      {"a character beyond ASCII", {"--delimiter", "§"}, "NAME\nx\n",
       "--delimiter '§': the delimiter is one ASCII character, or tab"},
      {"an unknown encoding", {"--encoding", "latin2"}, "NAME\nx\n", "unknown encoding 'latin2' (utf-8 or cp1250)"},
      {"a UTF-8 byte order mark read as cp1250", {"--encoding", "cp1250"}, "\xEF\xBB\xBFNAME\nx\n",
       "@: the file starts with a UTF-8 byte order mark, and --encoding cp1250 reads Windows-1250 text"},
      {"a decimal point under --decimal-comma, after a field of two lines",
       {Czech, "--encoding", "cp1250", "--decimal-comma"}, "NAME;MULT\r\n\"dv\xEC\r\n\xF8\xE1" "dky\";0,5\r\nx;1.5\r\n",
       "@: row 2 (line 4), field 'MULT': '1.5' has a decimal point, and --decimal-comma reads numbers with a "
       "decimal comma"},
      {"a thousands point under --decimal-comma", {Czech, "--decimal-comma"}, "NAME;MULT\nx;1.234,5\n",
       "@: row 1 (line 2), field 'MULT': '1.234,5' has a decimal point, and --decimal-comma reads numbers with a "
       "decimal comma"},
      {"a thousands space under --decimal-comma", {Czech, "--decimal-comma"}, "NAME;QTY\nx;1 234\n",
       "@: row 1 (line 2), field 'QTY': '1 234' is not a number"},
      {"more decimals than the field keeps, said with a decimal comma", {Czech, "--decimal-comma"},
       "NAME;MULT\nx;0,12345\n", "@: row 1 (line 2), field 'MULT': '0,12345' has more decimals than field 'MULT' keeps (4)"},
      {"a decimal comma without --decimal-comma", {Czech}, "NAME;MULT\nx;0,5\n",
       "@: row 1 (line 2), field 'MULT': '0,5' is not a number (--decimal-comma reads a decimal comma)"},
      {"Windows-1250 read as UTF-8", {Czech}, "NAME;MULT\n\xC8" "ert;1\n",
       "@: row 1 (line 2), field 'NAME': the text is not valid UTF-8: byte 0xC8 at offset 0 (--encoding cp1250 "
       "reads Windows-1250 text)"},
      {"a cp1250 value quoted in UTF-8", {"--encoding", "cp1250"}, "NAME,QTY\nx,\xE8\n",
       "@: row 1 (line 2), field 'QTY': 'č' is not a number"},
      {"a number that a NUL would cut short", {}, std::string("NAME,QTY\nx,1\0" "5\n", 14),
       "@: row 1 (line 2), field 'QTY': '1\\x005' is not a number"},
      {"a comma with semicolons between fields", {Czech}, "NAME;QTY\n\"x\",1\n",
       "@: line 2: text after the closing quote of a field"},
  };
  for (const Case &C : Cases) {
    TempFile Table, Csv("rows.csv");
    const std::string Original = UnitTable().Bytes();
    Table.Write(Original);
    Csv.Write(C.Csv);
    std::vector<std::string> Args = {"import", Table.Path(), Csv.Path()};
    Args.insert(Args.end(), C.Options.begin(), C.Options.end());
    const TRun R = RunTool(Args);
    std::string Err = C.Err;
    if (Err[0] == '@')
      Err.replace(0, 1, Csv.Path());
    EXPECT_EQ(R.Status, 2) << C.Name;
    EXPECT_EQ(R.Err, "dbf: " + Err + "\n") << C.Name;
    EXPECT_TRUE(Table.Read() == Original) << C.Name;
  }
}

// More rows than one block of the spool holds: every record in order,
// the count in the header, one end mark.
TEST(DbfImport, ManyRowsInBlocks) {
  TestDbf::Image I;
  I.Fields = {{"TEXT", 'C', 250}, {"MORE", 'C', 250}, {"N", 'N', 10}};
  TempFile Table, Csv("rows.csv");
  Table.Write(I.Bytes());
  const int Rows = 5000; // 2.5 MB of records
  std::string Text = "N,TEXT\n";
  for (int K = 1; K <= Rows; ++K)
    Text += std::to_string(K) + ",row " + std::to_string(K) + "\n";
  Csv.Write(Text);
  ASSERT_EQ(RunTool({"import", Table.Path(), Csv.Path()}).Status, 0);
  const std::string Bytes = Table.Read();
  const size_t Length = static_cast<size_t>(I.RecordLength());
  ASSERT_EQ(Bytes.size(), static_cast<size_t>(I.HeaderLength()) + Rows * Length + 1);
  EXPECT_EQ(Bytes.back(), '\x1A');
  EXPECT_EQ(Bytes.substr(4, 4), std::string("\x88\x13\0\0", 4)); // 5000
  for (int K = 1; K <= Rows; ++K) {
    const std::string Record = Bytes.substr(static_cast<size_t>(I.HeaderLength()) + (K - 1) * Length, Length);
    const std::string Name = "row " + std::to_string(K);
    ASSERT_EQ(Record.substr(0, 1 + Name.size()), " " + Name) << K;
    ASSERT_EQ(Record.substr(501), Right(std::to_string(K), 10)) << K;
  }
}

// The CSV read a block at a time, in blocks of every small size, gives
// what the text read whole gives: the same records, lines and refusals,
// whatever falls on a block's edge, with any delimiter.
TEST(CsvReader, BlocksOfAnySizeReadAsTheWholeText) {
  const std::vector<std::pair<std::string, char>> Texts = {
      {"\xEF\xBB\xBF" "a,b\r\n\"x,\"\"y\"\"\r\nz\",2\r\n\r\n\n,\r\"q\"\n\r\n\r\n", ','},
      {"\xEF\xBB" "a,\"\r\r\n\n\"\rlast", ','},
      {"\"\"\"\",\"\"\n\"\"", ','},
      {"a,b\nc\"d\n", ','},
      {"a\n\"b\"c\n", ','},
      {"a\n\"open,\n\n", ','},
      {"", ','},
      {"\r\n\r\n", ','},
      // Semicolons: a comma is text; text after a closing quote is refused.
      {"a;b,c\r\n\"x;\"\"y\"\"\r\n\";2,5\r\n;\r\n\"q\",\n", ';'},
      // Tabs, and cp1250 bytes, which are no delimiter whatever the block.
      {"\xC8\tb\n\"t\tq\"\t\xE8\n\t\n\n", '\t'},
  };
  const auto ReadAll = [](TCsvReader &Reader) {
    std::string Seen;
    try {
      std::vector<std::string> Fields;
      while (Reader.Next(Fields)) {
        Seen += std::to_string(Reader.Line()) + ":";
        for (const std::string &F : Fields)
          Seen += "[" + F + "]";
        Seen += "\n";
      }
    } catch (const std::exception &E) {
      Seen += std::string("refused: ") + E.what();
    }
    return Seen;
  };
  for (const auto &[Text, Delimiter] : Texts) {
    TCsvReader Whole(Text, "csv", Delimiter);
    const std::string Expected = ReadAll(Whole);
    TempFile Csv("rows.csv");
    Csv.Write(Text);
    for (size_t Block : {1, 2, 3, 5, 64}) {
      const int Fd = ::open(Csv.Path().c_str(), O_RDONLY);
      ASSERT_GE(Fd, 0);
      TCsvReader InBlocks(Fd, "csv", Block, Delimiter);
      EXPECT_EQ(ReadAll(InBlocks), Expected) << "blocks of " << Block << ": " << Text;
      ::close(Fd);
    }
  }
  const auto Read = [&](size_t I) {
    TCsvReader Reader(Texts[I].first, "csv", Texts[I].second);
    return ReadAll(Reader);
  };
  EXPECT_EQ(Read(0), "1:[a][b]\n2:[x,\"y\"\r\nz][2]\n4:[]\n5:[]\n6:[][]\n7:[q]\n");
  EXPECT_EQ(Read(8), "1:[a][b,c]\n2:[x;\"y\"\r\n][2,5]\n4:[][]\nrefused: csv: line 5: text after the closing quote of a field");
  EXPECT_EQ(Read(9), "1:[\xC8][b]\n2:[t\tq][\xE8]\n3:[][]\n");
}

// The bulk write measures the count first, so that a record another
// program appended after the table was opened is kept.
TEST(AppendRecords, GoesAfterRecordsAppendedMeanwhile) {
  FixedDate Today(2024, 3, 1);
  TestDbf::Image I = UnitTable();
  TempFile F;
  F.Write(I.Bytes());
  TDBFTable Table;
  Table.SetFileName(F.Path());
  Table.Open();
  ASSERT_EQ(Table.RecCountHeld(), 4);
  // Another program appends a record over the end mark, and a new mark.
  const std::string Theirs = TestDbf::Record(I, {"theirs"});
  {
    std::fstream Out(F.Path(), std::ios::binary | std::ios::in | std::ios::out);
    Out.seekp(I.HeaderLength() + 4 * I.RecordLength());
    Out << Theirs << '\x1A';
  }
  const std::string Ours = TestDbf::Record(I, {"ours 1"}) + TestDbf::Record(I, {"ours 2"});
  EXPECT_TRUE(Table.AppendRecords(Ours.data(), 2));
  EXPECT_EQ(Table.RecCountHeld(), 7);
  EXPECT_TRUE(Table.AppendRecords(nullptr, 0));
  Table.Close();
  TestDbf::Image E = I;
  E.Year = 124, E.Month = 3, E.Day = 1;
  E.Records.push_back(Theirs);
  E.Records.push_back(Ours.substr(0, Theirs.size()));
  E.Records.push_back(Ours.substr(Theirs.size()));
  EXPECT_EQ(F.Read(), E.Bytes());
}

} // namespace
