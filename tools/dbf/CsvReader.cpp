#include "tools/dbf/CsvReader.h"

#include "tools/dbf/ToolError.h"

TCsvReader::TCsvReader(std::string_view Text, std::string Name) : FText(Text), FName(std::move(Name)) {
  if (FText.substr(0, 3) == "\xEF\xBB\xBF")
    FPos = 3;
}

void TCsvReader::Fail(size_t Line, const std::string &What) const {
  throw EToolError(FName + ": line " + std::to_string(Line) + ": " + What);
}

bool TCsvReader::AtLineEnd() const { return FPos < FText.size() && (FText[FPos] == '\r' || FText[FPos] == '\n'); }

void TCsvReader::SkipLineEnd() {
  if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n')
    ++FPos;
  ++FPos;
  ++FLine;
}

bool TCsvReader::Next(std::vector<std::string> &Fields) {
  if (FText.find_first_not_of("\r\n", FPos) == std::string_view::npos)
    return false;
  // The strings of the last record are reused, so that their memory is.
  size_t Count = 0;
  FRecordLine = FLine;
  for (;;) {
    if (Count == Fields.size())
      Fields.emplace_back();
    std::string &Field = Fields[Count++];
    Field.clear();
    if (FPos < FText.size() && FText[FPos] == '"') {
      const size_t OpenLine = FLine;
      ++FPos;
      for (;;) {
        const size_t Quote = FText.find('"', FPos);
        if (Quote == std::string_view::npos)
          Fail(OpenLine, "a quoted field is not closed");
        for (size_t I = FPos; I < Quote; ++I)
          if (FText[I] == '\n' || (FText[I] == '\r' && (I + 1 >= Quote || FText[I + 1] != '\n')))
            ++FLine;
        Field.append(FText.substr(FPos, Quote - FPos));
        FPos = Quote + 1;
        if (FPos < FText.size() && FText[FPos] == '"') {
          Field += '"';
          ++FPos;
          continue;
        }
        break;
      }
      if (FPos < FText.size() && FText[FPos] != ',' && !AtLineEnd())
        Fail(FLine, "text after the closing quote of a field");
    } else {
      const size_t End = FText.find_first_of(",\r\n", FPos);
      const std::string_view Raw = FText.substr(FPos, End == std::string_view::npos ? End : End - FPos);
      if (Raw.find('"') != std::string_view::npos)
        Fail(FLine, "a quote inside a field that does not start with one");
      Field.assign(Raw);
      FPos += Raw.size();
    }
    if (FPos < FText.size() && FText[FPos] == ',') {
      ++FPos;
      continue;
    }
    if (FPos < FText.size())
      SkipLineEnd();
    Fields.resize(Count);
    return true;
  }
}
