// dbf find and dbf lookup.
//
// KEYFIELDS are names separated by ";", or "<RecNo>" for a record number;
// one VALUE stands for every key field, or one VALUE is given per field.
#include "tools/dbf/Commands.h"

#include "tools/dbf/RecordCells.h"
#include "tools/dbf/SearchFailure.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"
#include "tools/dbf/ValueInput.h"

#include "rtl/TextCase.h"

#include <charconv>
#include <limits>

namespace {

const char *const RecNoKey = "<RecNo>";

struct TSearch {
  std::string KeyFields; // as the table takes them, in Windows-1250
  Variant Keys;
  bool ByRecNo = false;
  int32_t RecNo = 0; // the record asked for by <RecNo>
};

Variant RecordNumberKey(const std::string &File, const std::string &Text) {
  int32_t N = 0;
  auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
  if (Text.empty() || Ec != std::errc() || Ptr != Text.data() + Text.size())
    throw EToolError(File + ": " + Quoted(Text) + " is not a record number");
  return Variant(N);
}

// The key fields and values of positional arguments 1, 2, ...
TSearch SearchOf(const TDBFTable &Table, const TTableText &Text, const std::string &File,
                 const std::vector<std::string> &Positional) {
  const std::string &KeyNames = Positional[1];
  const std::vector<std::string> Values(Positional.begin() + 2, Positional.end());
  // In any letter case, as the tool's field names and choices are.
  if (AnsiSameText(KeyNames, RecNoKey)) {
    if (Values.size() != 1)
      throw EToolError(File + ": " + RecNoKey + " takes one value, a record number");
    const Variant N = RecordNumberKey(File, Values[0]);
    return {RecNoKey, N, true, static_cast<int32_t>(N.AsInteger())};
  }
  const std::vector<TField *> Fields = FieldsNamed(Table, File, KeyNames, &Text);
  if (Values.size() != 1 && Values.size() != Fields.size())
    throw EToolError(File + ": " + std::to_string(Fields.size()) + " key fields take 1 or " +
                     std::to_string(Fields.size()) + " values, not " + std::to_string(Values.size()));
  TSearch Search;
  std::vector<Variant> Keys;
  for (size_t I = 0; I < Fields.size(); ++I) {
    const std::string &Value = Values[Values.size() == 1 ? 0 : I];
    try {
      Keys.push_back(KeyValueFor(Text, *Fields[I], Value));
    } catch (const EValueError &E) {
      throw EToolError(File + ": key field " + Quoted(FieldNameUtf8(*Fields[I])) + ": " + E.what());
    }
    Search.KeyFields += (I ? ";" : "") + Fields[I]->FieldName();
  }
  Search.Keys = Keys.size() == 1 ? Keys[0] : Variant(std::move(Keys));
  return Search;
}

// Moves the table to the first record from record From on that the search
// matches, and answers its number, or 0 when there is none. The table's
// search by <RecNo> goes on from a hidden record to the next visible one,
// and a record deleted between the match and the move would be passed
// over the same way: the tool shows only the record asked for or matched.
int32_t MoveToMatch(TDBFTable &Table, const std::string &File, const TSearch &Search, TLocateOptions Options,
                    int32_t From) {
  for (;;) {
    if (From > 1)
      Table.SetRecordRange(From, std::numeric_limits<int32_t>::max());
    if (!FindOrSayWhere(Table, File, Search.KeyFields, Search.Keys, Options))
      return 0;
    const int32_t Matched = Table.CurrentRecNo();
    if (Search.ByRecNo && Matched != Search.RecNo)
      return 0;
    Table.SetRecNo(Matched);
    if (!Table.IsEmpty() && Table.RecNo() == Matched)
      return Matched;
    // Gone since it matched: the next match is the answer.
    From = Matched + 1;
  }
}

} // namespace

int RunFind(const TToolArgs &A, std::ostream &Out, std::ostream &Err, std::string &File) {
  File = A.Positional[0];
  const TOutputFormat Format = FormatOption(A);
  const bool Deleted = A.Has("deleted");
  TDBFTable Table;
  const TTableText Text = OpenToolTable(Table, File, TableOptions(A, false, Deleted, &Err));
  const TSearch Search = SearchOf(Table, Text, File, A.Positional);
  const TLocateOptions Options = A.Has("partial") ? loPartialKey : 0;
  int32_t Found = MoveToMatch(Table, File, Search, Options, 1);
  if (Found == 0)
    return 1;
  // A record number names one record; other keys may match many.
  const bool All = A.Has("all") && !Search.ByRecNo;
  auto Writer = MakeRecordWriter(Format, Out);
  Writer->Begin(FieldHeadings(Table, Text), Deleted);
  TRawRecordCells Cells(Table, Text, File, Err);
  do {
    Writer->Record(Found, Table.ActiveRecordDeleted(), Cells.OfCurrent(Table), Cells.Count());
    // The table's own search again, from the record after the match, so
    // that every match is found by the same comparison as the first.
  } while (All && (Found = MoveToMatch(Table, File, Search, Options, Found + 1)) != 0);
  Writer->End();
  return 0;
}

int RunLookup(const TToolArgs &A, std::ostream &Out, std::ostream &Err, std::string &File) {
  File = A.Positional[0];
  const auto ResultNames = A.Value("result"); // a required option
  const TOutputFormat Format = FormatOption(A);
  TDBFTable Table;
  const TTableText Text = OpenToolTable(Table, File, TableOptions(A, false, false, &Err));
  const std::vector<TField *> Results = FieldsNamed(Table, File, *ResultNames, &Text);
  const TSearch Search = SearchOf(Table, Text, File, A.Positional);
  // The search that a lookup runs: over the whole table, deleted records
  // hidden. The values are then read as dump reads them, so that a cell
  // that cannot be read is shown as null with a warning.
  if (MoveToMatch(Table, File, Search, loPartialKey, 1) == 0)
    return 1;
  // Each field's text lies in its own column's space, so views of a field
  // named twice stay valid.
  TRawRecordCells Cells(Table, Text, File, Err);
  std::vector<std::string> Names;
  std::vector<TCellView> Values;
  for (const TField *F : Results) {
    Names.push_back(Text.Decode(F->FieldName()));
    Values.push_back(Cells.CellOfCurrent(Table, *F));
  }
  WriteNamedValues(Format, Out, Names, Values);
  return 0;
}
