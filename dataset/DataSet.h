// The data-set framework: a cursor over rows of some source, with states,
// navigation, bookmarks, filtering, field objects, editing and searches.
// A descendant (the table component) supplies the source through the
// protected virtual operations; the framework keeps one row buffer for the
// row it shows and one spare buffer for look-ahead and searches.
//
// The read path of one field goes back and forth between this framework
// and the table component (dbf/), through the hooks below:
//   FieldByName("Mult")            here: the field object, found by name
//   -> TField::GetData             here: asks the data set for the cell
//   -> ReadFieldValue              dbf/FieldValues.cpp: picks the state's
//                                  record buffer and the field's cell
//   -> DecodeCell                  dbf/CellCodecs.cpp: the cell's bytes
//                                  become the field's typed value
//   (AsDecimal, AsExtended and SetAsDecimal of a number field go through
//   ReadFieldDecimal and WriteFieldDecimal instead: a decimal cell's text)
//   -> TranslateText               dbf/FieldValues.cpp, for text fields
//                                  with Transliterate: the table's code
//                                  page becomes Windows-1250
#pragma once

#include "dataset/DataSetTypes.h"
#include "dataset/FieldDefs.h"
#include "dataset/Fields.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TDataAction : uint8_t { daFail, daAbort, daRetry };
using TDataSetErrorEvent =
    std::function<void(TDataSet *DataSet, const Exception &E, TDataAction &Action)>;

// Raised by the framework's checks, prefixed with the data set's name.
[[noreturn]] void DatabaseError(const std::string &Message, const TDataSet *DataSet = nullptr);

class TDataSet : public TObject {
public:
  TDataSet();
  ~TDataSet() override;

  const std::string &Name() const { return FName; }
  void SetName(std::string Name) { FName = std::move(Name); }

  // Opening and closing.
  void Open();
  void Close();
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  TDataSetState State() const { return FState; }
  void CheckActive() const;
  void CheckInactive() const;

  // Navigation.
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int Distance);
  bool Eof() const { return FEOF; }
  bool Bof() const { return FBOF; }
  bool IsEmpty() const { return !FHasRecord; }
  virtual int32_t RecNo();
  virtual void SetRecNo(int32_t Value);
  int32_t RecordCount() { return GetRecCount(); }
  TBookmark GetBookmark();
  // A zeroed bookmark buffer, large enough for this set's bookmarks.
  TBookmark BlankBookmark() const;
  void GotoBookmark(const TBookmark &Bookmark);

  // Filtering through the OnFilterRecord event.
  bool Filtered() const { return FFiltered; }
  virtual void SetFiltered(bool Value);
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions Value) { FFilterOptions = Value; }
  bool AutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool Value) { FAutoCalcFields = Value; }

  // Fields.
  TFieldDefs &FieldDefs() { return FFieldDefs; }
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField *Fields(int Index) const { return FFields.at(static_cast<size_t>(Index)); }
  TField *FindField(const std::string &Name) const;
  TField *FieldByName(const std::string &Name) const;
  // Adds a persistent field (kept across Close); only while closed.
  TField *AddField(std::unique_ptr<TField> Field, std::string Name, TFieldKind Kind = fkData);

  // Editing.
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const { return FModified; }
  bool CanModify() { return Active() && IsModifiable(); }
  void CheckBrowseMode();
  // Measures the source again and fetches the row anew.
  void Refresh();

  // Searches by key values; KeyFields names fields separated by ";".
  bool Locate(const std::string &KeyFields, const Variant &KeyValues, TLocateOptions Options);
  Variant Lookup(const std::string &KeyFields, const Variant &KeyValues,
                 const std::string &ResultFields);

  // Watches the data set's notifications (field changes, record and state
  // changes); answers a handle for RemoveDataEventListener.
  int AddDataEventListener(TDataEventListener Listener);
  void RemoveDataEventListener(int Handle);

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
      BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete,
      AfterDelete, BeforeScroll, AfterScroll, OnCalcFields, OnNewRecord;
  TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;
  TFilterRecordEvent OnFilterRecord;

  // Field access, used by the field objects.
  virtual bool ReadFieldValue(TField *Field, void *Buffer) = 0;
  virtual void WriteFieldValue(TField *Field, const void *Buffer) = 0;
  // Number fields whose source keeps decimal text: Text receives the
  // field's real text (a view of the current row, valid until the row
  // changes), digit for digit; WriteFieldDecimal stores a real text into
  // such a cell by TField::SetAsDecimal's rule and answers true. A source
  // without decimal cells answers drNotDecimal and false (these defaults),
  // and the field goes through its native value instead.
  virtual TDecimalRead ReadFieldDecimal(TField *Field, std::string_view &Text);
  virtual bool WriteFieldDecimal(TField *Field, std::string_view Text, bool Round);
  // Translates a NUL-terminated text between the source's character set and
  // Windows text; Dest may be Src. Answers the length of Dest.
  virtual int TranslateText(const char *Src, char *Dest, bool ToTable);
  void DataEvent(TDataEvent Event, TField *Field);

protected:
  // The operations a descendant supplies.
  virtual void ClearCalcArea(TRecordBuffer Buffer) = 0;
  virtual bool IsModifiable() = 0;
  virtual int32_t GetRecCount() = 0;
  virtual void RefreshCursor() = 0;
  virtual TRecordBuffer AllocRecordBuf() = 0;
  virtual void FreeRecordBuf(TRecordBuffer Buffer) = 0;
  virtual void GetBufferRecNo(TRecordBuffer Buffer, void *Bookmark) = 0;
  virtual TDbfBufferFlag GetBufferFlag(TRecordBuffer Buffer) = 0;
  virtual TDbfFetchResult FetchRecord(TRecordBuffer Buffer, TDbfFetchMode Mode, bool Check) = 0;
  virtual uint16_t GetRecordLength() = 0;
  virtual void AddRecord(TRecordBuffer Buffer, bool Append) = 0;
  virtual void CloseTable() = 0;
  virtual void DeleteRecord() = 0;
  virtual void MoveBeforeFirst() = 0;
  virtual void GotoBookmarkRecNo(const void *Bookmark) = 0;
  virtual void HandleInternalError() = 0;
  virtual void BuildFieldDefs() = 0;
  virtual void InitNewRecord(TRecordBuffer Buffer) = 0;
  virtual void MoveAfterLast() = 0;
  virtual void OpenTable() = 0;
  virtual void PostRecord() = 0;
  virtual void SetCursorToBuffer(TRecordBuffer Buffer) = 0;
  virtual bool IsTableOpen() = 0;
  virtual void SetBufferFlag(TRecordBuffer Buffer, TDbfBufferFlag Flag) = 0;
  virtual void SetBufferRecNo(TRecordBuffer Buffer, const void *Bookmark) = 0;
  virtual bool CopyCurrentRecord(TRecordBuffer Buffer) = 0;
  virtual bool IsSequential() = 0;
  virtual bool LocateByKeys(const std::string &KeyFields, const Variant &KeyValues,
                            TLocateOptions Options);
  virtual Variant LookupByKeys(const std::string &KeyFields, const Variant &KeyValues,
                               const std::string &ResultFields);

  // Services of the framework for its descendants.
  TRecordBuffer ActiveBuffer() const { return FBuffers.empty() ? nullptr : FBuffers[0]; }
  TRecordBuffer SpareBuffer() const { return FBuffers.size() < 2 ? nullptr : FBuffers[1]; }
  TRecordBuffer CalcBuffer() const { return FCalcBuffer; }
  // Points the calculated-fields state at Buffer; answers the one before.
  TRecordBuffer SetCalcBuffer(TRecordBuffer Buffer) {
    TRecordBuffer Old = FCalcBuffer;
    FCalcBuffer = Buffer;
    return Old;
  }
  bool HasRecord() const { return FHasRecord; }
  int CalcFieldsSize() const { return FCalcFieldsSize; }
  void SetBookmarkSize(int Size) { FBookmarkSize = Size; }
  // Switches into State for the length of an inner operation; answers the
  // state to give back to RestoreState.
  TDataSetState SetTempState(TDataSetState State);
  void RestoreState(TDataSetState State);
  // Computes the calculated fields of Buffer through OnCalcFields.
  void GetCalcFields(TRecordBuffer Buffer);
  // Fetches the row again around the cursor: the record there, else the
  // next one, else the prior one, else no record. Exact: the record at the
  // cursor or the error "Record not found".
  void Resync(bool Exact = false);
  void CursorPosChanged() { FCursorOnActive = false; }
  void DoBeforeScroll();
  void DoAfterScroll();
  // Makes the fields from the field definitions (unless persistent fields
  // exist) and binds every field to its definition.
  void CreateAndBindFields();
  void UnbindFields();

private:
  void SetState(TDataSetState State);
  void AllocateBuffers();
  void FreeBuffers();
  void UpdateCursorPos();
  // The first (or last) visible record into the active row, with the
  // cursor, Bof and Eof set as after First (or Last).
  void FetchFromEnd(bool FromLast);
  void BeginInsertAppend();
  void EndInsertAppend();
  void RunOperation(void (TDataSet::*Operation)(), const TDataSetErrorEvent &OnError);
  void InternalPostOperation() { PostRecord(); }
  void InternalDeleteOperation() { DeleteRecord(); }
  void InternalEditOperation() {}
  void Notify(const TDataSetNotifyEvent &Event) {
    if (Event)
      Event(this);
  }

  std::string FName;
  TDataSetState FState = dsInactive;
  std::vector<TRecordBuffer> FBuffers; // [0] the row shown, [1] the spare
  TRecordBuffer FCalcBuffer = nullptr;
  bool FHasRecord = false;
  bool FCursorOnActive = false;
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  bool FFiltered = false;
  bool FAutoCalcFields = true;
  TFilterOptions FFilterOptions = 0;
  int FBookmarkSize = 0;
  static constexpr int MinBookmarkBuffer = 16; // room for any record number
  int FCalcFieldsSize = 0;
  TFieldDefs FFieldDefs;
  std::vector<TField *> FFields;
  std::vector<std::unique_ptr<TField>> FPersistentFields;
  std::vector<std::unique_ptr<TField>> FDefaultFields;
  std::vector<std::pair<int, TDataEventListener>> FListeners;
  int FNextListener = 1;

};
