// The units that bear a name (a symbol, a Czech or an English name),
// compared exactly or ignoring letter case and diacritics. The first few
// look-ups scan the units (a single conversion makes two); after them the
// names are indexed once, so that a single conversion starts fast and a
// batch runs fast.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TCatalogUnit;

class TNameIndex {
public:
  explicit TNameIndex(bool Folded) : FFolded(Folded) {}

  // Indexes into Units of the units bearing Name, each once, in order.
  std::vector<int> Find(const std::vector<TCatalogUnit> &Units, std::string_view Name);
  // Forgets the units (a new load).
  void Clear();

private:
  std::string KeyOf(std::string_view Name) const;
  void Build(const std::vector<TCatalogUnit> &Units);

  static constexpr int ScannedLookups = 8;
  bool FFolded;
  int FLookups = 0;
  bool FBuilt = false;
  std::unordered_map<std::string, std::vector<int>> FUnits;
};
