// dbf append FILE NAME=VALUE ... [--truncate]
// dbf insert FILE RECNO NAME=VALUE ... [--truncate]
// dbf set FILE RECNO NAME=VALUE ... [--truncate]
// dbf delete FILE RECNO
//
// Each opens the table, positions it, stores every value in the record
// being edited and only then posts, so that a refused argument leaves the
// file as it was. Fields not named are null in a new record and keep their
// values in an edited one; posting an edit makes a deleted record live.
#include "tools/dbf/Commands.h"

#include "tools/dbf/EditSupport.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolTable.h"

namespace {

std::vector<std::string> From(const std::vector<std::string> &Positional, size_t First) {
  return {Positional.begin() + static_cast<std::ptrdiff_t>(std::min(First, Positional.size())), Positional.end()};
}

// Stores the values and posts; any failure cancels, so nothing is written.
void StoreAndPost(TDBFTable &Table, const std::string &File, const std::string &Place,
                  const std::vector<TFieldValue> &Values, bool Truncate) {
  try {
    StoreValues(Table, File, Place, Values, Truncate);
  } catch (...) {
    Table.Cancel();
    throw;
  }
  Table.Post();
}

TDbfLanguage WriteLanguage(const TToolArgs &A) { return LanguageOption(A, lngUnspecified); }

} // namespace

int RunAppend(const TArgList &Args, std::ostream &, std::ostream &, std::string &File) {
  const TToolArgs A = ParseToolArgs("append", Args, {{"truncate", false}, {"language", true}});
  CheckPositionalCount("append", A, 1, -1, "FILE NAME=VALUE ... [--truncate]");
  File = A.Positional[0];
  TDBFTable Table;
  OpenToolTable(Table, File, {WriteLanguage(A), true, true});
  const auto Values = ResolveAssignments(Table, File, From(A.Positional, 1));
  Table.Append();
  StoreAndPost(Table, File, "new record", Values, A.Has("truncate"));
  return 0;
}

int RunInsert(const TArgList &Args, std::ostream &, std::ostream &, std::string &File) {
  const TToolArgs A = ParseToolArgs("insert", Args, {{"truncate", false}, {"language", true}});
  CheckPositionalCount("insert", A, 2, -1, "FILE RECNO NAME=VALUE ... [--truncate]");
  File = A.Positional[0];
  const int32_t RecNo = ParseRecordNumber(File, A.Positional[1]);
  TDBFTable Table;
  OpenToolTable(Table, File, {WriteLanguage(A), true, true});
  const auto Values = ResolveAssignments(Table, File, From(A.Positional, 2));
  const int32_t Count = Table.RefreshRecordCount();
  if (RecNo == Count + 1) {
    // Inserting after the last record is appending.
    Table.Append();
  } else {
    GoToRecord(Table, File, RecNo);
    Table.Insert();
  }
  StoreAndPost(Table, File, "new record " + std::to_string(RecNo), Values, A.Has("truncate"));
  return 0;
}

int RunSet(const TArgList &Args, std::ostream &, std::ostream &, std::string &File) {
  const TToolArgs A = ParseToolArgs("set", Args, {{"truncate", false}, {"language", true}});
  CheckPositionalCount("set", A, 2, -1, "FILE RECNO NAME=VALUE ... [--truncate]");
  File = A.Positional[0];
  const int32_t RecNo = ParseRecordNumber(File, A.Positional[1]);
  TDBFTable Table;
  OpenToolTable(Table, File, {WriteLanguage(A), true, true});
  const auto Values = ResolveAssignments(Table, File, From(A.Positional, 2));
  GoToRecord(Table, File, RecNo);
  Table.Edit();
  StoreAndPost(Table, File, "record " + std::to_string(RecNo), Values, A.Has("truncate"));
  return 0;
}

int RunDelete(const TArgList &Args, std::ostream &, std::ostream &, std::string &File) {
  const TToolArgs A = ParseToolArgs("delete", Args, {{"language", true}});
  CheckPositionalCount("delete", A, 2, 2, "FILE RECNO");
  File = A.Positional[0];
  const int32_t RecNo = ParseRecordNumber(File, A.Positional[1]);
  TDBFTable Table;
  OpenToolTable(Table, File, {WriteLanguage(A), true, true});
  GoToRecord(Table, File, RecNo);
  Table.Delete();
  return 0;
}
