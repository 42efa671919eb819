#include "tools/convert/UnitCatalog.h"

#include "dbf/TableScan.h"
#include "rtl/TextCase.h"

#include <unordered_map>

namespace {

// Whether the category lists a unit of this Czech name (ignoring letter
// case) in one state of the old-units check box. A category holds tens of
// units, so a scan is cheaper than a set.
bool Listed(const std::vector<int> &Units, const std::vector<TCatalogUnit> &All, const std::string &Name,
            bool TheOldShown) {
  for (const int U : Units) {
    const TCatalogUnit &Unit = All[static_cast<size_t>(U)];
    if ((TheOldShown ? Unit.ListedWithOldShown : Unit.ListedWithOldHidden) && AnsiSameText(Unit.NameCs, Name))
      return true;
  }
  return false;
}

} // namespace

void TUnitCatalog::Load(TDBFTable &Table) {
  FCategories.clear();
  FUnits.clear();
  FExact.Clear();
  FFolded.Clear();
  // Categories by their Czech text ignoring letter case, as the window's
  // category box finds them; records of one category mostly follow each
  // other, so the last one is tried first.
  std::unordered_map<std::string, int> CategoryIndex;
  int Last = -1;
  TField *const GroupC = Table.FieldByName("Group_C");
  TField *const GroupE = Table.FieldByName("Group_E");
  TField *const NameC = Table.FieldByName("Name_C");
  TField *const NameE = Table.FieldByName("Name_E");
  TField *const Symbol = Table.FieldByName("Units");
  TField *const Old = Table.FieldByName("OLD");
  const TTableScan Scan(Table);
  for (Table.First(); !Table.Eof(); Table.Next()) {
    const std::string Category = GroupC->AsString();
    if (Last < 0 || !AnsiSameText(Category, FCategories[static_cast<size_t>(Last)].NameCs)) {
      const auto [It, New] = CategoryIndex.try_emplace(AnsiLowerCase(Category), static_cast<int>(FCategories.size()));
      if (New)
        FCategories.push_back({Category, GroupE->AsString(), {}});
      Last = It->second;
    }
    TCatalogCategory &C = FCategories[static_cast<size_t>(Last)];
    if (Category != C.NameCs)
      continue; // the window never lists it
    TCatalogUnit U;
    U.RecNo = Table.RecNo();
    U.Category = Last;
    U.NameCs = NameC->AsString();
    U.Old = Old->AsBoolean();
    U.ListedWithOldShown = !Listed(C.Units, FUnits, U.NameCs, true);
    U.ListedWithOldHidden = !U.Old && !Listed(C.Units, FUnits, U.NameCs, false);
    if (!U.ListedWithOldShown && !U.ListedWithOldHidden)
      continue;
    U.NameEn = NameE->AsString();
    U.Symbol = Symbol->AsString();
    C.Units.push_back(static_cast<int>(FUnits.size()));
    FUnits.push_back(std::move(U));
  }
}

bool TUnitCatalog::SameUnit(const TCatalogUnit &A, const TCatalogUnit &B) {
  return A.Symbol == B.Symbol && A.NameCs == B.NameCs && A.NameEn == B.NameEn;
}
