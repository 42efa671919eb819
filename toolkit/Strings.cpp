#include "toolkit/Strings.h"

#include "rtl/Exceptions.h"
#include "rtl/TextCase.h"

#include <cstdio>

void ListIndexError(int Index) {
  char Text[48];
  std::snprintf(Text, sizeof Text, "List index out of bounds (%d)", Index);
  throw EListError(Text);
}

int TStrings::Add(std::string S) {
  FItems.push_back(std::move(S));
  const int Index = Count() - 1;
  if (FLookupBuilt)
    FLookup.emplace(AnsiLowerCase(FItems.back()), Index); // keeps the first

  if (FUpdateCount > 0) {
    if (FPendingFrom < 0)
      FPendingFrom = Index;
  } else {
    Appended(Index);
  }
  return Index;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0 || FPendingFrom < 0)
    return;
  const int First = FPendingFrom;
  FPendingFrom = -1;
  Appended(First);
}

void TStrings::Clear() {
  FItems.clear();
  FLookup.clear();
  FLookupBuilt = false;
  FPendingFrom = -1; // the control is emptied now
  Cleared();
}

const std::string &TStrings::Strings(int Index) const {
  if (Index < 0 || Index >= Count())
    ListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

int TStrings::IndexOf(std::string_view S) const {
  if (!FLookupBuilt) {
    FLookup.reserve(FItems.size());
    for (int I = 0; I < Count(); ++I)
      FLookup.emplace(AnsiLowerCase(FItems[static_cast<size_t>(I)]), I);
    FLookupBuilt = true;
  }
  // Equal ignoring case is equal small-letter forms: the case table pairs
  // each capital with one small letter.
  const auto Found = FLookup.find(AnsiLowerCase(S));
  return Found == FLookup.end() ? -1 : Found->second;
}
