// The bytes the output formats write: one reused buffer, handed to the
// output stream in large pieces, and text written into it through one
// 256-entry table that gives each byte's UTF-8 and whether it needs CSV
// quotes or a JSON escape.
//
// Text comes either as UTF-8 already (names, values of a search) or as a
// cell's own bytes in the table's character set, which the table turns
// into UTF-8 on the way. The bytes that need quotes or escapes are all
// below 128, and the translations leave those bytes as they are, so the
// decision can be made on either kind of byte.
#pragma once

#include "dbf/Language.h"
#include "dbf/Translation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

enum TOutputNeed : uint8_t { needNothing = 0, needCsvQuotes = 1, needCsvDoubling = 2, needJsonEscape = 4 };

// Eight bytes, so that a byte's UTF-8 is moved with one four-byte store
// (of which Length count).
struct TOutputByte {
  char Utf8[4];
  uint8_t Length; // of Utf8, at most 3
  uint8_t Needs;  // TOutputNeed bits
  uint8_t Unused[2];
};
using TOutputTable = std::array<TOutputByte, 256>;

// The output table of a character set given by its bytes' UTF-8.
TOutputTable MakeOutputTable(const TUtf8Table &Utf8);
// For text in the table's character set.
const TOutputTable &OutputTableOf(TDbfLanguage Language);
// For text already in UTF-8: every byte as it is.
const TOutputTable &Utf8OutputTable();

class TOutputBuffer {
public:
  static constexpr size_t DefaultSize = 256 * 1024;
  explicit TOutputBuffer(std::ostream &Out, size_t Size = DefaultSize);
  ~TOutputBuffer(); // hands over what is held
  TOutputBuffer(const TOutputBuffer &) = delete;
  TOutputBuffer &operator=(const TOutputBuffer &) = delete;

  // Room for Count more bytes at Here(); what is held goes out first when
  // the buffer has not that much room left.
  char *Reserve(size_t Count) {
    if (static_cast<size_t>(FEnd - FPos) < Count)
      Grow(Count);
    return FPos;
  }
  char *Here() const { return FPos; }
  void Advance(char *NewPos) { FPos = NewPos; }

  void Put(std::string_view Bytes) {
    char *P = Reserve(Bytes.size());
    if (!Bytes.empty())
      std::char_traits<char>::copy(P, Bytes.data(), Bytes.size());
    FPos = P + Bytes.size();
  }
  void Put(char Byte) { *Reserve(1) = Byte, ++FPos; }

  // Hands what is held to the stream, and flushes the stream.
  void Flush();

  // Text through Table: as a CSV field, quoted when it holds a comma, a
  // quote, CR or LF (quotes doubled); as a JSON string with its quotes.
  void PutCsvText(std::string_view Text, const TOutputTable &Table);
  void PutJsonString(std::string_view Text, const TOutputTable &Table);

private:
  void Grow(size_t Count);
  void Drain();

  std::ostream &FOut;
  std::vector<char> FBytes;
  char *FPos;
  char *FEnd;
};
