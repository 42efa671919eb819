#include "tools/dbf/EditSupport.h"

#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"
#include "tools/dbf/ValueInput.h"

std::vector<TFieldValue> ResolveAssignments(const TDBFTable &Table, const TTableText &Text, const std::string &File,
                                            const std::vector<std::string> &Texts) {
  std::vector<TFieldValue> Values;
  for (const std::string &Argument : Texts) {
    TAssignment A = ParseAssignment(File, Argument);
    TField &Field = FieldNamed(Table, File, A.Name, &Text);
    for (const TFieldValue &Other : Values)
      if (Other.Field == &Field)
        throw EToolError(File + ": field " + Quoted(FieldNameUtf8(Field)) + " is given twice");
    Values.push_back({&Field, std::move(A.Value)});
  }
  return Values;
}

void StoreValues(TDBFTable &Table, const std::string &File, const std::string &Place,
                 const std::vector<TFieldValue> &Values, const TValueForms &Forms) {
  for (const TFieldValue &V : Values) {
    try {
      StoreFieldText(Table, *V.Field, V.Utf8, Forms);
    } catch (const EValueError &E) {
      throw EToolError(File + ": " + Place + ", field " + Quoted(FieldNameUtf8(*V.Field)) + ": " + E.what());
    }
  }
}

void GoToRecord(TDBFTable &Table, const std::string &File, int32_t RecNo) {
  Table.SetRecNo(RecNo);
  if (Table.IsEmpty() || Table.RecNo() != RecNo)
    throw EToolError(File + ": record " + std::to_string(RecNo) + " does not exist (the table has " +
                     std::to_string(Table.RecCountHeld()) + " records)");
}

