// Opening a table for one command and finding its fields by the names the
// user typed (UTF-8). Reading commands open the file for reading only, so
// that read-only tables can be inspected; writing commands open it for
// reading and writing and show every record, deleted ones included, so
// that record numbers address exactly the records of the file.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/dbf/TableText.h"

#include <ostream>

#include <string>
#include <vector>

struct TTableOptions {
  TDbfLanguage Language = lngUnspecified; // set before opening
  bool ForWriting = false;
  bool ShowDeleted = false;
  // A language the user gave reads the table as it says, whatever a .cpg
  // beside it names.
  bool LanguageGiven = false;
  std::ostream *Warnings = nullptr; // for a .cpg the tool cannot read
};

// Opens Table over File, and gives the code page its text is read and
// written in (the .cpg beside it, or the table's own character set). The
// table's own failures reach the caller; when the system refuses the file,
// its reason is added to the table's message ("FILE: Table not found !
// (Permission denied)") in an EToolError.
TTableText OpenToolTable(TDBFTable &Table, const std::string &File, const TTableOptions &Options);

// The descriptor of a stored field.
const TDbfFieldDesc &DescriptorOf(const TDBFTable &Table, const TField &Field);

// The field of that name (UTF-8, any letter case), its name's bytes read
// in the table's code page Text (none: Windows-1250); EToolError
// "FILE: field 'NAME' not found" when there is none.
TField &FieldNamed(const TDBFTable &Table, const std::string &File, const std::string &Utf8Name,
                   const TTableText *Text = nullptr);

// Names separated by ";" as the table's searches take them, each looked up
// as FieldNamed does.
std::vector<TField *> FieldsNamed(const TDBFTable &Table, const std::string &File, const std::string &Utf8Names,
                                  const TTableText *Text = nullptr);

// The field's name in UTF-8.
std::string FieldNameUtf8(const TField &Field);

// The descriptor's type letter in UTF-8.
std::string TypeLetterUtf8(const TDbfFieldDesc &Desc);

// "ftString", "ftInteger", ... as the field definitions give them.
const char *FieldKindName(TFieldType Kind);

// "record 3, field 'Mult'"
std::string RecordFieldPlace(int32_t RecNo, const TField &Field);
