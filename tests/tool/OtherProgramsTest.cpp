// Tables and CSV files that other programs made (tests/tool/fixtures, where
// its README says how), read by the tool cell for cell, written by it, and
// read back by those programs: GDAL, python3-dbf, dbfread. Their code page
// (a .cpg beside the table, or the header's standard mark), their empty
// cells, and a Czech spreadsheet's own forms.
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

std::string Fixture(const std::string &Name) {
  return ReadFile(std::string(KOLVENA_SOURCE_DIR) + "/tests/tool/fixtures/" + Name);
}

// A copy of fixture Name (.dbf and, with Cpg, its .cpg) as T.
void CopyFixture(const TempFile &T, const std::string &Name, bool Cpg) {
  T.Write(Fixture(Name + ".dbf"));
  if (Cpg) {
    const std::string Table = T.Path();
    WriteFile(Table.substr(0, Table.size() - 4) + ".cpg", Fixture(Name + ".cpg"));
  }
}

// The table as GDAL reads it, as CSV.
std::string AsGdalReadsIt(const std::string &Table) {
  const TRun R = RunProgram({"/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", Table});
  EXPECT_EQ(R.Status, 0) << R.Err;
  return R.Out;
}

TEST(OtherPrograms, GdalTablesAreReadAndWrittenInTheirCodePage) {
  for (const char *Name : {"gdal-utf8", "gdal-cp1250"}) {
    SCOPED_TRACE(Name);
    TempFile T("table.dbf");
    CopyFixture(T, Name, true);
    // As GDAL stored it: the empty date of zeros and the asterisks of an
    // empty number read as null, with no warning.
    const TRun Dump = RunTool({"dump", T.Path()});
    EXPECT_EQ(Dump.Status, 0);
    EXPECT_EQ(Dump.Err, "");
    EXPECT_EQ(Dump.Out, "NAME,QTY,MULT,DAY\r\n"
                        "Žluťoučký kůň,12,0.3048,1885-01-01\r\n"
                        "loket,3,0.5914,\r\n"
                        "míle,-4,1609.344,2024-03-09\r\n"
                        ",,,\r\n");
    // A search walks past the empty dates, and finds text in the code page.
    EXPECT_EQ(RunTool({"find", T.Path(), "DAY", "2024-03-09"}).Out,
              "NAME,QTY,MULT,DAY\r\nmíle,-4,1609.344,2024-03-09\r\n");
    EXPECT_EQ(RunTool({"lookup", T.Path(), "NAME", "Žluťoučký kůň", "--result", "QTY"}).Out, "QTY\r\n12\r\n");

    // Written by the tool, each way, and read back by GDAL.
    ASSERT_EQ(RunTool({"append", T.Path(), "NAME=Kůň a čáp", "QTY=7", "DAY=2001-12-26"}).Status, 0);
    ASSERT_EQ(RunTool({"set", T.Path(), "2", "NAME=Třešeň"}).Status, 0);
    TempFile Csv("rows.csv");
    Csv.Write("NAME,MULT\nŘeřicha,0.25\n");
    ASSERT_EQ(RunTool({"import", T.Path(), Csv.Path()}).Status, 0);
    EXPECT_EQ(AsGdalReadsIt(T.Path()), "NAME,QTY,MULT,DAY\n"
                                       "Žluťoučký kůň,\"12\",0.3048,1885/01/01\n"
                                       "Třešeň,\"3\",0.5914,\n"
                                       "míle,\"-4\",1609.3440,2024/03/09\n"
                                       ",,,\n"
                                       "Kůň a čáp,\"7\",,2001/12/26\n"
                                       "Řeřicha,,0.2500,\n");
  }
}

TEST(OtherPrograms, Utf8CellsCountBytesAndAreNeverCutInsideACharacter) {
  TempFile T("table.dbf");
  CopyFixture(T, "gdal-utf8", true);
  const std::string Eleven = "ččččččččččč"; // 22 bytes for a field of 20
  const TRun Refused = RunTool({"append", T.Path(), "NAME=" + Eleven});
  EXPECT_EQ(Refused.Status, 2);
  EXPECT_EQ(Refused.Err, "dbf: " + T.Path() +
                             ": new record, field 'NAME': the text of 22 bytes is longer than the field (20 bytes)\n");
  ASSERT_EQ(RunTool({"append", T.Path(), "--truncate", "NAME=a" + Eleven}).Status, 0);
  ASSERT_EQ(RunTool({"append", T.Path(), "--truncate", "NAME=" + Eleven}).Status, 0);
  const TRun Dump = RunTool({"dump", T.Path()});
  EXPECT_NE(Dump.Out.find("\r\naččččččččč,,,\r\nčččččččččč,,,\r\n"), std::string::npos) << Dump.Out;
  // A character UTF-8 holds but Windows-1250 does not.
  ASSERT_EQ(RunTool({"set", T.Path(), "1", "NAME=Ωmega"}).Status, 0);
  EXPECT_EQ(AsGdalReadsIt(T.Path()).substr(0, 30), "NAME,QTY,MULT,DAY\nΩmega,\"12\",");
}

TEST(OtherPrograms, FieldNamesOfAUtf8TableAreUtf8Too) {
  TempFile Csv("named.csv");
  Csv.Write("Název,Počet\nKůň,3\n");
  TempFile T("named.dbf");
  ASSERT_EQ(RunProgram({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", T.Path(), Csv.Path(), "-lco", "ENCODING=UTF-8"})
                .Status,
            0);
  EXPECT_EQ(RunTool({"dump", T.Path()}).Out, "Název,Počet\r\nKůň,3\r\n");
  ASSERT_EQ(RunTool({"set", T.Path(), "1", "Název=Čáp", "Počet=4"}).Status, 0);
  EXPECT_EQ(RunTool({"lookup", T.Path(), "Název", "Čáp", "--result", "Počet"}).Out, "Počet\r\n4\r\n");
  EXPECT_EQ(AsGdalReadsIt(T.Path()), "Název,Počet\nČáp,\"4\"\n");
}

TEST(OtherPrograms, CodePagesOfOtherSpellingsAndOnesTheToolCannotWrite) {
  struct Case {
    const char *Cpg;
    const char *Text; // what info says
    const char *Value;
    const char *Bytes;   // the cell as stored, or nullptr when refused
    const char *Refusal; // the reason, after the field
  } Cases[] = {
      {"UTF8", "UTF-8", "Kůň", "K\xC5\xAF\xC5\x88", nullptr},
      {"65001", "UTF-8", "Kůň", "K\xC5\xAF\xC5\x88", nullptr},
      {"windows-1250", "Windows-1250", "Kůň", "K\xF9\xF2", nullptr},
      {"ANSI 1250", "Windows-1250", "Kůň", "K\xF9\xF2", nullptr},
      {"852", "852", "Kůň", "K\x85\xE5", nullptr},
      {"1252", "CP1252", "café", "caf\xE9", nullptr},
      {"8859_2", "ISO-8859-2", "Kůň", "K\xF9\xF2", nullptr},
      {"1252", "CP1252", "Kůň", nullptr, "the character 'ů' (U+016F) has no byte in this table's code page (CP1252)"},
      {"KLINGON", "Windows-1250", "x", nullptr,
       "the table's .cpg names the code page 'KLINGON', which the tool cannot write; its text is left as it is"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Cpg);
    TempFile T("table.dbf");
    ASSERT_EQ(RunTool({"create", T.Path(), "--language", "unspecified", "NAME:C:10"}).Status, 0);
    WriteFile(T.Dir() + "/table.cpg", std::string(C.Cpg) + "\r\n");
    EXPECT_NE(RunTool({"info", T.Path()}).Out.find("\ntext: " + std::string(C.Text)), std::string::npos);
    const TRun R = RunTool({"append", T.Path(), std::string("NAME=") + C.Value});
    if (!C.Bytes) {
      EXPECT_EQ(R.Status, 2);
      EXPECT_EQ(R.Err, "dbf: " + T.Path() + ": new record, field 'NAME': " + C.Refusal + "\n");
      continue;
    }
    ASSERT_EQ(R.Status, 0) << R.Err;
    const std::string File = T.Read();
    EXPECT_EQ(File.substr(File.size() - 11, 10), C.Bytes + std::string(10 - std::strlen(C.Bytes), ' '));
    EXPECT_EQ(RunTool({"dump", T.Path()}).Out, "NAME\r\n" + std::string(C.Value) + "\r\n");
  }
  // Reading a table whose .cpg the tool cannot read warns once, and shows
  // the bytes as the header says.
  TempFile T("table.dbf");
  CopyFixture(T, "gdal-cp1250", false);
  WriteFile(T.Dir() + "/table.cpg", "KLINGON\n");
  const TRun Dump = RunTool({"dump", T.Path()});
  EXPECT_EQ(Dump.Status, 0);
  EXPECT_EQ(Dump.Err, "dbf: " + T.Path() + ": " + T.Dir() +
                          "/table.cpg names the code page 'KLINGON', which the tool cannot read; text is shown as "
                          "Windows-1250, as the header says\n");
  EXPECT_NE(Dump.Out.find("Žluťoučký kůň"), std::string::npos);
}

TEST(OtherPrograms, PythonDbfsUnsetTruthValueIsNull) {
  TempFile T("table.dbf");
  CopyFixture(T, "pydbf-unset", false);
  const TRun Dump = RunTool({"dump", T.Path(), "--format", "json"});
  EXPECT_EQ(Dump.Err, "");
  EXPECT_NE(Dump.Out.find("\"values\":{\"NAME\":\"loket\",\"OK\":null,\"DAY\":null}"), std::string::npos) << Dump.Out;
  EXPECT_NE(Dump.Out.find("\"values\":{\"NAME\":\"míle\",\"OK\":false,\"DAY\":\"1885-01-01\"}"), std::string::npos);
  EXPECT_EQ(RunTool({"find", T.Path(), "OK", "false"}).Out, "NAME,OK,DAY\r\nmíle,false,1885-01-01\r\n");

  ASSERT_EQ(RunTool({"set", T.Path(), "3", "NAME=Třešeň", "OK="}).Status, 0);
  ASSERT_EQ(RunTool({"append", T.Path(), "NAME=Čáp", "OK=T", "DAY=2001-12-26"}).Status, 0);
  // python3-dbf and dbfread, told nothing of the code page, read the same.
  const TRun Python = RunPython(R"PY(
import dbf, dbfread, sys
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)
print([(r.name.strip(), r.ok, str(r.day) if r.day else None) for r in t])
print([tuple(r.values()) for r in dbfread.DBF(sys.argv[1])])
)PY",
                                {T.Path()});
  EXPECT_EQ(Python.Status, 0) << Python.Err;
  EXPECT_EQ(Python.Out, "[('Kůň', True, '2024-03-09'), ('loket', None, None), ('Třešeň', None, '1885-01-01'), "
                        "('Čáp', True, '2001-12-26')]\n"
                        "[('Kůň', True, datetime.date(2024, 3, 9)), ('loket', None, None), "
                        "('Třešeň', None, datetime.date(1885, 1, 1)), ('Čáp', True, datetime.date(2001, 12, 26))]\n");
}

TEST(OtherPrograms, ACzechSpreadsheetsCsvImportsAsItIsSaved) {
  TempFile T("units.dbf");
  ASSERT_EQ(RunTool({"create", T.Path(), "NAME:C:20", "QTY:N:5", "MULT:N:12:4", "OLD:L", "DAY:D"}).Status, 0);
  TempFile Csv("sheet.csv");
  Csv.Write(Fixture("libreoffice-cs.csv"));
  // Without the Czech forms its dates are refused, and the message says
  // which option reads them.
  const TRun Plain = RunTool({"import", T.Path(), Csv.Path(), "--delimiter", ";", "--encoding", "cp1250"});
  EXPECT_EQ(Plain.Status, 2);
  EXPECT_NE(Plain.Err.find("(--decimal-comma reads a decimal comma)"), std::string::npos) << Plain.Err;

  const TRun Import =
      RunTool({"import", T.Path(), Csv.Path(), "--delimiter", ";", "--encoding", "cp1250", "--decimal-comma"});
  ASSERT_EQ(Import.Status, 0) << Import.Err;
  EXPECT_EQ(RunTool({"dump", T.Path()}).Out, "NAME,QTY,MULT,OLD,DAY\r\n"
                                             "vídeňský loket,3,0.7775,true,1885-01-01\r\n"
                                             "Žluťoučký sáh,-12,1.8965,false,2024-03-09\r\n"
                                             "metr,1,1,,\r\n");
  // Read right by dbfread, python3-dbf and GDAL, told nothing of the code
  // page: the table's standard mark names it, with no .cpg beside.
  ::unlink((T.Dir() + "/units.cpg").c_str());
  const TRun Python = RunPython(R"PY(
import dbf, dbfread, sys
print([(r['NAME'], r['OLD']) for r in dbfread.DBF(sys.argv[1])])
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)
print([(r.name.strip(), r.old) for r in t])
)PY",
                                {T.Path()});
  EXPECT_EQ(Python.Status, 0) << Python.Err;
  EXPECT_EQ(Python.Out, "[('vídeňský loket', True), ('Žluťoučký sáh', False), ('metr', None)]\n"
                        "[('vídeňský loket', True), ('Žluťoučký sáh', False), ('metr', None)]\n");
  EXPECT_EQ(AsGdalReadsIt(T.Path()), "NAME,QTY,MULT,OLD,DAY\n"
                                     "vídeňský loket,\"3\",0.7775,T,1885/01/01\n"
                                     "Žluťoučký sáh,\"-12\",1.8965,F,2024/03/09\n"
                                     "metr,\"1\",1.0000,,\n");
}

TEST(OtherPrograms, CzechFormsAreReadOnlyWhenAskedForAndNothingAmbiguousIsGuessed) {
  struct Case {
    const char *Field, *Value;
    bool Czech;
    const char *Dumped; // nullptr: refused
  } Cases[] = {
      {"DAY", "9.3.2024", true, "2024-03-09"},  {"DAY", "09.03.2024", true, "2024-03-09"},
      {"DAY", "9.3.2024", false, nullptr},      {"DAY", "01/02/2024", true, nullptr},
      {"DAY", "31.2.2024", true, nullptr},      {"DAY", "9.3.24", true, nullptr},
      {"DAY", "2024-03-09", true, "2024-03-09"}, {"OLD", "PRAVDA", true, "true"},
      {"OLD", "nepravda", true, "false"},       {"OLD", "ANO", true, "true"},
      {"OLD", "Ne", true, "false"},             {"OLD", "PRAVDA", false, nullptr},
      {"OLD", "T", true, "true"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Field) + "=" + C.Value + (C.Czech ? " (Czech)" : ""));
    TempFile T("t.dbf");
    ASSERT_EQ(RunTool({"create", T.Path(), "OLD:L", "DAY:D"}).Status, 0);
    TempFile Csv("rows.csv");
    Csv.Write(std::string(C.Field) + "\n" + C.Value + "\n");
    std::vector<std::string> Args = {"import", T.Path(), Csv.Path()};
    if (C.Czech)
      Args.push_back("--decimal-comma");
    const TRun R = RunTool(Args);
    EXPECT_EQ(R.Status, C.Dumped ? 0 : 2) << R.Err;
    if (!C.Dumped) {
      EXPECT_NE(R.Err.find("is not a"), std::string::npos) << R.Err;
      continue;
    }
    const std::string Json = RunTool({"dump", T.Path(), "--format", "json"}).Out;
    const std::string Value = C.Field[0] == 'D' ? "\"" + std::string(C.Dumped) + "\"" : C.Dumped;
    EXPECT_NE(Json.find("\"" + std::string(C.Field) + "\":" + Value), std::string::npos) << Json;
  }
}

} // namespace
