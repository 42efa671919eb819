// What the commands that change a record share: NAME=VALUE arguments
// resolved to the table's fields, and the values stored in the record
// being edited or inserted, every one checked before anything is written.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ValueInput.h"

#include <string>
#include <vector>

struct TFieldValue {
  TField *Field = nullptr;
  std::string Utf8;
};

// The NAME=VALUE arguments Texts resolved against Table, whose field names
// are read in its code page Text; EToolError naming
// File for a malformed argument, an unknown field or a field given twice.
std::vector<TFieldValue> ResolveAssignments(const TDBFTable &Table, const TTableText &Text, const std::string &File,
                                            const std::vector<std::string> &Texts);

// Stores every value in the record being edited or inserted; EToolError
// "FILE: PLACE, field 'NAME': why" for the first that does not fit.
void StoreValues(TDBFTable &Table, const std::string &File, const std::string &Place,
                 const std::vector<TFieldValue> &Values, const TValueForms &Forms);

// Positions the table (opened for writing, every record visible) on record
// RecNo; EToolError when the table has no such record.
void GoToRecord(TDBFTable &Table, const std::string &File, int32_t RecNo);

