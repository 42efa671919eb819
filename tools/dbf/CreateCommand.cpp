// dbf create
//
// Writes a new, empty dBase III table: version 0x03, today's date, no
// records, the language byte of LANG (ansi, Windows-1250, unless told
// otherwise), the descriptors, the terminator and the end-of-file mark;
// and beside a table named *.dbf the .cpg file naming its code page.
#include "tools/dbf/Commands.h"

#include "dbf/FileFormat.h"
#include "rtl/Clock.h"
#include "rtl/TextSplit.h"
#include "tools/dbf/CodePageFile.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TNewField {
  std::string Name;
  char Type = 'C';
  int Length = 0;
  int Decimals = 0;
};

constexpr size_t MaxNameLength = DbfFormat::FieldNameSize - 1;
constexpr int MaxRecordLength = 65535;
constexpr int MaxFieldCount = (65535 - DbfFormat::MinHeaderLength) / static_cast<int>(DbfFormat::DescriptorSize);

// The width of the letters whose cell has one size; 0 for the others.
int FixedWidthOf(char Type) {
  switch (Type) {
  case 'L': return 1;
  case 'D': return 8;
  case 'I': return 4;
  case 'O':
  case '@': return 8;
  default: return 0;
  }
}

bool KnownType(char Type) { return std::strchr("CMNFLDIO@", Type) != nullptr && Type != '\0'; }

bool ParseSmall(const std::string &Text, int &Value) {
  if (Text.empty() || Text.size() > 3 || Text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return true;
}

// Names are kept to ASCII letters, digits and "_", starting with a letter,
// so that they survive every character set and every other tool, and hold
// none of the separators the tool's own arguments use (":", "=", ";").
bool ValidName(const std::string &Name) {
  if (Name.empty() || Name.size() > MaxNameLength)
    return false;
  const auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
  if (!Letter(Name[0]))
    return false;
  for (char C : Name)
    if (!Letter(C) && !(C >= '0' && C <= '9') && C != '_')
      return false;
  return true;
}

TNewField ParseNewField(const std::string &File, const std::string &Text) {
  const std::vector<std::string> Parts = SplitText(Text, ':');
  const std::string Where = File + ": field " + Quoted(Text) + ": ";
  if (Parts.size() < 2 || Parts.size() > 4)
    throw EToolError(Where + "expected NAME:TYPE:LENGTH[:DECIMALS]");
  TNewField F;
  F.Name = Parts[0];
  if (!ValidName(F.Name))
    throw EToolError(Where + "a name is 1 to 10 ASCII letters, digits or '_', starting with a letter");
  if (Parts[1].size() != 1 || !KnownType(static_cast<char>(std::toupper(static_cast<unsigned char>(Parts[1][0])))))
    throw EToolError(Where + "the type is one of C, M, N, F, L, D, I, O, @");
  F.Type = static_cast<char>(std::toupper(static_cast<unsigned char>(Parts[1][0])));
  const int Fixed = FixedWidthOf(F.Type);
  if (Parts.size() < 3) {
    if (!Fixed)
      throw EToolError(Where + "type " + F.Type + " needs a length");
    F.Length = Fixed;
  } else if (!ParseSmall(Parts[2], F.Length) || F.Length < 1 || F.Length > 255) {
    throw EToolError(Where + "the length is a number from 1 to 255");
  }
  if (Fixed && F.Length != Fixed)
    throw EToolError(Where + "a field of type " + F.Type + " has the length " + std::to_string(Fixed));
  if (Parts.size() == 4 && (!ParseSmall(Parts[3], F.Decimals) || F.Decimals > 255))
    throw EToolError(Where + "the decimals are a number from 0 to 255");
  if (F.Decimals != 0 && F.Type != 'N' && F.Type != 'F')
    throw EToolError(Where + "only N and F fields have decimals");
  // Room for at least one digit and the point.
  if (F.Decimals != 0 && F.Decimals > F.Length - 2)
    throw EToolError(Where + std::to_string(F.Decimals) + " decimals need a length of at least " +
                     std::to_string(F.Decimals + 2));
  return F;
}

std::string TableImage(const std::vector<TNewField> &Fields, uint8_t LanguageByte) {
  TDbfHeader Header;
  const TLocalDateTime Today = Now();
  Header.Bytes[DbfFormat::OffVersion] = DbfFormat::Version3;
  Header.StampDate(Today.Year, Today.Month, Today.Day);
  Header.SetRecordCount(0);
  int RecordLength = 1;
  for (const TNewField &F : Fields)
    RecordLength += F.Length;
  const size_t HeaderLength = DbfFormat::HeaderSize + Fields.size() * DbfFormat::DescriptorSize + 1;
  WriteLE16(&Header.Bytes[DbfFormat::OffHeaderLength], static_cast<uint16_t>(HeaderLength));
  WriteLE16(&Header.Bytes[DbfFormat::OffRecordLength], static_cast<uint16_t>(RecordLength));
  Header.Bytes[DbfFormat::OffLanguage] = LanguageByte;

  std::string Image(reinterpret_cast<const char *>(Header.Bytes.data()), Header.Bytes.size());
  for (const TNewField &F : Fields) {
    TDbfFieldDesc D;
    std::memcpy(D.Bytes.data(), F.Name.data(), F.Name.size());
    D.Bytes[DbfFormat::OffType] = static_cast<uint8_t>(F.Type);
    D.Bytes[DbfFormat::OffLength] = static_cast<uint8_t>(F.Length);
    D.Bytes[DbfFormat::OffDecimals] = static_cast<uint8_t>(F.Decimals);
    Image.append(reinterpret_cast<const char *>(D.Bytes.data()), D.Bytes.size());
  }
  Image += static_cast<char>(DbfFormat::Terminator);
  Image += static_cast<char>(DbfFormat::EndOfFileMark);
  return Image;
}

bool WriteAll(int Fd, const std::string &Bytes) {
  size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t N = ::write(Fd, Bytes.data() + Done, Bytes.size() - Done);
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0)
      return false;
    Done += static_cast<size_t>(N);
  }
  return true;
}

[[noreturn]] void SystemError(const std::string &File, const char *What) {
  throw EToolError(File + ": " + What + ": " + std::strerror(errno));
}

// A file that does not exist yet: created exclusively, so that nothing
// that appeared meanwhile is overwritten.
void WriteNewFile(const std::string &File, const std::string &Image) {
  const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (Fd < 0) {
    if (errno == EEXIST)
      throw EToolError(File + ": the file exists; --force replaces it");
    SystemError(File, "cannot create the file");
  }
  const bool Written = WriteAll(Fd, Image);
  const int SavedErrno = errno;
  if (::close(Fd) != 0 || !Written) {
    ::unlink(File.c_str());
    errno = SavedErrno;
    SystemError(File, "cannot write the file");
  }
}

// Replaces an existing file whole: the new table is written beside it and
// renamed over it, so that a failed write leaves the old file as it was.
void ReplaceFile(const std::string &File, const std::string &Image, mode_t Mode) {
  std::string Temp = File + ".XXXXXX";
  const int Fd = ::mkstemp(Temp.data());
  if (Fd < 0)
    SystemError(File, "cannot write beside the file");
  const bool Written = ::fchmod(Fd, Mode & 07777) == 0 && WriteAll(Fd, Image);
  const int SavedErrno = errno;
  if (::close(Fd) != 0 || !Written || ::rename(Temp.c_str(), File.c_str()) != 0) {
    const int Failure = Written ? errno : SavedErrno;
    ::unlink(Temp.c_str());
    errno = Failure;
    SystemError(File, "cannot replace the file");
  }
}

// The .cpg beside the table, with the table's permissions; a language that
// names no code page leaves none, not even one of an earlier table.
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

} // namespace

int RunCreate(const TToolArgs &A, std::ostream &, std::ostream &, std::string &File) {
  File = A.Positional[0];
  const TDbfLanguage Language = LanguageOption(A, lngAnsi);

  std::vector<TNewField> Fields;
  int RecordLength = 1;
  for (size_t I = 1; I < A.Positional.size(); ++I) {
    TNewField F = ParseNewField(File, A.Positional[I]);
    for (const TNewField &Other : Fields)
      if (strcasecmp(Other.Name.c_str(), F.Name.c_str()) == 0)
        throw EToolError(File + ": field " + Quoted(F.Name) + " is named twice");
    RecordLength += F.Length;
    Fields.push_back(std::move(F));
  }
  if (static_cast<int>(Fields.size()) > MaxFieldCount)
    throw EToolError(File + ": a table holds at most " + std::to_string(MaxFieldCount) + " fields");
  if (RecordLength > MaxRecordLength)
    throw EToolError(File + ": the record length " + std::to_string(RecordLength) + " exceeds " +
                     std::to_string(MaxRecordLength));

  const std::string Image = TableImage(Fields, LanguageByte(Language));
  struct stat Existing {};
  const bool Replacing = ::lstat(File.c_str(), &Existing) == 0;
  if (Replacing) {
    if (!A.Has("force"))
      throw EToolError(File + ": the file exists; --force replaces it");
    if (!S_ISREG(Existing.st_mode))
      throw EToolError(File + ": not a regular file; only a table file is replaced");
    ReplaceFile(File, Image, Existing.st_mode);
  } else {
    WriteNewFile(File, Image);
  }
  try {
    WriteCodePageFile(File, Language);
  } catch (...) {
    // A new table goes with its .cpg or not at all; a replaced one is gone.
    if (!Replacing)
      ::unlink(File.c_str());
    throw;
  }
  return 0;
}
