// Writing records: in place, after the last one, or inserted before one.
// Each write holds the writers' lock for its whole span and measures the
// count from the file size under it, so that cooperating writers never
// write over each other's records; it brings the header up to date (date
// and the size-based count) as its last step, and a write that fails puts
// back what it changed, so that the file is either written whole or as it
// was. Bulk appends, for loads of many records, hold the lock from their
// beginning to their end: all of them or none.
#include "dbf/DBFTable.h"

#include "dbf/TableWriteLock.h"
#include "rtl/Clock.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Number(int64_t N) { return std::to_string(N); }

} // namespace

bool TDBFTable::Refuse(std::string Why) {
  FWriteFailure = std::move(Why);
  return false;
}

bool TDBFTable::SystemFailure() { return Refuse(std::strerror(FFile.LastError())); }

bool TDBFTable::LockRefused() {
  if (FFile.Replaced())
    return Refuse("the table file was replaced or removed since it was opened");
  return Refuse(std::string("the writers' lock could not be had: ") + std::strerror(FFile.LastError()));
}

bool TDBFTable::LockWriters() {
  if (FFileState == fsClosed)
    return Refuse("the table is closed");
  return FFile.LockWriters() || LockRefused();
}

bool TDBFTable::WriteHeader() {
  if (FFileState == fsClosed)
    return Refuse("the table is closed");
  TLocalDateTime Today = Now();
  FHeader.StampDate(Today.Year, Today.Month, Today.Day);
  const int32_t Count = FileRecordCount();
  FHeader.SetRecordCount(Count < 0 ? FRecCount : Count);
  if (FFile.WriteAt(0, FHeader.Bytes.data(), FHeader.Bytes.size()) < FHeader.Bytes.size())
    return SystemFailure();
  return true;
}

// The caller has measured the count under the writers' lock.
bool TDBFTable::BeginGrowth(TGrowth &G, int32_t Count) {
  if (FRecCount < 0 || Count > MaxRecordCount - FRecCount)
    return Refuse(Count == 1 ? "the table holds as many records as it can"
                              : "the table cannot hold " + Number(Count) + " more records");
  G = TGrowth{};
  G.OldSize = FFile.Size();
  G.Offset = RecordOffset(FRecCount + 1);
  if (G.OldSize < 0)
    return SystemFailure();
  // A file cut short inside its header has no place for records.
  if (G.Offset > G.OldSize)
    return Refuse("the file ends inside its header");
  // Below one record: the count is the size's, so what follows the last
  // record is shorter than a record.
  G.Tail.resize(static_cast<size_t>(G.OldSize - G.Offset));
  G.HeaderBefore = FHeader;
  if (FFile.ReadAt(G.Offset, G.Tail.data(), G.Tail.size()) < G.Tail.size() ||
      FFile.ReadAt(0, G.FileHeader.Bytes.data(), G.FileHeader.Bytes.size()) < G.FileHeader.Bytes.size())
    return Refuse("the file could not be read");
  return true;
}

bool TDBFTable::AddAfterLast(TGrowth &G, const char *Records, int32_t Count) {
  const size_t Bytes = static_cast<size_t>(Count) * FRecLen;
  const size_t Written = FFile.WriteAt(RecordOffset(FRecCount + 1), Records, Bytes);
  G.Touched = G.Touched || Written > 0;
  if (Written < Bytes)
    return SystemFailure();
  FRecCount += Count;
  G.Added += Count;
  return true;
}

bool TDBFTable::EndGrowth(TGrowth &G) {
  const char Mark = static_cast<char>(DbfFormat::EndOfFileMark);
  const size_t Written = FFile.WriteAt(RecordOffset(FRecCount + 1), &Mark, 1);
  G.Touched = G.Touched || Written > 0;
  if (Written < 1)
    return SystemFailure();
  G.HeaderWritten = true;
  if (!WriteHeader())
    return false;
  FFileState = fsWritten;
  return true;
}

bool TDBFTable::UndoGrowth(TGrowth &G) {
  bool Back = true;
  if (FFile.Size() != G.OldSize)
    Back = FFile.Truncate(G.OldSize);
  if (Back && G.Touched && !G.Tail.empty())
    Back = FFile.WriteAt(G.Offset, G.Tail.data(), G.Tail.size()) == G.Tail.size();
  if (Back && G.HeaderWritten)
    Back = FFile.WriteAt(0, G.FileHeader.Bytes.data(), G.FileHeader.Bytes.size()) == G.FileHeader.Bytes.size();
  FHeader = G.HeaderBefore;
  const std::string Cause = std::strerror(FFile.LastError());
  RefreshRecordCount();
  if (Back)
    FWriteFailure += "; the table is as it was";
  else
    FWriteFailure += "; the table could not be put back as it was (" + Cause + "): it holds " +
                     Number(FRecCount) + " records";
  return Back;
}

bool TDBFTable::GrowBy(const char *Records, int32_t Count) {
  TGrowth G;
  if (!BeginGrowth(G, Count))
    return false;
  if (AddAfterLast(G, Records, Count) && EndGrowth(G))
    return true;
  UndoGrowth(G);
  return false;
}

bool TDBFTable::WriteInPlace(int32_t N) {
  std::vector<char> Old(FRecLen);
  TDbfHeader FileHeader;
  const TDbfHeader HeaderBefore = FHeader;
  if (FFile.ReadAt(RecordOffset(N), Old.data(), FRecLen) < FRecLen ||
      FFile.ReadAt(0, FileHeader.Bytes.data(), FileHeader.Bytes.size()) < FileHeader.Bytes.size())
    return Refuse("record " + Number(N) + " could not be read");
  const size_t Written = FFile.WriteAt(RecordOffset(N), FRecordBuffer.data(), FRecLen);
  if (Written == FRecLen && WriteHeader()) {
    FFileState = fsWritten;
    return true;
  }
  if (Written < FRecLen)
    SystemFailure();
  // The record as it was, and the header when its write was tried.
  bool Back = Written == 0 || FFile.WriteAt(RecordOffset(N), Old.data(), FRecLen) == FRecLen;
  if (Back && Written == FRecLen)
    Back = FFile.WriteAt(0, FileHeader.Bytes.data(), FileHeader.Bytes.size()) == FileHeader.Bytes.size();
  FHeader = HeaderBefore;
  FWriteFailure += Back ? "; the table is as it was"
                        : "; record " + Number(N) + " could not be put back as it was (" +
                              std::strerror(FFile.LastError()) + ")";
  return false;
}

bool TDBFTable::WriteRecordAt(int32_t N) {
  if (N <= 0 || FFileState == fsClosed)
    return Refuse("there is no record " + Number(N));
  if (FBulk)
    return Refuse("a bulk append is under way"); // its undo would cut this record off
  const TTableWriteLock Lock(*this, std::nothrow);
  if (!Lock)
    return false;
  RefreshRecordCount();
  if (N > FRecCount + 1)
    return Refuse("the table has " + Number(FRecCount) + " records");
  if (N == FRecCount + 1 ? !GrowBy(FRecordBuffer.data(), 1) : !WriteInPlace(N))
    return false;
  FRecNo = N;
  return true;
}

bool TDBFTable::MoveRecord(int32_t From, int32_t To, char *Buffer) {
  if (FFile.ReadAt(RecordOffset(From), Buffer, FRecLen) < FRecLen)
    return Refuse("record " + Number(From) + " could not be read");
  if (FFile.WriteAt(RecordOffset(To), Buffer, FRecLen) < FRecLen)
    return SystemFailure();
  return true;
}

// What record P holds after an insert at N could not be undone: read back,
// it is the new record (New), a copy of a neighbour, or part-written.
std::string TDBFTable::LeftAt(int32_t P, int32_t N, const char *New) {
  std::vector<char> Held(FRecLen), Other(FRecLen);
  if (FFile.ReadAt(RecordOffset(P), Held.data(), FRecLen) < FRecLen)
    return " could not be read back, and is left over to delete";
  if (P == N && std::memcmp(Held.data(), New, FRecLen) == 0)
    return " is the new record";
  for (const int32_t Neighbour : {P + 1, P - 1})
    if (Neighbour >= 1 && FFile.ReadAt(RecordOffset(Neighbour), Other.data(), FRecLen) == FRecLen &&
        Other == Held)
      return " is a leftover copy of record " + Number(Neighbour) + " to delete";
  return " is part-written, and is left over to delete";
}

bool TDBFTable::InsertRecordAt(int32_t N) {
  if (FFileState == fsClosed)
    return Refuse("the table is closed");
  if (FBulk)
    return Refuse("a bulk append is under way"); // its undo would cut this record off
  const TTableWriteLock Lock(*this, std::nothrow);
  if (!Lock)
    return false;
  RefreshRecordCount(); // records another program appended move down too
  if (N < 1 || N > FRecCount + 1)
    return Refuse("the table has " + Number(FRecCount) + " records");
  if (N == FRecCount + 1) {
    if (!GrowBy(FRecordBuffer.data(), 1))
      return false;
    FRecNo = N;
    return true;
  }
  const int32_t Last = FRecCount;
  std::vector<char> Block(2 * static_cast<size_t>(FRecLen));
  char *New = Block.data();
  char *Moving = Block.data() + FRecLen;
  std::memcpy(New, FRecordBuffer.data(), FRecLen);
  TGrowth G;
  if (!BeginGrowth(G, 1))
    return false;
  // The file grows by a copy of the last record first: a file that cannot
  // grow is left as it was.
  if (FFile.ReadAt(RecordOffset(Last), Moving, FRecLen) < FRecLen)
    return Refuse("record " + Number(Last) + " could not be read");
  // Should the file not be cut back, the copy is left at its end.
  const auto UndoCopy = [&] {
    if (!UndoGrowth(G) && FFile.Size() != G.OldSize && G.Added > 0) {
      FWriteFailure += "; record " + Number(Last + 1) + " is a leftover copy of record " + Number(Last) +
                       " to delete; no record is lost";
      FFileState = fsWritten;
    }
    return false;
  };
  if (!AddAfterLast(G, Moving, 1) || !EndGrowth(G))
    return UndoCopy();
  // From the end backwards each record moves one place: at every step the
  // record being moved is in the file once or twice, never missing.
  int32_t K = Last - 1;
  while (K >= N && MoveRecord(K, K + 1, Moving))
    --K;
  bool Done = K < N;
  if (Done && FFile.WriteAt(RecordOffset(N), New, FRecLen) < FRecLen)
    Done = SystemFailure();
  if (Done && !WriteHeader())
    Done = false;
  if (Done) {
    FFileState = fsWritten;
    FRecNo = N;
    return true;
  }
  // The records that moved go back to their places, from the front.
  const std::string Cause = FWriteFailure;
  int32_t P = K + 1;
  while (P <= Last && MoveRecord(P + 1, P, Moving))
    ++P;
  FWriteFailure = Cause;
  if (P <= Last) {
    const std::string Why = std::strerror(FFile.LastError());
    FWriteFailure += "; the table could not be put back as it was (" + Why + "): records " + Number(P) + " to " +
                     Number(Last) + " are now records " + Number(P + 1) + " to " + Number(Last + 1) + ", and record " +
                     Number(P) + LeftAt(P, N, New) + "; no record is lost";
    FFileState = fsWritten;
    RefreshRecordCount();
    return false;
  }
  return UndoCopy();
}

// --- bulk appends ---

bool TDBFTable::BeginBulkAppend() {
  if (FBulk)
    return Refuse("a bulk append is under way");
  if (!LockWriters())
    return false;
  RefreshRecordCount();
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
