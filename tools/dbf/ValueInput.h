// Values typed on the command line or found in a CSV cell (UTF-8 text),
// converted to a field's kind: numbers with "." as the decimal mark, truth
// values T, F, true, false, 1 or 0 (any letter case), dates YYYY-MM-DD,
// date-times YYYY-MM-DD[THH:MM[:SS[.mmm]]], the empty text for null; text
// becomes Windows-1250 and then the table's character set.
//
// A value must survive: after it is stored, the field must read back what
// was given. A text longer than the field, a character that Windows-1250 or
// the table's character set cannot hold, a fraction in an integer field, a
// number with more decimals than the field keeps and a number too wide for
// its cell are refused. With Truncate the text is cut to its longest
// leading part that survives and the number is rounded to the field's
// decimals; a number too wide for its cell has no such cut and stays refused.
#pragma once

#include "dbf/DBFTable.h"
#include "rtl/Variant.h"

#include <string_view>

// Stores Utf8 in Field of the record being edited or inserted. Raises
// EValueError (what is wrong, not where) when the value does not fit; the
// cell may then hold part of it, and the caller cancels the record. With
// DecimalComma a number is written with "," as its decimal mark ("3,14"),
// and one with a "." is refused, so that "1.234" is never read as either.
void StoreFieldText(TDBFTable &Table, TField &Field, std::string_view Utf8, bool Truncate,
                    bool DecimalComma = false);

// The search key that stands for Utf8 in Field: text, integer, float, truth
// value, date, date-time; the empty text is null, but for a text field the
// empty text (what a blank cell reads as). Raises EValueError
// for a text that is no value of the field's kind.
Variant KeyValueFor(TField &Field, std::string_view Utf8);

// "'č' (U+010D)" for the UTF-8 character at Offset, or a note on the byte
// there when it starts no well-formed character.
std::string DescribeCharacterAt(std::string_view Utf8, size_t Offset);
