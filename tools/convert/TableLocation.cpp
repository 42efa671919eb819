#include "tools/convert/TableLocation.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> UnitDatabasePlaces() {
  std::vector<std::string> Places;
  std::error_code Ec;
  const fs::path Exe = fs::read_symlink("/proc/self/exe", Ec);
  if (!Ec && Exe.has_parent_path()) {
    const fs::path Dir = Exe.parent_path();
    Places.push_back((Dir / UnitDatabaseName).string());
    Places.push_back((Dir.parent_path() / "lib" / "kolvena" / UnitDatabaseName).lexically_normal().string());
  }
  const std::string Package = std::string("/usr/lib/kolvena/") + UnitDatabaseName;
  if (std::find(Places.begin(), Places.end(), Package) == Places.end())
    Places.push_back(Package);
  return Places;
}

std::string InstalledUnitDatabase() {
  for (const std::string &Place : UnitDatabasePlaces()) {
    std::error_code Ec;
    if (fs::is_regular_file(Place, Ec))
      return Place;
  }
  return {};
}
