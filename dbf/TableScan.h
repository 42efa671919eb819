// A walk over many records of a table, for as long as the object lives:
// the file is read in blocks of many records instead of one record at a
// time. A record another program changes during the walk may be seen as it
// was when its block was read; the table's own writes are read back, and
// records appended meanwhile are still reached.
#pragma once

#include "dbf/DBFTable.h"

class TTableScan {
public:
  explicit TTableScan(TDBFTable &Table) : FTable(Table) { FTable.BeginScan(); }
  ~TTableScan() { FTable.EndScan(); }
  TTableScan(const TTableScan &) = delete;
  TTableScan &operator=(const TTableScan &) = delete;

private:
  TDBFTable &FTable;
};
