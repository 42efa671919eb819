#include "tools/dbf/SearchFailure.h"

#include "dbf/CellCodecs.h"
#include "dbf/TableScan.h"
#include "rtl/TextSplit.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The first record the search walks whose cell of a key field cannot be
// read, as an EToolError; nothing when every one reads.
void ThrowFirstUnreadable(TDBFTable &Table, const std::string &File, const std::string &KeyFields) {
  std::vector<const TField *> Fields;
  for (const std::string &Name : SplitText(KeyFields, ';'))
    if (const TField *Field = Table.FindField(Name); Field && Field->FieldNo() > 0)
      Fields.push_back(Field);
  std::vector<char> Buffer(512);
  const TTableScan Scan(Table);
  for (int32_t N = 1; N < INT32_MAX; ++N) {
    const char *Record = Scan.Record(N);
    if (!Record)
      return;
    if (Record[0] == DbfFormat::DeletedFlag && Table.HideDeleted())
      continue;
    for (const TField *Field : Fields) {
      const TDbfFieldDesc &Desc = DescriptorOf(Table, *Field);
      const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
      Buffer.resize(std::max<size_t>(Buffer.size(), static_cast<size_t>(Field->Size()) + 1));
      try {
        DecodeCell(Layout, Field->DataType(), Record + Desc.Offset(), static_cast<size_t>(Field->Size()),
                   Buffer.data());
      } catch (const std::exception &E) {
        throw EToolError(File + ": the search stopped at " + RecordFieldPlace(N, *Field) + ": " + MessageOf(E));
      }
    }
  }
}

} // namespace

bool FindOrSayWhere(TDBFTable &Table, const std::string &File, const std::string &KeyFields, const Variant &Keys,
                    TLocateOptions Options) {
  try {
    return Table.FindKeyRecord(KeyFields, Keys, Options, true);
  } catch (const EToolError &) {
    throw;
  } catch (const std::exception &) {
    ThrowFirstUnreadable(Table, File, KeyFields);
    throw;
  }
}
