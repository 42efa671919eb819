#include "tools/dbf/ToolTable.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextSplit.h"
#include "tools/dbf/ToolError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the system refuses File to a table opened for reading (or writing),
// in plain words, or "" when it does not: the file is then there and could
// be opened, and what the table says is the whole story.
std::string SystemReason(const std::string &File, bool ForWriting) {
  struct stat St {};
  if (::stat(File.c_str(), &St) != 0) {
    switch (errno) {
    case ENOENT: return "the file does not exist";
    case ENOTDIR: return "a part of its path is not a directory";
    case EACCES: return "no permission to reach the file";
    default: return std::strerror(errno);
    }
  }
  if (S_ISDIR(St.st_mode))
    return "it is a directory";
  // As the table opens it; O_NONBLOCK, so that a FIFO does not hold it up.
  const auto Opens = [&](int Mode) {
    const int Fd = ::open(File.c_str(), Mode | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (Fd >= 0)
      ::close(Fd);
    return Fd >= 0;
  };
  if (!Opens(ForWriting ? O_RDWR : O_RDONLY)) {
    const int Error = errno;
    if (Error == EACCES || Error == EPERM)
      return ForWriting && Opens(O_RDONLY) ? "no permission to write the file" : "no permission to read the file";
    if (Error == EROFS)
      return "the file system is read-only";
    return std::strerror(Error);
  }
  return S_ISREG(St.st_mode) ? "" : "it is not a regular file";
}

} // namespace

TTableText OpenToolTable(TDBFTable &Table, const std::string &File, const TTableOptions &Options) {
  Table.SetFileName(File);
  Table.SetLanguage(Options.Language);
  Table.SetReadOnly(!Options.ForWriting);
  Table.SetHideDeleted(!(Options.ShowDeleted || Options.ForWriting));
  try {
    Table.Open();
  } catch (const std::exception &E) {
    // The table's message stays as it is; the system's reason is added.
    const std::string Reason = SystemReason(File, Options.ForWriting);
    if (Reason.empty())
      throw;
    throw EToolError(File + ": " + MessageOf(E) + " (" + Reason + ")");
  }
  return TTableText::ForOpenTable(Table, File, !Options.LanguageGiven, Options.Warnings);
}

const TDbfFieldDesc &DescriptorOf(const TDBFTable &Table, const TField &Field) {
  return Table.FieldDesc(Field.FieldNo() - 1);
}

TField &FieldNamed(const TDBFTable &Table, const std::string &File, const std::string &Utf8Name,
                   const TTableText *Text) {
  std::string Name;
  size_t Bad = 0;
  const bool OwnBytes = Text && Text->OwnBytes();
  TField *Field = nullptr;
  if (!Utf8Name.empty() && (OwnBytes ? Text->Encode(Utf8Name, Name, Bad) : Utf8ToWin1250(Utf8Name, Name)))
    Field = Table.FindField(Name);
  if (!Field)
    throw EToolError(File + ": field " + Quoted(Utf8Name) + " not found");
  return *Field;
}

std::vector<TField *> FieldsNamed(const TDBFTable &Table, const std::string &File, const std::string &Utf8Names,
                                  const TTableText *Text) {
  std::vector<TField *> Fields;
  for (const std::string &Name : SplitText(Utf8Names, ';'))
    Fields.push_back(&FieldNamed(Table, File, Name, Text));
  return Fields;
}

std::string FieldNameUtf8(const TField &Field) { return Win1250ToUtf8(Field.FieldName()); }

std::string TypeLetterUtf8(const TDbfFieldDesc &Desc) { return Win1250ToUtf8(std::string(1, Desc.Type())); }

const char *FieldKindName(TFieldType Kind) {
  switch (Kind) {
  case ftString: return "ftString";
  case ftSmallint: return "ftSmallint";
  case ftInteger: return "ftInteger";
  case ftWord: return "ftWord";
  case ftBoolean: return "ftBoolean";
  case ftFloat: return "ftFloat";
  case ftCurrency: return "ftCurrency";
  case ftDate: return "ftDate";
  case ftTime: return "ftTime";
  case ftDateTime: return "ftDateTime";
  case ftBlob: return "ftBlob";
  case ftUnknown: break;
  }
  return "ftUnknown";
}

std::string RecordFieldPlace(int32_t RecNo, const TField &Field) {
  return "record " + std::to_string(RecNo) + ", field " + Quoted(FieldNameUtf8(Field));
}
