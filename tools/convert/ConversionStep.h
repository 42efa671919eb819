// The step from units' records to the window's conversion: the factors of
// a record read as the window loads a unit, handed to the conversion core
// (app/conversion) with the typed value and the settings.
#pragma once

#include "app/conversion/Conversion.h"
#include "dbf/DBFTable.h"

#include <cstdint>
#include <string>

struct TUnitFactors {
  Extended Mult = 0;
  Extended Add = 0;
  std::string MultDigits; // the cells' own digits, which the result is worked out from
  std::string AddDigits;
};

// The factors of the unit of record RecNo, every digit the cells hold.
// Moves the table's cursor.
TUnitFactors UnitFactorsOf(TDBFTable &Table, int32_t RecNo);

// One conversion as the window's Recalculate makes it, from a fresh state.
struct TConversionRun {
  TConversionState State;
  TRecalculation Outcome;
};
TConversionRun RunConversion(const TConversionInput &Input);
