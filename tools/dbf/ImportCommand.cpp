// dbf import
//
// Appends every row of a UTF-8 CSV file whose header row names fields of
// the table (in any letter case); columns left out are null. Every row is
// converted and checked first, into record images, and only when all of
// them fit are they appended, in blocks of whole records written at once
// into the one open table, so that a bad row appends nothing. --ignore-unknown skips columns that are
// no fields.
#include "tools/dbf/Commands.h"

#include "tools/dbf/CsvReader.h"
#include "tools/dbf/EditSupport.h"
#include "tools/dbf/RecordSpool.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"
#include "tools/dbf/ValueInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t SpoolMemoryLimit = size_t(64) << 20;

std::string ReadWholeFile(const std::string &Path) {
  const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0)
    throw EToolError(Path + ": cannot read the file: " + std::strerror(errno));
  struct stat St {};
  std::string Text;
  if (::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode))
    Text.reserve(static_cast<size_t>(St.st_size));
  char Buffer[1 << 16];
  for (;;) {
    const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
    if (N < 0 && errno == EINTR)
      continue;
    if (N < 0) {
      const int Error = errno;
      ::close(Fd);
      throw EToolError(Path + ": cannot read the file: " + std::strerror(Error));
    }
    if (N == 0)
      break;
    Text.append(Buffer, static_cast<size_t>(N));
  }
  ::close(Fd);
  return Text;
}

// The field of each column, nullptr for a column that is skipped.
std::vector<TField *> ColumnFields(const TDBFTable &Table, const std::string &File, const std::string &Csv,
                                   const std::vector<std::string> &Header, bool IgnoreUnknown) {
  std::vector<TField *> Columns;
  for (const std::string &Name : Header) {
    TField *Field = nullptr;
    try {
      Field = &FieldNamed(Table, File, Name);
    } catch (const EToolError &) {
      if (!IgnoreUnknown)
        throw EToolError(Csv + ": header: column " + Quoted(Name) + " is no field of " + File +
                         " (--ignore-unknown skips it)");
    }
    for (const TField *Other : Columns)
      if (Field && Other == Field)
        throw EToolError(Csv + ": header: field " + Quoted(FieldNameUtf8(*Field)) + " has two columns");
    Columns.push_back(Field);
  }
  return Columns;
}

} // namespace

int RunImport(const TToolArgs &A, std::ostream &, std::ostream &, std::string &File) {
  File = A.Positional[0];
  const std::string &Csv = A.Positional[1];
  const bool Truncate = A.Has("truncate");
  // The table is opened first and stays open while the CSV is read.
  TDBFTable Table;
  OpenToolTable(Table, File, {LanguageOption(A, lngUnspecified), true, true});
  const std::string Text = ReadWholeFile(Csv);

  TCsvReader Reader(Text, Csv);
  std::vector<std::string> Cells;
  if (!Reader.Next(Cells))
    throw EToolError(Csv + ": no header row");
  const std::vector<TField *> Columns = ColumnFields(Table, File, Csv, Cells, A.Has("ignore-unknown"));

  // Each row is stored through the fields into one record being appended,
  // which starts every row blank, and its image is kept.
  const size_t RecordLength = Table.RecordLength();
  TRecordSpool Spool(RecordLength, SpoolMemoryLimit);
  Table.Append();
  try {
    const std::string Blank(Table.GetStateBuffer(), RecordLength);
    for (size_t Row = 1; Reader.Next(Cells); ++Row) {
      const auto Where = [&] {
        return Csv + ": row " + std::to_string(Row) + " (line " + std::to_string(Reader.Line()) + ")";
      };
      if (Cells.size() != Columns.size())
        throw EToolError(Where() + ": " + std::to_string(Cells.size()) + " columns, the header has " +
                         std::to_string(Columns.size()));
      std::memcpy(Table.GetStateBuffer(), Blank.data(), RecordLength);
      for (size_t C = 0; C < Columns.size(); ++C) {
        if (!Columns[C])
          continue;
        try {
          StoreFieldText(Table, *Columns[C], Cells[C], Truncate);
        } catch (const EValueError &E) {
          throw EToolError(Where() + ", field " + Quoted(FieldNameUtf8(*Columns[C])) + ": " + E.what());
        }
      }
      std::memcpy(Spool.Next(), Table.GetStateBuffer(), RecordLength);
    }
  } catch (...) {
    Table.Cancel();
    throw;
  }
  Table.Cancel();

  const int32_t Before = Table.RefreshRecordCount();
  Spool.ForEachBlock([&](const char *Records, size_t Count) {
    if (!Table.AppendRecords(Records, static_cast<int32_t>(Count)))
      throw EToolError(File + ": a write did not reach the file; " +
                       std::to_string(Table.RecCountHeld() - Before) + " of " + std::to_string(Spool.Count()) +
                       " records were appended");
  });
  return 0;
}
