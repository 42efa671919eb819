// TDBFTable: a data set over one dBase III table file, read and written
// directly with the operating system's file calls; no database engine.
//
// The record count follows the file size, so records that other programs
// append are seen. The file is shared without exclusive access; every
// write that changes the file holds the writers' lock for its span, so that
// cooperating writers neither lose nor duplicate each other's records, and
// either completes or puts the file back as it was. Text is translated
// between the table's character set (Language) and Windows-1250. The cursor
// is a record number (1-based, deleted records counted); deleted records
// are hidden unless HideDeleted is off. The file layer holds one record,
// FRecordBuffer; the data-set framework's rows are copies of it.
//
//
// The class is defined in these files, one concern each:
//   dbf/DBFTable.cpp     construction, properties, opening and closing the
//                        data set, the field definitions
//   dbf/FileAccess.cpp   opening, checking and closing the file, reading a
//                        record, the size-based record count, the record
//                        range (SetRecordRange)
//   dbf/Cursor.cpp       row buffers, fetching within the record range,
//                        filter, bookmarks, the record number
//   dbf/FieldValues.cpp  cell values read and written (decimal cells digit
//                        for digit), text translation
//   dbf/Search.cpp       Locate and Lookup by key values (text keys compared
//                        with the cells' bytes first)
//   dbf/Editing.cpp      post, append, insert, delete
//   dbf/TableWrites.cpp  record writes under the writers' lock, inserts,
//                        the header, bulk appends
// and it uses these units of the component:
//   dbf/TableFile.h      the file calls, the writers' lock, the read-ahead
//                        block (TableScan.h opens one for a walk and gives
//                        its records' bytes as views, TableWriteLock.h
//                        holds the lock for a scope)
//   dbf/FileFormat.h     header and descriptor bytes
//   dbf/FieldKinds.h     the one table of field kinds; dbf/CellCodecs.h
//                        decodes and encodes cells by it
//   dbf/Translation.h    the code pages, and each straight to UTF-8;
//                        dbf/Language.h the language byte
//   dbf/CreateTable.h    the bytes of a new, empty table
#pragma once

#include "dataset/DataSet.h"
#include "dbf/CellCodecs.h"
#include "dbf/DBaseException.h"
#include "dbf/FileFormat.h"
#include "dbf/Language.h"
#include "dbf/TableFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTableScan;

enum TDbfLevel : uint8_t { lvlDBase3, lvlDBase7 };

enum TDbfFileState : uint8_t { fsClosed = 0, fsOpen = 1, fsWritten = 2 };

class TDBFTable : public TDataSet {
public:
  explicit TDBFTable(TObject *Owner = nullptr);
  ~TDBFTable() override;

  // Published properties.
  const std::string &FileName() const { return FFileName; }
  void SetFileName(std::string Value) { FFileName = std::move(Value); }
  TDbfLanguage Language() const { return FLanguage; }
  void SetLanguage(TDbfLanguage Value) { FLanguage = Value; }
  bool HideDeleted() const { return FHideDeleted; }
  void SetHideDeleted(bool Value);
  TDbfLevel TableLevel() const { return FTableLevel; }
  void SetTableLevel(TDbfLevel Value) { FTableLevel = Value; }
  bool Sequenced() const { return FSequenced; }
  void SetSequenced(bool Value) { FSequenced = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  void SetFiltered(bool Value) override;

  int32_t RecNo() override;
  void SetRecNo(int32_t Value) override;

  // Field access and translation (the framework's slots).
  bool ReadFieldValue(TField *Field, void *Buffer) override;
  void WriteFieldValue(TField *Field, const void *Buffer) override;
  int TranslateText(const char *Src, char *Dest, bool ToTable) override;
  // N and F cells digit for digit (TField::AsDecimal, SetAsDecimal).
  TDecimalRead ReadFieldDecimal(TField *Field, std::string_view &Text) override;
  bool WriteFieldDecimal(TField *Field, std::string_view Text, bool Round) override;

  // File access routines. The writing ones answer false when they refuse
  // or fail; WriteFailure then says why and in what state the file is left.
  bool OpenTableFile();
  void CloseTableFile();
  // Stamps today's date and the count that the file size gives into the
  // header and writes it.
  bool WriteHeader();
  bool ReadRecordAt(int32_t N);
  bool WriteRecordAt(int32_t N);
  // Moves the records from N on one place back, from the last one
  // backwards, so that an interruption leaves at worst one record twice and
  // never loses one; a failure puts back what it can.
  bool InsertRecordAt(int32_t N);
  // Writes Count whole records from Records after the last record, the
  // end-of-file mark after them; the count is measured first, so that
  // records another program appended are kept. Inside a bulk append the
  // records join it (the end mark and header come at its end); else they
  // are a bulk append of their own. A failure puts the file back as it was
  // before the bulk append began.
  bool AppendRecords(const char *Records, int32_t Count);
  // A bulk append holds the writers' lock from its beginning to its end.
  // EndBulkAppend(true) writes the end mark and the header; (false), or a
  // table closed meanwhile, puts the file back as it was. Either answers
  // false when that could not be done.
  bool BeginBulkAppend();
  bool EndBulkAppend(bool Keep);
  bool InBulkAppend() const { return FBulk != nullptr; }
  // Cooperating writers (this table's writes, other tables and programs
  // that take the same lock) wait for each other while it is held. The
  // table's writes take it themselves; a caller takes it around a read,
  // change and write of its own, so that no other writer moves the record
  // in between. Calls nest. False when it cannot be had.
  bool LockWriters();
  void UnlockWriters() { FFile.UnlockWriters(); }
  // Why the last write was refused or failed, and what it left.
  const std::string &WriteFailure() const { return FWriteFailure; }
  int32_t RefreshRecordCount();
  int32_t FileRecordCount();
  // The count leaves room for "one after the last" in a signed 32-bit
  // record number.
  static constexpr int32_t MaxRecordCount = 2147483647 - 1;
  // Between these calls (a walk over many records) the file is read in
  // blocks; see TTableScan.
  void BeginScan() { FFile.BeginReadAhead(); }
  void EndScan() { FFile.EndReadAhead(); }
  // During a scan: record N's bytes as the file holds them, without a copy;
  // see TTableScan::Record.
  const char *RawRecordAt(int32_t N) {
    return N > 0 && FFileState != fsClosed ? FFile.ViewAt(RecordOffset(N), FRecLen) : nullptr;
  }
  void SetRecordRange(int32_t First, int32_t Last);
  void ClearRecordRange() { SetRecordRange(0, 2147483647); }

  // The field definitions; opens and closes the file itself when the data
  // set is closed.
  void BuildFieldDefs() override;

  // Search engine.
  bool FindKeyRecord(const std::string &KeyFields, const Variant &KeyValues,
                     TLocateOptions Options, bool KeepPosition);

  // The buffer that field reads and writes use in the present state.
  TRecordBuffer GetStateBuffer();

  // What the file layer holds, for inspection (the dbf tool, tests).
  const TDbfHeader &Header() const { return FHeader; }
  const TDbfFieldDesc &FieldDesc(int Index) const { return FFieldDescs.at(static_cast<size_t>(Index)); }
  TDbfFileState FileState() const { return FFileState; }
  int32_t CurrentRecNo() const { return FRecNo; }
  int32_t RecCountHeld() const { return FRecCount; }
  const char *RecordBuffer() const { return FRecordBuffer.data(); }
  char *RecordBuffer() { return FRecordBuffer.data(); }
  uint16_t RecordLength() const { return FRecLen; }
  uint16_t HeaderLength() const { return FHeaderLen; }
  // The deletion flag of the row shown.
  bool ActiveRecordDeleted() const;

protected:
  void ClearCalcArea(TRecordBuffer Buffer) override;
  bool IsModifiable() override { return !FReadOnly; }
  int32_t GetRecCount() override { return FRecCount; }
  void RefreshCursor() override;
  TRecordBuffer AllocRecordBuf() override;
  void FreeRecordBuf(TRecordBuffer Buffer) override;
  void GetBufferRecNo(TRecordBuffer Buffer, void *Bookmark) override;
  TDbfBufferFlag GetBufferFlag(TRecordBuffer Buffer) override;
  TDbfFetchResult FetchRecord(TRecordBuffer Buffer, TDbfFetchMode Mode, bool Check) override;
  uint16_t GetRecordLength() override { return FRecLen; }
  void AddRecord(TRecordBuffer Buffer, bool Append) override;
  void CloseTable() override;
  void DeleteRecord() override;
  void MoveBeforeFirst() override { FRecNo = 0; }
  void GotoBookmarkRecNo(const void *Bookmark) override;
  void HandleInternalError() override;
  void InitNewRecord(TRecordBuffer Buffer) override;
  void MoveAfterLast() override { FRecNo = FRecCount + 1; }
  void OpenTable() override;
  void PostRecord() override;
  void SetCursorToBuffer(TRecordBuffer Buffer) override;
  bool IsTableOpen() override { return FCursorOpen; }
  void SetBufferFlag(TRecordBuffer Buffer, TDbfBufferFlag Flag) override;
  void SetBufferRecNo(TRecordBuffer Buffer, const void *Bookmark) override;
  bool CopyCurrentRecord(TRecordBuffer Buffer) override;
  bool IsSequential() override { return FSequenced; }
  bool LocateByKeys(const std::string &KeyFields, const Variant &KeyValues,
                    TLocateOptions Options) override;
  Variant LookupByKeys(const std::string &KeyFields, const Variant &KeyValues,
                       const std::string &ResultFields) override;

  // The filter test; a descendant may decide otherwise.
  virtual bool RecordAccepted(const char *Record);

private:
  // A text key of a search in the table's own bytes, and its cell.
  struct TRawTextKey {
    TCellLayout Layout;
    uint32_t Offset;
    std::string Encoded;
  };
  // The keys of a search that can be compared with the cells' bytes; none
  // when passing over records could be seen (calculated fields, a filter).
  std::vector<TRawTextKey> RawTextKeys(const std::vector<TField *> &Keys, const std::vector<Variant> &Values);
  // Moves the cursor over the records after it (up to the count) whose
  // cells cannot hold the keys, so that the next fetch begins at one that may.
  void PassOverRecordsWithoutKeys(const TTableScan &Scan, const std::vector<TRawTextKey> &Raw);

  // What a write that makes the file longer needs to put it back.
  struct TGrowth {
    int64_t OldSize = 0;
    int64_t Offset = 0;       // where the first new record goes
    std::vector<char> Tail;   // the old bytes from Offset on: an end mark, a cut-off record
    TDbfHeader FileHeader;    // the header as the file held it
    TDbfHeader HeaderBefore;  // FHeader before the write
    int32_t Added = 0;        // records written after the old last one
    bool Touched = false;     // a byte from Offset on was written
    bool HeaderWritten = false;
  };
  bool Refuse(std::string Why);
  bool SystemFailure();
  bool LockRefused();
  bool BeginGrowth(TGrowth &G, int32_t Count);
  bool AddAfterLast(TGrowth &G, const char *Records, int32_t Count);
  bool EndGrowth(TGrowth &G);
  // Puts the file back as it was before G; adds what it left to
  // WriteFailure.
  bool UndoGrowth(TGrowth &G);
  // Writes Count records after the last one, the end mark and the header.
  bool GrowBy(const char *Records, int32_t Count);
  bool WriteInPlace(int32_t N);
  bool MoveRecord(int32_t From, int32_t To, char *Buffer);
  std::string LeftAt(int32_t P, int32_t N, const char *New);
  bool RunFilterEvent(const char *Record);
  // The framework's notice of a field written (not in the states that only
  // compute or look).
  void NotifyFieldWritten(TField *Field);
  void ReleaseFile();
  // Where a row buffer keeps its record number and flag.
  size_t RecNoOffset() const { return FRecLen + static_cast<size_t>(CalcFieldsSize()); }
  int64_t RecordOffset(int32_t N) const {
    return static_cast<int64_t>(FHeaderLen) + static_cast<int64_t>(N - 1) * FRecLen;
  }

  bool FCursorOpen = false;
  std::string FFileName;
  TTableFile FFile;
  int32_t FRecNo = 0;
  TDbfFileState FFileState = fsClosed;
  int32_t FFieldCount = 0;
  TDbfHeader FHeader;
  int32_t FRecCount = 0;
  uint16_t FHeaderLen = 0;
  uint16_t FRecLen = 0;
  std::vector<TDbfFieldDesc> FFieldDescs;
  std::vector<char> FRecordBuffer;
  const char *FFilterRecordBuf = nullptr;
  bool FReadOnly = false;
  bool FSequenced = true;
  bool FSearchWholeTable = false;
  int32_t FRangeFirst = 0;
  int32_t FRangeLast = 2147483647;
  TDbfLanguage FLanguage = lngUnspecified;
  bool FHideDeleted = true;
  TDbfLevel FTableLevel = lvlDBase3;
  std::unique_ptr<TGrowth> FBulk; // the bulk append under way
  std::string FWriteFailure;
};
