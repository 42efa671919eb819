// libFuzzer entry of the dbf tool's import: any bytes as the CSV file,
// imported into a small table of every common field kind (with and without
// cutting, in each CSV form the options name), then dumped. Refusals are
// exit status 2; a crash or a sanitizer report is a finding, and so is a
// table whose CSV dump, imported into a fresh table of the same fields,
// does not give the same records again.
#include "tools/dbf/DbfTool.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int Run(const std::vector<std::string> &Args, std::string *Output = nullptr) {
  std::ostringstream Out, Err;
  const int Status = RunDbfTool(Args, Out, Err);
  if (Output)
    *Output = Out.str();
  return Status;
}

std::string Contents(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteFile(const std::string &Path, const std::string &Bytes) {
  std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

void MakeTable(const std::string &Path) {
  // WIDE and FRAC hold more digits than any double: they round-trip only
  // digit for digit.
  if (Run({"create", Path, "--force", "NAME:C:12", "MULT:N:20:6", "OLD:L", "DAY:D", "COUNT:N:5", "WIDE:N:120:80",
           "FRAC:F:30:25"}) != 0)
    __builtin_trap(); // the fixed table must always be made
}

// The two tables alike but for the date of the last update (bytes 1 to 3).
bool SameButTheDate(std::string A, std::string B) {
  if (A.size() < 4 || B.size() < 4)
    return A == B;
  A.replace(1, 3, 3, '\0');
  B.replace(1, 3, 3, '\0');
  return A == B;
}

// The CSV form from the input: the delimiter is the first of ',', ';' and
// tab in it; cp1250 and the decimal comma (which brings a Czech
// spreadsheet's dates and truth words) come from bits of the length (16 and
// 128) that the plain seeds leave clear, so that they stay UTF-8 with
// decimal points. Bit 64 gives the tables a .cpg of UTF-8.
std::vector<std::string> FormOptions(const std::string &Csv) {
  const size_t First = Csv.find_first_of(",;\t");
  std::vector<std::string> Options = {"--delimiter", First == std::string::npos ? "," : Csv.substr(First, 1)};
  if (Csv.size() & 16) {
    Options.push_back("--encoding");
    Options.push_back("cp1250");
  }
  if (Csv.size() & 128)
    Options.push_back("--decimal-comma");
  return Options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static const std::string Base = "/tmp/kolvena-fuzz-import-" + std::to_string(getpid());
  static const std::string Table = Base + ".dbf", Csv = Base + ".csv", Again = Base + "-again.dbf";
  MakeTable(Table);
  const bool Utf8Table = Size & 64;
  if (Utf8Table)
    WriteFile(Base + ".cpg", "UTF-8\n");
  const std::string Text(reinterpret_cast<const char *>(Data), Size);
  WriteFile(Csv, Text);
  std::vector<std::string> Import = {"import", Table, Csv, (Size & 1) ? "--truncate" : "--ignore-unknown"};
  const std::vector<std::string> Form = FormOptions(Text);
  Import.insert(Import.end(), Form.begin(), Form.end());
  const int Imported = Run(Import);
  Run({"dump", Table, "--format", (Size & 2) ? "json" : "csv", "--deleted"});
  if (Imported == 0) {
    // What the dump writes, the import takes as it is and stores alike.
    std::string Dump;
    if (Run({"dump", Table}, &Dump) != 0)
      __builtin_trap();
    WriteFile(Csv, Dump);
    MakeTable(Again);
    if (Utf8Table)
      WriteFile(Base + "-again.cpg", "UTF-8\n");
    if (Run({"import", Again, Csv}) != 0 || !SameButTheDate(Contents(Table), Contents(Again)))
      __builtin_trap();
    std::remove(Again.c_str());
  }
  std::remove(Csv.c_str());
  std::remove(Table.c_str());
  // create writes a .cpg beside each table.
  std::remove((Base + ".cpg").c_str());
  std::remove((Base + "-again.cpg").c_str());
  return 0;
}
