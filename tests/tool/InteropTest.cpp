// Tables written by other programs (Debian's python3-dbf, shapelib's
// dbfcreate and dbfadd) read by the tool exactly as those programs wrote
// them; tables the tool wrote read by python3-dbfread and shapelib's
// dbfdump with exactly the changes made; and a python3-dbf table edited by
// the tool and read back by python3-dbf.
#include "tests/tool/ToolTestSupport.h"

#include "rtl/CodePage1250.h"
#include "tools/dbf/CsvReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

std::string Trim(const std::string &S) {
  const size_t First = S.find_first_not_of(' ');
  if (First == std::string::npos)
    return "";
  return S.substr(First, S.find_last_not_of(' ') - First + 1);
}

// What `dbfdump -m -r` shows: per record the raw cells by field name and
// the deletion mark.
struct TShapelibRecord {
  std::map<std::string, std::string> Cells;
  bool Deleted = false;
};

std::vector<TShapelibRecord> ReadWithDbfdump(const std::string &Path) {
  TRun R = RunProgram({"/usr/bin/dbfdump", "-m", "-r", Path});
  EXPECT_EQ(R.Status, 0) << R.Out;
  std::vector<TShapelibRecord> Records;
  std::istringstream Lines(R.Out);
  for (std::string Line; std::getline(Lines, Line);) {
    if (Line.rfind("Record: ", 0) == 0)
      Records.emplace_back();
    else if (Line == "(DELETED)" && !Records.empty())
      Records.back().Deleted = true;
    else if (const size_t Colon = Line.find(": "); Colon != std::string::npos && !Records.empty())
      Records.back().Cells[Line.substr(0, Colon)] = Line.substr(Colon + 2);
  }
  return Records;
}

// Our dump with deletion marks, as rows of cells under the header row.
std::vector<std::vector<std::string>> OurRows(const std::string &Path) {
  TRun R = RunTool({"dump", Path, "--deleted"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  TCsvReader Reader(R.Out, "dump");
  std::vector<std::vector<std::string>> Rows;
  for (std::vector<std::string> Row; Reader.Next(Row);)
    Rows.push_back(Row);
  return Rows;
}

// dbfdump and our dump agree on every record, its mark and every cell:
// text (Windows-1250 in the file), numbers by value ("*" filled cells and
// blanks are null), truth values and dates in their two spellings.
void ExpectDbfdumpAgrees(const std::string &Path) {
  const std::vector<TShapelibRecord> Theirs = ReadWithDbfdump(Path);
  const std::vector<std::vector<std::string>> Ours = OurRows(Path);
  ASSERT_FALSE(Ours.empty());
  ASSERT_EQ(Theirs.size() + 1, Ours.size());
  const std::vector<std::string> &Header = Ours[0];
  for (size_t R = 0; R < Theirs.size(); ++R) {
    const std::vector<std::string> &Row = Ours[R + 1];
    EXPECT_EQ(Row[0], Theirs[R].Deleted ? "true" : "false") << "record " << R + 1;
    for (size_t F = 1; F < Header.size(); ++F) {
      ASSERT_TRUE(Theirs[R].Cells.count(Header[F])) << Header[F];
      const std::string Raw = Win1250ToUtf8(Trim(Theirs[R].Cells.at(Header[F])));
      const std::string &Mine = Row[F];
      const bool Null = Raw.empty() || Raw.find_first_not_of('*') == std::string::npos;
      std::string Same = Raw;
      if (Null)
        Same = "";
      else if (Raw == "T" || Raw == "F")
        Same = Raw == "T" ? "true" : "false";
      else if (Raw.size() == 8 && Raw.find_first_not_of("0123456789") == std::string::npos && Mine.size() == 10)
        Same = Raw.substr(0, 4) + "-" + Raw.substr(4, 2) + "-" + Raw.substr(6, 2);
      else if (char *End = nullptr; !Mine.empty() && (std::strtod(Raw.c_str(), &End), *End == '\0'))
        Same = std::strtod(Raw.c_str(), nullptr) == std::strtod(Mine.c_str(), nullptr) ? Mine : Raw;
      EXPECT_EQ(Mine, Same) << "record " << R + 1 << ", field " << Header[F];
    }
  }
}

TEST(DbfInterop, ReadsWhatPythonDbfWrote) {
  TempFile Table("written.dbf");
  TRun Written = RunPython(R"PY(
import datetime, dbf, sys
t = dbf.Table(sys.argv[1], 'name C(20); qty N(5,0); mult N(12,4); big N(19,6); old L; day D',
              codepage='cp1250', dbf_type='db3')
t.open(dbf.READ_WRITE)
for row in [('Metr', 5, 1.5, 123456.789012, True, datetime.date(2001, 12, 26)),
            ('Žluťoučký kůň', -3, 0.0254, -0.000001, False, None),
            ('', None, None, None, False, datetime.date(1900, 1, 1)),
            ('a, "b"; \\ c', 0, 99999.9999, 1e11, True, datetime.date(9999, 12, 31))]:
    t.append(row)
dbf.delete(t[1])
t.close()
)PY",
                           {Table.Path()});
  ASSERT_EQ(Written.Status, 0) << Written.Out;
  TRun Ours = RunTool({"dump", Table.Path(), "--deleted", "--format", "json"});
  ASSERT_EQ(Ours.Status, 0) << Ours.Err;
  EXPECT_EQ(Ours.Err, "");
  TempFile Json("ours.json");
  Json.Write(Ours.Out);
  // python3-dbf reads its table again and compares it with our dump.
  TRun Compared = RunPython(R"PY(
import datetime, dbf, json, sys
ours = json.load(open(sys.argv[2], encoding='utf-8'))
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
problems = []
names = [f['name'] for f in ours['fields']]
if [n.lower() for n in names] != list(t.field_names):
    problems.append('fields %r against %r' % (names, t.field_names))
if len(ours['records']) != len(t):
    problems.append('%d records against %d' % (len(ours['records']), len(t)))
def same(v, w):
    if isinstance(v, bool) or isinstance(w, bool) or v is None or w is None:
        return v is w
    if isinstance(v, (int, float)) and isinstance(w, (int, float)):
        return v == w
    return v == w and type(v) is type(w)
for i, (rec, o) in enumerate(zip(t, ours['records'])):
    if o['recno'] != i + 1 or o['deleted'] != dbf.is_deleted(rec):
        problems.append('record %d: recno %r, deleted %r' % (i + 1, o['recno'], o['deleted']))
    for n in names:
        v = rec[n.lower()]
        if isinstance(v, str):
            v = v.rstrip(' ')
        elif isinstance(v, datetime.date):
            v = v.isoformat()
        if not same(v, o['values'][n]):
            problems.append('record %d, %s: theirs %r, ours %r' % (i + 1, n, v, o['values'][n]))
print('\n'.join(problems))
sys.exit(1 if problems else 0)
)PY",
                            {Table.Path(), Json.Path()});
  EXPECT_EQ(Compared.Status, 0) << Compared.Out << "\n" << Ours.Out;
  // The table as the tool shows it, for the record.
  EXPECT_NE(Ours.Out.find("{\"recno\":2,\"deleted\":true,\"values\":{\"NAME\":\"Žluťoučký kůň\",\"QTY\":-3,"
                          "\"MULT\":0.0254,\"BIG\":-0.000001,\"OLD\":false,\"DAY\":null}}"),
            std::string::npos)
      << Ours.Out;
}

TEST(DbfInterop, ReadsWhatShapelibWrote) {
  TempFile Table("shapes.dbf");
  ASSERT_EQ(RunProgram({"/usr/bin/dbfcreate", Table.Path(), "-s", "NAME", "20", "-n", "QTY", "5", "0", "-n", "MULT",
                        "12", "4"})
                .Status,
            0);
  const std::vector<std::vector<std::string>> Rows = {
      {"Metr", "5", "1.5"},
      {W1250("Žluťoučký"), "-3", "0.0254"},
      {"", "", ""},
      {"a \"q\", r", "12345", "-0.5"},
  };
  for (const auto &Row : Rows) {
    std::vector<std::string> Argv = {"/usr/bin/dbfadd", Table.Path()};
    Argv.insert(Argv.end(), Row.begin(), Row.end());
    TRun Added = RunProgram(Argv);
    ASSERT_EQ(Added.Status, 0) << Added.Out;
  }
  // What dbfadd was given, as the tool dumps it.
  EXPECT_EQ(RunTool({"dump", Table.Path()}).Out, "NAME,QTY,MULT\r\n"
                                                 "Metr,5,1.5\r\n"
                                                 "Žluťoučký,-3,0.0254\r\n"
                                                 ",,\r\n"
                                                 "\"a \"\"q\"\", r\",12345,-0.5\r\n");
  ExpectDbfdumpAgrees(Table.Path());
}

// A table made and changed by the tool alone, on 1 March 2024.
void BuildEditedTable(const std::string &Path) {
  FixedDate Today(2024, 3, 1);
  TempFile Csv("rows.csv");
  Csv.Write("NAME,QTY,MULT,OLD,DAY\n"
            "metr,1,1,F,2001-12-26\n"
            "palec,2,0.0254,T,\n"
            "loket,3,0.591,T,1800-01-01\n");
  const std::vector<std::vector<std::string>> Steps = {
      {"create", Path, "NAME:C:20", "QTY:N:5", "MULT:N:12:4", "OLD:L", "DAY:D"},
      {"import", Path, Csv.Path()},
      {"append", Path, "NAME=míle", "QTY=-4", "MULT=1609.344", "OLD=F", "DAY=2024-03-01"},
      {"insert", Path, "2", "NAME=stopa", "QTY=9", "MULT=0.3048"},
      {"set", Path, "3", "NAME=palec anglický", "OLD=F"},
      {"delete", Path, "4"},
  };
  for (const auto &Step : Steps) {
    TRun R = RunTool(Step);
    ASSERT_EQ(R.Status, 0) << Step[0] << ": " << R.Err;
  }
}

TEST(DbfInterop, DbfreadAndDbfdumpSeeTheToolsChanges) {
  TempFile Table("edited.dbf");
  BuildEditedTable(Table.Path());
  // The header's date and count, and one end mark after the last record.
  const std::string Bytes = Table.Read();
  const size_t HeaderLength = 32 * 5 + 33, RecordLength = 1 + 20 + 5 + 12 + 1 + 8;
  EXPECT_EQ(Bytes.size(), HeaderLength + 5 * RecordLength + 1);
  EXPECT_EQ(Bytes.back(), '\x1A');
  EXPECT_EQ(Bytes.substr(1, 7), std::string("\x7C\x03\x01\x05\0\0\0", 7));

  TRun Seen = RunPython(R"PY(
import dbfread, json, sys
t = dbfread.DBF(sys.argv[1], load=True)  # the header's mark names the code page
print(json.dumps({'date': t.date, 'count': t.header.numrecords, 'language': t.header.language_driver,
                  'records': [list(r.values()) for r in t.records],
                  'deleted': [list(r.values()) for r in t.deleted]},
                 ensure_ascii=False, default=str, separators=(',', ':')))
)PY",
                        {Table.Path()});
  EXPECT_EQ(Seen.Status, 0) << Seen.Out;
  EXPECT_EQ(Seen.Out, "{\"date\":\"2024-03-01\",\"count\":5,\"language\":200,"
                      "\"records\":[[\"metr\",1,1.0,false,\"2001-12-26\"],"
                      "[\"stopa\",9,0.3048,null,null],"
                      "[\"palec anglický\",2,0.0254,false,null],"
                      "[\"míle\",-4,1609.344,false,\"2024-03-01\"]],"
                      "\"deleted\":[[\"loket\",3,0.591,true,\"1800-01-01\"]]}\n");
  ExpectDbfdumpAgrees(Table.Path());
}

TEST(DbfInterop, PythonDbfReadsBackWhatTheToolEdited) {
  TempFile Table("theirs.dbf");
  TRun Written = RunPython(R"PY(
import datetime, dbf, sys
t = dbf.Table(sys.argv[1], 'name C(20); qty N(5,0); mult N(12,4); old L; day D', codepage='cp1250', dbf_type='db3')
t.open(dbf.READ_WRITE)
for row in [('jedna', 1, 1.0, True, datetime.date(2020, 1, 1)),
            ('dva', 2, 2.5, False, None),
            ('tři', 3, 3.25, True, datetime.date(2022, 3, 3))]:
    t.append(row)
t.close()
)PY",
                           {Table.Path()});
  ASSERT_EQ(Written.Status, 0) << Written.Out;
  const std::vector<std::vector<std::string>> Steps = {
      {"set", Table.Path(), "2", "NAME=Kůň", "QTY=42", "DAY=2021-02-02"},
      {"append", Table.Path(), "NAME=nový", "MULT=0.125", "OLD=T", "DAY=2024-02-29"},
      {"delete", Table.Path(), "1"},
      {"insert", Table.Path(), "1", "NAME=první", "QTY=0", "OLD=F"},
  };
  for (const auto &Step : Steps) {
    TRun R = RunTool(Step);
    ASSERT_EQ(R.Status, 0) << Step[0] << ": " << R.Err;
  }
  TRun Read = RunPython(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
print(len(t))
for r in t:
    print(dbf.is_deleted(r), [r[f].rstrip() if isinstance(r[f], str) else r[f] for f in t.field_names])
)PY",
                        {Table.Path()});
  EXPECT_EQ(Read.Status, 0) << Read.Out;
  EXPECT_EQ(Read.Out, "5\n"
                      "False ['první', 0, None, False, None]\n"
                      "True ['jedna', 1, 1.0, True, datetime.date(2020, 1, 1)]\n"
                      "False ['Kůň', 42, 2.5, False, datetime.date(2021, 2, 2)]\n"
                      "False ['tři', 3, 3.25, True, datetime.date(2022, 3, 3)]\n"
                      "False ['nový', None, 0.125, True, datetime.date(2024, 2, 29)]\n");
}

// GDAL reads the text of a table the tool made in the code page that the
// .cpg beside it names.
TEST(DbfInterop, OgrinfoReadsTheCodePageFile) {
  for (const char *Language : {"ansi", "852"}) {
    TempFile Table("units.dbf");
    ASSERT_EQ(RunTool({"create", Table.Path(), "--language", Language, "NAME:C:20"}).Status, 0);
    ASSERT_EQ(RunTool({"append", Table.Path(), "NAME=Délka čáry"}).Status, 0);
    TRun Seen = RunProgram({"/usr/bin/ogrinfo", "-q", "-al", Table.Path()});
    EXPECT_EQ(Seen.Status, 0) << Seen.Out;
    EXPECT_NE(Seen.Out.find("NAME (String) = Délka čáry\n"), std::string::npos) << Language << "\n" << Seen.Out;
  }
}

} // namespace
