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

// What a data set answers when a number field's value is asked as the
// decimal text its source keeps (TDataSet::ReadFieldDecimal).
enum TDecimalRead : uint8_t {
  drNotDecimal, // the source keeps the value in binary: use the native value
  drNull,       // the field has no valid value
  drText        // the text is the value, digit for digit
};
