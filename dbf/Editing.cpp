// Posting an edited record, adding a record at the end or before the
// cursor, and deleting by marking.
#include "dbf/DBFTable.h"

#include <cstring>

void TDBFTable::PostRecord() {
  TRecordBuffer Buffer = ActiveBuffer();
  if (State() == dsEdit) {
    std::memcpy(FRecordBuffer.data(), Buffer, FRecLen);
    FRecordBuffer[0] = DbfFormat::LiveFlag;
    WriteRecordAt(FRecNo);
  } else if (State() == dsInsert) {
    AddRecord(Buffer, GetBufferFlag(Buffer) == bufEOF);
  }
}

void TDBFTable::AddRecord(TRecordBuffer Buffer, bool Append) {
  std::memcpy(FRecordBuffer.data(), Buffer, FRecLen);
  RefreshRecordCount();
  if (Append || FRecNo == 0 || FRecNo == FRecCount + 1)
    WriteRecordAt(FRecCount + 1);
  else
    InsertRecordAt(FRecNo);
}

void TDBFTable::DeleteRecord() {
  if (FRecNo < 1 || FRecNo > FRecCount)
    RaiseDBaseError("InternalDelete");
  std::memcpy(FRecordBuffer.data(), ActiveBuffer(), FRecLen);
  FRecordBuffer[0] = DbfFormat::DeletedFlag;
  WriteRecordAt(FRecNo);
}
