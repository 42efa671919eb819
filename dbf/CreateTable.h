// A new, empty table: the fields asked for, checked against their kinds
// (FieldKinds.h), and the bytes of a dBase III file that holds them and no
// record: version 0x03, today's date, the language's byte, the
// descriptors, the terminator and the end-of-file mark. Where the bytes
// go, and what happens to a file already there, is the caller's business.
//
// Refusals raise TDBaseException with a message that says what is wrong
// in a few words, in the order a reader of the field list meets them.
#pragma once

#include "dbf/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TNewField {
  // 1 to 10 ASCII letters, digits or "_", starting with a letter, so that
  // the name reads the same in every character set and every other reader.
  std::string Name;
  char Type = 'C'; // a letter of FieldKinds
  // The cell's width, 1 to 255; none for the fixed width of the kind.
  std::optional<int> Length;
  // 0 to 255, and 0 but for the kinds that have decimals; at least one
  // digit and the point must fit beside them.
  int Decimals = 0;
};

// Raises TDBaseException with the reason alone ("a field of type L has the
// length 1") when no table can hold the field, for callers that say
// themselves which field it was.
void CheckNewField(const TNewField &Field);

class TNewTable {
public:
  // The header names Language by its byte, or by LanguageByte where a
  // character set has a mark of its own that other programs know (0xC8 for
  // Windows-1250, which this engine reads as lngUnknown: Windows-1250 too).
  explicit TNewTable(TDbfLanguage Language) : FLanguageByte(LanguageByte(Language)) {}
  TNewTable(TDbfLanguage, uint8_t HeaderByte) : FLanguageByte(HeaderByte) {}

  // Adds a field after those added before. Raises TDBaseException
  // "field 'NAME': REASON" when CheckNewField refuses it, and
  // "field 'NAME' is named twice" when an earlier field has its name in any
  // letter case.
  void AddField(const TNewField &Field);

  // The file's bytes, dated today. Raises TDBaseException when the header
  // cannot describe that many fields (its length is 16 bits: 2046 fields at
  // most) or the record is longer than 65535 bytes.
  std::string Image() const;

private:
  struct TPlacedField { // a field checked, with its width
    std::string Name;
    char Type;
    uint8_t Length;
    uint8_t Decimals;
  };
  uint8_t FLanguageByte;
  std::vector<TPlacedField> FFields;
};
