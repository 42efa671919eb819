// Holds a table's writers' lock for a scope, around a read, change and
// write that no other cooperating writer may come between.
#pragma once

#include "dbf/DBFTable.h"

class TTableWriteLock {
public:
  // Raises TDBaseException when the lock cannot be had.
  explicit TTableWriteLock(TDBFTable &Table) : FTable(Table) {
    if (!FTable.LockWriters())
      RaiseDBaseError("The table could not be locked: " + FTable.WriteFailure());
  }
  ~TTableWriteLock() { FTable.UnlockWriters(); }
  TTableWriteLock(const TTableWriteLock &) = delete;
  TTableWriteLock &operator=(const TTableWriteLock &) = delete;

private:
  TDBFTable &FTable;
};
