// The unit database as kolvena-convert reads it: the categories in the
// order of their first record, and the units that the window lists in
// each, in record order, with their names and symbols (Windows-1250) and
// the record each comes from. A unit is in the catalogue when the window
// lists it with old units hidden or shown: its Czech category equals the
// category's text exactly, and no unit of the same Czech name (ignoring
// letter case) comes before it in that list. The factors are not held
// here: they are read from the unit's record when it is converted. A
// unit's texts are kept by the catalogue, which therefore moves but is not
// copied.
#pragma once

#include "dbf/DBFTable.h"
#include "tools/convert/NameIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCatalogUnit {
  int32_t RecNo = 0;
  int Category = 0; // its index in Categories
  bool Old = false;
  bool ListedWithOldHidden = false; // the window lists it while old units are hidden
  bool ListedWithOldShown = false;  // ... while they are shown
  std::string_view Symbol, NameCs, NameEn; // held by the catalogue
};

struct TCatalogCategory {
  std::string NameCs, NameEn;
  std::vector<int> Units; // indexes into Units, in record order
};

class TUnitCatalog {
public:
  // Walks the open table once, every record of it (no record range).
  void Load(TDBFTable &Table);

  const std::vector<TCatalogCategory> &Categories() const { return FCategories; }
  const std::vector<TCatalogUnit> &Units() const { return FUnits; }

  // The units with a symbol, Czech or English name equal to Name, byte for
  // byte; each unit once, in record order.
  std::vector<int> ExactMatches(std::string_view Name) const { return FExact.Find(FUnits, Name); }
  // The same ignoring letter case and diacritics (FoldText1250).
  std::vector<int> FoldedMatches(std::string_view Name) const { return FFolded.Find(FUnits, Name); }

  // "Same unit": the same symbol and names (centimetre in Length and in
  // Typographic units).
  static bool SameUnit(const TCatalogUnit &A, const TCatalogUnit &B);

private:
  // A copy of Text that stays where it is while the catalogue lives.
  std::string_view Kept(std::string_view Text);

  std::vector<TCatalogCategory> FCategories;
  std::vector<TCatalogUnit> FUnits;
  // Look-ups index the names as they go.
  mutable TNameIndex FExact{false};
  mutable TNameIndex FFolded{true};
  // The units' texts, in blocks that never move.
  std::vector<std::unique_ptr<char[]>> FTextBlocks;
  char *FBlockNext = nullptr;
  size_t FBlockLeft = 0;
};
