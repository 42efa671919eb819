// Whole record images kept between checking an import and writing it: in
// memory up to a limit, beyond it in an anonymous temporary file, so that
// an import of any size is checked completely before its first write
// without holding it all in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class TRecordSpool {
public:
  TRecordSpool(size_t RecordLength, size_t MemoryLimit);
  TRecordSpool(const TRecordSpool &) = delete;
  TRecordSpool &operator=(const TRecordSpool &) = delete;
  ~TRecordSpool();

  // Raises EToolError when the temporary file cannot be had or written.
  void Add(const char *Record);
  size_t Count() const { return FCount; }
  // Visits every record in the order added; Visit may raise.
  void ForEach(const std::function<void(const char *Record)> &Visit);

private:
  size_t FRecordLength;
  size_t FMemoryLimit;
  size_t FCount = 0;
  std::vector<char> FMemory;
  std::FILE *FOverflow = nullptr;
  size_t FOverflowCount = 0;
};
