// The global memory status as the About figures use it: the physical memory
// in bytes and the share of it in use, in percent. On Linux the share is the
// memory that is not available to new programs, as /proc/meminfo counts it
// (the page cache is available, so it does not count as used).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

struct TMemoryStatus {
  uint64_t TotalPhys = 0; // bytes
  int MemoryLoad = 0;     // 0..100
};

// From the text of /proc/meminfo: MemTotal and MemAvailable (MemFree where a
// kernel does not report MemAvailable). Zeros when MemTotal is missing.
TMemoryStatus ParseMemInfo(std::string_view Text);

TMemoryStatus GlobalMemoryStatus();

using TMemoryStatusSource = std::function<TMemoryStatus()>;
// Installs Source (an empty one restores /proc/meminfo) and answers the
// source it replaces.
TMemoryStatusSource SetMemoryStatusSource(TMemoryStatusSource Source);
