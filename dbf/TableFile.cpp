#include "dbf/TableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool TTableFile::Open(const std::string &Path, bool ReadOnly) {
  Close();
  // Without O_NONBLOCK a FIFO would block the open before it is refused.
  int Fd = ::open(Path.c_str(), (ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (Fd < 0)
    return false;
  struct stat St {};
  // A directory or device is no table.
  if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
    ::close(Fd);
    return false;
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  FHandle = Fd;
  return true;
}

void TTableFile::Close() {
  DropBlock();
  if (FHandle >= 0) {
    ::close(FHandle);
    FHandle = -1;
  }
}

namespace {
// Repeats a positioned transfer until it is whole, at the end of the file,
// or failed; an interrupted call is retried.
template <typename TBuffer, typename TTransfer>
size_t TransferAll(int Handle, int64_t Offset, TBuffer *Buffer, size_t Count, TTransfer Transfer) {
  size_t Done = 0;
  while (Done < Count) {
    ssize_t N = Transfer(Handle, Buffer + Done, Count - Done,
                         static_cast<off_t>(Offset + static_cast<int64_t>(Done)));
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0)
      break;
    Done += static_cast<size_t>(N);
  }
  return Done;
}
} // namespace

size_t TTableFile::ReadAt(int64_t Offset, void *Buffer, size_t Count) {
  if (FReadAheadDepth == 0 || Count > ReadAheadBlockSize || Offset < 0)
    return TransferAll(FHandle, Offset, static_cast<char *>(Buffer), Count, ::pread);
  // At the end of the file the block is short, and so is the read.
  const size_t Got = HoldBlockAt(Offset, Count);
  if (Got > 0)
    std::memcpy(Buffer, FBlock.data() + (Offset - FBlockOffset), Got);
  return Got;
}

const char *TTableFile::ViewAt(int64_t Offset, size_t Count) {
  if (FReadAheadDepth == 0 || Count > ReadAheadBlockSize || Offset < 0)
    return nullptr;
  return HoldBlockAt(Offset, Count) == Count ? FBlock.data() + (Offset - FBlockOffset) : nullptr;
}

size_t TTableFile::HoldBlockAt(int64_t Offset, size_t Count) {
  const bool Held = Offset >= FBlockOffset &&
                    Offset - FBlockOffset + static_cast<int64_t>(Count) <= static_cast<int64_t>(FBlock.size());
  if (!Held) {
    // A step forwards begins the block at the read, a step backwards ends it
    // there, so that a walk either way reads each block once.
    const int64_t BlockEnd = Offset + static_cast<int64_t>(Count);
    FBlockOffset = Offset < FBlockOffset && !FBlock.empty()
                       ? std::max<int64_t>(0, BlockEnd - static_cast<int64_t>(ReadAheadBlockSize))
                       : Offset;
    FBlock.resize(ReadAheadBlockSize);
    FBlock.resize(TransferAll(FHandle, FBlockOffset, FBlock.data(), FBlock.size(), ::pread));
  }
  const size_t From = static_cast<size_t>(Offset - FBlockOffset);
  return From < FBlock.size() ? std::min(Count, FBlock.size() - From) : 0;
}

size_t TTableFile::WriteAt(int64_t Offset, const void *Buffer, size_t Count) {
  DropBlock();
  return TransferAll(FHandle, Offset, static_cast<const char *>(Buffer), Count, ::pwrite);
}

void TTableFile::EndReadAhead() {
  if (FReadAheadDepth > 0 && --FReadAheadDepth == 0)
    DropBlock();
}

void TTableFile::DropBlock() {
  FBlock.clear();
  FBlockOffset = 0;
}

int64_t TTableFile::Size() const {
  struct stat St {};
  if (::fstat(FHandle, &St) != 0)
    return -1;
  return static_cast<int64_t>(St.st_size);
}
