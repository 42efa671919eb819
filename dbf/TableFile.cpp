#include "dbf/TableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t TTableFileCalls::Pwrite(int Handle, const void *Buffer, size_t Count, off_t Offset) {
  return ::pwrite(Handle, Buffer, Count, Offset);
}

int TTableFileCalls::Ftruncate(int Handle, off_t Length) { return ::ftruncate(Handle, Length); }

namespace {
TTableFileCalls SystemCalls;
TTableFileCalls *Calls = &SystemCalls;
} // namespace

TTableFileCalls *SetTableFileCalls(TTableFileCalls *NewCalls) {
  TTableFileCalls *Old = Calls;
  Calls = NewCalls ? NewCalls : &SystemCalls;
  return Old;
}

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
  FPath = Path;
  return true;
}

void TTableFile::Close() {
  DropBlock();
  if (FHandle >= 0) {
    ::close(FHandle); // releases the writers' lock with it
    FHandle = -1;
  }
  FLockDepth = 0;
}

namespace {
// Repeats a positioned transfer until it is whole, at the end of the file,
// or failed; an interrupted call is retried.
// Error is set to the errno of a call that failed, or EIO when a call
// transferred nothing without one.
template <typename TBuffer, typename TTransfer>
size_t TransferAll(int Handle, int64_t Offset, TBuffer *Buffer, size_t Count, TTransfer Transfer, int &Error) {
  size_t Done = 0;
  while (Done < Count) {
    errno = 0;
    ssize_t N = Transfer(Handle, Buffer + Done, Count - Done,
                         static_cast<off_t>(Offset + static_cast<int64_t>(Done)));
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0) {
      Error = N < 0 && errno != 0 ? errno : EIO;
      break;
    }
    Done += static_cast<size_t>(N);
  }
  return Done;
}

ssize_t SystemPread(int Handle, char *Buffer, size_t Count, off_t Offset) {
  return ::pread(Handle, Buffer, Count, Offset);
}

ssize_t SeamPwrite(int Handle, const char *Buffer, size_t Count, off_t Offset) {
  return Calls->Pwrite(Handle, Buffer, Count, Offset);
}
} // namespace

size_t TTableFile::ReadAt(int64_t Offset, void *Buffer, size_t Count) {
  if (Count == 0)
    return 0; // an empty buffer may have no address
  int Error = 0; // a short read is no record; its cause is not kept
  if (FReadAheadDepth == 0 || Count > ReadAheadBlockSize || Offset < 0)
    return TransferAll(FHandle, Offset, static_cast<char *>(Buffer), Count, SystemPread, Error);
  // At the end of the file the block is short, and so is the read.
  const size_t Got = HoldBlockAt(Offset, Count);
  if (Got > 0)
    std::memcpy(Buffer, FBlock.data() + (Offset - FBlockOffset), Got);
  return Got;
}

const char *TTableFile::ViewAt(int64_t Offset, size_t Count) {
  if (Count == 0 || FReadAheadDepth == 0 || Count > ReadAheadBlockSize || Offset < 0)
    return nullptr;
  return HoldBlockAt(Offset, Count) == Count ? FBlock.data() + (Offset - FBlockOffset) : nullptr;
}

size_t TTableFile::HoldBlockAt(int64_t Offset, size_t Count) {
  int Error = 0; // a short read is no record; its cause is not kept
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
    FBlock.resize(TransferAll(FHandle, FBlockOffset, FBlock.data(), FBlock.size(), SystemPread, Error));
  }
  const size_t From = static_cast<size_t>(Offset - FBlockOffset);
  return From < FBlock.size() ? std::min(Count, FBlock.size() - From) : 0;
}

size_t TTableFile::WriteAt(int64_t Offset, const void *Buffer, size_t Count) {
  DropBlock();
  return TransferAll(FHandle, Offset, static_cast<const char *>(Buffer), Count, SeamPwrite, FLastError);
}

bool TTableFile::Truncate(int64_t Length) {
  DropBlock();
  for (;;) {
    errno = 0;
    if (Calls->Ftruncate(FHandle, static_cast<off_t>(Length)) == 0)
      return true;
    if (errno != EINTR) {
      FLastError = errno != 0 ? errno : EIO;
      return false;
    }
  }
}

namespace {
bool SetWriterLock(int Handle, short Type, int &Error) {
  struct flock Lock {};
  Lock.l_type = Type;
  Lock.l_whence = SEEK_SET;
  Lock.l_start = static_cast<off_t>(TTableFile::WriterLockOffset);
  Lock.l_len = static_cast<off_t>(TTableFile::WriterLockLength);
  Lock.l_pid = 0; // an open-file-description lock asks for 0
  for (;;) {
    if (::fcntl(Handle, Type == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &Lock) == 0)
      return true;
    if (errno != EINTR) {
      Error = errno;
      return false;
    }
  }
}
} // namespace

bool TTableFile::StillAtPath() const {
  struct stat Open {}, Named {};
  if (::fstat(FHandle, &Open) != 0)
    return true; // nothing says otherwise
  if (::stat(FPath.c_str(), &Named) != 0)
    return errno != ENOENT && errno != ENOTDIR;
  return Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino;
}

bool TTableFile::LockWriters() {
  FReplaced = false;
  if (FLockDepth == 0) {
    if (!SetWriterLock(FHandle, F_WRLCK, FLastError))
      return false;
    if (!StillAtPath()) {
      int Ignored = 0;
      SetWriterLock(FHandle, F_UNLCK, Ignored);
      FReplaced = true;
      return false;
    }
    // What is read under the lock comes from the file as the last writer
    // left it, not from a block read before.
    DropBlock();
  }
  ++FLockDepth;
  return true;
}

void TTableFile::UnlockWriters() {
  if (FLockDepth > 0 && --FLockDepth == 0) {
    int Ignored = 0; // closing the file would release it as well
    SetWriterLock(FHandle, F_UNLCK, Ignored);
  }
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
