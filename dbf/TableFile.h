// The operating system's file calls as the table uses them: an existing file
// opened for reading and writing (or reading only) without any lock, so
// that other programs may read and write it at the same time; positioned
// reads and writes; the current size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
  int Handle() const { return FHandle; }

  // Bytes read at Offset (fewer at the end of the file; 0 on error).
  size_t ReadAt(int64_t Offset, void *Buffer, size_t Count) const;
  // Bytes written at Offset.
  size_t WriteAt(int64_t Offset, const void *Buffer, size_t Count) const;
  // The current size, or -1 when it cannot be had.
  int64_t Size() const;

private:
  int FHandle = -1;
};
