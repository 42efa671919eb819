#include "tools/dbf/WholeFile.h"

#include "tools/dbf/ToolError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int Fd, const std::string &Bytes) {
  size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t N = ::write(Fd, Bytes.data() + Done, Bytes.size() - Done);
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0)
      return false;
    Done += static_cast<size_t>(N);
  }
  return true;
}

} // namespace

void WriteNewFile(const std::string &File, const std::string &Bytes) {
  const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (Fd < 0) {
    if (errno == EEXIST)
      throw EToolError(File + ": the file exists; --force replaces it");
    SystemError(File, "cannot create the file");
  }
  const bool Written = WriteAll(Fd, Bytes);
  const int SavedErrno = errno;
  if (::close(Fd) != 0 || !Written) {
    ::unlink(File.c_str());
    errno = SavedErrno;
    SystemError(File, "cannot write the file");
  }
}

void ReplaceFile(const std::string &File, const std::string &Bytes, mode_t Mode) {
  std::string Temp = File + ".XXXXXX";
  const int Fd = ::mkstemp(Temp.data());
  if (Fd < 0)
    SystemError(File, "cannot write beside the file");
  const bool Written = ::fchmod(Fd, Mode & 07777) == 0 && WriteAll(Fd, Bytes);
  const int SavedErrno = errno;
  if (::close(Fd) != 0 || !Written || ::rename(Temp.c_str(), File.c_str()) != 0) {
    const int Failure = Written ? errno : SavedErrno;
    ::unlink(Temp.c_str());
    errno = Failure;
    SystemError(File, "cannot replace the file");
  }
}
