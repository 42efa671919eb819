// dbf create
//
// Writes a new, empty table with the fields given as NAME:TYPE:LENGTH
// [:DECIMALS] and the language of --language; the table component checks
// the fields and makes the bytes. Beside a table named *.dbf goes the .cpg
// file naming its code page. Windows-1250, unless told otherwise, marked
// with the standard byte 0xC8 that other programs read (this engine reads
// it as Windows-1250 too); "ansi" writes 0xF0, the mark of older tables.
#include "tools/dbf/Commands.h"

#include "dbf/CreateTable.h"
#include "dbf/DBaseException.h"
#include "rtl/TextCase.h"
#include "rtl/TextSplit.h"
#include "tools/dbf/CodePageFile.h"
#include "tools/dbf/CommandTable.h"
#include "tools/dbf/TableReplace.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/WholeFile.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A number of up to three digits, or -1, which no length or decimal count
// is, for any other text.
int SmallNumber(const std::string &Text) {
  int Value = -1;
  if (!Text.empty() && Text.size() <= 3 && Text.find_first_not_of("0123456789") == std::string::npos)
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return Value;
}

// The field as typed; the letter in either case. A type of more or less
// than one character becomes the NUL, which no kind has, so that the
// table's checks say in their order what is wrong.
TNewField NewFieldOf(const std::vector<std::string> &Parts) {
  TNewField Field;
  Field.Name = Parts[0];
  Field.Type = Parts[1].size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(Parts[1][0]))) : '\0';
  if (Parts.size() > 2)
    Field.Length = SmallNumber(Parts[2]);
  if (Parts.size() > 3)
    Field.Decimals = SmallNumber(Parts[3]);
  return Field;
}

void AddField(TNewTable &Table, const std::string &File, const std::string &Text) {
  const std::vector<std::string> Parts = SplitText(Text, ':');
  const std::string Where = File + ": field " + Quoted(Text) + ": ";
  if (Parts.size() < 2 || Parts.size() > 4)
    throw EToolError(Where + "expected NAME:TYPE:LENGTH[:DECIMALS]");
  const TNewField Field = NewFieldOf(Parts);
  try {
    CheckNewField(Field);
  } catch (const TDBaseException &E) {
    throw EToolError(Where + MessageOf(E));
  }
  Table.AddField(Field);
}

} // namespace

int RunCreate(const TToolArgs &A, std::ostream &, std::ostream &Err, std::string &File) {
  File = A.Positional[0];
  const auto Named = A.Value("language");
  const bool StandardMark = !Named || AnsiSameText(*Named, StandardWindowsName);
  const TDbfLanguage Language = StandardMark ? lngAnsi : LanguageOption(A, lngAnsi);
  TNewTable Table = StandardMark ? TNewTable(lngAnsi, StandardWindowsMark) : TNewTable(Language);
  std::string OwnKinds;
  for (size_t I = 1; I < A.Positional.size(); ++I) {
    AddField(Table, File, A.Positional[I]);
    if (const auto Parts = SplitText(A.Positional[I], ':'); Parts[1].size() == 1 && std::strchr("IiOo@", Parts[1][0]))
      OwnKinds += (OwnKinds.empty() ? "" : ", ") + Quoted(Parts[0]);
  }
  const std::string Image = Table.Image();
  if (!OwnKinds.empty())
    Err << "dbf: " << OneLine(File + ": fields of type I, O and @ (" + OwnKinds +
                              ") are read by this tool and engine but by no other dBase III reader")
        << "\n";

  struct stat Existing {};
  const bool Replacing = ::lstat(File.c_str(), &Existing) == 0;
  if (Replacing) {
    if (!A.Has("force"))
      throw EToolError(File + ": the file exists; --force replaces it");
    if (!S_ISREG(Existing.st_mode))
      throw EToolError(File + ": not a regular file; only a table file is replaced");
    ReplaceTableFile(File, Image, Existing.st_mode);
  } else {
    WriteNewFile(File, Image);
  }
  try {
    WriteCodePageFile(File, Language);
  } catch (...) {
    // A new table goes with its .cpg or not at all; a replaced one is gone.
    if (!Replacing)
      ::unlink(File.c_str());
    throw;
  }
  return 0;
}
