#include "tools/dbf/CodePageFile.h"

#include "tools/dbf/ToolError.h"
#include "tools/dbf/WholeFile.h"

#include <cerrno>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

std::string CodePageFilePath(const std::string &Table) {
  const size_t Dot = Table.size() >= 4 ? Table.size() - 4 : std::string::npos;
  if (Dot == std::string::npos || Table.find('/', Dot) != std::string::npos ||
      strcasecmp(Table.c_str() + Dot, ".dbf") != 0)
    return "";
  return Table.substr(0, Dot) + (Table.compare(Dot, 4, ".DBF") == 0 ? ".CPG" : ".cpg");
}

std::string CodePageFileText(TDbfLanguage Language) {
  switch (Language) {
  case lngAnsi: return "1250";
  case lngDBaseCSY852: return "852";
  case lngDBaseCSY867: return "867";
  case lngDBaseAscii: return "ASCII";
  case lngUnspecified:
  case lngUnknown: break;
  }
  return "";
}

std::optional<std::string> ReadCodePageFile(const std::string &Path) {
  // Only a regular file: a FIFO would hold the reading up.
  struct stat St {};
  if (Path.empty() || ::stat(Path.c_str(), &St) != 0 || !S_ISREG(St.st_mode))
    return std::nullopt;
  std::ifstream In(Path, std::ios::binary);
  if (!In)
    return std::nullopt;
  // A code page name is short; a long first line is cut.
  char Buf[128] = {};
  In.getline(Buf, sizeof Buf);
  std::string Line(Buf);
  const size_t First = Line.find_first_not_of(" \t\r\n");
  if (First == std::string::npos)
    return std::string();
  return Line.substr(First, Line.find_last_not_of(" \t\r\n") - First + 1);
}

// A language that names no code page leaves no .cpg, not even one of an
// earlier table.
void WriteCodePageFile(const std::string &File, TDbfLanguage Language) {
  const std::string Path = CodePageFilePath(File);
  if (Path.empty())
    return;
  const std::string Text = CodePageFileText(Language);
  if (Text.empty()) {
    if (::unlink(Path.c_str()) != 0 && errno != ENOENT)
      SystemError(Path, "cannot remove the file");
    return;
  }
  struct stat Table {};
  if (::stat(File.c_str(), &Table) != 0)
    SystemError(File, "cannot read the file's permissions");
  ReplaceFile(Path, Text + "\n", Table.st_mode);
}
