// Field kinds of the data-set framework and the native layout of a field
// value in the buffers that pass between fields and a data set:
//   ftString          the text, then a zero byte (field size + 1 bytes)
//   ftSmallint/ftWord 16-bit integer
//   ftInteger         signed 32-bit integer
//   ftBoolean         16-bit truth value: all bits set = true, 0 = false
//   ftFloat/ftCurrency 64-bit IEEE float
//   ftDate            signed 32-bit day number (1 January of year 1 = day 1)
//   ftDateTime        64-bit IEEE float, milliseconds on the day-number scale
#pragma once

#include "rtl/Extended.h"

#include <cstdint>

enum TFieldType : uint8_t {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftDate,
  ftTime,
  ftDateTime,
  ftBlob
};

// A float field's value asked at full precision (TField::ExtendedRequested):
// a data set whose cells keep more than a double (decimal text) fills Value
// and sets Full; one that does not fills Float, the ftFloat layout, which
// comes first so that it lies where a plain float read puts it.
struct TExtendedFieldValue {
  double Float = 0;
  Extended Value = 0;
  bool Full = false;
};
