// The record cursor: row buffers, fetching with deleted records, the record
// range and the filter event, bookmarks and the record number.
#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"

#include "rtl/Beep.h"

#include <cstring>

namespace {
constexpr size_t RecNoSize = 4;
constexpr size_t FlagSize = 1;
} // namespace

TRecordBuffer TDBFTable::AllocRecordBuf() {
  // Zeroed, so that a row never filled reads as defined bytes.
  return new char[RecNoOffset() + RecNoSize + FlagSize]();
}

void TDBFTable::FreeRecordBuf(TRecordBuffer Buffer) { delete[] Buffer; }

void TDBFTable::ClearCalcArea(TRecordBuffer Buffer) {
  std::memset(Buffer + FRecLen, 0, static_cast<size_t>(CalcFieldsSize()));
}

void TDBFTable::GetBufferRecNo(TRecordBuffer Buffer, void *Bookmark) {
  if (Bookmark)
    std::memcpy(Bookmark, Buffer + RecNoOffset(), RecNoSize);
}

void TDBFTable::SetBufferRecNo(TRecordBuffer Buffer, const void *Bookmark) {
  if (Bookmark)
    std::memcpy(Buffer + RecNoOffset(), Bookmark, RecNoSize);
}

TDbfBufferFlag TDBFTable::GetBufferFlag(TRecordBuffer Buffer) {
  return static_cast<TDbfBufferFlag>(Buffer[RecNoOffset() + RecNoSize]);
}

void TDBFTable::SetBufferFlag(TRecordBuffer Buffer, TDbfBufferFlag Flag) {
  Buffer[RecNoOffset() + RecNoSize] = static_cast<char>(Flag);
}

void TDBFTable::GotoBookmarkRecNo(const void *Bookmark) {
  int32_t N = 0;
  std::memcpy(&N, Bookmark, RecNoSize);
  if (N <= 0 || N > FRecCount) {
    MessageBeep(MB_SIMPLE_BEEP);
    return;
  }
  FRecNo = N;
}

void TDBFTable::SetCursorToBuffer(TRecordBuffer Buffer) { GotoBookmarkRecNo(Buffer + RecNoOffset()); }

void TDBFTable::HandleInternalError() { MessageBeep(MB_OK); }

void TDBFTable::RefreshCursor() { RefreshRecordCount(); }

TDbfFetchResult TDBFTable::FetchRecord(TRecordBuffer Buffer, TDbfFetchMode Mode, bool Check) {
  if (FRecCount < 1)
    return fetchEOF;
  const int32_t F = FRangeFirst;
  const int32_t L = FRangeLast;
  TDbfFetchResult Result;
  for (;;) {
    // A read past the count raises it from the file size; the walk follows.
    const int32_t N = FRecCount;
    const int32_t Start = FRecNo;
    bool HaveResult = false;
    Result = fetchOK;
    switch (Mode) {
    case fetchCurrent:
      if (FRecNo <= 0 || (!FSearchWholeTable && FRecNo > N + 1)) {
        Result = fetchError;
        HaveResult = true;
      }
      Mode = fetchNext;
      break;
    case fetchNext:
      if (FRecNo < F)
        FRecNo = F - 1;
      if (FRecNo > N || (!FSearchWholeTable && FRecNo >= L)) {
        Result = fetchEOF;
        HaveResult = true;
      } else {
        ++FRecNo;
      }
      break;
    case fetchPrior:
      if (FRecNo > L)
        FRecNo = L + 1;
      if (FRecNo <= 1 || FRecNo <= F) {
        Result = fetchBOF;
        HaveResult = true;
      } else {
        --FRecNo;
      }
      break;
    }
    if (!HaveResult && !ReadRecordAt(FRecNo)) {
      Result = fetchEOF;
      FRecNo = Start;
      HaveResult = true;
    }
    if (HaveResult)
      break;
    if (FHideDeleted && FRecordBuffer[0] == DbfFormat::DeletedFlag)
      continue;
    if (FSearchWholeTable)
      break;
    if (FRecNo < F || FRecNo > L)
      continue;
    if (Filtered() && !RecordAccepted(FRecordBuffer.data()))
      continue;
    break;
  }
  if (Result == fetchOK) {
    std::memcpy(Buffer, FRecordBuffer.data(), FRecLen);
    std::memcpy(Buffer + RecNoOffset(), &FRecNo, RecNoSize);
    SetBufferFlag(Buffer, bufCurrent);
    GetCalcFields(Buffer);
  }
  if (Result == fetchError && Check)
    DatabaseError("No Records", this);
  return Result;
}

bool TDBFTable::RecordAccepted(const char *Record) {
  if (Filtered() && OnFilterRecord)
    return RunFilterEvent(Record);
  return true;
}

bool TDBFTable::RunFilterEvent(const char *Record) {
  TDataSetState Previous = SetTempState(dsFilter);
  FFilterRecordBuf = Record;
  bool Accept = true;
  try {
    OnFilterRecord(this, Accept);
  } catch (...) {
    // A faulty filter must not stop the walk: it beeps, and the record
    // keeps the verdict it had.
    HandleInternalError();
  }
  RestoreState(Previous);
  return Accept;
}

void TDBFTable::InitNewRecord(TRecordBuffer Buffer) {
  std::memset(Buffer, ' ', FRecLen);
  for (const auto &Desc : FFieldDescs)
    std::memset(Buffer + Desc.Offset(), CellFiller(Desc.Type()), Desc.Length());
}

bool TDBFTable::CopyCurrentRecord(TRecordBuffer Buffer) {
  if (!HasRecord() || GetBufferFlag(ActiveBuffer()) != bufCurrent)
    return false;
  TRecordBuffer Source = GetStateBuffer();
  if (!Source)
    return false;
  SetCursorToBuffer(ActiveBuffer());
  std::memcpy(Buffer, Source, FRecLen);
  return true;
}

TRecordBuffer TDBFTable::GetStateBuffer() {
  switch (State()) {
  case dsBrowse: return HasRecord() ? ActiveBuffer() : nullptr;
  case dsEdit:
  case dsInsert: return ActiveBuffer();
  case dsCalcFields: return CalcBuffer();
  case dsFilter: return const_cast<TRecordBuffer>(FFilterRecordBuf);
  default: return nullptr;
  }
}

bool TDBFTable::ActiveRecordDeleted() const {
  return HasRecord() && ActiveBuffer()[0] == DbfFormat::DeletedFlag;
}

int32_t TDBFTable::RecNo() {
  CheckActive();
  TRecordBuffer Buffer = State() == dsCalcFields ? CalcBuffer() : ActiveBuffer();
  if (FRecCount < 0 || !Buffer || (!HasRecord() && State() != dsCalcFields))
    return 0;
  switch (GetBufferFlag(Buffer)) {
  case bufCurrent: {
    int32_t N = 0;
    std::memcpy(&N, Buffer + RecNoOffset(), RecNoSize);
    return N;
  }
  case bufEOF:
  case bufInserted: return -1;
  default: return 0;
  }
}

void TDBFTable::SetRecNo(int32_t Value) {
  CheckBrowseMode();
  if (Value > FRecCount)
    RefreshRecordCount();
  if (Value < 0 || Value > FRecCount)
    return;
  FRecNo = Value;
  Resync();
}

void TDBFTable::SetHideDeleted(bool Value) {
  if (Value == FHideDeleted)
    return;
  FHideDeleted = Value;
  if (Active())
    First();
}

void TDBFTable::SetFiltered(bool Value) {
  if (!Active()) {
    TDataSet::SetFiltered(Value);
    return;
  }
  if (Value == Filtered())
    return;
  TDataSet::SetFiltered(Value);
  First();
}
