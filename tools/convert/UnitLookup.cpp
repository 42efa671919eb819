#include "tools/convert/UnitLookup.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextFold.h"
#include "tools/convert/ConvertFailure.h"
#include "tools/convert/ConvertLanguage.h"

#include <algorithm>

namespace {

constexpr TWording UnknownUnit = {"neznámá jednotka '%s'", "unknown unit '%s'"};
constexpr TWording SearchHint = {" (kolvena-convert --search TEXT hledá jednotky)",
                                 " (kolvena-convert --search TEXT finds units)"};
constexpr TWording DidYouMean = {"; myslíte: %s?", "; did you mean: %s?"};
constexpr TWording Ambiguous = {"'%s' není jednoznačné; myslíte: %s?", "'%s' is ambiguous; did you mean: %s?"};
constexpr TWording Incompatible = {"nelze převést '%s' (%s) na '%s' (%s)", "cannot convert '%s' (%s) to '%s' (%s)"};
constexpr TWording OldWouldFit = {" (s --old se hodí stará jednotka)", " (with --old an old unit fits)"};
constexpr TWording NotInCategory = {"'%s' není jednotka druhu %s", "'%s' is no unit of %s"};
constexpr TWording UnknownCategory = {"neznámý druh jednotek '%s' (kolvena-convert --list je vypíše)",
                                      "unknown category '%s' (kolvena-convert --list lists them)"};
constexpr TWording AmbiguousCategory = {"druh jednotek '%s' není jednoznačný: %s",
                                        "the category '%s' is ambiguous: %s"};

// Suggestions for an unknown name go no further than this.
constexpr size_t MaxSuggestions = 8;

std::string Joined(const std::vector<std::string> &Items, const char *Separator) {
  std::string Text;
  for (const std::string &I : Items)
    Text += (Text.empty() ? "" : Separator) + I;
  return Text;
}


// The categories of these units, each once, in table order.
std::vector<int> CategoryIndexes(const TUnitCatalog &Catalog, const std::vector<int> &Units) {
  std::vector<int> Categories;
  for (const int U : Units)
    Categories.push_back(Catalog.Units()[static_cast<size_t>(U)].Category);
  std::sort(Categories.begin(), Categories.end());
  Categories.erase(std::unique(Categories.begin(), Categories.end()), Categories.end());
  return Categories;
}

// Their names, in table order.
std::string CategoriesOf(const TUnitCatalog &Catalog, const std::vector<int> &Units, bool Czech) {
  std::vector<std::string> Names;
  for (const int C : CategoryIndexes(Catalog, Units))
    Names.push_back(CategoryName(Catalog.Categories()[static_cast<size_t>(C)], Czech));
  return Joined(Names, ", ");
}

// "mm (millimetre, Length, Typographic units), Mm (megametre, Length)":
// the same unit in several categories once, with all of them.
std::string Descriptions(const TUnitCatalog &Catalog, const std::vector<int> &Units, bool Czech) {
  const auto &All = Catalog.Units();
  std::vector<std::vector<int>> Groups;
  for (const int U : Units) {
    const auto Same = std::find_if(Groups.begin(), Groups.end(), [&](const std::vector<int> &G) {
      return TUnitCatalog::SameUnit(All[static_cast<size_t>(G.front())], All[static_cast<size_t>(U)]);
    });
    if (Same == Groups.end())
      Groups.push_back({U});
    else
      Same->push_back(U);
  }
  std::vector<std::string> Items;
  for (const std::vector<int> &G : Groups) {
    const TCatalogUnit &U = All[static_cast<size_t>(G.front())];
    Items.push_back(Win1250ToUtf8(U.Symbol) + " (" + UnitName(U, Czech) + ", " + CategoriesOf(Catalog, G, Czech) + ")");
  }
  return Joined(Items, ", ");
}

// Edits (insert, delete, change, swap of neighbours) from A to B, or Limit + 1
// when there are more than Limit.
size_t EditDistance(const std::string &A, const std::string &B, size_t Limit) {
  if ((A.size() > B.size() ? A.size() - B.size() : B.size() - A.size()) > Limit)
    return Limit + 1;
  std::vector<std::vector<size_t>> D(A.size() + 1, std::vector<size_t>(B.size() + 1));
  for (size_t I = 0; I <= A.size(); ++I)
    D[I][0] = I;
  for (size_t J = 0; J <= B.size(); ++J)
    D[0][J] = J;
  for (size_t I = 1; I <= A.size(); ++I)
    for (size_t J = 1; J <= B.size(); ++J) {
      D[I][J] = std::min({D[I - 1][J] + 1, D[I][J - 1] + 1, D[I - 1][J - 1] + (A[I - 1] != B[J - 1])});
      if (I > 1 && J > 1 && A[I - 1] == B[J - 2] && A[I - 2] == B[J - 1])
        D[I][J] = std::min(D[I][J], D[I - 2][J - 2] + 1);
    }
  return std::min(D[A.size()][B.size()], Limit + 1);
}

// Units whose names lie a typing slip or two from Name (one slip for short
// names), nearest first; then, when none does, those whose names start with it.
std::vector<int> Suggestions(const TUnitCatalog &Catalog, const std::string &Name1250) {
  const std::string Key = FoldText1250(Name1250);
  if (Key.empty())
    return {};
  const size_t Limit = Key.size() <= 4 ? 1 : 2;
  std::vector<std::pair<size_t, int>> Near;
  std::vector<int> Prefixed;
  const auto &Units = Catalog.Units();
  for (size_t U = 0; U < Units.size(); ++U) {
    size_t Best = Limit + 1;
    bool Prefix = false;
    for (const std::string_view *N : {&Units[U].Symbol, &Units[U].NameCs, &Units[U].NameEn}) {
      const std::string F = FoldText1250(*N);
      Best = std::min(Best, EditDistance(Key, F, Limit));
      Prefix = Prefix || (Key.size() >= 3 && F.rfind(Key, 0) == 0);
    }
    if (Best <= Limit)
      Near.emplace_back(Best, static_cast<int>(U));
    else if (Prefix)
      Prefixed.push_back(static_cast<int>(U));
  }
  std::stable_sort(Near.begin(), Near.end(), [](const auto &A, const auto &B) { return A.first < B.first; });
  std::vector<int> Out;
  for (const auto &N : Near)
    Out.push_back(N.second);
  if (Out.empty())
    Out = Prefixed;
  // At most so many units; the same unit in several categories counts once.
  std::vector<int> Kept;
  size_t Distinct = 0;
  for (const int U : Out) {
    const bool Seen = std::any_of(Kept.begin(), Kept.end(), [&](int K) {
      return TUnitCatalog::SameUnit(Units[static_cast<size_t>(K)], Units[static_cast<size_t>(U)]);
    });
    if (!Seen && ++Distinct > MaxSuggestions)
      break;
    Kept.push_back(U);
  }
  return Kept;
}

// Keeps the current units when there are any, unless old ones are asked for.
void PreferCurrent(const TUnitCatalog &Catalog, std::vector<int> &Units, const TLookupOptions &Options) {
  if (Options.Old)
    return;
  const auto IsOld = [&](int U) { return Catalog.Units()[static_cast<size_t>(U)].Old; };
  if (!std::all_of(Units.begin(), Units.end(), IsOld))
    Units.erase(std::remove_if(Units.begin(), Units.end(), IsOld), Units.end());
}

std::vector<int> InCategory(const TUnitCatalog &Catalog, const std::vector<int> &Units, int Category) {
  std::vector<int> Out;
  for (const int U : Units)
    if (Catalog.Units()[static_cast<size_t>(U)].Category == Category)
      Out.push_back(U);
  return Out;
}

} // namespace

std::string UnitName(const TCatalogUnit &Unit, bool Czech) { return Win1250ToUtf8(Czech ? Unit.NameCs : Unit.NameEn); }

std::string CategoryName(const TCatalogCategory &Category, bool Czech) {
  return Win1250ToUtf8(Czech ? Category.NameCs : Category.NameEn);
}

std::vector<int> FindUnits(const TUnitCatalog &Catalog, const std::string &Name, const TLookupOptions &Options) {
  std::string Name1250;
  const bool Readable = Utf8ToWin1250(Name, Name1250);
  std::vector<int> Units;
  if (Readable) {
    Units = Catalog.ExactMatches(Name1250);
    PreferCurrent(Catalog, Units, Options);
  }
  if (Readable && Units.empty()) {
    Units = Catalog.FoldedMatches(Name1250);
    PreferCurrent(Catalog, Units, Options);
    // Folding may bring different units together (mm and Mm): then it
    // decides nothing.
    const auto &All = Catalog.Units();
    const bool OneUnit = std::all_of(Units.begin(), Units.end(), [&](int U) {
      return TUnitCatalog::SameUnit(All[static_cast<size_t>(U)], All[static_cast<size_t>(Units.front())]);
    });
    if (!OneUnit)
      throw EConvertFailure(StatusUnitProblem,
                            Filled(In(Ambiguous, Options.Czech), {Name, Descriptions(Catalog, Units, Options.Czech)}));
  }
  if (Units.empty()) {
    std::string Message = Filled(In(UnknownUnit, Options.Czech), {Name});
    const std::vector<int> Near = Readable ? Suggestions(Catalog, Name1250) : std::vector<int>();
    Message += Near.empty() ? In(SearchHint, Options.Czech)
                            : Filled(In(DidYouMean, Options.Czech), {Descriptions(Catalog, Near, Options.Czech)});
    throw EConvertFailure(StatusUnitProblem, Message);
  }
  return Units;
}

std::vector<TUnitPair> ResolvePair(const TUnitCatalog &Catalog, const std::string &From, const std::string &To,
                                   const TLookupOptions &Options) {
  const std::vector<int> FromUnits = FindUnits(Catalog, From, Options);
  const std::vector<int> ToUnits = FindUnits(Catalog, To, Options);
  const bool Czech = Options.Czech;
  if (Options.Category) {
    const std::string Category = CategoryName(Catalog.Categories()[static_cast<size_t>(*Options.Category)], Czech);
    for (const auto &[Name, Units] : {std::pair{From, FromUnits}, std::pair{To, ToUnits}})
      if (InCategory(Catalog, Units, *Options.Category).empty())
        throw EConvertFailure(StatusUnitProblem, Filled(In(NotInCategory, Czech), {Name, Category}));
  }
  // Only the categories of FROM's units can hold both.
  std::vector<TUnitPair> Pairs;
  for (const int Category : CategoryIndexes(Catalog, FromUnits)) {
    if (Options.Category && *Options.Category != Category)
      continue;
    const std::vector<int> F = InCategory(Catalog, FromUnits, Category);
    const std::vector<int> T = InCategory(Catalog, ToUnits, Category);
    if (F.empty() || T.empty())
      continue;
    // Two units of one name in the category where both fit: no guess.
    for (const auto &[Name, Units] : {std::pair{From, F}, std::pair{To, T}})
      if (Units.size() > 1)
        throw EConvertFailure(StatusUnitProblem,
                              Filled(In(Ambiguous, Czech), {Name, Descriptions(Catalog, Units, Czech)}));
    Pairs.push_back({F.front(), T.front(), Category});
  }
  if (Pairs.empty()) {
    std::string Message = Filled(In(Incompatible, Czech), {From, CategoriesOf(Catalog, FromUnits, Czech), To,
                                                           CategoriesOf(Catalog, ToUnits, Czech)});
    if (!Options.Old) {
      TLookupOptions WithOld = Options;
      WithOld.Old = true;
      try {
        ResolvePair(Catalog, From, To, WithOld);
        Message += In(OldWouldFit, Czech);
      } catch (const EConvertFailure &) {
      }
    }
    throw EConvertFailure(StatusUnitProblem, Message);
  }
  return Pairs;
}

int FindCategory(const TUnitCatalog &Catalog, const std::string &Name, bool Czech) {
  std::string Name1250;
  std::vector<int> Found;
  const auto &Categories = Catalog.Categories();
  if (Utf8ToWin1250(Name, Name1250)) {
    for (size_t C = 0; C < Categories.size(); ++C)
      if (Categories[C].NameCs == Name1250 || Categories[C].NameEn == Name1250)
        Found.push_back(static_cast<int>(C));
    const std::string Key = FoldText1250(Name1250);
    for (size_t C = 0; C < Categories.size() && Found.empty(); ++C)
      if (FoldText1250(Categories[C].NameCs) == Key || FoldText1250(Categories[C].NameEn) == Key)
        Found.push_back(static_cast<int>(C));
  }
  if (Found.empty())
    throw EConvertFailure(StatusUnitProblem, Filled(In(UnknownCategory, Czech), {Name}));
  if (Found.size() > 1) {
    std::vector<std::string> Names;
    for (const int C : Found)
      Names.push_back(CategoryName(Categories[static_cast<size_t>(C)], Czech));
    throw EConvertFailure(StatusUnitProblem, Filled(In(AmbiguousCategory, Czech), {Name, Joined(Names, ", ")}));
  }
  return Found.front();
}
