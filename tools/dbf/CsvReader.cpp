#include "tools/dbf/CsvReader.h"

#include "tools/dbf/ToolError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
} // namespace

TCsvReader::TCsvReader(std::string_view Text, std::string Name, char Delimiter)
    : FDelimiter(Delimiter), FView(Text), FEnd(true), FName(std::move(Name)) {
  FByteOrderMark = FView.substr(0, 3) == ByteOrderMark;
  if (FByteOrderMark)
    FPos = 3;
}

TCsvReader::TCsvReader(int Fd, std::string Name, size_t BlockBytes, char Delimiter)
    : FDelimiter(Delimiter), FFd(Fd), FBlockBytes(std::max<size_t>(BlockBytes, 1)), FName(std::move(Name)) {
  // The mark is looked for in the first three bytes, whatever blocks they
  // come in.
  size_t Matched = 0;
  while (Matched < 3 && Peek() == static_cast<unsigned char>(ByteOrderMark[Matched])) {
    ++FPos;
    ++Matched;
  }
  FByteOrderMark = Matched == 3;
  if (Matched > 0 && Matched < 3) {
    // Not a mark: the bytes are text.
    FBlock = std::string(ByteOrderMark.substr(0, Matched)) + std::string(FView.substr(FPos));
    FView = FBlock;
    FPos = 0;
  }
}

bool TCsvReader::CanDelimit(char C) {
  const auto B = static_cast<unsigned char>(C);
  return B != 0 && B < 0x80 && C != '"' && C != '\r' && C != '\n';
}

void TCsvReader::Fail(size_t Line, const std::string &What) const {
  throw EToolError(FName + ": line " + std::to_string(Line) + ": " + What);
}

bool TCsvReader::Fill() {
  if (FEnd)
    return false;
  FBlock.resize(FBlockBytes);
  for (;;) {
    const ssize_t N = ::read(FFd, FBlock.data(), FBlock.size());
    if (N < 0 && errno == EINTR)
      continue;
    if (N < 0)
      SystemError(FName, "cannot read the file");
    FBlock.resize(static_cast<size_t>(N));
    FView = FBlock;
    FPos = 0;
    FEnd = N == 0;
    return N > 0;
  }
}

void TCsvReader::SkipLineEnd() {
  const bool Cr = FView[FPos] == '\r';
  ++FPos;
  if (Cr && Peek() == '\n')
    ++FPos;
  ++FLine;
}

void TCsvReader::ReadQuoted(std::string &Field) {
  const size_t OpenLine = FLine;
  ++FPos; // the opening quote
  for (;;) {
    if (Peek() < 0)
      Fail(OpenLine, "a quoted field is not closed");
    size_t I = FPos;
    while (I < FView.size() && FView[I] != '"' && FView[I] != '\r' && FView[I] != '\n')
      ++I;
    Field.append(FView.substr(FPos, I - FPos));
    FPos = I;
    if (FPos == FView.size())
      continue;
    const char C = FView[FPos++];
    if (C == '"') {
      if (Peek() != '"')
        break;
      ++FPos; // a doubled quote stands for one
      Field += '"';
      continue;
    }
    Field += C;
    // A line break inside the field: CRLF counts once.
    if (C == '\n' || Peek() != '\n')
      ++FLine;
  }
  const int After = Peek();
  if (After >= 0 && After != static_cast<unsigned char>(FDelimiter) && After != '\r' && After != '\n')
    Fail(FLine, "text after the closing quote of a field");
}

void TCsvReader::ReadUnquoted(std::string &Field) {
  for (;;) {
    if (Peek() < 0)
      return;
    size_t I = FPos;
    while (I < FView.size() && FView[I] != FDelimiter && FView[I] != '\r' && FView[I] != '\n' && FView[I] != '"')
      ++I;
    Field.append(FView.substr(FPos, I - FPos));
    FPos = I;
    if (FPos == FView.size())
      continue;
    if (FView[FPos] == '"')
      Fail(FLine, "a quote inside a field that does not start with one");
    return;
  }
}

bool TCsvReader::Next(std::vector<std::string> &Fields) {
  // Empty lines are records of one empty field, unless nothing but empty
  // lines follows them: they are counted as they are read, so that a run of
  // them takes no memory.
  if (FBlankLines == 0) {
    for (int C = Peek(); C == '\r' || C == '\n'; C = Peek()) {
      SkipLineEnd();
      ++FBlankLines;
    }
    if (Peek() < 0) {
      FBlankLines = 0;
      return false;
    }
  }
  if (FBlankLines > 0) {
    FRecordLine = FLine - FBlankLines--;
    Fields.resize(1);
    Fields[0].clear();
    return true;
  }
  // The strings of the last record are reused, so that their memory is.
  size_t Count = 0;
  FRecordLine = FLine;
  for (;;) {
    if (Count == Fields.size())
      Fields.emplace_back();
    std::string &Field = Fields[Count++];
    Field.clear();
    if (Peek() == '"')
      ReadQuoted(Field);
    else
      ReadUnquoted(Field);
    const int C = Peek();
    if (C == static_cast<unsigned char>(FDelimiter)) {
      ++FPos;
      continue;
    }
    if (C >= 0)
      SkipLineEnd();
    Fields.resize(Count);
    return true;
  }
}
