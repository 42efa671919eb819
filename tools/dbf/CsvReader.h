// A reader of RFC 4180 CSV text: fields separated by "," (or another
// delimiter), records by CRLF (a lone LF or CR is taken too), fields in
// double quotes may hold delimiters, quotes (doubled) and line breaks. A
// UTF-8 byte order mark at the start is skipped, and so are empty lines at
// the very end. A quote inside an unquoted field, text after a closing quote
// and a quote left open are refused, naming the line. The reader works on
// bytes: a field's text is in the input's own encoding, and a delimiter is
// one byte, so that no character of a single-byte code page and no byte of a
// UTF-8 sequence beyond ASCII is taken for it.
//
// The text is read a block at a time, so that a file or a pipe of any
// length takes the memory of one block and one record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TCsvReader {
public:
  // Name is the input's name for messages. Text must outlive the reader.
  // Delimiter must be one that CanDelimit allows.
  TCsvReader(std::string_view Text, std::string Name, char Delimiter = ',');
  // Reads the open file Fd (which the reader does not close) to its end,
  // BlockBytes at a time.
  TCsvReader(int Fd, std::string Name, size_t BlockBytes = BlockSize, char Delimiter = ',');

  // False for what cannot separate fields: a quote, which starts a quoted
  // field, CR and LF, which end records, NUL, and bytes beyond ASCII.
  static bool CanDelimit(char C);

  // The next record's fields into Fields; false after the last record.
  // Raises EToolError "NAME: line L: ..." for malformed text, and
  // "NAME: cannot read the file: ..." when the file cannot be read.
  bool Next(std::vector<std::string> &Fields);

  // The line on which the record last read starts, counting from 1.
  size_t Line() const { return FRecordLine; }

  // The input started with a UTF-8 byte order mark (which was skipped).
  bool StartedWithByteOrderMark() const { return FByteOrderMark; }

  static constexpr size_t BlockSize = 64 * 1024;

private:
  [[noreturn]] void Fail(size_t Line, const std::string &What) const;
  // The next byte, or -1 at the end of the text; reads a block when the
  // one held is used up.
  int Peek() { return FPos < FView.size() || Fill() ? static_cast<unsigned char>(FView[FPos]) : -1; }
  bool Fill();
  // Takes the line break at the position (CRLF, LF or CR).
  void SkipLineEnd();
  void ReadQuoted(std::string &Field);
  void ReadUnquoted(std::string &Field);

  char FDelimiter = ',';
  bool FByteOrderMark = false;
  std::string_view FView; // the text held; FPos within it
  size_t FPos = 0;
  int FFd = -1;
  bool FEnd = false;
  size_t FBlockBytes = BlockSize;
  std::string FBlock;
  std::string FName;
  size_t FLine = 1;
  size_t FRecordLine = 0;
  size_t FBlankLines = 0; // empty lines read ahead that are records, not the end
};
