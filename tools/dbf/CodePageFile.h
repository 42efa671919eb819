// The .cpg file beside a table: one line naming the code page of its text,
// which GDAL, QGIS and other readers of dBase files take where the header's
// language byte means nothing to them (the byte 0xF0 of Windows-1250 text
// is no standard code page id).
#pragma once

#include "dbf/Language.h"

#include <optional>
#include <string>

// "units.cpg" for "units.dbf", "UNITS.CPG" for "UNITS.DBF"; "" for a name
// that does not end in ".dbf", which no other reader opens as a table and
// so looks for no .cpg beside.
std::string CodePageFilePath(const std::string &Table);

// "1250", "852", "867", "ASCII"; "" for a language that names no code page
// (unspecified, unknown).
std::string CodePageFileText(TDbfLanguage Language);

// The first line of the file without blanks around it, when it can be
// read; nullopt when there is none.
std::optional<std::string> ReadCodePageFile(const std::string &Path);

// Writes the .cpg beside the table File (one line, with the table's
// permissions), or removes one that is there when the language names no
// code page; nothing for a table whose name does not end in ".dbf". Raises
// EToolError naming the file that could not be written or removed.
void WriteCodePageFile(const std::string &File, TDbfLanguage Language);
