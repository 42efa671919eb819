// Numbers as the tool writes them: a decimal cell's own value, exactly (its
// digits without leading blanks and trailing fractional zeros), a double
// cell's fewest digits that read back as the same double, in CSV and in
// JSON; a value that is no finite number is null, so that the JSON stays
// valid.
#include "tests/tool/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using namespace ToolTest;
using TestDbf::TempFile;

namespace {

// An 'O' cell: the double's bits big-endian, the sign bit flipped for a
// positive value and every bit inverted for a negative one.
std::string DoubleCell(double Value) {
  uint64_t Bits = std::bit_cast<uint64_t>(Value);
  Bits = (Bits >> 63) ? ~Bits : Bits ^ (uint64_t(1) << 63);
  std::string Cell(8, '\0');
  for (int K = 0; K < 8; ++K)
    Cell[static_cast<size_t>(K)] = static_cast<char>(Bits >> (56 - 8 * K));
  return Cell;
}

struct NumberCase {
  const char *Name;
  std::string NumberText; // the text of an N 24.17 cell, or "" (a blank cell)
  double Binary;          // the value of an O cell, used when NumberText is ""
  std::string Shown;      // the CSV cell and the JSON value; "" for null
};

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<NumberCase> Cases = {
    {"N 3.14", "3.14", 0, "3.14"},
    {"N 0.0254", "0.0254", 0, "0.0254"},
    {"N 1609.344", "1609.344", 0, "1609.344"},
    {"N -0.5", "-0.5", 0, "-0.5"},
    {"N 0.1 with more digits than a double", "0.10000000000000000555", 0, "0.10000000000000000555"},
    {"N 17 digits", "0.30000000000000004", 0, "0.30000000000000004"},
    {"N 17 digits above 1", "1.0000000000000002", 0, "1.0000000000000002"},
    {"N 0.0001", "0.0001", 0, "0.0001"},
    {"N 0.00001", "0.00001000000000000", 0, "0.00001"},
    {"N 100000", "100000.00000000000", 0, "100000"},
    {"N 2^53 + 1", "9007199254740993", 0, "9007199254740993"},
    {"N 20-digit integer", "12345678901234567890", 0, "12345678901234567890"},
    {"N 24 digits", "1234567.1234567890123456", 0, "1234567.1234567890123456"},
    {"N -0.000", "-0.00000000000000000", 0, "-0"},
    {"N plus sign and leading zeros", "+007.50", 0, "7.5"},
    {"N point first", ".5", 0, "0.5"},
    {"N point last", "5.", 0, "5"},
    {"N exponent form", "1.50E+040", 0, "1.5e+40"},
    {"N negative exponent", "-25e-3", 0, "-25e-3"},
    {"O 1e-30", "", 1e-30, "1e-30"},
    {"O 1e+40", "", 1e40, "1e+40"},
    {"O 1/3", "", 1.0 / 3, "0.3333333333333333"},
    {"O 0.1+0.2", "", 0.1 + 0.2, "0.30000000000000004"},
    {"O 1e16", "", 1e16, "10000000000000000"},
    {"O 1e17", "", 1e17, "1e+17"},
    {"O 2^53+2", "", 9007199254740994.0, "9007199254740994"},
    {"O largest", "", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {"O smallest subnormal", "", std::numeric_limits<double>::denorm_min(), "5e-324"},
    {"O -2.5e-7", "", -2.5e-7, "-2.5e-07"},
    {"O -0", "", -0.0, "-0"},
    {"O infinity", "", Inf, ""},
    {"O -infinity", "", -Inf, ""},
    {"O NaN", "", NaN, ""},
};

TestDbf::Image NumbersTable() {
  TestDbf::Image I;
  I.Fields = {{"N", 'N', 24, 17}, {"O", 'O', 8}};
  for (const NumberCase &C : Cases)
    I.Records.push_back(" " + Right(C.NumberText, 24) + (C.NumberText.empty() ? DoubleCell(C.Binary) : std::string(8, '\0')));
  return I;
}

TEST(DbfNumbers, ShortestTextInCsvAndJson) {
  TempFile T;
  T.Write(NumbersTable().Bytes());
  const TRun Csv = RunTool({"dump", T.Path()});
  const TRun Json = RunTool({"dump", T.Path(), "--format", "json"});
  ASSERT_EQ(Csv.Status, 0) << Csv.Err;
  std::istringstream CsvLines(Csv.Out), JsonLines(Json.Out);
  std::string Line;
  std::getline(CsvLines, Line);
  EXPECT_EQ(Line, "N,O\r");
  std::getline(JsonLines, Line);
  std::getline(JsonLines, Line); // the fields, then "records"
  for (size_t K = 0; K < Cases.size(); ++K) {
    const NumberCase &C = Cases[K];
    const bool InN = !C.NumberText.empty();
    std::getline(CsvLines, Line);
    EXPECT_EQ(Line, (InN ? C.Shown + "," : "," + C.Shown) + "\r") << C.Name;
    std::getline(JsonLines, Line);
    const std::string Value = C.Shown.empty() ? "null" : C.Shown;
    EXPECT_NE(Line.find(InN ? "{\"N\":" + Value + ",\"O\":null}" : "{\"N\":null,\"O\":" + Value + "}"),
              std::string::npos)
        << C.Name << "\n" << Line;
    if (C.Shown.empty())
      continue;
    // The text reads back as the very double of the cell.
    const double Expected = InN ? std::strtod(C.NumberText.c_str(), nullptr) : C.Binary;
    EXPECT_EQ(std::bit_cast<uint64_t>(std::strtod(C.Shown.c_str(), nullptr)), std::bit_cast<uint64_t>(Expected))
        << C.Name;
  }
  // The values that are no finite number: null, and a warning for each.
  for (const char *Which : {"inf", "-inf", "nan"})
    EXPECT_NE(Csv.Err.find("field 'O': the cell holds no finite number (" + std::string(Which) + ") (shown as null)\n"),
              std::string::npos)
        << Which << "\n" << Csv.Err;
  // A strict JSON reader takes the whole dump, and reads every number back
  // as the double the tool read.
  TempFile Out("dump.json");
  Out.Write(Json.Out);
  const TRun Strict = RunPython(R"PY(
import json, sys
def refuse(name):
    raise ValueError('not JSON: ' + name)
for r in json.load(open(sys.argv[1]), parse_constant=refuse)['records']:
    v = r['values']['N'] if r['values']['N'] is not None else r['values']['O']
    print('null' if v is None else repr(float(v)))
)PY",
                                {Out.Path()});
  ASSERT_EQ(Strict.Status, 0) << Strict.Out;
  std::istringstream Read(Strict.Out);
  for (const NumberCase &C : Cases) {
    std::getline(Read, Line);
    if (C.Shown.empty())
      EXPECT_EQ(Line, "null") << C.Name;
    else
      EXPECT_EQ(std::strtod(Line.c_str(), nullptr),
                C.NumberText.empty() ? C.Binary : std::strtod(C.NumberText.c_str(), nullptr))
          << C.Name << ": " << Line;
  }
}

// Numbers in messages take the same form.
TEST(DbfNumbers, ShortestTextInMessages) {
  TempFile T;
  TestDbf::Image I;
  I.Fields = {{"N1", 'N', 8, 1}, {"N3", 'N', 10, 3}};
  T.Write(I.Bytes());
  const struct {
    std::string Assignment, Why;
  } Messages[] = {
      {"N1=0.12", "'0.12' has more decimals than field 'N1' keeps (1)"},
      {"N3=0.3004", "'0.3004' has more decimals than field 'N3' keeps (3)"},
      {"N1=-0.71", "'-0.71' has more decimals than field 'N1' keeps (1)"},
  };
  for (const auto &M : Messages) {
    const TRun R = RunTool({"append", T.Path(), M.Assignment});
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Err, "dbf: " + T.Path() + ": new record, field '" + M.Assignment.substr(0, 2) + "': " + M.Why + "\n");
  }
}

} // namespace
