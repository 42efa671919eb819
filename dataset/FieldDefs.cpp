#include "dataset/FieldDefs.h"

#include "rtl/TextCase.h"

TFieldDef &TFieldDefs::Add(std::string Name, TFieldType DataType, int Size, bool Required,
                           int FieldNo) {
  FItems.push_back(TFieldDef{std::move(Name), DataType, Size, Required, FieldNo});
  return FItems.back();
}

const TFieldDef *TFieldDefs::Find(const std::string &Name) const {
  for (const auto &Def : FItems)
    if (AnsiSameText(Def.Name, Name))
      return &Def;
  return nullptr;
}
