#include "tools/convert/Listing.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextFold.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/JsonText.h"
#include "tools/convert/UnitLookup.h"

namespace {

constexpr TWording OldMark = {"stará", "old"};

std::string UnitLine(const TUnitCatalog &Catalog, const TCatalogUnit &U, bool WithCategory, bool Json, bool Czech) {
  const TCatalogCategory &C = Catalog.Categories()[static_cast<size_t>(U.Category)];
  if (Json)
    return "{\"symbol\":" + JsonString(Win1250ToUtf8(U.Symbol)) + ",\"cs\":" + JsonString(Win1250ToUtf8(U.NameCs)) +
           ",\"en\":" + JsonString(Win1250ToUtf8(U.NameEn)) + ",\"old\":" + (U.Old ? "true" : "false") +
           ",\"category\":{\"cs\":" + JsonString(Win1250ToUtf8(C.NameCs)) +
           ",\"en\":" + JsonString(Win1250ToUtf8(C.NameEn)) + "}}\n";
  std::string Line = Win1250ToUtf8(U.Symbol) + "\t" + UnitName(U, Czech);
  if (WithCategory)
    Line += "\t" + CategoryName(C, Czech);
  return Line + (U.Old ? "\t" + In(OldMark, Czech) : "") + "\n";
}

} // namespace

std::string CategoryList(const TUnitCatalog &Catalog, bool Json, bool Czech) {
  std::string Text;
  for (const TCatalogCategory &C : Catalog.Categories())
    Text += Json ? "{\"cs\":" + JsonString(Win1250ToUtf8(C.NameCs)) + ",\"en\":" + JsonString(Win1250ToUtf8(C.NameEn)) +
                       "}\n"
                 : CategoryName(C, Czech) + "\n";
  return Text;
}

std::string UnitList(const TUnitCatalog &Catalog, int Category, bool Old, bool Json, bool Czech) {
  std::string Text;
  for (const int I : Catalog.Categories()[static_cast<size_t>(Category)].Units) {
    const TCatalogUnit &U = Catalog.Units()[static_cast<size_t>(I)];
    // As the window's lists show them, with the old units or without.
    if (!(Old ? U.ListedWithOldShown : U.ListedWithOldHidden))
      continue;
    Text += UnitLine(Catalog, U, false, Json, Czech);
  }
  return Text;
}

std::string SearchList(const TUnitCatalog &Catalog, const std::string &Text, bool Json, bool Czech) {
  std::string Key1250;
  if (!Utf8ToWin1250(Text, Key1250))
    return {};
  const std::string Key = FoldText1250(Key1250);
  std::string Out;
  for (const TCatalogUnit &U : Catalog.Units()) {
    bool Found = false;
    for (const std::string_view *N : {&U.Symbol, &U.NameCs, &U.NameEn})
      Found = Found || FoldText1250(*N).find(Key) != std::string::npos;
    if (Found)
      Out += UnitLine(Catalog, U, true, Json, Czech);
  }
  return Out;
}
