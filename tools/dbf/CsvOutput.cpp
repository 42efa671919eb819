#include "tools/dbf/RecordOutput.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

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
      FOut.PutCsvText(Fields[I].Name, Utf8OutputTable());
    }
    FOut.Put(LineEnd);
  }

  void Record(int32_t, bool Deleted, const TCellView *Cells, size_t Count) override {
    if (FMarks)
      FOut.Put(Deleted ? "true" : "false");
    for (size_t I = 0; I < Count; ++I) {
      if (I > 0 || FMarks)
        FOut.Put(',');
      FOut.PutCsvText(Cells[I].Text, *Cells[I].Bytes); // null is the empty field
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
                         const std::vector<TCellValue> &Values) {
  TOutputBuffer Buffer(Out);
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Buffer.Put(',');
    Buffer.PutCsvText(Names[I], Utf8OutputTable());
  }
  Buffer.Put(LineEnd);
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Buffer.Put(',');
    Buffer.PutCsvText(I < Values.size() ? std::string_view(Values[I].Text) : std::string_view(), Utf8OutputTable());
  }
  Buffer.Put(LineEnd);
}
