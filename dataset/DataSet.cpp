#include "dataset/DataSet.h"

#include "rtl/TextCase.h"

#include <algorithm>
#include <cstring>

void DatabaseError(const std::string &Message, const TDataSet *DataSet) {
  if (DataSet && !DataSet->Name().empty())
    throw EDatabaseError(DataSet->Name() + ": " + Message);
  throw EDatabaseError(Message);
}

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
  // A descendant closes itself in its own destructor, while its operations
  // still exist; here only the framework's own memory is left.
  FFields.clear();
}

void TDataSet::CheckActive() const {
  if (FState == dsInactive)
    DatabaseError("Cannot perform this operation on a closed dataset", this);
}

void TDataSet::CheckInactive() const {
  if (FState != dsInactive)
    DatabaseError("Cannot perform this operation on an open dataset", this);
}

void TDataSet::SetState(TDataSetState State) {
  if (FState != State) {
    FState = State;
    FModified = false;
    DataEvent(deUpdateState, nullptr);
  }
}

TDataSetState TDataSet::SetTempState(TDataSetState State) {
  TDataSetState Old = FState;
  FState = State;
  return Old;
}

void TDataSet::RestoreState(TDataSetState State) { FState = State; }

void TDataSet::SetActive(bool Value) {
  if (Value)
    Open();
  else
    Close();
}

void TDataSet::AllocateBuffers() {
  FreeBuffers();
  FBuffers.push_back(AllocRecordBuf());
  FBuffers.push_back(AllocRecordBuf());
}

void TDataSet::FreeBuffers() {
  for (TRecordBuffer B : FBuffers)
    FreeRecordBuf(B);
  FBuffers.clear();
  FCalcBuffer = nullptr;
  FHasRecord = false;
  FCursorOnActive = false;
}

void TDataSet::Open() {
  if (Active())
    return;
  Notify(BeforeOpen);
  try {
    OpenTable();
    AllocateBuffers();
  } catch (...) {
    if (IsTableOpen())
      CloseTable();
    FreeBuffers();
    throw;
  }
  FState = dsBrowse;
  FetchFromEnd(false);
  DataEvent(deUpdateState, nullptr);
  Notify(AfterOpen);
  if (FHasRecord)
    Notify(AfterScroll);
}

void TDataSet::Close() {
  if (!Active())
    return;
  if (FState == dsEdit || FState == dsInsert)
    Cancel();
  Notify(BeforeClose);
  FreeBuffers();
  CloseTable();
  FBOF = FEOF = true;
  SetState(dsInactive);
  Notify(AfterClose);
}

TField *TDataSet::AddField(std::unique_ptr<TField> Field, std::string Name, TFieldKind Kind) {
  CheckInactive();
  Field->SetFieldName(std::move(Name));
  Field->SetFieldKind(Kind);
  Field->FDataSet = this;
  FPersistentFields.push_back(std::move(Field));
  return FPersistentFields.back().get();
}

void TDataSet::CreateAndBindFields() {
  FFields.clear();
  FDefaultFields.clear();
  if (FPersistentFields.empty()) {
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
      const TFieldDef &Def = FFieldDefs[i];
      std::unique_ptr<TField> F;
      switch (Def.DataType) {
      case ftString: F = std::make_unique<TStringField>(Def.Size); break;
      case ftInteger: F = std::make_unique<TIntegerField>(); break;
      case ftBoolean: F = std::make_unique<TBooleanField>(); break;
      case ftFloat: F = std::make_unique<TFloatField>(); break;
      case ftDate: F = std::make_unique<TDateField>(); break;
      case ftDateTime: F = std::make_unique<TDateTimeField>(); break;
      default: DatabaseError("Field '" + Def.Name + "' is of an unknown type", this);
      }
      F->SetFieldName(Def.Name);
      F->FDataSet = this;
      FDefaultFields.push_back(std::move(F));
    }
    for (auto &F : FDefaultFields)
      FFields.push_back(F.get());
  } else {
    for (auto &F : FPersistentFields)
      FFields.push_back(F.get());
  }
  FCalcFieldsSize = 0;
  const bool Defaults = FPersistentFields.empty();
  for (size_t i = 0; i < FFields.size(); ++i) {
    TField *F = FFields[i];
    if (F->Calculated()) {
      F->FFieldNo = -1;
      F->FOffset = FCalcFieldsSize;
      FCalcFieldsSize += 1 + F->DataSize();
      continue;
    }
    // A default field is its definition's own; only persistent fields are
    // found by name (two columns may share a name or have none).
    const TFieldDef *Def = Defaults ? &FFieldDefs[static_cast<int>(i)] : FFieldDefs.Find(F->FieldName());
    if (!Def || Def->DataType != F->DataType())
      DatabaseError("Field '" + F->FieldName() + "' not found", this);
    F->FFieldNo = Def->FieldNo;
    F->FSize = Def->Size;
  }
}

void TDataSet::UnbindFields() {
  FFields.clear();
  FDefaultFields.clear();
  for (auto &F : FPersistentFields)
    F->FFieldNo = 0;
  FCalcFieldsSize = 0;
}

TField *TDataSet::FindField(const std::string &Name) const {
  for (TField *F : FFields)
    if (AnsiSameText(F->FieldName(), Name))
      return F;
  return nullptr;
}

TField *TDataSet::FieldByName(const std::string &Name) const {
  TField *F = FindField(Name);
  if (!F)
    DatabaseError("Field '" + Name + "' not found", this);
  return F;
}

int TDataSet::TranslateText(const char *Src, char *Dest, bool) {
  size_t Len = std::strlen(Src);
  if (Dest != Src)
    std::memmove(Dest, Src, Len + 1);
  return static_cast<int>(Len);
}

// --- the row and the cursor ------------------------------------------------

void TDataSet::FetchFromEnd(bool FromLast) {
  if (FromLast)
    MoveAfterLast();
  else
    MoveBeforeFirst();
  FHasRecord = FetchRecord(FBuffers[0], FromLast ? fetchPrior : fetchNext, false) == fetchOK;
  FCursorOnActive = FHasRecord;
  FBOF = !FromLast || !FHasRecord;
  FEOF = FromLast || !FHasRecord;
}

void TDataSet::UpdateCursorPos() {
  if (FHasRecord && !FCursorOnActive) {
    SetCursorToBuffer(FBuffers[0]);
    FCursorOnActive = true;
  }
}

void TDataSet::GetCalcFields(TRecordBuffer Buffer) {
  if (FCalcFieldsSize <= 0)
    return;
  TDataSetState Old = SetTempState(dsCalcFields);
  TRecordBuffer OldCalc = FCalcBuffer;
  FCalcBuffer = Buffer;
  try {
    ClearCalcArea(Buffer);
    if (FAutoCalcFields || Old == dsEdit || Old == dsInsert)
      Notify(OnCalcFields);
  } catch (...) {
    FCalcBuffer = OldCalc;
    RestoreState(Old);
    throw;
  }
  FCalcBuffer = OldCalc;
  RestoreState(Old);
}

void TDataSet::DoBeforeScroll() { Notify(BeforeScroll); }
void TDataSet::DoAfterScroll() { Notify(AfterScroll); }

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  FetchFromEnd(false);
  DataEvent(deDataSetChange, nullptr);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  FetchFromEnd(true);
  DataEvent(deDataSetChange, nullptr);
  DoAfterScroll();
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  int Moved = 0;
  if ((Distance > 0 && !FEOF) || (Distance < 0 && !FBOF)) {
    FBOF = FEOF = false;
    DoBeforeScroll();
    TDbfFetchMode Mode = Distance > 0 ? fetchNext : fetchPrior;
    while (Distance != 0) {
      if (!FHasRecord) {
        (Distance > 0 ? FEOF : FBOF) = true;
        break;
      }
      UpdateCursorPos();
      // The spare takes the next row, so that the row shown stays intact
      // when there is none.
      if (FetchRecord(FBuffers[1], Mode, false) != fetchOK) {
        // The failed step may have left the cursor on a hidden record past
        // the row shown; the next edit must find the row again.
        FCursorOnActive = false;
        (Distance > 0 ? FEOF : FBOF) = true;
        break;
      }
      std::swap(FBuffers[0], FBuffers[1]);
      FCursorOnActive = true;
      Distance += Distance > 0 ? -1 : 1;
      Moved += Mode == fetchNext ? 1 : -1;
    }
    if (Moved != 0)
      DataEvent(deDataSetChange, nullptr);
    DoAfterScroll();
  }
  return Moved;
}

void TDataSet::Resync(bool Exact) {
  if (Exact) {
    if (FetchRecord(FBuffers[0], fetchCurrent, true) != fetchOK)
      DatabaseError("Record not found", this);
    FHasRecord = true;
  } else {
    FHasRecord = FetchRecord(FBuffers[0], fetchCurrent, false) == fetchOK ||
                 FetchRecord(FBuffers[0], fetchNext, false) == fetchOK ||
                 FetchRecord(FBuffers[0], fetchPrior, false) == fetchOK;
  }
  FCursorOnActive = FHasRecord;
  // A record found is the one shown, with room to move either way.
  FBOF = FEOF = !FHasRecord;
  DataEvent(deDataSetChange, nullptr);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  UpdateCursorPos();
  RefreshCursor();
  Resync();
}

TDecimalRead TDataSet::ReadFieldDecimal(TField *, std::string_view &) { return drNotDecimal; }
bool TDataSet::WriteFieldDecimal(TField *, std::string_view, bool) { return false; }

int32_t TDataSet::RecNo() { return -1; }
void TDataSet::SetRecNo(int32_t) {}

TBookmark TDataSet::GetBookmark() {
  if (!Active() || !FHasRecord || FBookmarkSize <= 0)
    return {};
  TBookmark B(static_cast<size_t>(FBookmarkSize));
  GetBufferRecNo(FBuffers[0], B.data());
  return B;
}

TBookmark TDataSet::BlankBookmark() const {
  return TBookmark(static_cast<size_t>(std::max(FBookmarkSize, MinBookmarkBuffer)));
}

void TDataSet::GotoBookmark(const TBookmark &Bookmark) {
  if (Bookmark.empty())
    return;
  CheckBrowseMode();
  DoBeforeScroll();
  // A bookmark of another size is no record of this set: it goes the way
  // of an out-of-range one, read from a zeroed copy of the right size.
  if (Bookmark.size() != static_cast<size_t>(FBookmarkSize))
    GotoBookmarkRecNo(BlankBookmark().data());
  else
    GotoBookmarkRecNo(Bookmark.data());
  Resync();
  DoAfterScroll();
}

void TDataSet::SetFiltered(bool Value) { FFiltered = Value; }

int TDataSet::AddDataEventListener(TDataEventListener Listener) {
  FListeners.emplace_back(FNextListener, std::move(Listener));
  return FNextListener++;
}

void TDataSet::RemoveDataEventListener(int Handle) {
  FListeners.erase(std::remove_if(FListeners.begin(), FListeners.end(),
                                  [Handle](const auto &L) { return L.first == Handle; }),
                   FListeners.end());
}

void TDataSet::DataEvent(TDataEvent Event, TField *Field) {
  if (Event == deFieldChange) {
    if (Field && !Field->Calculated()) {
      FModified = true;
      if (FCalcFieldsSize > 0 && FAutoCalcFields && FHasRecord)
        GetCalcFields(FBuffers[0]);
    }
  }
  // Listeners may remove themselves while being told.
  auto Listeners = FListeners;
  for (auto &L : Listeners)
    L.second(Event, Field);
}

bool TDataSet::LocateByKeys(const std::string &, const Variant &, TLocateOptions) { return false; }

Variant TDataSet::LookupByKeys(const std::string &, const Variant &, const std::string &) {
  return Variant::Null();
}

bool TDataSet::Locate(const std::string &KeyFields, const Variant &KeyValues,
                      TLocateOptions Options) {
  CheckActive();
  return LocateByKeys(KeyFields, KeyValues, Options);
}

Variant TDataSet::Lookup(const std::string &KeyFields, const Variant &KeyValues,
                         const std::string &ResultFields) {
  CheckActive();
  return LookupByKeys(KeyFields, KeyValues, ResultFields);
}
