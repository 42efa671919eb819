// A cell of the current record as the output formats show it: its kind and
// its text in UTF-8 (numbers already in their output form). Integers are
// decimal; floats are FloatText; dates are "YYYY-MM-DD", date-times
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

// A double as the fewest significant digits that read back as the same
// double, locale-free: positional from 1e-4 to below 1e17 ("3.14", "0.0254",
// "1609.344", "100000"), otherwise with an exponent ("1e-30", "1e+40");
// "inf", "-inf" and "nan" for the values that are no finite number.
std::string FloatText(double Value);

// FloatText written at Out, without allocating: at most FloatTextSize
// bytes; gives the end of the text.
constexpr size_t FloatTextSize = 32;
char *FormatFloatText(double Value, char *Out);
