// Converts as the window does, over a unit table: reads lines
//   <record left> <record right> <typed text>
// from standard input, loads both units' factors by record number (their
// cells' digits and extended values) and prints one line per case: the
// Normal text, "invalid", or "fault <message>". Checked against exact
// arithmetic by check_exact_conversions.py.
#include "app/conversion/Conversion.h"
#include "dbf/DBFTable.h"
#include "rtl/Exceptions.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void LoadFactors(TDBFTable &Table, int RecNo, Extended &Mult, Extended &Add, std::string &MultDigits,
                 std::string &AddDigits) {
  Table.SetRecNo(RecNo);
  Mult = Table.FieldByName("Mult")->AsExtended();
  MultDigits = Table.FieldByName("Mult")->AsDecimal();
  Add = Table.FieldByName("Add")->AsExtended();
  AddDigits = Table.FieldByName("Add")->AsDecimal();
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TABLE.dbf < cases\n", argv[0]);
    return 2;
  }
  TDBFTable Table;
  Table.SetFileName(argv[1]);
  Table.Open();
  std::string Line;
  while (std::getline(std::cin, Line)) {
    std::istringstream Fields(Line);
    int Left = 0, Right = 0;
    TConversionInput In;
    Fields >> Left >> Right >> In.Text;
    LoadFactors(Table, Left, In.MultLeft, In.AddLeft, In.MultLeftDigits, In.AddLeftDigits);
    LoadFactors(Table, Right, In.MultRight, In.AddRight, In.MultRightDigits, In.AddRightDigits);
    TConversionState State;
    const TRecalculation Outcome = RecalculateConversion(State, In);
    if (Outcome.InvalidInput) {
      std::cout << "invalid\n";
      continue;
    }
    try {
      Outcome.RaiseFault();
      std::cout << State.Normal << '\n';
    } catch (const Exception &E) {
      if (!Outcome.ResultWritten)
        std::cout << "fault " << E.Message() << '\n';
      else
        std::cout << State.Normal << '\n'; // the reciprocal's fault leaves the Normal text new
    }
  }
  return 0;
}
