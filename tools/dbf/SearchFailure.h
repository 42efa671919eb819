// The table's search, and where it stopped when a key cell on its way holds
// no value of its kind (a date cell of letters, a date that is none): the
// table says only what is wrong; the tool adds the record and the field.
#pragma once

#include "dbf/DBFTable.h"

#include <string>

// Table.FindKeyRecord (the current record of the table's file layer is
// the match); EToolError "FILE: the search stopped at record N, field
// 'NAME': why" when it raises for a cell it cannot read.
bool FindOrSayWhere(TDBFTable &Table, const std::string &File, const std::string &KeyFields, const Variant &Keys,
                    TLocateOptions Options);
