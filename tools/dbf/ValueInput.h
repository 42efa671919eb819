// Values typed on the command line or found in a CSV cell (UTF-8 text),
// converted to a field's kind: numbers with "." as the decimal mark, truth
// values T, F, true, false, 1 or 0 (any letter case), dates YYYY-MM-DD,
// date-times YYYY-MM-DD[THH:MM[:SS[.mmm]]], the empty text for null; text
// becomes the bytes of the table's code page (TTableText): Windows-1250 and
// then the table's character set, or UTF-8 or another code page that a
// .cpg names, its width counted in bytes. What a Czech spreadsheet saves
// is read too when asked for: a decimal comma, dates D.M.YYYY, truth
// values PRAVDA, NEPRAVDA, ANO and NE.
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
#include "tools/dbf/TableText.h"

#include <string_view>

struct TValueForms {
  const TTableText *Text = nullptr; // the table's code page; none: its own translation
  bool Truncate = false;
  // A Czech spreadsheet's values: a number is written with "," as its
  // decimal mark ("3,14"), and one with a "." is refused, so that "1.234"
  // is never read as either; dates D.M.YYYY and the Czech truth words are
  // taken besides the usual forms.
  bool Czech = false;
};

// Stores Utf8 in Field of the record being edited or inserted. Raises
// EValueError (what is wrong, not where) when the value does not fit; the
// cell may then hold part of it, and the caller cancels the record.
void StoreFieldText(TDBFTable &Table, TField &Field, std::string_view Utf8, const TValueForms &Forms);

// The search key that stands for Utf8 in Field: text, integer, float, truth
// value, date, date-time; the empty text is null, but for a text field the
// empty text (what a blank cell reads as). Raises EValueError
// for a text that is no value of the field's kind.
Variant KeyValueFor(const TTableText &Text, TField &Field, std::string_view Utf8);

// PRAVDA and ANO as true, NEPRAVDA and NE as false, in any letter case.
bool IsCzechTruthWord(std::string_view Text, bool &Value);

// "'č' (U+010D)" for the UTF-8 character at Offset, or a note on the byte
// there when it starts no well-formed character.
std::string DescribeCharacterAt(std::string_view Utf8, size_t Offset);
