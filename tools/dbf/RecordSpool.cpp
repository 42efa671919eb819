#include "tools/dbf/RecordSpool.h"

#include "tools/dbf/ToolError.h"

#include <cerrno>
#include <cstring>

TRecordSpool::TRecordSpool(size_t RecordLength, size_t MemoryLimit)
    : FRecordLength(RecordLength), FMemoryLimit(MemoryLimit) {}

TRecordSpool::~TRecordSpool() {
  if (FOverflow)
    std::fclose(FOverflow);
}

void TRecordSpool::Add(const char *Record) {
  ++FCount;
  if (!FOverflow && FMemory.size() + FRecordLength <= FMemoryLimit) {
    FMemory.insert(FMemory.end(), Record, Record + FRecordLength);
    return;
  }
  if (!FOverflow && !(FOverflow = std::tmpfile()))
    throw EToolError(std::string("cannot create a temporary file: ") + std::strerror(errno));
  if (std::fwrite(Record, 1, FRecordLength, FOverflow) != FRecordLength)
    throw EToolError(std::string("cannot write a temporary file: ") + std::strerror(errno));
  ++FOverflowCount;
}

void TRecordSpool::ForEach(const std::function<void(const char *Record)> &Visit) {
  for (size_t Offset = 0; Offset + FRecordLength <= FMemory.size(); Offset += FRecordLength)
    Visit(FMemory.data() + Offset);
  if (!FOverflow)
    return;
  if (std::fflush(FOverflow) != 0 || std::fseek(FOverflow, 0, SEEK_SET) != 0)
    throw EToolError(std::string("cannot read a temporary file: ") + std::strerror(errno));
  std::vector<char> Record(FRecordLength);
  for (size_t I = 0; I < FOverflowCount; ++I) {
    if (std::fread(Record.data(), 1, FRecordLength, FOverflow) != FRecordLength)
      throw EToolError("cannot read a temporary file back");
    Visit(Record.data());
  }
}
