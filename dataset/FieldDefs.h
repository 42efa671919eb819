// The descriptions of a data set's fields, as the data set builds them from
// its source; field objects are made from these.
#pragma once

#include "dataset/FieldTypes.h"

#include <string>
#include <vector>

struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  int FieldNo = 0;
};

class TFieldDefs {
public:
  void Clear() { FItems.clear(); }
  TFieldDef &Add(std::string Name, TFieldType DataType, int Size, bool Required, int FieldNo);
  int Count() const { return static_cast<int>(FItems.size()); }
  const TFieldDef &operator[](int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  // Looks a definition up by name, ignoring letter case; nullptr if absent.
  const TFieldDef *Find(const std::string &Name) const;

private:
  std::vector<TFieldDef> FItems;
};
