// Appending many records in one write, for bulk loads.
#include "dbf/DBFTable.h"

#include <climits>

bool TDBFTable::AppendRecords(const char *Records, int32_t Count) {
  if (Count <= 0 || FFileState == fsClosed)
    return Count == 0;
  RefreshRecordCount();
  if (FRecCount < 0 || Count > INT32_MAX - 1 - FRecCount)
    return false;
  if (!GrowBy(Records, Count))
    return false;
  FRecNo = FRecCount;
  return true;
}
