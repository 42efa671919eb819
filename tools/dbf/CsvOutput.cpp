#include "tools/dbf/RecordOutput.h"

namespace {

constexpr const char *LineEnd = "\r\n";

// A row of one empty cell is written as "", which every reader takes for a
// row; an empty line is no row to many.
void EndRow(std::string &Line, size_t Cells) {
  if (Cells == 1 && Line.empty())
    Line = "\"\"";
  Line += LineEnd;
}

class TCsvWriter : public TRecordWriter {
public:
  explicit TCsvWriter(std::ostream &Out) : FOut(Out) {}

  void Begin(const std::vector<TFieldHeading> &Fields, bool WithDeletedMarks) override {
    FMarks = WithDeletedMarks;
    std::string Line = FMarks ? "deleted" : "";
    for (size_t I = 0; I < Fields.size(); ++I) {
      if (I > 0 || FMarks)
        Line += ',';
      Line += CsvField(Fields[I].Name);
    }
    FOut << Line << LineEnd;
  }

  void Record(int32_t, bool Deleted, const std::vector<TCellValue> &Values) override {
    FLine.clear();
    if (FMarks)
      FLine += Deleted ? "true" : "false";
    for (size_t I = 0; I < Values.size(); ++I) {
      if (I > 0 || FMarks)
        FLine += ',';
      FLine += CsvField(Values[I].Text);
    }
    EndRow(FLine, Values.size() + (FMarks ? 1 : 0));
    FOut << FLine;
  }

  void End() override { FOut.flush(); }

private:
  std::ostream &FOut;
  bool FMarks = false;
  std::string FLine;
};

} // namespace

std::string CsvField(const std::string &Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos)
    return Text;
  std::string Quoted = "\"";
  for (char C : Text) {
    if (C == '"')
      Quoted += '"';
    Quoted += C;
  }
  return Quoted + '"';
}

std::unique_ptr<TRecordWriter> MakeCsvWriter(std::ostream &Out) { return std::make_unique<TCsvWriter>(Out); }

void WriteCsvNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                         const std::vector<TCellValue> &Values) {
  std::string Head, Row;
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0) {
      Head += ',';
      Row += ',';
    }
    Head += CsvField(Names[I]);
    Row += CsvField(I < Values.size() ? Values[I].Text : std::string());
  }
  EndRow(Row, Names.size());
  Out << Head << LineEnd << Row;
}
