// Holds a table's writers' lock for a scope, around a read, change and
// write that no other cooperating writer may come between.
#pragma once

#include "dbf/DBFTable.h"

#include <cctype>
#include <new>
#include <string>

class TTableWriteLock {
public:
  // Raises TDBaseException when the lock cannot be had.
  explicit TTableWriteLock(TDBFTable &Table) : TTableWriteLock(Table, std::nothrow) {
    if (!FHeld) {
      std::string Why = FTable.WriteFailure();
      Why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Why[0])));
      RaiseDBaseError(Why);
    }
  }
  // Answers through its truth value instead; the table's WriteFailure()
  // then says why.
  TTableWriteLock(TDBFTable &Table, std::nothrow_t) : FTable(Table), FHeld(Table.LockWriters()) {}
  ~TTableWriteLock() {
    if (FHeld)
      FTable.UnlockWriters();
  }
  TTableWriteLock(const TTableWriteLock &) = delete;
  TTableWriteLock &operator=(const TTableWriteLock &) = delete;
  explicit operator bool() const { return FHeld; }

private:
  TDBFTable &FTable;
  bool FHeld;
};
