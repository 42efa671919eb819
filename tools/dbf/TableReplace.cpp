#include "tools/dbf/TableReplace.h"

#include "dbf/TableFile.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/WholeFile.h"

#include <cerrno>

void ReplaceTableFile(const std::string &File, const std::string &Bytes, mode_t Mode) {
  for (;;) {
    TTableFile Old;
    if (!Old.Open(File, false))
      SystemError(File, "cannot open the file to take its writers' lock");
    if (!Old.LockWriters()) {
      // Another program replaced it meanwhile: the lock of the file now
      // there is the one to wait for.
      if (Old.Replaced())
        continue;
      errno = Old.LastError();
      SystemError(File, "cannot take the writers' lock");
    }
    ReplaceFile(File, Bytes, Mode);
    return; // closing the old file releases its lock
  }
}
