// dbf dump: every record in one of the output formats.
#include "tools/dbf/Commands.h"

#include "dbf/TableScan.h"
#include "tools/dbf/RecordCells.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolTable.h"

int RunDump(const TToolArgs &A, std::ostream &Out, std::ostream &Err, std::string &File) {
  File = A.Positional[0];
  const TOutputFormat Format = FormatOption(A);
  const bool Deleted = A.Has("deleted");
  TDBFTable Table;
  OpenToolTable(Table, File, {LanguageOption(A, lngUnspecified), false, Deleted});

  auto Writer = MakeRecordWriter(Format, Out);
  Writer->Begin(FieldHeadings(Table), Deleted);
  const TTableScan Scan(Table);
  for (Table.First(); !Table.Eof(); Table.Next())
    Writer->Record(Table.RecNo(), Table.ActiveRecordDeleted(), CurrentCells(Table, File, Err));
  Writer->End();
  return 0;
}
