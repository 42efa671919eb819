// A reader of RFC 4180 CSV text in UTF-8: fields separated by ",", records
// by CRLF (a lone LF or CR is taken too), fields in double quotes may hold
// commas, quotes (doubled) and line breaks. A byte order mark at the start
// is skipped, and so are empty lines at the very end. A quote inside an
// unquoted field, text after a closing quote and a quote left open are
// refused, naming the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TCsvReader {
public:
  // Name is the file's name for messages; Text must outlive the reader.
  TCsvReader(std::string_view Text, std::string Name);

  // The next record's fields into Fields; false after the last record.
  // Raises EToolError "NAME: line L: ..." for malformed text.
  bool Next(std::vector<std::string> &Fields);

  // The line on which the record last read starts, counting from 1.
  size_t Line() const { return FRecordLine; }

private:
  [[noreturn]] void Fail(size_t Line, const std::string &What) const;
  bool AtLineEnd() const;
  void SkipLineEnd();

  std::string_view FText;
  std::string FName;
  size_t FPos = 0;
  size_t FLine = 1;
  size_t FRecordLine = 0;
};
