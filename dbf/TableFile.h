// The operating system's file calls as the table uses them: an existing file
// opened for reading and writing (or reading only) without any lock, so
// that other programs may read and write it at the same time; positioned
// reads and writes; the current size.
//
// Every read goes to the file, so that it sees what other programs wrote
// up to that moment; only between BeginReadAhead and EndReadAhead (a walk
// over many records) are reads served from blocks read ahead, so that a
// walk costs one system call a block instead of one a record. A write
// drops the block, so that the file's own changes are read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  // Bytes written at Offset.
  size_t WriteAt(int64_t Offset, const void *Buffer, size_t Count);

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

  int FHandle = -1;
  int FReadAheadDepth = 0;
  int64_t FBlockOffset = 0;
  std::vector<char> FBlock; // the bytes at FBlockOffset as last read
};
