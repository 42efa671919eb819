// Editing in the data-set framework: the edit and insert states, posting,
// cancelling and deleting, with their notifications.
#include "dataset/DataSet.h"

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (FState == dsEdit || FState == dsInsert) {
    if (FModified)
      Post();
    else
      Cancel();
  } else if (FState == dsSetKey) {
    SetState(dsBrowse);
  }
}

void TDataSet::RunOperation(void (TDataSet::*Operation)(), const TDataSetErrorEvent &OnError) {
  for (;;) {
    try {
      (this->*Operation)();
      return;
    } catch (const Exception &E) {
      TDataAction Action = daFail;
      if (OnError)
        OnError(this, E, Action);
      if (Action == daFail)
        throw;
      if (Action == daAbort)
        throw EAbort("Operation aborted");
    }
  }
}

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert)
    return;
  if (!FHasRecord) {
    Insert();
    return;
  }
  CheckBrowseMode();
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset", this);
  Notify(BeforeEdit);
  UpdateCursorPos();
  RunOperation(&TDataSet::InternalEditOperation, OnEditError);
  GetCalcFields(FBuffers[0]);
  SetState(dsEdit);
  DataEvent(deRecordChange, nullptr);
  Notify(AfterEdit);
}

void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset", this);
  Notify(BeforeInsert);
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  SetState(dsInsert);
  try {
    Notify(OnNewRecord);
  } catch (...) {
    SetState(dsBrowse);
    Resync();
    throw;
  }
  FModified = false;
  DataEvent(deDataSetChange, nullptr);
  Notify(AfterInsert);
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // The new record goes before the row shown: the cursor stays on that row,
  // whose number the new buffer carries; an empty data set appends.
  bool Empty = !FHasRecord;
  UpdateCursorPos();
  TRecordBuffer New = FBuffers[1];
  InitNewRecord(New);
  ClearCalcArea(New);
  if (Empty) {
    SetBufferFlag(New, bufBOF);
  } else {
    TBookmark Bookmark = BlankBookmark();
    GetBufferRecNo(FBuffers[0], Bookmark.data());
    SetBufferRecNo(New, Bookmark.data());
    SetBufferFlag(New, bufInserted);
  }
  std::swap(FBuffers[0], FBuffers[1]);
  FHasRecord = true;
  FCursorOnActive = true;
  FBOF = FEOF = false;
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  MoveAfterLast();
  TRecordBuffer New = FBuffers[0];
  InitNewRecord(New);
  ClearCalcArea(New);
  SetBufferFlag(New, bufEOF);
  FHasRecord = true;
  FCursorOnActive = true;
  FBOF = false;
  FEOF = true;
  EndInsertAppend();
}

void TDataSet::Post() {
  if (FState != dsEdit && FState != dsInsert)
    return;
  Notify(BeforePost);
  RunOperation(&TDataSet::InternalPostOperation, OnPostError);
  SetState(dsBrowse);
  Resync();
  Notify(AfterPost);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert)
    return;
  Notify(BeforeCancel);
  SetState(dsBrowse);
  // Whatever was typed is dropped: the row is read again at the cursor.
  Resync();
  Notify(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (!FHasRecord)
    DatabaseError("Cannot perform this operation on an empty dataset", this);
  if (FState == dsEdit)
    Cancel();
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset", this);
  Notify(BeforeDelete);
  DoBeforeScroll();
  UpdateCursorPos();
  RunOperation(&TDataSet::InternalDeleteOperation, OnDeleteError);
  SetState(dsBrowse);
  Resync();
  Notify(AfterDelete);
  DoAfterScroll();
}
