// The fields and cells of an open table as the output formats take them;
// shared by dump and find.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/RecordOutput.h"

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
