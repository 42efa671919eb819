#include "tools/dbf/ToolTable.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextSplit.h"
#include "tools/dbf/ToolError.h"

void OpenToolTable(TDBFTable &Table, const std::string &File, const TTableOptions &Options) {
  Table.SetFileName(File);
  Table.SetLanguage(Options.Language);
  Table.SetReadOnly(!Options.ForWriting);
  Table.SetHideDeleted(!(Options.ShowDeleted || Options.ForWriting));
  Table.Open();
}

const TDbfFieldDesc &DescriptorOf(const TDBFTable &Table, const TField &Field) {
  return Table.FieldDesc(Field.FieldNo() - 1);
}

TField &FieldNamed(const TDBFTable &Table, const std::string &File, const std::string &Utf8Name) {
  std::string Name;
  TField *Field = nullptr;
  if (!Utf8Name.empty() && Utf8ToWin1250(Utf8Name, Name))
    Field = Table.FindField(Name);
  if (!Field)
    throw EToolError(File + ": field " + Quoted(Utf8Name) + " not found");
  return *Field;
}

std::vector<TField *> FieldsNamed(const TDBFTable &Table, const std::string &File,
                                  const std::string &Utf8Names) {
  std::vector<TField *> Fields;
  for (const std::string &Name : SplitText(Utf8Names, ';'))
    Fields.push_back(&FieldNamed(Table, File, Name));
  return Fields;
}

std::string FieldNameUtf8(const TField &Field) { return Win1250ToUtf8(Field.FieldName()); }

std::string TypeLetterUtf8(const TDbfFieldDesc &Desc) { return Win1250ToUtf8(std::string(1, Desc.Type())); }

const char *FieldKindName(TFieldType Kind) {
  switch (Kind) {
  case ftString: return "ftString";
  case ftSmallint: return "ftSmallint";
  case ftInteger: return "ftInteger";
  case ftWord: return "ftWord";
  case ftBoolean: return "ftBoolean";
  case ftFloat: return "ftFloat";
  case ftCurrency: return "ftCurrency";
  case ftDate: return "ftDate";
  case ftTime: return "ftTime";
  case ftDateTime: return "ftDateTime";
  case ftBlob: return "ftBlob";
  case ftUnknown: break;
  }
  return "ftUnknown";
}

std::string RecordFieldPlace(int32_t RecNo, const TField &Field) {
  return "record " + std::to_string(RecNo) + ", field " + Quoted(FieldNameUtf8(Field));
}
