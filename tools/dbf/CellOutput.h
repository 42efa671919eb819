// A cell of the current record as the output formats show it: its kind and
// its text in UTF-8 (numbers already in their output form). Integers are
// decimal; floats carry 17 significant digits, so that the value read back
// is the same double; dates are "YYYY-MM-DD", date-times
// "YYYY-MM-DDTHH:MM:SS.mmm".
#pragma once

#include "dataset/Fields.h"
#include "rtl/Variant.h"

#include <string>

enum class TCellKind { Null, Text, Number, Truth, Date, DateTime };

struct TCellValue {
  TCellKind Kind = TCellKind::Null;
  std::string Text; // empty for Null; "true"/"false" for Truth
};

// Reads Field of the current record. What the table raises for a cell it
// cannot read (a date cell such as "00000000") reaches the caller, and so
// does EValueError for a float that is no finite number.
TCellValue ReadCell(const TField &Field);

// A value as a search gave it (lookup), in the same forms.
TCellValue CellFromVariant(const Variant &Value);

// A double with 17 significant digits, locale-free ("1.5", "0.10000000000000001", "1e+40").
std::string FloatText17(double Value);
