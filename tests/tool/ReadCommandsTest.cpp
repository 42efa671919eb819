// dbf info, dump, find and lookup: their output in both formats, the
// deletion marks, the languages, unreadable cells, and their failures.
#include "tests/tool/ToolTestSupport.h"

#include "tools/dbf/FdOutput.h"
#include "tools/dbf/RecordCells.h"
#include "tools/dbf/ToolTable.h"

#include <gtest/gtest.h>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

struct TableFile {
  TempFile File;
  explicit TableFile(const TestDbf::Image &Image) { File.Write(Image.Bytes()); }
  explicit TableFile(const std::string &Bytes) { File.Write(Bytes); }
  const std::string &Path() const { return File.Path(); }
};

TEST(DbfInfo, ShowsHeaderAndFields) {
  TestDbf::Image I = UnitTable();
  I.StoredCount = 10; // not trusted: the size gives 4
  TableFile T(I);
  TRun R = RunTool({"info", T.Path()});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out, "file: " + T.Path() +
                       "\n"
                       "version: 0x03\n"
                       "last update: 2024-01-02\n"
                       "records (file size): 4\n"
                       "records (header): 10\n"
                       "header length: 193\n"
                       "record length: 39\n"
                       "language byte: 0xF0 (Windows-1250, the mark of this tool's older tables)\n"
                       "language: ansi\n"
                       "text: Windows-1250\n"
                       "fields: 5\n"
                       "  1   NAME        C  12   0   ftString\n"
                       "  2   QTY         N  5    0   ftInteger\n"
                       "  3   MULT        N  12   4   ftFloat\n"
                       "  4   OLD         L  1    0   ftBoolean\n"
                       "  5   DAY         D  8    0   ftDate\n");
  EXPECT_EQ(R.Err, "");
}

TEST(DbfInfo, LanguageFromHeaderAndOption) {
  struct Case {
    uint8_t Byte;
    std::vector<std::string> Option;
    const char *Language;
  } Cases[] = {
      {0x00, {}, "unspecified"},       {0x00, {"--language", "852"}, "852"},
      {0x1F, {"--language", "ascii"}, "852"}, {0x20, {}, "867"},
      {0x57, {}, "ascii"},             {0x03, {"--language", "ansi"}, "unknown"},
  };
  for (const Case &C : Cases) {
    TableFile T(UnitTable(C.Byte));
    std::vector<std::string> Args = {"info", T.Path()};
    Args.insert(Args.end(), C.Option.begin(), C.Option.end());
    TRun R = RunTool(Args);
    EXPECT_NE(R.Out.find(std::string("\nlanguage: ") + C.Language + "\n"), std::string::npos)
        << int(C.Byte) << "\n" << R.Out;
  }
}

TEST(DbfDump, CsvOfVisibleRecords) {
  TableFile T(UnitTable());
  TRun R = RunTool({"dump", T.Path()});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out, "NAME,QTY,MULT,OLD,DAY\r\n"
                   "metr,1,1,false,2001-12-26\r\n"
                   "palec,2,0.0254,true,\r\n"
                   "míle,-4,1609.344,false,2024-03-01\r\n");
  EXPECT_EQ(R.Err, "");
}

TEST(DbfDump, CsvWithDeletionMarks) {
  TableFile T(UnitTable());
  TRun R = RunTool({"dump", T.Path(), "--deleted", "--format", "csv"});
  EXPECT_EQ(R.Out, "deleted,NAME,QTY,MULT,OLD,DAY\r\n"
                   "false,metr,1,1,false,2001-12-26\r\n"
                   "false,palec,2,0.0254,true,\r\n"
                   "true,loket,3,0.591,true,1800-01-01\r\n"
                   "false,míle,-4,1609.344,false,2024-03-01\r\n");
}

TEST(DbfDump, JsonWithDeletionMarks) {
  TableFile T(UnitTable());
  TRun R = RunTool({"dump", "--format=json", T.Path(), "--deleted"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out,
            "{\"fields\":[{\"name\":\"NAME\",\"type\":\"C\",\"length\":12,\"decimals\":0},"
            "{\"name\":\"QTY\",\"type\":\"N\",\"length\":5,\"decimals\":0},"
            "{\"name\":\"MULT\",\"type\":\"N\",\"length\":12,\"decimals\":4},"
            "{\"name\":\"OLD\",\"type\":\"L\",\"length\":1,\"decimals\":0},"
            "{\"name\":\"DAY\",\"type\":\"D\",\"length\":8,\"decimals\":0}],\n"
            "\"records\":[\n"
            "{\"recno\":1,\"deleted\":false,\"values\":{\"NAME\":\"metr\",\"QTY\":1,\"MULT\":1,\"OLD\":false,\"DAY\":\"2001-12-26\"}},\n"
            "{\"recno\":2,\"deleted\":false,\"values\":{\"NAME\":\"palec\",\"QTY\":2,\"MULT\":0.0254,\"OLD\":true,\"DAY\":null}},\n"
            "{\"recno\":3,\"deleted\":true,\"values\":{\"NAME\":\"loket\",\"QTY\":3,\"MULT\":0.591,\"OLD\":true,\"DAY\":\"1800-01-01\"}},\n"
            "{\"recno\":4,\"deleted\":false,\"values\":{\"NAME\":\"míle\",\"QTY\":-4,\"MULT\":1609.344,\"OLD\":false,\"DAY\":\"2024-03-01\"}}\n"
            "]}\n");
}

TEST(DbfDump, EmptyTable) {
  TestDbf::Image I = UnitTable();
  I.Records.clear();
  TableFile T(I);
  EXPECT_EQ(RunTool({"dump", T.Path()}).Out, "NAME,QTY,MULT,OLD,DAY\r\n");
  EXPECT_EQ(RunTool({"dump", T.Path(), "--format", "json"}).Out,
                "{\"fields\":[{\"name\":\"NAME\",\"type\":\"C\",\"length\":12,\"decimals\":0},"
                "{\"name\":\"QTY\",\"type\":\"N\",\"length\":5,\"decimals\":0},"
                "{\"name\":\"MULT\",\"type\":\"N\",\"length\":12,\"decimals\":4},"
                "{\"name\":\"OLD\",\"type\":\"L\",\"length\":1,\"decimals\":0},"
                "{\"name\":\"DAY\",\"type\":\"D\",\"length\":8,\"decimals\":0}],\n\"records\":[\n]}\n");
}

// Every kind of cell in both formats, with the text that needs quoting or
// escaping, the null forms and the binary types.
TEST(DbfDump, EveryKindOfCell) {
  TestDbf::Image I;
  I.Fields = {{"T", 'C', 8}, {"I", 'I', 4}, {"O", 'O', 8}, {"AT", '@', 8}, {"F", 'F', 6, 2}, {"M", 'M', 4}};
  const std::string Ms = std::string("\x42\xCC\xB7\x0D\x2C\x4D\0\0", 8); // 2001-12-26 12:00:00.000
  const auto Bytes = [](const char *P, size_t N) { return std::string(P, N); };
  I.Records = {
      " " + std::string("a,\"b\"\\  ") + Bytes("\x80\0\0\x2A", 4) + Bytes("\xBF\xF0\0\0\0\0\0\0", 8) + Ms +
          "  -1.5" + "  12",
      " " + std::string("\t\x01      ") + std::string(4, '\0') + std::string(8, '\0') + std::string(8, '\0') +
          "      " + "    ",
      // a flag byte neither blank nor "*" is a live record; DEL is escaped in JSON
      "X" + std::string("del\x7F    ") + std::string(4, '\0') + std::string(8, '\0') + std::string(8, '\0') +
          "      " + "    ",
  };
  TableFile T(I);
  TRun Json = RunTool({"dump", T.Path(), "--format", "json"});
  EXPECT_NE(Json.Out.find("{\"recno\":1,\"deleted\":false,\"values\":{\"T\":\"a,\\\"b\\\"\\\\\",\"I\":42,\"O\":1,"
                          "\"AT\":\"2001-12-26T12:00:00.000\",\"F\":-1.5,\"M\":\"  12\"}}"),
            std::string::npos)
      << Json.Out;
  EXPECT_NE(Json.Out.find("{\"recno\":2,\"deleted\":false,\"values\":{\"T\":\"\\t\\u0001\",\"I\":null,\"O\":null,"
                          "\"AT\":null,\"F\":null,\"M\":\"\"}}"),
            std::string::npos)
      << Json.Out;
  EXPECT_NE(Json.Out.find("{\"recno\":3,\"deleted\":false,\"values\":{\"T\":\"del\\u007f\",\"I\":null,"),
            std::string::npos)
      << Json.Out;
  TRun Csv = RunTool({"dump", T.Path()});
  EXPECT_EQ(Csv.Out, "T,I,O,AT,F,M\r\n"
                     "\"a,\"\"b\"\"\\\",42,1,2001-12-26T12:00:00.000,-1.5,  12\r\n"
                     "\t\x01,,,,,\r\n"
                     "del\x7F,,,,,\r\n");
}

// A table whose only field has an empty name: its header is "", not a
// blank line, which Python's csv reads as no row at all.
TEST(DbfDump, AnEmptyFieldNameIsAQuotedHeading) {
  TestDbf::Image I;
  I.Fields = {{"", 'C', 3}};
  I.Records = {TestDbf::Record(I, {"a"})};
  TableFile T(I);
  const TRun Dump = RunTool({"dump", T.Path()});
  EXPECT_EQ(Dump.Out, "\"\"\r\na\r\n");
  TempFile Csv("rows.csv");
  Csv.Write(Dump.Out);
  const TRun Python = RunPython("import csv, sys\nprint(list(csv.reader(open(sys.argv[1], newline=''))))\n", {Csv.Path()});
  EXPECT_EQ(Python.Out, "[[''], ['a']]\n");
}

// Line breaks inside a cell: quoted, so that a CSV reader sees one row per
// record; Python's csv module and the tool's own import read them back.
TEST(DbfDump, LineBreaksInsideACellAreQuotedAndReadBack) {
  FixedDate Today(2024, 3, 1);
  TestDbf::Image I;
  I.Fields = {{"T", 'C', 8}, {"N", 'N', 3}};
  I.Year = 124, I.Month = 3, I.Day = 1;
  const char *const Cells[] = {"a\rb", "a\nb", "a\r\nb", "\r", "\n\n", "\r\r\n", "a\n\rb"};
  std::string Expected = "T,N\r\n";
  for (size_t K = 0; K < std::size(Cells); ++K) {
    I.Records.push_back(TestDbf::Record(I, {Cells[K], Right(std::to_string(K + 1), 3)}));
    Expected += "\"" + std::string(Cells[K]) + "\"," + std::to_string(K + 1) + "\r\n";
  }
  TableFile T(I);
  TRun Dump = RunTool({"dump", T.Path()});
  ASSERT_EQ(Dump.Status, 0) << Dump.Err;
  EXPECT_EQ(Dump.Out, Expected);

  TempFile Csv("rows.csv");
  Csv.Write(Dump.Out);
  TRun Python = RunPython("import csv, json, sys\n"
                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                          "    print(json.dumps(list(csv.reader(f))))\n",
                          {Csv.Path()});
  EXPECT_EQ(Python.Status, 0) << Python.Out;
  EXPECT_EQ(Python.Out, "[[\"T\", \"N\"], [\"a\\rb\", \"1\"], [\"a\\nb\", \"2\"], [\"a\\r\\nb\", \"3\"], "
                        "[\"\\r\", \"4\"], [\"\\n\\n\", \"5\"], [\"\\r\\r\\n\", \"6\"], [\"a\\n\\rb\", \"7\"]]\n");

  TestDbf::Image Empty = I;
  Empty.Records.clear();
  TempFile Imported;
  Imported.Write(Empty.Bytes());
  TRun Import = RunTool({"import", Imported.Path(), Csv.Path()});
  EXPECT_EQ(Import.Status, 0) << Import.Err;
  EXPECT_EQ(Imported.Read(), I.Bytes());
}

TEST(DbfDump, UnreadableCellIsNullWithWarning) {
  TestDbf::Image I = UnitTable();
  I.Records[0].replace(1 + 12 + 5 + 12 + 1, 8, "20240231");
  I.Records[1].replace(1 + 12 + 5 + 12 + 1, 8, "2024xx01");
  TableFile T(I);
  TRun R = RunTool({"dump", T.Path(), "--format", "json"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("\"NAME\":\"metr\",\"QTY\":1,\"MULT\":1,\"OLD\":false,\"DAY\":null"), std::string::npos);
  EXPECT_NE(R.Out.find("\"NAME\":\"palec\",\"QTY\":2,\"MULT\":0.0254,\"OLD\":true,\"DAY\":null"),
            std::string::npos);
  EXPECT_NE(R.Out.find("\"recno\":4"), std::string::npos); // the dump went on
  EXPECT_EQ(R.Err, "dbf: " + T.Path() + ": record 1, field 'DAY': Invalid argument to date encode (shown as null)\n" +
                       "dbf: " + T.Path() + ": record 2, field 'DAY': 'xx' is not a valid integer value (shown as null)\n");
}

TEST(DbfFind, NamesTheRecordAndFieldWhereTheSearchStopped) {
  TestDbf::Image I = UnitTable();
  I.Records[0].replace(1 + 12 + 5 + 12 + 1, 8, "00000000"); // empty, passed over
  I.Records[1].replace(1 + 12 + 5 + 12 + 1, 8, "20240231"); // no date
  TableFile T(I);
  for (const char *Command : {"find", "lookup"}) {
    std::vector<std::string> Args = {Command, T.Path(), "DAY", "2024-03-01"};
    if (std::string(Command) == "lookup")
      Args.insert(Args.end(), {"--result", "NAME"});
    const TRun R = RunTool(Args);
    EXPECT_EQ(R.Status, 2) << Command;
    EXPECT_EQ(R.Err, "dbf: " + T.Path() + ": the search stopped at record 2, field 'DAY': Invalid argument to date "
                                          "encode\n")
        << Command;
  }
}

TEST(DbfDump, TranslatesTheTablesCharacterSet) {
  // "čŘ" in code page 852, in a table that says so and in one that does not.
  TestDbf::Image I;
  I.Fields = {{"NAME", 'C', 4}};
  I.Records = {TestDbf::Record(I, {"\x9F\xFC"})};
  I.Language = 0x1F;
  TableFile Dos(I);
  EXPECT_EQ(RunTool({"dump", Dos.Path()}).Out, "NAME\r\nčŘ\r\n");
  I.Language = 0x00;
  TableFile Unstated(I);
  EXPECT_EQ(RunTool({"dump", Unstated.Path(), "--language", "852"}).Out, "NAME\r\nčŘ\r\n");
  // Read as Windows-1250, the same bytes are other letters.
  EXPECT_EQ(RunTool({"dump", Unstated.Path()}).Out, "NAME\r\nźü\r\n");
}

TEST(DbfReadCommands, Failures) {
  TableFile T(UnitTable());
  TestDbf::Image Bad = UnitTable();
  Bad.Version = 0x05;
  TableFile BadFormat(Bad);
  TempFile Missing("Zirudizi.dbf");
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  } Cases[] = {
      {{"dump", Missing.Path()}, "dbf: " + Missing.Path() + ": Table not found ! (the file does not exist)\n"},
      {{"info", BadFormat.Path()}, "dbf: " + BadFormat.Path() + ": Bad format !\n"},
      {{"dump", T.Path(), "--colour"}, "dbf: dump: unknown option '--colour'\n"},
      // an unknown option is one wherever it stands, with one dash or two
      {{"dump", "-x", T.Path()}, "dbf: dump: unknown option '-x'\n"},
      {{"dump", T.Path(), "-x"}, "dbf: dump: unknown option '-x'\n"},
      {{"find", T.Path(), "NAME", "-abc"}, "dbf: find: unknown option '-abc'\n"},
      {{"-v"}, "dbf: unknown option '-v' (dbf --help lists the commands and options)\n"},
      {{"--verbose", "dump", T.Path()}, "dbf: unknown option '--verbose' (dbf --help lists the commands and options)\n"},
      {{"help", "-x"}, "dbf: unknown option '-x' (dbf --help lists the commands and options)\n"},
      {{"dump", T.Path(), "--format", "xml"}, "dbf: unknown format 'xml' (csv or json)\n"},
      {{"dump", T.Path(), "--format"}, "dbf: dump: option '--format' needs a value\n"},
      {{"dump", T.Path(), "--deleted=yes"}, "dbf: dump: option '--deleted' takes no value\n"},
      {{"dump", T.Path(), "--deleted", "--deleted"}, "dbf: dump: option '--deleted' given twice\n"},
      {{"dump", T.Path(), "--language", "latin2"},
       "dbf: unknown language 'latin2' (unspecified, 852, 867, ascii or ansi)\n"},
      {{"dump"}, "dbf: dump: missing arguments; usage: dbf dump FILE [--format csv|json] [--deleted] [--language LANG]\n"},
      {{"info", T.Path(), T.Path()}, "dbf: info: too many arguments; usage: dbf info FILE [--language LANG]\n"},
      {{"frobnicate", T.Path()}, "dbf: unknown command 'frobnicate' (dbf --help lists the commands)\n"},
      {{"find", T.Path(), "Nazev", "metr"}, "dbf: " + T.Path() + ": field 'Nazev' not found\n"},
      {{"find", T.Path(), "NAME;QTY", "metr", "1", "2"}, "dbf: " + T.Path() + ": 2 key fields take 1 or 2 values, not 3\n"},
      {{"find", T.Path(), "QTY", "one"}, "dbf: " + T.Path() + ": key field 'QTY': 'one' is not a number\n"},
      {{"find", T.Path(), "<RecNo>", "x"}, "dbf: " + T.Path() + ": 'x' is not a record number\n"},
      {{"lookup", T.Path(), "NAME", "metr"},
       "dbf: lookup: missing option '--result'; usage: dbf lookup FILE KEYFIELDS VALUE ... --result FIELDS "
       "[--format csv|json] [--language LANG]\n"},
      {{"help", "frobnicate"}, "dbf: unknown command 'frobnicate' (dbf --help lists the commands)\n"},
      {{"lookup", T.Path(), "NAME", "metr", "--result", "MULT;Nic"}, "dbf: " + T.Path() + ": field 'Nic' not found\n"},
  };
  for (const Case &C : Cases) {
    TRun R = RunTool(C.Args);
    EXPECT_EQ(R.Status, 2) << C.Args[0] << " " << C.Err;
    EXPECT_EQ(R.Err, C.Err);
    EXPECT_EQ(R.Out, "");
  }
  TRun Usage = RunTool({});
  EXPECT_EQ(Usage.Status, 2);
  EXPECT_EQ(Usage.Err.rfind("usage: dbf COMMAND FILE ...\n", 0), 0u);
  EXPECT_EQ(RunTool({"help"}).Status, 0);
}

TEST(DbfFind, PrintsTheFirstMatchOrExitsOne) {
  TableFile T(UnitTable());
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string Row; // the CSV row after the header, empty when not found
  } Cases[] = {
      {{"NAME", "palec"}, 0, "palec,2,0.0254,true,"},
      {{"NAME", "Palec"}, 1, ""},          // letter case counts
      {{"NAME", "míle"}, 0, "míle,-4,1609.344,false,2024-03-01"},
      {{"QTY", "3"}, 1, ""},               // record 3 is deleted
      {{"QTY", "3", "--deleted"}, 0, "true,loket,3,0.591,true,1800-01-01"},
      {{"MULT", "0.0254"}, 0, "palec,2,0.0254,true,"},
      {{"MULT", "1e0"}, 0, "metr,1,1,false,2001-12-26"},
      {{"OLD;QTY", "T", "2"}, 0, "palec,2,0.0254,true,"},
      {{"OLD;QTY", "T", "3"}, 1, ""},
      {{"DAY", "2024-03-01"}, 0, "míle,-4,1609.344,false,2024-03-01"},
      {{"DAY", ""}, 0, "palec,2,0.0254,true,"}, // a null key finds the blank date
      {{"<RecNo>", "2"}, 0, "palec,2,0.0254,true,"},
      {{"<RecNo>", "3"}, 1, ""}, // deleted: never the next visible record in its place
      {{"<RecNo>", "3", "--deleted"}, 0, "true,loket,3,0.591,true,1800-01-01"},
      {{"<RecNo>", "4"}, 0, "míle,-4,1609.344,false,2024-03-01"},
      {{"<RecNo>", "0"}, 1, ""},
      {{"<RecNo>", "9"}, 1, ""},
      {{"NAME", "metr", "--partial"}, 0, "metr,1,1,false,2001-12-26"},
  };
  for (const Case &C : Cases) {
    std::vector<std::string> Args = {"find", T.Path()};
    Args.insert(Args.end(), C.Args.begin(), C.Args.end());
    TRun R = RunTool(Args);
    EXPECT_EQ(R.Status, C.Status) << C.Args[0] << " " << C.Args[1] << R.Err;
    if (C.Status == 0) {
      const size_t HeaderEnd = R.Out.find("\r\n");
      ASSERT_NE(HeaderEnd, std::string::npos);
      EXPECT_EQ(R.Out.substr(HeaderEnd + 2), C.Row + "\r\n") << C.Args[0] << " " << C.Args[1];
    } else {
      EXPECT_EQ(R.Out, "");
    }
  }
}

// With --all every match, in file order, found by the same search as the
// first; the last record included, deleted ones only with --deleted.
TEST(DbfFind, AllPrintsEveryMatch) {
  TableFile T(UnitTable());
  const std::string Metr = "metr,1,1,false,2001-12-26\r\n", Palec = "palec,2,0.0254,true,\r\n",
                    Mile = "míle,-4,1609.344,false,2024-03-01\r\n";
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string Rows; // the CSV rows after the header
  } Cases[] = {
      {{"OLD", "F"}, 0, Metr},
      {{"OLD", "F", "--all"}, 0, Metr + Mile},
      {{"OLD", "T", "--all"}, 0, Palec},
      {{"OLD", "T", "--all", "--deleted"}, 0, "false,palec,2,0.0254,true,\r\ntrue,loket,3,0.591,true,1800-01-01\r\n"},
      {{"OLD", "F", "--all", "--partial"}, 0, Metr + Mile},
      {{"OLD;QTY", "F", "-4", "--all"}, 0, Mile},
      {{"<RecNo>", "1", "--all"}, 0, Metr},
      {{"NAME", "nic", "--all"}, 1, ""},
  };
  for (const Case &C : Cases) {
    std::vector<std::string> Args = {"find", T.Path()};
    Args.insert(Args.end(), C.Args.begin(), C.Args.end());
    const TRun R = RunTool(Args);
    std::string Label;
    for (const std::string &A : C.Args)
      Label += " " + A;
    EXPECT_EQ(R.Status, C.Status) << Label << R.Err;
    EXPECT_EQ(R.Err, "") << Label;
    if (C.Status != 0) {
      EXPECT_EQ(R.Out, "") << Label;
      continue;
    }
    const size_t HeaderEnd = R.Out.find("\r\n");
    ASSERT_NE(HeaderEnd, std::string::npos) << Label;
    EXPECT_EQ(R.Out.substr(HeaderEnd + 2), C.Rows) << Label;
  }
  TRun Json = RunTool({"find", T.Path(), "OLD", "F", "--all", "--format", "json"});
  EXPECT_NE(Json.Out.find("\"records\":[\n{\"recno\":1,\"deleted\":false,\"values\":{\"NAME\":\"metr\""),
            std::string::npos)
      << Json.Out;
  EXPECT_NE(Json.Out.find("}},\n{\"recno\":4,\"deleted\":false,\"values\":{\"NAME\":\"míle\""), std::string::npos)
      << Json.Out;
  EXPECT_EQ(Json.Out.substr(Json.Out.size() - 5), "}\n]}\n");
}

TEST(DbfFind, JsonAsDumpPrintsIt) {
  TableFile T(UnitTable());
  TRun Find = RunTool({"find", T.Path(), "NAME", "palec", "--format", "json"});
  TRun Dump = RunTool({"dump", T.Path(), "--format", "json"});
  const size_t RecordsAt = Dump.Out.find("\n\"records\":[\n");
  const std::string Header = Dump.Out.substr(0, RecordsAt);
  EXPECT_EQ(Find.Out, Header +
                          "\n\"records\":[\n{\"recno\":2,\"deleted\":false,\"values\":{\"NAME\":\"palec\",\"QTY\":2,"
                          "\"MULT\":0.0254,\"OLD\":true,\"DAY\":null}}\n]}\n");
}

TEST(DbfLookup, PrintsTheResultValues) {
  TableFile T(UnitTable());
  TRun Csv = RunTool({"lookup", T.Path(), "NAME", "palec", "--result", "MULT;qty"});
  EXPECT_EQ(Csv.Status, 0) << Csv.Err;
  EXPECT_EQ(Csv.Out, "MULT,QTY\r\n0.0254,2\r\n");
  TRun Json = RunTool({"lookup", T.Path(), "OLD;QTY", "F", "-4", "--result", "NAME;DAY", "--format", "json"});
  EXPECT_EQ(Json.Out, "{\"NAME\":\"míle\",\"DAY\":\"2024-03-01\"}\n");
  // Deleted records stay hidden, by a key and by their number alike.
  for (const std::vector<std::string> &Key : {std::vector<std::string>{"NAME", "loket"}, {"<RecNo>", "3"}}) {
    TRun Missing = RunTool({"lookup", T.Path(), Key[0], Key[1], "--result", "MULT"});
    EXPECT_EQ(Missing.Status, 1) << Key[0];
    EXPECT_EQ(Missing.Out, "") << Key[0];
  }
  EXPECT_EQ(RunTool({"lookup", T.Path(), "<RecNo>", "4", "--result", "NAME"}).Out, "NAME\r\nmíle\r\n");
}

} // namespace

namespace {

// The reading commands open the file for reading only and change nothing,
// not even the header's date.
TEST(DbfReadCommands, LeaveTheFileAsItWas) {
  TempFile F;
  const std::string Original = UnitTable().Bytes();
  F.Write(Original);
  for (const std::vector<std::string> &Args : {
           std::vector<std::string>{"info", F.Path()},
           {"dump", F.Path(), "--deleted", "--format", "json"},
           {"find", F.Path(), "NAME", "palec"},
           {"lookup", F.Path(), "NAME", "palec", "--result", "MULT"},
       })
    EXPECT_EQ(RunTool(Args).Status, 0) << Args[0];
  EXPECT_EQ(F.Read(), Original);
}

} // namespace

TEST(DbfFind, TheEmptyTextFindsABlankTextCell) {
  TempFile F;
  ASSERT_EQ(RunTool({"create", F.Path(), "NAME:C:8", "QTY:N:3"}).Status, 0);
  ASSERT_EQ(RunTool({"append", F.Path(), "NAME=metr", "QTY=1"}).Status, 0);
  ASSERT_EQ(RunTool({"append", F.Path(), "NAME=", "QTY=2"}).Status, 0);
  TRun R = RunTool({"find", F.Path(), "NAME", ""});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out, "NAME,QTY\r\n,2\r\n");
}

// Standard output on a full disk: every command that writes there fails
// and says why, as the system gives the reason.
TEST(DbfReadCommands, OutputThatCannotBeWrittenIsAFailure) {
  const int Full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(Full, 0);
  TableFile T(UnitTable());
  for (const std::vector<std::string> &Args :
       {std::vector<std::string>{"dump", T.Path()}, {"info", T.Path()}, {"find", T.Path(), "NAME", "palec"}, {"help"},
        {"dump", "--help"}, {"--version"}, {"--bash-completion"}}) {
    TFdOutputBuffer Buffer(Full);
    std::ostream Out(&Buffer);
    std::ostringstream Err;
    EXPECT_EQ(RunDbfTool(Args, Out, Err), 2) << Args[0];
    const std::string File = Args.size() > 1 && Args[1] == T.Path() ? T.Path() + ": " : "";
    EXPECT_EQ(Err.str(), "dbf: " + File + "the output could not be written: No space left on device\n") << Args[0];
  }
  ::close(Full);
  // The program's own standard output is such a buffer.
  const TRun R = RunProgram({"/bin/sh", "-c", "exec \"$0\" dump \"$1\" > /dev/full", DbfExecutable(), T.Path()});
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "dbf: " + T.Path() + ": the output could not be written: No space left on device\n");
}

// dump reads the records as the scan's bytes and writes their cells
// straight from them; what it writes is what the table's own walk, every
// field read through its value, gives. Every kind of cell, the forms that
// fail (shown as null with a warning), text needing quotes or escapes, a
// zero byte inside a text, deleted records, a character set other than
// Windows-1250, and more output than the writer's buffer holds at once.
TEST(DbfDump, WritesWhatTheTablesWalkReads) {
  TestDbf::Image I;
  I.Language = 0x1F; // code page 852
  I.Fields = {{"T", 'C', 10}, {"N", 'N', 5}, {"F", 'N', 12, 3}, {"L", 'L', 1}, {"D", 'D', 8},
              {"I", 'I', 4},  {"O", 'O', 8}, {"AT", '@', 8},    {"M", 'M', 6}};
  const std::string Ms = std::string("\x42\xCC\xB7\x0D\x2C\x4D\0\0", 8);
  const std::string Texts[] = {"plain", "a,b", "say \"hi\"", "\x9F\xFC\xA7", "tab\there", std::string("ab\0cd", 5),
                               "line\r\nend", "\\slash", ""};
  const std::string Numbers[] = {"    1", "  -42", "     ", " 1x  ", "99999"};
  const std::string Floats[] = {"       0.025", "    1609.344", "            ", "      -0.000", "    1e999999", "  12.5.5    "};
  const std::string Dates[] = {"20240301", "        ", "00000000", "2024xx01", "18000101"};
  const std::string Doubles[] = {std::string("\xBF\xF0\0\0\0\0\0\0", 8), std::string(8, '\0'),
                                 std::string("\xFF\xF0\0\0\0\0\0\0", 8)}; // 1, null, infinity
  for (int N = 0; N < 8000; ++N) {
    const std::string &Text = Texts[N % std::size(Texts)];
    std::string Record = (N % 17 == 3 ? "*" : " ") + Text + std::string(10 - Text.size(), ' ');
    Record += Numbers[N % std::size(Numbers)] + Floats[N % std::size(Floats)] + "TF ?"[N % 4] +
              Dates[N % std::size(Dates)] + (N % 3 ? std::string("\x80\0\0\x2A", 4) : std::string(4, '\0')) +
              Doubles[N % std::size(Doubles)] + (N % 2 ? Ms : std::string(8, '\0')) + "  m" + std::to_string(N % 10) + "  ";
    I.Records.push_back(Record);
  }
  TableFile T(I);
  for (const bool Deleted : {false, true})
    for (const char *Format : {"csv", "json"}) {
      SCOPED_TRACE(std::string(Format) + (Deleted ? " with deleted" : ""));
      std::vector<std::string> Args = {"dump", T.Path(), "--format", Format};
      if (Deleted)
        Args.push_back("--deleted");
      const TRun Dump = RunTool(Args);
      ASSERT_EQ(Dump.Status, 0) << Dump.Err;

      std::ostringstream Out, Err;
      {
        TDBFTable Table;
        const TTableText Text = OpenToolTable(Table, T.Path(), {lngUnspecified, false, Deleted});
        auto Writer = MakeRecordWriter(std::string(Format) == "json" ? TOutputFormat::Json : TOutputFormat::Csv, Out);
        Writer->Begin(FieldHeadings(Table, Text), Deleted);
        TRawRecordCells Cells(Table, Text, T.Path(), Err);
        for (Table.First(); !Table.Eof(); Table.Next())
          Writer->Record(Table.RecNo(), Table.ActiveRecordDeleted(), Cells.OfCurrent(Table), Cells.Count());
        Writer->End();
      }
      ASSERT_GT(Out.str().size(), TOutputBuffer::DefaultSize);
      EXPECT_TRUE(Dump.Out == Out.str()) << "the dump differs from the walk";
      EXPECT_TRUE(Dump.Err == Err.str()) << Dump.Err.substr(0, 400) << "\n--- the walk's:\n" << Err.str().substr(0, 400);
      EXPECT_NE(Dump.Err.find("(shown as null)"), std::string::npos);
    }
}
