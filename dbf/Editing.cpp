// Posting an edited record, adding a record at the end or before the
// cursor, and deleting by marking.
#include "dbf/DBFTable.h"
#include "dbf/TableWriteLock.h"

#include <cstring>
#include <string>

namespace {
// A record the file did not take (a full disk, an I/O error, a file cut
// short by another program) is an error that says why and what the file
// holds now: the edit stays pending.
void Written(bool Ok, int32_t N, const std::string &Why) {
  if (!Ok)
    RaiseDBaseError("Record " + std::to_string(N) + " could not be written: " + Why);
}
} // namespace

void TDBFTable::PostRecord() {
  TRecordBuffer Buffer = ActiveBuffer();
  if (State() == dsEdit) {
    std::memcpy(FRecordBuffer.data(), Buffer, FRecLen);
    FRecordBuffer[0] = DbfFormat::LiveFlag;
    Written(WriteRecordAt(FRecNo), FRecNo, WriteFailure());
  } else if (State() == dsInsert) {
    AddRecord(Buffer, GetBufferFlag(Buffer) == bufEOF);
  }
}

void TDBFTable::AddRecord(TRecordBuffer Buffer, bool Append) {
  std::memcpy(FRecordBuffer.data(), Buffer, FRecLen);
  // Where the record goes is decided under the same lock as its write, so
  // that a record another writer appends meanwhile is not written over.
  const TTableWriteLock Lock(*this);
  RefreshRecordCount();
  const int32_t N = Append || FRecNo == 0 || FRecNo == FRecCount + 1 ? FRecCount + 1 : FRecNo;
  Written(N == FRecCount + 1 ? WriteRecordAt(N) : InsertRecordAt(N), N, WriteFailure());
}

void TDBFTable::DeleteRecord() {
  if (FRecNo < 1 || FRecNo > FRecCount)
    RaiseDBaseError("InternalDelete");
  std::memcpy(FRecordBuffer.data(), ActiveBuffer(), FRecLen);
  FRecordBuffer[0] = DbfFormat::DeletedFlag;
  Written(WriteRecordAt(FRecNo), FRecNo, WriteFailure());
}
