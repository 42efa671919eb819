// Appending many records, for bulk loads: under one writers' lock, all of
// them or none.
#include "dbf/DBFTable.h"

bool TDBFTable::BeginBulkAppend() {
  if (FBulk)
    return Refuse("a bulk append is under way");
  if (!LockWriters())
    return false;
  auto G = std::make_unique<TGrowth>();
  if (!BeginGrowth(*G, 0)) {
    FFile.UnlockWriters();
    return false;
  }
  FBulk = std::move(G);
  return true;
}

bool TDBFTable::EndBulkAppend(bool Keep) {
  // One that failed has ended already, and has put the file back.
  if (!FBulk)
    return Keep ? Refuse("no bulk append is under way") : true;
  const std::unique_ptr<TGrowth> G = std::move(FBulk);
  bool Done = true;
  if (Keep) {
    // Nothing appended leaves the file as it is.
    Done = G->Added == 0 || EndGrowth(*G);
    if (!Done)
      UndoGrowth(*G);
  } else {
    FWriteFailure = "the bulk append was given up";
    if (G->Touched)
      Done = UndoGrowth(*G);
    else
      FWriteFailure += "; the table is as it was";
  }
  FFile.UnlockWriters();
  return Done;
}

bool TDBFTable::AppendRecords(const char *Records, int32_t Count) {
  if (Count < 0 || FFileState == fsClosed)
    return Refuse(FFileState == fsClosed ? "the table is closed" : "a negative count of records");
  if (!FBulk) {
    if (Count == 0)
      return true;
    if (!BeginBulkAppend())
      return false;
    if (!AppendRecords(Records, Count))
      return false;
    return EndBulkAppend(true);
  }
  if (Count == 0)
    return true;
  const bool Added = Count <= MaxRecordCount - FRecCount
                         ? AddAfterLast(*FBulk, Records, Count)
                         : Refuse("the table cannot hold " + std::to_string(Count) + " more records");
  if (!Added) {
    // The failure ends the bulk append and puts the file back.
    const std::unique_ptr<TGrowth> G = std::move(FBulk);
    UndoGrowth(*G);
    FFile.UnlockWriters();
    return false;
  }
  FRecNo = FRecCount;
  return true;
}
