#include "tools/convert/ConversionStep.h"

TUnitFactors UnitFactorsOf(TDBFTable &Table, int32_t RecNo) {
  Table.SetRecNo(RecNo);
  return {Table.FieldByName("Mult")->AsExtended(), Table.FieldByName("Add")->AsExtended()};
}

TConversionRun RunConversion(const TConversionInput &Input) {
  TConversionRun Run;
  Run.Outcome = RecalculateConversion(Run.State, Input);
  return Run;
}
