// dbf dump: every record in one of the output formats.
//
// The records are read as the scan's views of the file's blocks and their
// cells written straight from them, as the table's walk would show them
// (its record numbers, deleted records hidden unless asked for).
#include "tools/dbf/Commands.h"

#include "dbf/TableScan.h"
#include "tools/dbf/RecordCells.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolTable.h"

#include <climits>

int RunDump(const TToolArgs &A, std::ostream &Out, std::ostream &Err, std::string &File) {
  File = A.Positional[0];
  const TOutputFormat Format = FormatOption(A);
  const bool Deleted = A.Has("deleted");
  TDBFTable Table;
  const TTableText Text = OpenToolTable(Table, File, TableOptions(A, false, Deleted, &Err));

  auto Writer = MakeRecordWriter(Format, Out);
  Writer->Begin(FieldHeadings(Table, Text), Deleted);
  TRawRecordCells Cells(Table, Text, File, Err);
  const TTableScan Scan(Table);
  // As far as the file holds whole records; the table counts no further.
  for (int32_t N = 1; N < INT32_MAX; ++N) {
    const char *Record = Scan.Record(N);
    if (!Record)
      break;
    const bool IsDeleted = Record[0] == DbfFormat::DeletedFlag;
    if (IsDeleted && !Deleted)
      continue;
    Writer->Record(N, IsDeleted, Cells.Of(Record, N), Cells.Count());
  }
  Writer->End();
  return 0;
}
