#include "tools/convert/NameIndex.h"

#include "rtl/TextFold.h"
#include "tools/convert/UnitCatalog.h"

std::string TNameIndex::KeyOf(std::string_view Name) const {
  return FFolded ? FoldText1250(Name) : std::string(Name);
}

void TNameIndex::Clear() {
  FUnits.clear();
  FLookups = 0;
  FBuilt = false;
}

void TNameIndex::Build(const std::vector<TCatalogUnit> &Units) {
  FUnits.reserve(3 * Units.size());
  for (size_t U = 0; U < Units.size(); ++U)
    for (const std::string_view *Name : {&Units[U].Symbol, &Units[U].NameCs, &Units[U].NameEn}) {
      if (Name->empty())
        continue;
      std::vector<int> &Bearers = FUnits[KeyOf(*Name)];
      // A unit whose symbol is also its name is listed once under it.
      if (Bearers.empty() || Bearers.back() != static_cast<int>(U))
        Bearers.push_back(static_cast<int>(U));
    }
  FBuilt = true;
}

std::vector<int> TNameIndex::Find(const std::vector<TCatalogUnit> &Units, std::string_view Name) {
  const std::string Key = KeyOf(Name);
  if (!FBuilt && ++FLookups > ScannedLookups)
    Build(Units);
  if (FBuilt) {
    const auto It = FUnits.find(Key);
    return It == FUnits.end() ? std::vector<int>() : It->second;
  }
  std::vector<int> Bearers;
  if (Key.empty())
    return Bearers;
  for (size_t U = 0; U < Units.size(); ++U)
    for (const std::string_view *N : {&Units[U].Symbol, &Units[U].NameCs, &Units[U].NameEn})
      if (!N->empty() && (FFolded ? FoldText1250(*N) == Key : *N == Key)) {
        Bearers.push_back(static_cast<int>(U));
        break;
      }
  return Bearers;
}
