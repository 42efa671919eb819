#include "tools/dbf/RecordOutput.h"

std::unique_ptr<TRecordWriter> MakeRecordWriter(TOutputFormat Format, std::ostream &Out) {
  return Format == TOutputFormat::Json ? MakeJsonWriter(Out) : MakeCsvWriter(Out);
}

void WriteNamedValues(TOutputFormat Format, std::ostream &Out, const std::vector<std::string> &Names,
                      const std::vector<TCellView> &Values) {
  if (Format == TOutputFormat::Json)
    WriteJsonNamedValues(Out, Names, Values);
  else
    WriteCsvNamedValues(Out, Names, Values);
}
