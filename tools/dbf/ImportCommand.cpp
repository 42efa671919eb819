// dbf import (FILE, and a CSV file or - for standard input)
//
// Appends every row of a CSV file whose header row names fields of the
// table (in any letter case); columns left out are null.
// --ignore-unknown skips columns that are no fields. --delimiter,
// --encoding and --decimal-comma say how the CSV is written: a Czech
// spreadsheet saves semicolons, Windows-1250 and decimal commas. Cells in
// Windows-1250 are made UTF-8 as they are read, so that they go the way of
// the values typed on the command line, messages included.
//
// The CSV is read a block at a time and each row is converted and checked
// into a record image; the images are appended in blocks of whole records
// as they fill, as one bulk append of the table, so that memory does not
// grow with the rows. A bad row, a write that fails or any other failure
// puts the table back as it was: all the rows or none.
#include "tools/dbf/Commands.h"

#include "tools/dbf/CsvReader.h"
#include "tools/dbf/EditSupport.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"
#include "tools/dbf/ValueInput.h"

#include "rtl/CodePage1250.h"
#include "rtl/DateTimeText.h"
#include "rtl/NumberText.h"
#include "rtl/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Record images gathered before they are written: about this many bytes.
constexpr size_t BatchBytes = size_t(1) << 20;

// The CSV's file, or standard input for "-"; closed with the object.
class TCsvInput {
public:
  explicit TCsvInput(const std::string &Path) {
    if (Path == "-") {
      FFd = STDIN_FILENO;
      return;
    }
    FFd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (FFd < 0)
      SystemError(Path, "cannot read the file");
    FOwned = true;
  }
  ~TCsvInput() {
    if (FOwned)
      ::close(FFd);
  }
  TCsvInput(const TCsvInput &) = delete;
  TCsvInput &operator=(const TCsvInput &) = delete;
  int Fd() const { return FFd; }

private:
  int FFd = -1;
  bool FOwned = false;
};

// How the CSV is written.
struct TCsvForm {
  char Delimiter = ',';
  bool Cp1250 = false; // else UTF-8
  bool DecimalComma = false;
};

// --delimiter: one ASCII character that CSV does not give another meaning;
// a tab also as "tab" or "\t", which are easier to type.
char DelimiterOption(const TToolArgs &A) {
  const auto V = A.Value("delimiter");
  if (!V)
    return ',';
  if (AnsiSameText(*V, "tab") || *V == "\\t")
    return '\t';
  if (V->size() == 1 && TCsvReader::CanDelimit((*V)[0]))
    return (*V)[0];
  const std::string Given = "--delimiter '" + *V + "': ";
  if (*V == "\"")
    throw EToolError(Given + "a quote cannot separate fields, it starts a quoted field");
  if (*V == "\r" || *V == "\n")
    throw EToolError(Given + "a line break cannot separate fields, it ends a row");
  throw EToolError(Given + "the delimiter is one ASCII character, or tab");
}

TCsvForm CsvFormOptions(const TToolArgs &A) {
  TCsvForm Form;
  Form.Delimiter = DelimiterOption(A);
  Form.Cp1250 = A.Value("encoding") == "cp1250"; // the parse checked it
  Form.DecimalComma = A.Has("decimal-comma");
  return Form;
}

bool IsAscii(const std::string &Text) {
  return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

bool IsUtf8(const std::string &Text) {
  char32_t Code = 0;
  for (size_t I = 0; I < Text.size();) {
    const size_t Length = static_cast<unsigned char>(Text[I]) < 0x80 ? 1 : DecodeUtf8(Text, I, Code);
    if (Length == 0)
      return false;
    I += Length;
  }
  return true;
}

// What a refused cell was probably written with: the option that reads it.
std::string OptionHint(const TCsvForm &Form, const TField &Field, const std::string &Cell) {
  if (!Form.Cp1250 && !IsUtf8(Cell))
    return " (--encoding cp1250 reads Windows-1250 text)";
  const bool Number = Field.DataType() == ftInteger || Field.DataType() == ftFloat;
  if (Number && !Form.DecimalComma && Cell.find(',') != std::string::npos && Cell.find('.') == std::string::npos) {
    std::string Pointed = Cell;
    std::replace(Pointed.begin(), Pointed.end(), ',', '.');
    double Value = 0;
    if (TryParseRealText(Pointed, Value))
      return " (--decimal-comma reads a decimal comma)";
  }
  int32_t Day = 0;
  bool Truth = false;
  if (!Form.DecimalComma && ((Field.DataType() == ftDate && TryParseDottedDate(Cell, Day)) ||
                             (Field.DataType() == ftBoolean && IsCzechTruthWord(Cell, Truth))))
    return " (--decimal-comma reads a Czech spreadsheet's dates and truth values)";
  return "";
}

// The field of each column, nullptr for a column that is skipped.
std::vector<TField *> ColumnFields(const TDBFTable &Table, const TTableText &Text, const std::string &File,
                                   const std::string &Csv, const std::vector<std::string> &Header,
                                   bool IgnoreUnknown) {
  std::vector<TField *> Columns;
  for (const std::string &Name : Header) {
    TField *Field = nullptr;
    try {
      Field = &FieldNamed(Table, File, Name, &Text);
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
  const std::string Csv = A.Positional[1] == "-" ? "standard input" : A.Positional[1];
  const bool Truncate = A.Has("truncate");
  const TCsvForm Form = CsvFormOptions(A);
  // The table is opened first and stays open while the CSV is read.
  TDBFTable Table;
  const TTableText Text = OpenToolTable(Table, File, TableOptions(A, true, true, nullptr));
  const TValueForms Forms{&Text, Truncate, Form.DecimalComma};
  const TCsvInput Input(A.Positional[1]);

  TCsvReader Reader(Input.Fd(), Csv, TCsvReader::BlockSize, Form.Delimiter);
  // Those three bytes would be "ď»ż" in Windows-1250: the file is UTF-8.
  if (Form.Cp1250 && Reader.StartedWithByteOrderMark())
    throw EToolError(Csv + ": the file starts with a UTF-8 byte order mark, and --encoding cp1250 reads "
                           "Windows-1250 text");
  std::vector<std::string> Cells;
  const auto NextRow = [&] {
    if (!Reader.Next(Cells))
      return false;
    if (Form.Cp1250)
      for (std::string &Cell : Cells)
        if (!IsAscii(Cell))
          Cell = Win1250ToUtf8(Cell);
    return true;
  };
  if (!NextRow())
    throw EToolError(Csv + ": no header row");
  const std::vector<TField *> Columns = ColumnFields(Table, Text, File, Csv, Cells, A.Has("ignore-unknown"));

  // Each row is stored through the fields into one record being appended,
  // which starts every row blank, and its image is kept in the batch. The
  // bulk append, and with it the writers' lock, begins with the first
  // batch written.
  const size_t RecordLength = Table.RecordLength();
  const size_t PerBatch = std::max<size_t>(BatchBytes / RecordLength, 1);
  std::vector<char> Batch(PerBatch * RecordLength);
  size_t InBatch = 0;
  const auto WriteBatch = [&] {
    if (InBatch == 0)
      return;
    if ((!Table.InBulkAppend() && !Table.BeginBulkAppend()) ||
        !Table.AppendRecords(Batch.data(), static_cast<int32_t>(InBatch)))
      throw EToolError(File + ": the records could not be written: " + Table.WriteFailure());
    InBatch = 0;
  };
  Table.Append();
  try {
    const std::string Blank(Table.GetStateBuffer(), RecordLength);
    for (size_t Row = 1; NextRow(); ++Row) {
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
          StoreFieldText(Table, *Columns[C], Cells[C], Forms);
        } catch (const EValueError &E) {
          throw EToolError(Where() + ", field " + Quoted(FieldNameUtf8(*Columns[C])) + ": " + E.what() +
                           OptionHint(Form, *Columns[C], Cells[C]));
        }
      }
      std::memcpy(Batch.data() + InBatch * RecordLength, Table.GetStateBuffer(), RecordLength);
      if (++InBatch == PerBatch)
        WriteBatch();
    }
    WriteBatch();
    Table.Cancel();
    if (Table.InBulkAppend() && !Table.EndBulkAppend(true))
      throw EToolError(File + ": the records could not be written: " + Table.WriteFailure());
  } catch (const std::exception &E) {
    Table.Cancel();
    // The rows written so far are taken back; should that fail, the
    // message says what the table holds.
    if (Table.EndBulkAppend(false))
      throw;
    const std::string Why = dynamic_cast<const EToolError *>(&E) ? E.what() : File + ": " + MessageOf(E);
    throw EToolError(Why + "; " + File + ": " + Table.WriteFailure());
  }
  return 0;
}
