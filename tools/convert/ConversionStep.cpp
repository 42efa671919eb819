#include "tools/convert/ConversionStep.h"

TUnitFactors UnitFactorsOf(TDBFTable &Table, int32_t RecNo) {
  Table.SetRecNo(RecNo);
  const TField *Mult = Table.FieldByName("Mult"), *Add = Table.FieldByName("Add");
  return {Mult->AsExtended(), Add->AsExtended(), Mult->AsDecimal(), Add->AsDecimal()};
}

TConversionRun RunConversion(const TConversionInput &Input) {
  TConversionRun Run;
  Run.Outcome = RecalculateConversion(Run.State, Input);
  return Run;
}
