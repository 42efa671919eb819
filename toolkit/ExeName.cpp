#include "toolkit/ExeName.h"

#include <unistd.h>

#include <utility>
#include <vector>

namespace {

std::string ProcSelfExe() {
  std::vector<char> Buffer(256);
  for (;;) {
    const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
    if (Length < 0)
      return {};
    if (static_cast<size_t>(Length) < Buffer.size())
      return std::string(Buffer.data(), static_cast<size_t>(Length));
    Buffer.resize(Buffer.size() * 2); // the link may have been cut
  }
}

TExeNameSource &Current() {
  static TExeNameSource Source;
  return Source;
}

} // namespace

std::string ExeName() { return Current() ? Current()() : ProcSelfExe(); }

std::string ExtractFilePath(std::string_view Path) {
  const size_t Slash = Path.rfind('/');
  return Slash == std::string_view::npos ? std::string() : std::string(Path.substr(0, Slash + 1));
}

std::string ExeDir() { return ExtractFilePath(ExeName()); }

TExeNameSource SetExeNameSource(TExeNameSource Source) { return std::exchange(Current(), std::move(Source)); }
