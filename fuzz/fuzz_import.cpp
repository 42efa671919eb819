// libFuzzer entry of the dbf tool's import: any bytes as the CSV file,
// imported into a small table of every common field kind (with and without
// cutting), then dumped. Refusals are exit status 2; a crash or a sanitizer
// report is a finding.
#include "tools/dbf/DbfTool.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

int Run(const std::vector<std::string> &Args) {
  std::ostringstream Out, Err;
  return RunDbfTool(Args, Out, Err);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static const std::string Base = "/tmp/kolvena-fuzz-import-" + std::to_string(getpid());
  static const std::string Table = Base + ".dbf", Csv = Base + ".csv";
  if (Run({"create", Table, "--force", "NAME:C:12", "MULT:N:20:6", "OLD:L", "DAY:D", "COUNT:N:5"}) != 0)
    __builtin_trap(); // the fixed table must always be made
  std::ofstream(Csv, std::ios::binary).write(reinterpret_cast<const char *>(Data), static_cast<std::streamsize>(Size));
  Run({"import", Table, Csv, (Size & 1) ? "--truncate" : "--ignore-unknown"});
  Run({"dump", Table, "--format", (Size & 2) ? "json" : "csv", "--deleted"});
  std::remove(Csv.c_str());
  std::remove(Table.c_str());
  return 0;
}
