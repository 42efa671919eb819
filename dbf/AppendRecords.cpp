// Appending many records in one write, for bulk loads.
#include "dbf/DBFTable.h"

#include <climits>

bool TDBFTable::AppendRecords(const char *Records, int32_t Count) {
  if (Count <= 0 || FFileState == fsClosed)
    return Count == 0;
  RefreshRecordCount();
  if (FRecCount < 0 || Count > INT32_MAX - 1 - FRecCount)
    return false;
  const int64_t Offset = RecordOffset(FRecCount + 1);
  const size_t Bytes = static_cast<size_t>(Count) * FRecLen;
  const size_t Written = FFile.WriteAt(Offset, Records, Bytes);
  if (Written > 0)
    FFileState = fsWritten;
  if (Written < Bytes) {
    RefreshRecordCount();
    return false;
  }
  const char Mark = static_cast<char>(DbfFormat::EndOfFileMark);
  FFile.WriteAt(Offset + static_cast<int64_t>(Bytes), &Mark, 1);
  FRecCount += Count;
  FRecNo = FRecCount;
  return true;
}
