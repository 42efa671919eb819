// libFuzzer entry of the table reader and editor.
#include "fuzz/TableFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static const std::string Path = "/tmp/kolvena-fuzz-" + std::to_string(getpid()) + ".dbf";
  TableFuzz::RunOne(Data, Size, Path);
  return 0;
}
