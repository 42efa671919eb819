// The operating system's file calls as the table uses them: an existing file
// opened for reading and writing (or reading only) without exclusive
// access, so that other programs may read and write it at the same time;
// positioned reads and writes; the current size; cutting the file back; and
// the writers' lock.
//
// Every read goes to the file, so that it sees what other programs wrote
// up to that moment; only between BeginReadAhead and EndReadAhead (a walk
// over many records) are reads served from blocks read ahead, so that a
// walk costs one system call a block instead of one a record. A write
// drops the block, so that the file's own changes are read back.
//
// The writers' lock is an advisory open-file-description lock on one byte
// far beyond any table's data: writers that take it wait for each other;
// readers never take it, and programs that take no lock are not kept out.
// A file replaced under its path (renamed over, removed) while it was open
// refuses the lock: whoever replaced it held the lock, and records written
// into it after that would be lost with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The calls through which a table file is changed. The system's calls by
// default; a test puts its own in their place to make a chosen call fail or
// to stop the process after it.
class TTableFileCalls {
public:
  virtual ~TTableFileCalls() = default;
  virtual ssize_t Pwrite(int Handle, const void *Buffer, size_t Count, off_t Offset);
  virtual int Ftruncate(int Handle, off_t Length);
};

// Puts Calls (nullptr: the system's) under every table file of the
// process; answers the calls they replace.
TTableFileCalls *SetTableFileCalls(TTableFileCalls *Calls);

class TTableFile {
public:
  TTableFile() = default;
  TTableFile(const TTableFile &) = delete;
  TTableFile &operator=(const TTableFile &) = delete;
  ~TTableFile() { Close(); }

  // False when the file is missing, not accessible, not a regular file, or
  // cannot be written while writing is asked for.
  bool Open(const std::string &Path, bool ReadOnly);
  void Close();
  bool IsOpen() const { return FHandle >= 0; }

  // Bytes read at Offset (fewer at the end of the file; 0 on error).
  size_t ReadAt(int64_t Offset, void *Buffer, size_t Count);
  // Between BeginReadAhead and EndReadAhead: the Count bytes at Offset in
  // the block read ahead, without a copy; valid until the next read or
  // write. nullptr when the file holds fewer than Count bytes there, or
  // outside a read-ahead.
  const char *ViewAt(int64_t Offset, size_t Count);
  // Bytes written at Offset; fewer when a call failed (LastError says why).
  size_t WriteAt(int64_t Offset, const void *Buffer, size_t Count);
  // Cuts the file to Length bytes.
  bool Truncate(int64_t Length);
  // The errno of the last write, truncation or lock that failed.
  int LastError() const { return FLastError; }

  // Waits for the writers' lock; calls nest, and the lock is released when
  // the outermost UnlockWriters ends. False when it cannot be had, or
  // (Replaced()) when the path no longer names the file opened.
  bool LockWriters();
  bool Replaced() const { return FReplaced; }
  void UnlockWriters();
  static constexpr int64_t WriterLockOffset = int64_t{1} << 62;
  static constexpr int64_t WriterLockLength = 1;

  // Calls nest; the block is dropped when the outermost one ends.
  void BeginReadAhead() { ++FReadAheadDepth; }
  void EndReadAhead();

  static constexpr size_t ReadAheadBlockSize = 64 * 1024;
  // The current size, or -1 when it cannot be had.
  int64_t Size() const;

private:
  // Makes the block hold the bytes at Offset, reading it anew when it does
  // not; the bytes of the Count asked for that the file has there.
  size_t HoldBlockAt(int64_t Offset, size_t Count);
  void DropBlock();
  bool StillAtPath() const;

  std::string FPath;
  int FHandle = -1;
  bool FReplaced = false;
  int FReadAheadDepth = 0;
  int FLockDepth = 0;
  int FLastError = 0;
  int64_t FBlockOffset = 0;
  std::vector<char> FBlock; // the bytes at FBlockOffset as last read
};
