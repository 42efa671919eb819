// Opening, checking and closing the table file; reading, writing and
// inserting one record by number; the size-based record count.
#include "dbf/DBFTable.h"

#include "dbf/Translation.h"
#include "rtl/Clock.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// The count must leave room for "one after the last" in a signed 32-bit
// record number.
constexpr int64_t MaxRecordCount = INT32_MAX - 1;
} // namespace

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
  for (int32_t i = 0; i < FFieldCount; ++i)
    FFile.ReadAt(static_cast<int64_t>(DbfFormat::HeaderSize) + i * static_cast<int64_t>(DbfFormat::DescriptorSize),
                 FFieldDescs[static_cast<size_t>(i)].Bytes.data(), DbfFormat::DescriptorSize);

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

void TDBFTable::CloseTableFile() {
  if (FFileState == fsClosed)
    return;
  WriteHeader();
  ReleaseFile();
  FFieldCount = 0;
  FRecCount = 0;
}

void TDBFTable::WriteHeader() {
  if (FFileState != fsWritten)
    return;
  TLocalDateTime Today = Now();
  FHeader.StampDate(Today.Year, Today.Month, Today.Day);
  FHeader.SetRecordCount(FRecCount);
  FFile.WriteAt(0, FHeader.Bytes.data(), FHeader.Bytes.size());
}

int32_t TDBFTable::FileRecordCount() {
  int64_t Size = FFile.Size();
  if (Size < 0 || FRecLen == 0)
    return -1;
  int64_t N = (Size - static_cast<int64_t>(FHeaderLen)) / FRecLen;
  return static_cast<int32_t>(std::min(N, MaxRecordCount));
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

bool TDBFTable::WriteRecordAt(int32_t N) {
  if (N <= 0 || FFileState == fsClosed)
    return false;
  RefreshRecordCount();
  if (N > FRecCount + 1)
    return false;
  FFile.WriteAt(RecordOffset(N), FRecordBuffer.data(), FRecLen);
  FFileState = fsWritten;
  FRecNo = N;
  if (N == FRecCount + 1) {
    const char Mark = static_cast<char>(DbfFormat::EndOfFileMark);
    FFile.WriteAt(RecordOffset(N) + FRecLen, &Mark, 1);
    ++FRecCount;
  }
  return true;
}

bool TDBFTable::InsertRecordAt(int32_t N) {
  if (N < 1 || N > FRecCount + 1 || FFileState == fsClosed)
    return false;
  int64_t Position = RecordOffset(N);
  std::vector<char> Block(2 * static_cast<size_t>(FRecLen));
  char *A = Block.data();
  char *B = Block.data() + FRecLen;
  std::memcpy(A, FRecordBuffer.data(), FRecLen);
  // Each pass moves one record one place towards the end.
  for (;;) {
    size_t Got = FFile.ReadAt(Position, B, FRecLen);
    FFile.WriteAt(Position, A, FRecLen);
    Position += FRecLen;
    std::swap(A, B);
    if (Got < FRecLen)
      break;
  }
  const char Mark = static_cast<char>(DbfFormat::EndOfFileMark);
  FFile.WriteAt(Position, &Mark, 1);
  FFileState = fsWritten;
  FRecNo = N;
  ++FRecCount;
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
