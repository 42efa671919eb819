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
  // The count stays below the largest record number, so that N + 1 exists.
  if (N > FRecCount + 1 || (N == FRecCount + 1 && FRecCount >= MaxRecordCount))
    return false;
  if (N == FRecCount + 1) {
    if (!GrowBy(FRecordBuffer.data(), 1))
      return false;
  } else {
    const size_t Written = FFile.WriteAt(RecordOffset(N), FRecordBuffer.data(), FRecLen);
    if (Written > 0)
      FFileState = fsWritten;
    if (Written < FRecLen) // an I/O error in the middle of the file
      return false;
  }
  FRecNo = N;
  return true;
}

bool TDBFTable::GrowBy(const char *Records, int32_t Count) {
  // The end mark's place is where the new records go; should the file take
  // not even one whole record (a full disk), the byte is put back, so that
  // the table stays as it was.
  const int64_t Offset = RecordOffset(FRecCount + 1);
  const size_t Bytes = static_cast<size_t>(Count) * FRecLen;
  char Old = 0;
  const bool HadByte = FFile.ReadAt(Offset, &Old, 1) == 1;
  const size_t Written = FFile.WriteAt(Offset, Records, Bytes);
  if (Written < Bytes) {
    if (Written >= FRecLen)
      FFileState = fsWritten; // whole records reached the file and are kept
    else if (Written > 0 && HadByte)
      FFile.WriteAt(Offset, &Old, 1);
    RefreshRecordCount();
    return false;
  }
  const char Mark = static_cast<char>(DbfFormat::EndOfFileMark);
  FFile.WriteAt(Offset + static_cast<int64_t>(Bytes), &Mark, 1);
  FFileState = fsWritten;
  FRecCount += Count;
  return true;
}

bool TDBFTable::InsertRecordAt(int32_t N) {
  if (FFileState == fsClosed)
    return false;
  RefreshRecordCount(); // records another program appended move down too
  if (N < 1 || N > FRecCount + 1 || FRecCount >= MaxRecordCount)
    return false;
  std::vector<char> Block(2 * static_cast<size_t>(FRecLen));
  char *A = Block.data();
  char *B = Block.data() + FRecLen;
  std::memcpy(A, FRecordBuffer.data(), FRecLen);
  // The file grows by the last record first: a file that cannot grow is
  // left untouched, and the moves below stay within the file.
  const int32_t Last = FRecCount;
  if (N <= Last && FFile.ReadAt(RecordOffset(Last), B, FRecLen) < FRecLen) {
    RefreshRecordCount();
    return false;
  }
  if (!GrowBy(N <= Last ? B : A, 1))
    return false;
  // Each pass moves one record one place towards the end.
  for (int32_t K = N; K <= Last; ++K) {
    const int64_t Position = RecordOffset(K);
    if (FFile.ReadAt(Position, B, FRecLen) < FRecLen || FFile.WriteAt(Position, A, FRecLen) < FRecLen) {
      RefreshRecordCount(); // an I/O error: the records from K on are as they were
      return false;
    }
    std::swap(A, B);
  }
  FRecNo = N;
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
