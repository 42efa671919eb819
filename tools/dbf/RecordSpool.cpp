#include "tools/dbf/RecordSpool.h"

#include "tools/dbf/ToolError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

TRecordSpool::TRecordSpool(size_t RecordLength, size_t MemoryLimit, size_t BlockBytes)
    : FRecordLength(std::max<size_t>(RecordLength, 1)), FMemoryLimit(MemoryLimit),
      FPerBlock(std::max<size_t>(BlockBytes / FRecordLength, 1)) {}

TRecordSpool::~TRecordSpool() {
  if (FOverflow)
    std::fclose(FOverflow);
}

// The full blocks in memory go to the temporary file, so that memory holds
// at most the limit; the file keeps the records in their order.
void TRecordSpool::Spill() {
  if (!FOverflow && !(FOverflow = std::tmpfile()))
    throw EToolError(std::string("cannot create a temporary file: ") + std::strerror(errno));
  for (auto &Block : FBlocks) {
    const size_t Bytes = FPerBlock * FRecordLength;
    if (std::fwrite(Block.get(), 1, Bytes, FOverflow) != Bytes)
      throw EToolError(std::string("cannot write a temporary file: ") + std::strerror(errno));
    FSpilled += FPerBlock;
  }
  FBlocks.clear();
}

char *TRecordSpool::Next() {
  if (FBlocks.empty() || FInLast == FPerBlock) {
    if ((FBlocks.size() + 1) * FPerBlock * FRecordLength > FMemoryLimit && !FBlocks.empty())
      Spill();
    FBlocks.push_back(std::make_unique_for_overwrite<char[]>(FPerBlock * FRecordLength));
    FInLast = 0;
  }
  ++FCount;
  return FBlocks.back().get() + FInLast++ * FRecordLength;
}

void TRecordSpool::ForEachBlock(const std::function<void(const char *Records, size_t Count)> &Visit) {
  if (FOverflow) {
    if (std::fflush(FOverflow) != 0 || std::fseek(FOverflow, 0, SEEK_SET) != 0)
      throw EToolError(std::string("cannot read a temporary file: ") + std::strerror(errno));
    std::vector<char> Block(FPerBlock * FRecordLength);
    for (size_t Done = 0; Done < FSpilled; Done += FPerBlock) {
      if (std::fread(Block.data(), 1, Block.size(), FOverflow) != Block.size())
        throw EToolError("cannot read a temporary file back");
      Visit(Block.data(), FPerBlock);
    }
  }
  for (size_t I = 0; I < FBlocks.size(); ++I)
    Visit(FBlocks[I].get(), I + 1 == FBlocks.size() ? FInLast : FPerBlock);
}
