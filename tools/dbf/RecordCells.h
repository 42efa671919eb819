// The fields and cells of an open table as the output formats take them;
// shared by dump, find and lookup.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/RecordOutput.h"
#include "tools/dbf/TableText.h"

#include <ostream>
#include <string>
#include <vector>

// The fields' names in UTF-8, read in the table's code page.
std::vector<TFieldHeading> FieldHeadings(const TDBFTable &Table, const TTableText &Text);

// The cells of records read as bytes (a scan's views, or the row a search
// found), the one way the tool turns a cell into output text, without
// allocating for a cell: text as a view of the cell in the table's
// code page (Text); integers in decimal; decimal cells (N, F) as their own
// value, exactly (CanonicalDecimalText: "0.1" for "0.10000", a 25-digit
// fraction whole); double cells (O) as the shortest text that reads back as
// the same double; truth values true and false; dates "YYYY-MM-DD" and
// date-times "YYYY-MM-DDTHH:MM:SS.mmm". A cell that reads as null is null;
// one whose reading fails (a date cell of letters, a double that is no
// finite number) is shown as null, and a warning naming File, the record,
// the field and the failure goes to Err. For a table without calculated
// fields.
class TRawRecordCells {
public:
  TRawRecordCells(TDBFTable &Table, const TTableText &Text, const std::string &File, std::ostream &Err);

  // The cells of record RecNo, whose bytes are Record: Count() views, valid
  // while Record is and until the next call.
  const TCellView *Of(const char *Record, int32_t RecNo);
  // The cells of the row the table shows.
  const TCellView *OfCurrent(TDBFTable &Table) { return Of(Table.GetStateBuffer(), Table.RecNo()); }
  size_t Count() const { return FCells.size(); }
  // One cell of the row the table shows: Field's, by the same rule.
  TCellView CellOfCurrent(TDBFTable &Table, const TField &Field);

private:
  struct TColumn {
    TCellLayout Layout;
    uint32_t Offset;
    const TField *Field;
    const TOutputTable *Text; // for a text field's bytes
  };
  TCellView Decode(size_t Index, const char *Cell);
  TCellView CellOrWarning(size_t Index, const char *Record, int32_t RecNo);

  const std::string &FFile;
  std::ostream &FErr;
  std::vector<TColumn> FColumns;
  std::vector<TCellView> FCells;
  std::vector<std::string> FSpace; // one per field, for its number or date text
};
