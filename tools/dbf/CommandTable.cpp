#include "tools/dbf/CommandTable.h"

#include "dbf/Language.h"
#include "tools/dbf/Commands.h"

namespace {

std::vector<std::string> LanguageNames() {
  std::vector<std::string> Names;
  for (int L = lngUnspecified; L <= lngAnsi; ++L)
    Names.push_back(LanguageName(static_cast<TDbfLanguage>(L)));
  return Names;
}

std::vector<std::string> CreateLanguageNames() {
  std::vector<std::string> Names = LanguageNames();
  Names.insert(Names.begin(), StandardWindowsName);
  return Names;
}

TOptionDef Language(const std::string &Help) { return {"language", "LANG", LanguageNames(), Help, false}; }

// A table's header states its character set; --language applies only where
// it does not (the byte 0x00).
TOptionDef ReadLanguage() {
  return Language("the character set of a table whose header states none (the default reads it as Windows-1250); "
                  "given, it is followed over a .cpg beside the table");
}

TOptionDef Format() { return {"format", "", {"csv", "json"}, "the output format (default csv)", false}; }

TOptionDef Deleted(const std::string &Help) { return {"deleted", "", {}, Help, false}; }

TOptionDef Truncate() {
  return {"truncate", "", {}, "cut a text too long for its field and round a number to the field's decimals instead of refusing them", false};
}

const TArgDef TableFile = {"FILE", TArity::One, "the table file"};
const TArgDef RecordNumber = {"RECNO", TArity::One, "a record number, counting deleted records, from 1"};
const TArgDef KeyFields = {"KEYFIELDS", TArity::One,
                            "the key fields' names separated by ';', or <RecNo> to search by record number"};
const TArgDef KeyValues = {"VALUE", TArity::OneOrMore, "one value for every key field, or one value per key field"};
const TArgDef Assignments = {"NAME=VALUE", TArity::ZeroOrMore,
                              "a field and its value; the empty value is null"};

std::vector<TCommandDef> MakeTable() {
  return {
      {"info", "Shows a table's header, its character set, the code page that a .cpg file beside it names, the code "
       "page its text is read and written in, and its fields. A .cpg naming UTF-8 or another code page wins over "
       "the header's language byte for every command, as it does for other programs.", {TableFile}, {ReadLanguage()}, RunInfo},
      {"dump",
       "Writes the table's records to standard output; deleted records are left out unless --deleted is given. "
       "Numbers of N and F fields are written exactly as their cells hold them (0.10000 as 0.1), those of O fields "
       "in the fewest digits that read back as the same double.",
       {TableFile},
       {Format(), Deleted("show deleted records too, with a first column 'deleted'"), ReadLanguage()},
       RunDump},
      {"find",
       "Writes the first record whose key fields hold the values (with --all every such record); exit status 1 "
       "when there is none. Each value is compared whole with its field's value: a text field's text without "
       "its trailing blanks, letter case counting; numbers, dates and truth values by value. An empty VALUE is "
       "null, or the empty text for a text field.",
       {TableFile, KeyFields, KeyValues},
       {{"partial", "", {}, "the table component's partial-key search, which compares the values exactly "
                            "as without it (it is no prefix search) and only extends the search beyond a "
                            "record range or filter; the tool sets neither, so the same records are found",
         false},
        {"all", "", {}, "write every matching record, in file order, not only the first", false},
        Format(), Deleted("search deleted records too, and show the 'deleted' column"), ReadLanguage()},
       RunFind},
      {"lookup",
       "Writes the values of the result fields of the first record whose key fields hold the values, compared "
       "whole, as find compares them; deleted records stay hidden; exit status 1 when there is none.",
       {TableFile, KeyFields, KeyValues},
       {{"result", "FIELDS", {}, "the result fields' names separated by ';'", true}, Format(), ReadLanguage()},
       RunLookup},
      {"create",
       "Writes a new, empty dBase III table. Beside a FILE named *.dbf it writes a .cpg file, one line naming "
       "the table's code page (1250, 852, 867 or ASCII) for other programs; none for the language unspecified. "
       "TYPE is C (text), N or F (number), L (truth value), D (date), I (integer), O (double), "
       "@ (date-time) or M (memo); L, D, I, O and @ have fixed lengths that may be left out. I, O and @ are "
       "read by no other dBase III reader, which create says on standard error.",
       {TableFile, {"NAME:TYPE:LENGTH[:DECIMALS]", TArity::OneOrMore, "a field: 1 to 10 ASCII letters, digits or "
                                                                      "'_' starting with a letter, its type, length "
                                                                      "and decimals"}},
       {{"language", "LANG", CreateLanguageNames(),
         "the new table's character set: 1250 (the default) is Windows-1250 marked as other programs read it "
         "(byte 0xC8); ansi is Windows-1250 with the byte 0xF0 of older tables, which only this tool and "
         "engine know; 852, 867 and ascii are the DOS character sets and plain ASCII",
         false},
        {"force", "", {}, "replace an existing table file, once the writes running on it have ended", false}},
       RunCreate},
      {"append", "Adds one record at the end of the table; fields not named are null.", {TableFile, Assignments},
       {Truncate(), ReadLanguage()}, RunAppend},
      {"insert",
       "Inserts one record before record RECNO (one after the last appends); fields not named are null.",
       {TableFile, RecordNumber, Assignments}, {Truncate(), ReadLanguage()}, RunInsert},
      {"set",
       "Changes the named fields of record RECNO; the others keep their values, and a deleted record becomes live.",
       {TableFile, RecordNumber, Assignments}, {Truncate(), ReadLanguage()}, RunSet},
      {"delete", "Marks record RECNO as deleted.", {TableFile, RecordNumber}, {ReadLanguage()}, RunDelete},
      {"import",
       "Appends every row of a CSV file whose header row names fields of the table (any letter case); columns "
       "left out are null. The CSV is UTF-8 with commas between fields and a decimal point in numbers unless "
       "the options say otherwise: the CSV that a Czech spreadsheet saves takes --delimiter ';' --encoding "
       "cp1250 --decimal-comma. Rows are written in blocks of about 1 MB as they are read, and a bad row or a "
       "failed write takes back every row written before it, so that the table is as it was. A killed import "
       "leaves the blocks it wrote, with the header's record count behind.",
       {TableFile, {"CSV", TArity::One, "the CSV file, or - for standard input"}},
       {{"delimiter", "CHAR", {}, "the character between fields (default ','): one ASCII character but a quote or "
                                  "a line break; a tab as 'tab', '\\t' or the tab character itself",
         false},
        {"encoding", "", {"utf-8", "cp1250"}, "the CSV's encoding (default utf-8, where a byte order mark is "
                                              "skipped; cp1250: Windows-1250, one byte a character)",
         false},
        {"decimal-comma", "", {}, "read what a Czech spreadsheet saves: numbers with a decimal comma (3,14), and a "
                                  "number with a decimal point is then refused; dates D.M.YYYY besides "
                                  "YYYY-MM-DD; truth values PRAVDA, NEPRAVDA, ANO and NE besides T and F",
         false},
        Truncate(), {"ignore-unknown", "", {}, "skip columns that are no fields of the table", false},
        ReadLanguage()},
       RunImport},
  };
}

} // namespace

int TCommandDef::MinPositional() const {
  int N = 0;
  for (const TArgDef &A : Arguments)
    N += A.Arity == TArity::ZeroOrMore ? 0 : 1;
  return N;
}

int TCommandDef::MaxPositional() const {
  for (const TArgDef &A : Arguments)
    if (A.Arity != TArity::One)
      return -1;
  return static_cast<int>(Arguments.size());
}

const TOptionDef *TCommandDef::FindOption(const std::string &OptionName) const {
  for (const TOptionDef &O : Options)
    if (O.Name == OptionName)
      return &O;
  return nullptr;
}

const std::vector<TCommandDef> &CommandTable() {
  static const std::vector<TCommandDef> Table = MakeTable();
  return Table;
}

const TCommandDef *FindCommand(const std::string &Name) {
  for (const TCommandDef &C : CommandTable())
    if (C.Name == Name)
      return &C;
  return nullptr;
}

const TOptionDef &LanguageOptionDef() {
  static const TOptionDef Def = ReadLanguage();
  return Def;
}

std::string ChoicesText(const TOptionDef &Option) {
  std::string Text;
  for (size_t I = 0; I < Option.Choices.size(); ++I) {
    if (I > 0)
      Text += I + 1 == Option.Choices.size() ? " or " : ", ";
    Text += Option.Choices[I];
  }
  return Text;
}
