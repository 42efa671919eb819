#include "tools/convert/ConversionStep.h"

TConversionInput ConversionInputOf(TDBFTable &Table, int32_t FromRecNo, int32_t ToRecNo) {
  TConversionInput Input;
  // Every digit the cells hold, as the window loads a unit.
  Table.SetRecNo(FromRecNo);
  Input.MultLeft = Table.FieldByName("Mult")->AsExtended();
  Input.AddLeft = Table.FieldByName("Add")->AsExtended();
  Table.SetRecNo(ToRecNo);
  Input.MultRight = Table.FieldByName("Mult")->AsExtended();
  Input.AddRight = Table.FieldByName("Add")->AsExtended();
  return Input;
}

TConversionRun RunConversion(const TConversionInput &Input) {
  TConversionRun Run;
  Run.Outcome = RecalculateConversion(Run.State, Input);
  return Run;
}
