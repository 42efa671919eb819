#include "tools/dbf/RecordOutput.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

// A row of one empty cell is written as "", which every reader takes for a
// row; an empty line is no row to many. (A cell writes nothing only when
// its text is empty.)
void PutCell(TOutputBuffer &Out, const TCellView &Cell, bool OnlyCell) {
  if (OnlyCell && Cell.Text.empty())
    Out.Put("\"\"");
  else
    Out.PutCsvText(Cell.Text, *Cell.Bytes); // null is the empty field
}

// A field's name in the header row; an empty one (which a table may have)
// is written as "", so that a header is never a blank line.
void PutHeading(TOutputBuffer &Out, const std::string &Name) {
  if (Name.empty())
    Out.Put("\"\"");
  else
    Out.PutCsvText(Name, Utf8OutputTable());
}

class TCsvWriter : public TRecordWriter {
public:
  using TRecordWriter::TRecordWriter;

  void Begin(const std::vector<TFieldHeading> &Fields, bool WithDeletedMarks) override {
    FMarks = WithDeletedMarks;
    if (FMarks)
      FOut.Put("deleted");
    for (size_t I = 0; I < Fields.size(); ++I) {
      if (I > 0 || FMarks)
        FOut.Put(',');
      PutHeading(FOut, Fields[I].Name);
    }
    FOut.Put(LineEnd);
  }

  void Record(int32_t, bool Deleted, const TCellView *Cells, size_t Count) override {
    if (FMarks)
      FOut.Put(Deleted ? "true" : "false");
    for (size_t I = 0; I < Count; ++I) {
      if (I > 0 || FMarks)
        FOut.Put(',');
      PutCell(FOut, Cells[I], Count == 1 && !FMarks);
    }
    FOut.Put(LineEnd);
  }

  void End() override { FOut.Flush(); }

private:
  bool FMarks = false;
};

} // namespace

std::unique_ptr<TRecordWriter> MakeCsvWriter(std::ostream &Out) { return std::make_unique<TCsvWriter>(Out); }

void WriteCsvNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                         const std::vector<TCellView> &Values) {
  TOutputBuffer Buffer(Out);
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Buffer.Put(',');
    PutHeading(Buffer, Names[I]);
  }
  Buffer.Put(LineEnd);
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Buffer.Put(',');
    PutCell(Buffer, I < Values.size() ? Values[I] : TCellView{}, Names.size() == 1);
  }
  Buffer.Put(LineEnd);
}
