// Replays the fuzzer's seeds and every input it ever failed on, so that a
// fixed finding stays fixed in the ordinary test run (and under the
// sanitizers).
#include "fuzz/TableFuzzBody.h"
#include "tests/support/DbfImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(FuzzReplay, EveryKeptInputRunsCleanly) {
  TestDbf::TempFile Work;
  int Replayed = 0;
  for (const char *Dir : {"/fuzz/corpus/table", "/fuzz/regressions/table"}) {
    for (const auto &Entry : std::filesystem::directory_iterator(std::string(KOLVENA_SOURCE_DIR) + Dir)) {
      SCOPED_TRACE(Entry.path().string());
      std::ifstream In(Entry.path(), std::ios::binary);
      std::string Bytes((std::istreambuf_iterator<char>(In)), {});
      TableFuzz::RunOne(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size(), Work.Path());
      ++Replayed;
    }
  }
  EXPECT_GE(Replayed, 5);
}
