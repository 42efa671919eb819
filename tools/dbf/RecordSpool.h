// Whole record images kept between checking an import and writing it, in
// blocks of whole records: in memory up to a limit, beyond it in an
// anonymous temporary file, so that an import of any size is checked
// completely before its first write without holding all of it in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class TRecordSpool {
public:
  TRecordSpool(size_t RecordLength, size_t MemoryLimit, size_t BlockBytes = size_t(1) << 20);
  TRecordSpool(const TRecordSpool &) = delete;
  TRecordSpool &operator=(const TRecordSpool &) = delete;
  ~TRecordSpool();

  // Room for the next record, to be filled by the caller; raises EToolError
  // when the temporary file cannot be had or written.
  char *Next();
  size_t Count() const { return FCount; }
  // Visits the records in the order added, as blocks of Count records
  // lying one after the other; Visit may raise.
  void ForEachBlock(const std::function<void(const char *Records, size_t Count)> &Visit);

private:
  void Spill();

  size_t FRecordLength;
  size_t FMemoryLimit;
  size_t FPerBlock;
  size_t FCount = 0;
  std::vector<std::unique_ptr<char[]>> FBlocks; // full blocks, then the block being filled
  size_t FInLast = 0;                           // records in the block being filled
  std::FILE *FOverflow = nullptr;
  size_t FSpilled = 0; // records in the temporary file, which hold the oldest ones
};
