#include "tools/dbf/RecordOutput.h"

#include <charconv>
#include <sstream>

namespace {

void PutJsonValue(TOutputBuffer &Out, const TCellView &Cell) {
  switch (Cell.Kind) {
  case TCellKind::Null: Out.Put("null"); return;
  case TCellKind::Number:
  case TCellKind::Truth: Out.Put(Cell.Text); return;
  case TCellKind::Text:
  case TCellKind::Date:
  case TCellKind::DateTime: break;
  }
  Out.PutJsonString(Cell.Text, *Cell.Bytes);
}

template <typename T> void PutInteger(TOutputBuffer &Out, T Value) {
  char *P = Out.Reserve(24);
  Out.Advance(std::to_chars(P, P + 24, Value).ptr);
}

class TJsonWriter : public TRecordWriter {
public:
  using TRecordWriter::TRecordWriter;

  void Begin(const std::vector<TFieldHeading> &Fields, bool) override {
    FNames.clear();
    FOut.Put("{\"fields\":[");
    for (size_t I = 0; I < Fields.size(); ++I) {
      const TFieldHeading &F = Fields[I];
      if (I > 0)
        FOut.Put(',');
      FOut.Put("{\"name\":");
      FOut.PutJsonString(F.Name, Utf8OutputTable());
      FOut.Put(",\"type\":");
      FOut.PutJsonString(F.Type, Utf8OutputTable());
      FOut.Put(",\"length\":");
      PutInteger(FOut, F.Length);
      FOut.Put(",\"decimals\":");
      PutInteger(FOut, F.Decimals);
      FOut.Put('}');
      // Each name as it is written before its value, once.
      std::ostringstream Name;
      {
        TOutputBuffer B(Name, F.Name.size() * 6 + 3);
        B.PutJsonString(F.Name, Utf8OutputTable());
        B.Put(':');
      }
      FNames.push_back(Name.str());
    }
    FOut.Put("],\n\"records\":[");
  }

  void Record(int32_t RecNo, bool Deleted, const TCellView *Cells, size_t Count) override {
    FOut.Put(FFirst ? "\n{\"recno\":" : ",\n{\"recno\":");
    FFirst = false;
    PutInteger(FOut, RecNo);
    FOut.Put(Deleted ? ",\"deleted\":true,\"values\":{" : ",\"deleted\":false,\"values\":{");
    for (size_t I = 0; I < Count && I < FNames.size(); ++I) {
      if (I > 0)
        FOut.Put(',');
      FOut.Put(FNames[I]);
      PutJsonValue(FOut, Cells[I]);
    }
    FOut.Put("}}");
  }

  void End() override {
    FOut.Put("\n]}\n");
    FOut.Flush();
  }

private:
  std::vector<std::string> FNames; // "NAME": as JSON writes it
  bool FFirst = true;
};

} // namespace

std::unique_ptr<TRecordWriter> MakeJsonWriter(std::ostream &Out) { return std::make_unique<TJsonWriter>(Out); }

void WriteJsonNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                          const std::vector<TCellView> &Values) {
  TOutputBuffer Buffer(Out);
  Buffer.Put('{');
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Buffer.Put(',');
    Buffer.PutJsonString(Names[I], Utf8OutputTable());
    Buffer.Put(':');
    if (I < Values.size())
      PutJsonValue(Buffer, Values[I]);
    else
      Buffer.Put("null");
  }
  Buffer.Put("}\n");
}
