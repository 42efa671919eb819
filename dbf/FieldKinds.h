// The type letters that have a kind of their own: one row each, read by the
// cell codecs (filler, binary width, the values a cell holds), by the field
// definitions (the framework type) and by table creation (which letters,
// which widths, which decimals). A new kind is a new row here, and its
// encoding in CellCodecs.cpp if it has one of its own.
//
// Every letter without a row, lower-case letters among them, is plain text
// of the field's length, as C is.
#pragma once

#include "dataset/FieldTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

struct TFieldKindRow {
  char Letter;          // the descriptor's type letter
  TFieldType Type;      // the framework type of its fields
  uint8_t FixedWidth;   // the one width its cells have; 0 when the field chooses
  bool Binary;          // a big-endian value of FixedWidth bytes, null = zero
                        // bytes; otherwise text, null = blanks
  bool HasDecimals;     // the decimal count may be other than 0
  uint8_t IntegerWidth; // with 0 decimals and at most this width, a field of
                        // the kind is an integer field; 0 for none
};

// In the order the kinds are named to users.
inline constexpr TFieldKindRow FieldKinds[] = {
    // Letter Type       Fixed Binary Decimals IntegerWidth
    {'C', ftString,   0, false, false, 0},
    {'M', ftString,   0, false, false, 0},
    {'N', ftFloat,    0, false, true,  10},
    {'F', ftFloat,    0, false, true,  0},
    {'L', ftBoolean,  1, false, false, 0},
    {'D', ftDate,     8, false, false, 0},
    {'I', ftInteger,  4, true,  false, 0},
    {'O', ftFloat,    8, true,  false, 0},
    {'@', ftDateTime, 8, true,  false, 0},
};

namespace FieldKindIndex {
// The row number of every byte value, -1 for none; built at compile time so
// that a cell's kind costs one load.
constexpr std::array<int8_t, 256> Build() {
  std::array<int8_t, 256> Index{};
  Index.fill(-1);
  for (size_t K = 0; K < std::size(FieldKinds); ++K)
    Index[static_cast<unsigned char>(FieldKinds[K].Letter)] = static_cast<int8_t>(K);
  return Index;
}
inline constexpr std::array<int8_t, 256> Rows = Build();

constexpr bool RowsAreSound() {
  for (size_t K = 0; K < std::size(FieldKinds); ++K) {
    const TFieldKindRow &Kind = FieldKinds[K];
    // One row a letter, none for the NUL that no descriptor names.
    if (Kind.Letter == '\0' || Rows[static_cast<unsigned char>(Kind.Letter)] != static_cast<int8_t>(K))
      return false;
    // The codecs read and write binary values of 1 to 8 bytes.
    if (Kind.Binary && (Kind.FixedWidth < 1 || Kind.FixedWidth > 8))
      return false;
  }
  return true;
}
static_assert(RowsAreSound());
} // namespace FieldKindIndex

// The row of Letter, or nullptr for a letter without one.
constexpr const TFieldKindRow *FindFieldKind(char Letter) {
  const int8_t Row = FieldKindIndex::Rows[static_cast<unsigned char>(Letter)];
  return Row < 0 ? nullptr : &FieldKinds[Row];
}

// Whether cells of the letter hold a binary value (I, O, @) rather than text.
constexpr bool IsBinaryLetter(char Letter) {
  const TFieldKindRow *Kind = FindFieldKind(Letter);
  return Kind && Kind->Binary;
}

// The framework type of a field: its kind's type (an integer one for an N
// field of 0 decimals and a length of at most 10), ftString for a letter
// without a row.
TFieldType FieldKindOf(char Letter, uint8_t Length, uint8_t Decimals);
