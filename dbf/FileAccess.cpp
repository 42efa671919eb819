// Opening, checking and closing the table file; reading one record by
// number; the size-based record count.
#include "dbf/DBFTable.h"

#include "dbf/Translation.h"

#include <algorithm>
#include <cstring>

void TDBFTable::ReleaseFile() {
  FFieldDescs.clear();
  FRecordBuffer.clear();
  FFilterRecordBuf = nullptr;
  FFile.Close();
  FFileState = fsClosed;
}

bool TDBFTable::OpenTableFile() {
  if (FFileState != fsClosed) {
    Close();
    CloseTableFile();
  }
  FRecNo = 0;
  FFileState = fsClosed;
  FFieldCount = 0;
  FHeader = TDbfHeader{};
  FRecCount = 0;
  FHeaderLen = 0;
  FRecLen = 0;
  FFieldDescs.clear();
  FRecordBuffer.clear();

  if (!FFile.Open(FFileName, FReadOnly))
    RaiseDBaseError("Table not found !");

  FFile.ReadAt(0, FHeader.Bytes.data(), FHeader.Bytes.size());
  FHeaderLen = FHeader.HeaderLength();
  FRecLen = FHeader.RecordLength();
  FRecCount = FHeader.RecordCount();
  // A header length below 33 leaves no room for the terminator, and the
  // field count derived from it would be negative.
  if (!FHeader.HasKnownVersion() || FHeader.Month() == 0 || FHeaderLen < DbfFormat::MinHeaderLength) {
    ReleaseFile();
    RaiseDBaseError("Bad format !");
  }

  FLanguage = LanguageAfterOpen(FHeader.LanguageByte(), FLanguage);

  FFieldCount = (FHeaderLen - DbfFormat::MinHeaderLength) / static_cast<int32_t>(DbfFormat::DescriptorSize);
  if (FFieldCount == 0 || FRecLen == 0) {
    FFieldCount = 0;
    ReleaseFile();
    RaiseDBaseError("Out of memory !");
  }
  FFieldDescs.assign(static_cast<size_t>(FFieldCount), TDbfFieldDesc{});
  FRecordBuffer.assign(FRecLen, '\0');
  // The descriptors in one read; what the file does not hold stays zero.
  std::vector<uint8_t> Descriptors(FFieldDescs.size() * DbfFormat::DescriptorSize, 0);
  FFile.ReadAt(DbfFormat::HeaderSize, Descriptors.data(), Descriptors.size());
  for (size_t i = 0; i < FFieldDescs.size(); ++i)
    std::memcpy(FFieldDescs[i].Bytes.data(), Descriptors.data() + i * DbfFormat::DescriptorSize,
                DbfFormat::DescriptorSize);

  // Every cell must lie inside the record, or reading it would run off
  // the record buffer.
  uint32_t Offset = 1;
  for (auto &Desc : FFieldDescs) {
    Desc.SetOffset(Offset);
    Offset += Desc.Length();
  }
  if (Offset > FRecLen) {
    FFieldCount = 0;
    ReleaseFile();
    RaiseDBaseError("Bad format !");
  }

  for (auto &Desc : FFieldDescs)
    TranslateBytes(Desc.NameBytes(), Desc.NameBytes(), Desc.NameLength(),
                   LanguageAlphabets[FLanguage], LanguageAlphabets[lngAnsi]);

  FFilterRecordBuf = FRecordBuffer.data();
  FFileState = fsOpen;
  RefreshRecordCount();
  return true;
}

// Every write has brought the header up to date already, so closing
// writes nothing but the undoing of a bulk append left unfinished.
void TDBFTable::CloseTableFile() {
  if (FFileState == fsClosed)
    return;
  if (FBulk)
    EndBulkAppend(false);
  ReleaseFile();
  FFieldCount = 0;
  FRecCount = 0;
}

int32_t TDBFTable::FileRecordCount() {
  int64_t Size = FFile.Size();
  if (Size < 0 || FRecLen == 0)
    return -1;
  int64_t N = (Size - static_cast<int64_t>(FHeaderLen)) / FRecLen;
  return static_cast<int32_t>(std::min<int64_t>(N, MaxRecordCount));
}

int32_t TDBFTable::RefreshRecordCount() {
  if (FFileState == fsClosed)
    CheckActive();
  if (FFileState == fsClosed)
    return FRecCount;
  int32_t N = FileRecordCount();
  // A file that seems to have shrunk is measured a second time.
  if (N < FRecCount)
    N = FileRecordCount();
  FRecCount = N;
  return N;
}

bool TDBFTable::ReadRecordAt(int32_t N) {
  if (N <= 0 || FFileState == fsClosed)
    return false;
  size_t Got = FFile.ReadAt(RecordOffset(N), FRecordBuffer.data(), FRecLen);
  if (Got < FRecLen) {
    if (N <= FRecCount)
      RefreshRecordCount();
    return false;
  }
  FRecNo = N;
  if (N > FRecCount)
    RefreshRecordCount();
  return true;
}

void TDBFTable::SetRecordRange(int32_t First, int32_t Last) {
  FRangeFirst = First;
  FRangeLast = Last;
  if (!Active())
    return;
  int32_t R = RecNo();
  if (R < First)
    SetRecNo(First);
  else if (R > Last)
    SetRecNo(Last);
  else
    Resync();
}
