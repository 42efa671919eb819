#include "tools/dbf/RecordCells.h"

#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"

std::vector<TFieldHeading> FieldHeadings(const TDBFTable &Table) {
  std::vector<TFieldHeading> Headings;
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField &Field = *Table.Fields(I);
    const TDbfFieldDesc &Desc = DescriptorOf(Table, Field);
    Headings.push_back({FieldNameUtf8(Field), TypeLetterUtf8(Desc), Desc.Length(),
                        Desc.Decimals()});
  }
  return Headings;
}

TCellValue CellOrWarning(TDBFTable &Table, const TField &Field, const std::string &File, std::ostream &Err) {
  try {
    return ReadCell(Field);
  } catch (const std::exception &E) {
    Err << "dbf: " << OneLine(File + ": " + RecordFieldPlace(Table.RecNo(), Field) + ": " + MessageOf(E))
        << " (shown as null)\n";
    return {};
  }
}

std::vector<TCellValue> CurrentCells(TDBFTable &Table, const std::string &File, std::ostream &Err) {
  std::vector<TCellValue> Cells;
  Cells.reserve(static_cast<size_t>(Table.FieldCount()));
  for (int I = 0; I < Table.FieldCount(); ++I)
    Cells.push_back(CellOrWarning(Table, *Table.Fields(I), File, Err));
  return Cells;
}
