// The bytes of one table cell and the typed value they hold. A cell is a
// span of Length bytes inside a record buffer; each type letter has one
// small decoder and one encoder, dispatched from one switch by the framework
// field type the caller asks for; which letters are binary, and how wide,
// is their row in FieldKinds.h. Values are exchanged in the native layouts
// of dataset/FieldTypes.h; text is moved as it is stored (translation of the
// table's character set is the caller's business).
//
// Encodings (B0 the cell's first byte):
//   C and any other letter  text, left-aligned, blank-padded; null = blanks
//   N, F                    decimal text right-aligned; floats in fixed point
//                           with the field's decimals; null = blanks
//   I                       big-endian 32-bit with B0's top bit inverted;
//                           null = 4 zero bytes
//   O                       big-endian IEEE double; sign bit set when clear,
//                           all bits inverted when set; null = 8 zero bytes
//   L                       "T" or "F"; null = blanks (or "?", read)
//   D                       "yyyymmdd"; null = blanks (or zeros, read)
//   @                       big-endian IEEE double of milliseconds on the day
//                           number scale; null = 8 zero bytes
//
// The binary letters I, O and @ hold only values of their own class (I the
// integer types, O the floating ones, @ date-times and dates); any other type
// asked of them is unsupported, so that no text is ever written into them.
#pragma once

#include "dataset/FieldTypes.h"
#include "dbf/FieldKinds.h"
#include "rtl/DecimalText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TCellLayout {
  char Letter;       // the descriptor's type letter
  TFieldType Type;   // the kind the field definitions give (FieldKindOf)
  uint8_t Length;    // the cell's width in bytes
  uint8_t Decimals;  // the descriptor's decimal count
};

TCellLayout MakeCellLayout(char Letter, uint8_t Length, uint8_t Decimals);

// The byte an empty cell of the letter is made of: zero for I, O and @,
// blank for the rest.
char CellFiller(char Letter);

// The null test: a cell has a value unless every byte is the letter's filler
// (zero for I, O and @, blank for the rest), or it is a D cell of zeros or
// an L cell "?"; a cell of length 0 has none.
bool CellHasValue(const TCellLayout &Layout, const char *Cell);

// The length of the first Count bytes of Cell without their trailing blanks,
// found eight bytes at a time; nothing is written.
size_t TrimmedLength(const char *Cell, size_t Count);

// The text a text cell reads as, in the table's character set, as a view of
// the cell's own bytes: up to its first zero byte when it holds one, else
// without its trailing blanks. What DecodeCell gives as a string of the
// cell's full length.
std::string_view CellTextView(const TCellLayout &Layout, const char *Cell);

// Whether the text cell reads as Text (CellTextView(Layout, Cell) == Text),
// decided on the cell's bytes: a cell whose first bytes differ costs no
// more than comparing them.
bool CellTextIs(const TCellLayout &Layout, const char *Cell, std::string_view Text);

// Decodes the cell as a value of AsType into Buffer; false when the cell
// holds no valid value (the field then reads as null). A string fills
// StringSize + 1 bytes: the first StringSize bytes of the cell (as many as it
// has), a zero byte, trailing blanks turned into zero bytes. A date cell that
// is neither blank nor all zeros but no valid date raises EConvertError. Types the table does
// not hold raise TDBaseException "Unsupported field type".
bool DecodeCell(const TCellLayout &Layout, TFieldType AsType, const char *Cell, size_t StringSize, void *Buffer);

// Stores the value of AsType in Buffer into the cell, or the null form when
// Buffer is nullptr. Text longer than the cell is cut to it. A number or date
// whose text does not fit, and an infinite or NaN value for a text cell,
// raise TDBaseException; an unsupported type raises "Unsupported field type";
// a day number or date-time that is no date of the years 1 to 9999 raises
// EConvertError. In every such case the cell is left as it was. Writes only
// the cell's bytes. The null form never raises.
void EncodeCell(const TCellLayout &Layout, TFieldType AsType, char *Cell, const void *Buffer);

// Decimal cells (N, F), digit for digit.
bool IsDecimalLetter(char Letter);

// The real text of a decimal cell, from its first non-blank to its end (or
// its first zero byte), as a view of the cell; false when the cell holds no
// valid number (the rule of its double reading: a blank cell, a text that
// is no real text, a value beyond the double's range).
bool DecimalCellText(const TCellLayout &Layout, const char *Cell, std::string_view &Text);

// Writes Value into a decimal cell: its fixed-point text with the field's
// decimals (FormatFixedDecimal), right-aligned with leading blanks. Refused
// (fixTooManyDecimals, fixTooWide) without a byte written.
TFixedResult EncodeDecimalCell(const TCellLayout &Layout, char *Cell, const TDecimal &Value, bool Round);
