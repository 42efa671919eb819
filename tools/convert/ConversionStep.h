// The step from two units' records to the window's conversion: the factors
// of each record read as the window loads a unit, handed to the
// conversion core (app/conversion) with the typed value and the settings.
#pragma once

#include "app/conversion/Conversion.h"
#include "dbf/DBFTable.h"

#include <cstdint>

// The conversion's input from the unit of record FromRecNo to that of
// ToRecNo, without the value's text and the settings. Moves the table's
// cursor.
TConversionInput ConversionInputOf(TDBFTable &Table, int32_t FromRecNo, int32_t ToRecNo);

// One conversion as the window's Recalculate makes it, from a fresh state.
struct TConversionRun {
  TConversionState State;
  TRecalculation Outcome;
};
TConversionRun RunConversion(const TConversionInput &Input);
