// Where kolvena-convert finds the unit database when --table names none:
// beside its own executable (links followed), as the window finds it; in
// lib/kolvena/ beside the executable's bin/ (an installed tree); and in
// the package's place, /usr/lib/kolvena/. Never in the current directory.
#pragma once

#include <string>
#include <vector>

inline constexpr const char *UnitDatabaseName = "Zirudizi.dbf";

// The places in the order they are tried.
std::vector<std::string> UnitDatabasePlaces();

// The first place that holds a file, or "" when none does.
std::string InstalledUnitDatabase();
