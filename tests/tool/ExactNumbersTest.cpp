// Number cells kept exactly as written: a decimal text goes into an N or F
// cell digit for digit through every way in (append, set, import, the
// component's SetAsDecimal and SetAsExtended), or is refused with one
// message; the cell reads back as its own text and, rounded once, as an
// extended real that an exact reference (Python's fractions) agrees with;
// and a dump imported again gives the same file.
#include "tests/tool/ToolTestSupport.h"

#include "dbf/DBFTable.h"
#include "rtl/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

const TestDbf::Image &ExactTable() {
  static const TestDbf::Image I = [] {
    TestDbf::Image T;
    T.Language = 0xF0;
    // ID is wider than an integer field: it holds floats, as 20 digits.
    T.Fields = {{"ID", 'N', 20}, {"X", 'N', 30, 20}, {"MULT", 'F', 30, 25}, {"W", 'N', 120, 80},
                {"NUM", 'N', 6, 2}, {"SMALL", 'N', 5}};
    return T;
  }();
  return I;
}

const std::string Fraction80 = "0.31415926535897932384626433832795028841971693993751058209749445923078164062862089";

struct TExactCase {
  const char *Field;
  std::string Value;
  std::string Cell;  // the cell's text without its leading blanks; "" when refused
  std::string Shown; // what it reads back as (AsDecimal, dump); or the refusal
};

const std::vector<TExactCase> &Cases() {
  static const std::vector<TExactCase> C = {
      {"ID", "123456789012345", "123456789012345", "123456789012345"},
      {"ID", "1234567890123456", "1234567890123456", "1234567890123456"},
      {"ID", "12345678901234567", "12345678901234567", "12345678901234567"},
      {"ID", "1234567890123456789", "1234567890123456789", "1234567890123456789"},
      {"ID", "12345678901234567890", "12345678901234567890", "12345678901234567890"},
      {"ID", "9007199254740993", "9007199254740993", "9007199254740993"},
      {"ID", "-9007199254740993", "-9007199254740993", "-9007199254740993"},
      {"ID", "1e19", "10000000000000000000", "10000000000000000000"},
      {"X", "0.1", "0.10000000000000000000", "0.1"},
      {"X", "0.12345678901234567", "0.12345678901234567000", "0.12345678901234567"},
      {"X", "-1234.5", "-1234.50000000000000000000", "-1234.5"},
      {"MULT", "0.5555555555555555555555555", "0.5555555555555555555555555", "0.5555555555555555555555555"},
      {"MULT", "2.5e-25", "", "'2.5e-25' has more decimals than field 'MULT' keeps (25)"},
      {"W", Fraction80, Fraction80, Fraction80},
      {"W", "-" + Fraction80 + "000", "-" + Fraction80, "-" + Fraction80},
      {"NUM", "1.50000", "1.50", "1.5"},
      {"NUM", "-0.5e1", "-5.00", "-5"},
      {"SMALL", "1e2", "100", "100"},
      {"SMALL", "100.000", "100", "100"},
      // refused, with the same message whatever the way in
      {"NUM", "0.001", "", "'0.001' has more decimals than field 'NUM' keeps (2)"},
      {"NUM", "1e-400", "", "'1e-400' has more decimals than field 'NUM' keeps (2)"},
      {"SMALL", "1.5", "", "'1.5' has more decimals than field 'SMALL' keeps (0)"},
      {"NUM", "1234.5", "", "'1234.5' does not fit in field 'NUM', whose cells hold 6 characters with 2 decimals"},
      {"ID", "123456789012345678901", "",
       "'123456789012345678901' does not fit in field 'ID', whose cells hold 20 characters with 0 decimals"},
      {"ID", "1e400", "", "'1e400' does not fit in field 'ID', whose cells hold 20 characters with 0 decimals"},
  };
  return C;
}

size_t FieldIndex(const TestDbf::Image &I, const std::string &Name) {
  size_t K = 0;
  while (I.Fields[K].Name != Name)
    ++K;
  return K;
}

std::string CellOf(const std::string &File, const TestDbf::Image &I, const std::string &Field, int RecNo) {
  const size_t K = FieldIndex(I, Field);
  return ReadFile(File).substr(CellOffset(I, K, RecNo), I.Fields[K].Length);
}

// The empty table plus one record of blank cells, for set.
TestDbf::Image WithOneBlankRecord() {
  TestDbf::Image I = ExactTable();
  I.Records = {std::string(static_cast<size_t>(I.RecordLength()), ' ')};
  return I;
}

// A real text rounded to the nearest extended real (64-bit significand,
// ties to even) by exact rational arithmetic, as "MANTISSA EXPONENT".
std::map<std::string, std::string> ExtendedReferences(const std::vector<std::string> &Texts) {
  const TRun R = RunPython(R"PY(
import sys
from fractions import Fraction
def nearest(v):
    if v == 0:
        return '0 0'
    sign = -1 if v < 0 else 1
    v = abs(v)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    while Fraction(2) ** e > v: e -= 1
    while Fraction(2) ** (e + 1) <= v: e += 1
    scaled = v / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 2 ** 64:
        m //= 2; e += 1
    return '%d %d' % (sign * m, e - 63)
for t in sys.argv[1:]:
    print(t, nearest(Fraction(t)))
)PY",
                           Texts);
  std::map<std::string, std::string> Ref;
  std::istringstream Lines(R.Out);
  for (std::string Text, M, E; Lines >> Text >> M >> E;)
    Ref[Text] = M + " " + E;
  return Ref;
}

// The extended real's sign, 64-bit significand and power of two, read off
// its bytes.
std::string MantissaExponent(Extended V) {
  if (V == 0)
    return "0 0";
  unsigned char Bytes[sizeof(Extended)] = {};
  std::memcpy(Bytes, &V, 10);
  uint64_t Mantissa = 0;
  uint16_t SignExponent = 0;
  std::memcpy(&Mantissa, Bytes, 8);
  std::memcpy(&SignExponent, Bytes + 8, 2);
  const int Exponent = (SignExponent & 0x7FFF) - 16383 - 63;
  return (SignExponent >> 15 ? "-" : "") + std::to_string(Mantissa) + " " + std::to_string(Exponent);
}

// The component's own reading of one stored cell.
struct TReadBack {
  std::string Decimal;
  Extended Value = 0;
};

TReadBack ReadBack(const std::string &File, const std::string &Field, int RecNo) {
  TDBFTable Table;
  Table.SetFileName(File);
  Table.SetReadOnly(true);
  Table.Open();
  Table.SetRecNo(RecNo);
  TField *F = Table.FieldByName(Field);
  return {F->AsDecimal(), F->AsExtended()};
}

TEST(DbfExactNumbers, EveryWayInStoresTheDigitsOrRefusesAlike) {
  std::vector<std::string> Kept;
  for (const TExactCase &C : Cases())
    if (!C.Cell.empty())
      Kept.push_back(C.Shown);
  const std::map<std::string, std::string> Reference = ExtendedReferences(Kept);
  ASSERT_EQ(Reference.size(), std::set<std::string>(Kept.begin(), Kept.end()).size());

  for (const TExactCase &C : Cases()) {
    const std::string Label = std::string(C.Field) + "=" + C.Value;
    const size_t K = FieldIndex(ExactTable(), C.Field);
    const std::string Cell = C.Cell.empty() ? "" : Right(C.Cell, ExactTable().Fields[K].Length);
    // Each way in, into record 1 of its own table.
    for (const char *Way : {"append", "set", "import", "SetAsDecimal"}) {
      SCOPED_TRACE(Label + " by " + Way);
      TempFile T;
      const TestDbf::Image Start = std::string(Way) == "set" ? WithOneBlankRecord() : ExactTable();
      T.Write(Start.Bytes());
      std::string Refusal;
      if (std::string(Way) == "SetAsDecimal") {
        TDBFTable Table;
        Table.SetFileName(T.Path());
        Table.Open();
        Table.Append();
        try {
          Table.FieldByName(C.Field)->SetAsDecimal(C.Value);
          Table.Post();
        } catch (const Exception &E) {
          Refusal = E.Message();
          Table.Cancel();
        }
      } else {
        TRun R;
        if (std::string(Way) == "import") {
          TempFile Csv("rows.csv");
          Csv.Write(std::string(C.Field) + "\n" + C.Value + "\n");
          R = RunTool({"import", T.Path(), Csv.Path()});
        } else if (std::string(Way) == "set") {
          R = RunTool({"set", T.Path(), "1", Label});
        } else {
          R = RunTool({"append", T.Path(), Label});
        }
        if (R.Status != 0)
          Refusal = R.Err;
        EXPECT_EQ(R.Status, C.Cell.empty() ? 2 : 0) << R.Err;
      }
      if (C.Cell.empty()) {
        EXPECT_NE(Refusal.find(C.Shown), std::string::npos) << Refusal;
        EXPECT_EQ(ReadFile(T.Path()), Start.Bytes()) << "a refusal leaves the file as it was";
        continue;
      }
      ASSERT_EQ(Refusal, "");
      EXPECT_EQ(CellOf(T.Path(), ExactTable(), C.Field, 1), Cell);
      const TReadBack Back = ReadBack(T.Path(), C.Field, 1);
      EXPECT_EQ(Back.Decimal, C.Shown);
      EXPECT_EQ(MantissaExponent(Back.Value), Reference.at(C.Shown));
    }
  }
}

// SetAsExtended writes the shortest text of the extended real, by the same
// rule; AsExtended reads it back as the very same value.
TEST(DbfExactNumbers, AnExtendedRealGoesInAsItsShortestText) {
  struct {
    const char *Field;
    Extended Value;
    std::string Cell; // "" when refused
  } Cases[] = {
      {"X", 0.1L, "0.10000000000000000000"},
      {"X", 1.0L / 3, "0.33333333333333333334"},
      {"MULT", 5.0L / 9, "0.5555555555555555555600000"},
      {"ID", 18446744073709551615.0L, "18446744073709551615"},
      {"NUM", 1.0L / 3, ""},
      {"SMALL", 0.5L, ""},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Field + (" " + ShortestExtendedText(C.Value)));
    TempFile T;
    T.Write(ExactTable().Bytes());
    TDBFTable Table;
    Table.SetFileName(T.Path());
    Table.Open();
    Table.Append();
    TField *F = Table.FieldByName(C.Field);
    if (C.Cell.empty()) {
      EXPECT_THROW(F->SetAsExtended(C.Value), EConvertError);
      EXPECT_TRUE(F->IsNull()) << "the cell keeps what it held";
      continue;
    }
    F->SetAsExtended(C.Value);
    Table.Post();
    EXPECT_EQ(F->AsExtended(), C.Value);
    Table.Close();
    EXPECT_EQ(CellOf(T.Path(), ExactTable(), C.Field, 1),
              Right(C.Cell, ExactTable().Fields[FieldIndex(ExactTable(), C.Field)].Length));
  }
  TempFile T;
  T.Write(ExactTable().Bytes());
  TDBFTable Table;
  Table.SetFileName(T.Path());
  Table.Open();
  Table.Append();
  EXPECT_THROW(Table.FieldByName("X")->SetAsExtended(std::numeric_limits<Extended>::infinity()), EConvertError);
  Table.Cancel();
}

// The header's date aside, the bytes of two tables.
void ExpectSameTableBytes(std::string A, std::string B, const std::string &Label) {
  ASSERT_GE(A.size(), 4u);
  ASSERT_GE(B.size(), 4u);
  A.replace(1, 3, "---");
  B.replace(1, 3, "---");
  EXPECT_EQ(A.size(), B.size()) << Label;
  EXPECT_TRUE(A == B) << Label << ": the import of the dump differs";
}

// Dumps File, imports the CSV into an empty table of the same header, and
// compares the two files.
void ExpectDumpImportsToTheSameFile(const std::string &File) {
  const std::string Original = ReadFile(File);
  const TRun Dump = RunTool({"dump", File});
  ASSERT_EQ(Dump.Status, 0) << Dump.Err;
  ASSERT_EQ(Dump.Err, "");
  TempFile Csv("dump.csv"), Again("again.dbf");
  Csv.Write(Dump.Out);
  // The same header and field descriptors, no records.
  const size_t HeaderLength = static_cast<unsigned char>(Original[8]) | static_cast<unsigned char>(Original[9]) << 8;
  std::string Empty = Original.substr(0, HeaderLength) + "\x1A";
  Empty.replace(4, 4, std::string(4, '\0'));
  Again.Write(Empty);
  const TRun Import = RunTool({"import", Again.Path(), Csv.Path()});
  ASSERT_EQ(Import.Status, 0) << Import.Err;
  ExpectSameTableBytes(Original, ReadFile(Again.Path()), File);
}

TEST(DbfExactNumbers, TheUnitDatabaseDumpedAndImportedIsTheSameFile) {
  ExpectDumpImportsToTheSameFile(std::string(KOLVENA_BINARY_DIR) + "/bin/Zirudizi.dbf");
}

TEST(DbfExactNumbers, ATableOfEveryKindDumpedAndImportedIsTheSameFile) {
  TempFile T("kinds.dbf");
  ASSERT_EQ(RunTool({"create", T.Path(), "NAME:C:20", "QTY:N:5", "BIG:N:20", "MULT:N:120:80", "F:F:19:11",
                     "OLD:L:1", "DAY:D:8", "I:I:4", "O:O:8", "AT:@:8"})
                .Status,
            0);
  const std::vector<std::vector<std::string>> Rows = {
      {"NAME=Žluťoučký kůň", "QTY=-42", "BIG=12345678901234567890", "MULT=" + Fraction80, "F=-123456.12345678901",
       "OLD=T", "DAY=2001-12-26", "I=-7", "O=0.1", "AT=2001-12-26T12:34:56.789"},
      {"NAME=a, \"b\"", "QTY=", "BIG=-9007199254740993", "MULT=1e-80", "F=0.5", "OLD=F", "DAY=", "I=", "O=1e300",
       "AT="},
      {"NAME=", "MULT=-0", "O=-2.5e-7", "I=2147483647"},
  };
  for (const auto &Row : Rows) {
    std::vector<std::string> Args = {"append", T.Path()};
    Args.insert(Args.end(), Row.begin(), Row.end());
    const TRun R = RunTool(Args);
    ASSERT_EQ(R.Status, 0) << R.Err;
  }
  ExpectDumpImportsToTheSameFile(T.Path());
}

} // namespace
