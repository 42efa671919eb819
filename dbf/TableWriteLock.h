// Holds a table's writers' lock for a scope, around a read, change and
// write that no other cooperating writer may come between.
#pragma once

#include "dbf/DBFTable.h"

#include <cctype>
#include <string>

class TTableWriteLock {
public:
  // Raises TDBaseException when the lock cannot be had.
  explicit TTableWriteLock(TDBFTable &Table) : FTable(Table) {
    if (!FTable.LockWriters()) {
      std::string Why = FTable.WriteFailure();
      Why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Why[0])));
      RaiseDBaseError(Why);
    }
  }
  ~TTableWriteLock() { FTable.UnlockWriters(); }
  TTableWriteLock(const TTableWriteLock &) = delete;
  TTableWriteLock &operator=(const TTableWriteLock &) = delete;

private:
  TDBFTable &FTable;
};
