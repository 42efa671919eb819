#include "toolkit/MemoryStatus.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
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
  constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();
  const uint64_t Used = *Total - Free;
  TMemoryStatus Status;
  Status.TotalPhys = *Total <= Max / 1024 ? *Total * 1024 : Max;
  // The product cannot overflow for any size a machine has; a figure beyond
  // that is divided first, at a loss of precision nobody can see.
  const uint64_t Load = *Total <= Max / 100 ? 100 * Used / *Total : Used / (*Total / 100);
  Status.MemoryLoad = static_cast<int>(std::min<uint64_t>(Load, 100));
  return Status;
}

TMemoryStatus GlobalMemoryStatus() { return Current() ? Current()() : ProcMemInfo(); }

TMemoryStatusSource SetMemoryStatusSource(TMemoryStatusSource Source) {
  return std::exchange(Current(), std::move(Source));
}
