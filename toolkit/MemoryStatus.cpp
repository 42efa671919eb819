#include "toolkit/MemoryStatus.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

// The value of a "Key:   1234 kB" line, in kB.
std::optional<uint64_t> FieldKB(std::string_view Text, std::string_view Key) {
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos)
      End = Text.size();
    const std::string_view Line = Text.substr(Start, End - Start);
    if (Line.size() > Key.size() && Line.substr(0, Key.size()) == Key && Line[Key.size()] == ':') {
      size_t I = Key.size() + 1;
      while (I < Line.size() && Line[I] == ' ')
        ++I;
      uint64_t Value = 0;
      const auto [Ptr, Ec] = std::from_chars(Line.data() + I, Line.data() + Line.size(), Value);
      if (Ec == std::errc() && Ptr != Line.data() + I)
        return Value;
      return std::nullopt;
    }
    Start = End + 1;
  }
  return std::nullopt;
}

TMemoryStatus ProcMemInfo() {
  std::ifstream File("/proc/meminfo");
  const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  return ParseMemInfo(Text);
}

TMemoryStatusSource &Current() {
  static TMemoryStatusSource Source;
  return Source;
}

} // namespace

TMemoryStatus ParseMemInfo(std::string_view Text) {
  const auto Total = FieldKB(Text, "MemTotal");
  if (!Total || *Total == 0)
    return {};
  auto Available = FieldKB(Text, "MemAvailable");
  if (!Available)
    Available = FieldKB(Text, "MemFree");
  const uint64_t Free = Available ? std::min(*Available, *Total) : 0;
  TMemoryStatus Status;
  Status.TotalPhys = *Total * 1024;
  Status.MemoryLoad = static_cast<int>(100 * (*Total - Free) / *Total);
  return Status;
}

TMemoryStatus GlobalMemoryStatus() { return Current() ? Current()() : ProcMemInfo(); }

TMemoryStatusSource SetMemoryStatusSource(TMemoryStatusSource Source) {
  return std::exchange(Current(), std::move(Source));
}
