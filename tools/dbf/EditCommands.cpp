// dbf append, insert, set and delete.
//
// Each opens the table, positions it, stores every value in the record
// being edited and only then posts, so that a refused argument leaves the
// file as it was. From the positioning to the write each holds the table's
// writers' lock, so that no other cooperating writer moves or changes the
// record in between. Fields not named are null in a new record and keep their
// values in an edited one; posting an edit makes a deleted record live.
#include "tools/dbf/Commands.h"

#include "dbf/TableWriteLock.h"
#include "tools/dbf/EditSupport.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolTable.h"

namespace {

// What append, insert and set share: the file, the record number (insert
// and set), the table opened for writing with every record visible, the
// assignments checked against its fields, and --truncate.
struct TEditRequest {
  int32_t RecNo = 0;
  std::vector<TFieldValue> Values;
  TTableText Text;
  bool Truncate = false;
};

TEditRequest OpenEdit(TDBFTable &Table, const TToolArgs &Args, bool WithRecNo, std::string &File) {
  TEditRequest R;
  R.Truncate = Args.Has("truncate");
  const size_t First = WithRecNo ? 2 : 1;
  File = Args.Positional[0];
  if (WithRecNo)
    R.RecNo = ParseRecordNumber(File, Args.Positional[1]);
  R.Text = OpenToolTable(Table, File, TableOptions(Args, true, true, nullptr));
  R.Values = ResolveAssignments(Table, R.Text, File, {Args.Positional.begin() + static_cast<std::ptrdiff_t>(First),
                                              Args.Positional.end()});
  return R;
}

// Stores the values and posts; any failure cancels, so nothing is written.
void StoreAndPost(TDBFTable &Table, const std::string &File, const std::string &Place, const TEditRequest &R) {
  try {
    StoreValues(Table, File, Place, R.Values, {&R.Text, R.Truncate, false});
  } catch (...) {
    Table.Cancel();
    throw;
  }
  Table.Post();
}

} // namespace

int RunAppend(const TToolArgs &Args, std::ostream &, std::ostream &, std::string &File) {
  TDBFTable Table;
  const TEditRequest R = OpenEdit(Table, Args, false, File);
  const TTableWriteLock Lock(Table);
  Table.Append();
  StoreAndPost(Table, File, "new record", R);
  return 0;
}

int RunInsert(const TToolArgs &Args, std::ostream &, std::ostream &, std::string &File) {
  TDBFTable Table;
  const TEditRequest R = OpenEdit(Table, Args, true, File);
  const TTableWriteLock Lock(Table);
  if (R.RecNo == Table.RefreshRecordCount() + 1) {
    // Inserting after the last record is appending.
    Table.Append();
  } else {
    GoToRecord(Table, File, R.RecNo);
    Table.Insert();
  }
  StoreAndPost(Table, File, "new record " + std::to_string(R.RecNo), R);
  return 0;
}

int RunSet(const TToolArgs &Args, std::ostream &, std::ostream &, std::string &File) {
  TDBFTable Table;
  const TEditRequest R = OpenEdit(Table, Args, true, File);
  const TTableWriteLock Lock(Table);
  GoToRecord(Table, File, R.RecNo);
  Table.Edit();
  StoreAndPost(Table, File, "record " + std::to_string(R.RecNo), R);
  return 0;
}

int RunDelete(const TToolArgs &A, std::ostream &, std::ostream &, std::string &File) {
  File = A.Positional[0];
  const int32_t RecNo = ParseRecordNumber(File, A.Positional[1]);
  TDBFTable Table;
  OpenToolTable(Table, File, TableOptions(A, true, true, nullptr));
  const TTableWriteLock Lock(Table);
  GoToRecord(Table, File, RecNo);
  Table.Delete();
  return 0;
}
