// --list and --search: the categories, a category's units as the window
// lists them, and the units whose symbol or names hold a text. Plain
// output is one line per entry with tabs between the columns; --json gives
// one object per line.
#pragma once

#include "tools/convert/UnitCatalog.h"

#include <string>

// The categories, in table order.
std::string CategoryList(const TUnitCatalog &Catalog, bool Json, bool Czech);

// The category's units: SYMBOL<TAB>NAME, with a third column marking an
// old unit; old units only when Old.
std::string UnitList(const TUnitCatalog &Catalog, int Category, bool Old, bool Json, bool Czech);

// The units whose symbol, Czech or English name holds Text, ignoring
// letter case and diacritics: SYMBOL<TAB>NAME<TAB>CATEGORY, and the old
// mark; empty when there is none.
std::string SearchList(const TUnitCatalog &Catalog, const std::string &Text, bool Json, bool Czech);
