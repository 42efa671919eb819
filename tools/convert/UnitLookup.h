// Finding the units a user names, never guessing. A name is a unit's
// symbol, Czech name or English name: an exact match wins; otherwise a
// match ignoring letter case and diacritics, but only when it leaves one
// unit. A current unit wins over an old one of the same name unless old
// units are asked for; an old unit is found by a name only it has. FROM and
// TO are then resolved together to the categories that hold both, in table
// order. Whatever cannot be resolved so is an EConvertFailure (status 1)
// that names the candidates with their categories.
#pragma once

#include "tools/convert/UnitCatalog.h"

#include <optional>
#include <string>
#include <vector>

struct TLookupOptions {
  bool Old = false;   // old units on a par with current ones
  bool Czech = false; // the messages' language
  std::optional<int> Category; // only this category (--category)
};

// The candidates for one name (UTF-8), in record order.
std::vector<int> FindUnits(const TUnitCatalog &Catalog, const std::string &Name, const TLookupOptions &Options);

// A conversion's two units in one category.
struct TUnitPair {
  int From = 0, To = 0; // indexes into the catalogue's units
  int Category = 0;
};

// Every category that holds both names, in table order, each with the one
// unit of either name there; the first is the one to use. Never empty.
std::vector<TUnitPair> ResolvePair(const TUnitCatalog &Catalog, const std::string &From, const std::string &To,
                                   const TLookupOptions &Options);

// A category named (UTF-8) by its Czech or English name, exactly or, when
// that leaves one, ignoring letter case and diacritics; status 1 otherwise.
int FindCategory(const TUnitCatalog &Catalog, const std::string &Name, bool Czech);

// The unit's or category's name in the language, UTF-8.
std::string UnitName(const TCatalogUnit &Unit, bool Czech);
std::string CategoryName(const TCatalogCategory &Category, bool Czech);
