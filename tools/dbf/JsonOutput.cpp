#include "tools/dbf/RecordOutput.h"

#include <cstdio>

namespace {

class TJsonWriter : public TRecordWriter {
public:
  explicit TJsonWriter(std::ostream &Out) : FOut(Out) {}

  void Begin(const std::vector<TFieldHeading> &Fields, bool) override {
    FNames.clear();
    std::string Line = "{\"fields\":[";
    for (size_t I = 0; I < Fields.size(); ++I) {
      const TFieldHeading &F = Fields[I];
      if (I > 0)
        Line += ',';
      Line += "{\"name\":" + JsonString(F.Name) + ",\"type\":" + JsonString(F.Type) +
              ",\"length\":" + std::to_string(F.Length) + ",\"decimals\":" + std::to_string(F.Decimals) + "}";
      FNames.push_back(JsonString(F.Name));
    }
    FOut << Line << "],\n\"records\":[";
  }

  void Record(int32_t RecNo, bool Deleted, const std::vector<TCellValue> &Values) override {
    FLine = FFirst ? "\n" : ",\n";
    FFirst = false;
    FLine += "{\"recno\":" + std::to_string(RecNo) + ",\"deleted\":" + (Deleted ? "true" : "false") +
             ",\"values\":{";
    for (size_t I = 0; I < Values.size() && I < FNames.size(); ++I) {
      if (I > 0)
        FLine += ',';
      FLine += FNames[I];
      FLine += ':';
      FLine += JsonValue(Values[I]);
    }
    FLine += "}}";
    FOut << FLine;
  }

  void End() override {
    FOut << "\n]}\n";
    FOut.flush();
  }

private:
  std::ostream &FOut;
  std::vector<std::string> FNames; // already as JSON strings
  bool FFirst = true;
  std::string FLine;
};

} // namespace

std::string JsonString(const std::string &Utf8) {
  std::string Out = "\"";
  for (unsigned char C : Utf8) {
    switch (C) {
    case '"': Out += "\\\""; break;
    case '\\': Out += "\\\\"; break;
    case '\n': Out += "\\n"; break;
    case '\r': Out += "\\r"; break;
    case '\t': Out += "\\t"; break;
    default:
      if (C < 0x20 || C == 0x7F) {
        char Buf[8];
        std::snprintf(Buf, sizeof Buf, "\\u%04x", C);
        Out += Buf;
      } else {
        Out += static_cast<char>(C);
      }
    }
  }
  return Out + '"';
}

std::string JsonValue(const TCellValue &Value) {
  switch (Value.Kind) {
  case TCellKind::Null: return "null";
  case TCellKind::Number:
  case TCellKind::Truth: return Value.Text;
  case TCellKind::Text:
  case TCellKind::Date:
  case TCellKind::DateTime: break;
  }
  return JsonString(Value.Text);
}

std::unique_ptr<TRecordWriter> MakeJsonWriter(std::ostream &Out) { return std::make_unique<TJsonWriter>(Out); }

void WriteJsonNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                          const std::vector<TCellValue> &Values) {
  std::string Line = "{";
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0)
      Line += ',';
    Line += JsonString(Names[I]) + ":" + (I < Values.size() ? JsonValue(Values[I]) : "null");
  }
  Out << Line << "}\n";
}
