// The fields and cells of an open table as the output formats take them;
// shared by dump and find.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/RecordOutput.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

std::vector<TFieldHeading> FieldHeadings(const TDBFTable &Table);

// The cells of the current record. A cell whose reading fails is shown as
// null, and a warning naming File, the record, the field and the failure
// goes to Err.
std::vector<TCellValue> CurrentCells(TDBFTable &Table, const std::string &File, std::ostream &Err);

// One cell of the current record, by the same rule.
TCellValue CellOrWarning(TDBFTable &Table, const TField &Field, const std::string &File, std::ostream &Err);

// The cells of records read as bytes (a scan's views), shown as
// CurrentCells shows them, warnings included, without allocating for a
// cell: text as a view of the cell in the table's character set, numbers
// and truth values written into space kept per field. For a table without
// calculated fields.
class TRawRecordCells {
public:
  TRawRecordCells(TDBFTable &Table, const std::string &File, std::ostream &Err);

  // The cells of record RecNo, whose bytes are Record: Count() views, valid
  // while Record is and until the next call.
  const TCellView *Of(const char *Record, int32_t RecNo);
  size_t Count() const { return FCells.size(); }

private:
  struct TColumn {
    TCellLayout Layout;
    uint32_t Offset;
    const TField *Field;
    const TOutputTable *Text; // for a text field's bytes
  };
  TCellView Decode(size_t Index, const char *Cell);
  // Through the field values' own conversions, for the kinds without a
  // path of their own here and for the cells that fail.
  TCellView DecodeAsValue(size_t Index, const char *Cell);

  const std::string &FFile;
  std::ostream &FErr;
  std::vector<TColumn> FColumns;
  std::vector<TCellView> FCells;
  std::vector<std::array<char, FloatTextSize>> FNumbers; // one per field
  std::vector<std::string> FValues;                      // one per field
};
