// A list of texts as a list box or a drop-down list holds them: appended at
// the end, never sorted. Reading an entry that does not exist fails with the
// list error "List index out of bounds (%d)".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TStrings {
public:
  virtual ~TStrings() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Appends S and answers its index.
  int Add(std::string S);
  void Clear();
  const std::string &operator[](int Index) const { return Strings(Index); }
  const std::string &Strings(int Index) const;
  // The first entry equal to S ignoring letter case (Czech letters too);
  // -1 when none is. Answered from an index of the entries' small-letter
  // forms, built at the first look-up and kept up to date by Add, so that a
  // caller that looks up every entry it adds stays linear.
  int IndexOf(std::string_view S) const;

  // Between BeginUpdate and the matching EndUpdate (they nest), appended
  // entries are held here only and reach the control together at the end,
  // in one insertion rather than one relayout per entry. The list's own
  // answers (Count, entries, IndexOf) are up to date throughout.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

protected:
  // The owning control's notices: entries First to Count() - 1 were
  // appended (one entry, or all of an update); the list was emptied.
  virtual void Appended(int First) = 0;
  virtual void Cleared() = 0;

private:
  std::vector<std::string> FItems;
  int FUpdateCount = 0;
  int FPendingFrom = -1; // the first entry the control does not have yet
  mutable std::unordered_map<std::string, int> FLookup;
  mutable bool FLookupBuilt = false;
};

// The entries of a control that shows them: the notices go to its owner.
template <class TOwner> class TControlStrings final : public TStrings {
public:
  explicit TControlStrings(TOwner *Owner) : FOwner(Owner) {}

protected:
  void Appended(int First) override { FOwner->ItemsAppended(First); }
  void Cleared() override { FOwner->ItemsCleared(); }

private:
  TOwner *FOwner;
};

[[noreturn]] void ListIndexError(int Index);

// BeginUpdate on each list for the guard's lifetime, whatever ends it.
class TStringsUpdate {
public:
  explicit TStringsUpdate(std::initializer_list<TStrings *> Lists) : FLists(Lists) {
    for (TStrings *L : FLists)
      L->BeginUpdate();
  }
  ~TStringsUpdate() {
    for (TStrings *L : FLists)
      L->EndUpdate();
  }
  TStringsUpdate(const TStringsUpdate &) = delete;
  TStringsUpdate &operator=(const TStringsUpdate &) = delete;

private:
  std::vector<TStrings *> FLists;
};
