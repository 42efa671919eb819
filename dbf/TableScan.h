// A walk over many records of a table, for as long as the object lives:
// the file is read in blocks of many records instead of one record at a
// time. A record another program changes during the walk may be seen as it
// was when its block was read; the table's own writes are read back, and
// records appended meanwhile are still reached.
//
// Record gives a whole-table reader (dump, a search) the records' bytes
// themselves, without copying them into the table's record buffer.
#pragma once

#include "dbf/DBFTable.h"

class TTableScan {
public:
  explicit TTableScan(TDBFTable &Table) : FTable(Table) { FTable.BeginScan(); }
  ~TTableScan() { FTable.EndScan(); }
  TTableScan(const TTableScan &) = delete;
  TTableScan &operator=(const TTableScan &) = delete;

  // Record N's bytes as the file holds them: the deletion flag, then the
  // cells at their descriptors' offsets, RecordLength bytes in all. A view
  // into the block read ahead, valid until the table's next read or write.
  // Deleted records are included, no filter or record range applies, and
  // the cursor does not move. nullptr when the file holds no whole record N
  // (N < 1, past the end, or a read that failed).
  const char *Record(int32_t N) const { return FTable.RawRecordAt(N); }

private:
  TDBFTable &FTable;
};
