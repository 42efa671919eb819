// The output formats of dump, find and lookup.
//
// CSV (RFC 4180): a header row of field names, then one row per record;
// fields holding a comma, a quote, CR or LF are quoted, quotes doubled;
// lines end in CRLF; null is the empty field. With the deletion marks a
// first column "deleted" holds true or false.
//
// JSON: {"fields":[{"name","type","length","decimals"}],
//        "records":[{"recno":N,"deleted":false,"values":{"NAME":value}}]}
// with text as strings, numbers as numbers, truth values as true/false,
// dates and date-times as strings, null as null; one record per line.
#pragma once

#include "tools/dbf/CellOutput.h"
#include "tools/dbf/ToolArgs.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TFieldHeading {
  std::string Name; // UTF-8
  std::string Type; // the type letter, UTF-8
  int Length = 0;
  int Decimals = 0;
};

class TRecordWriter {
public:
  virtual ~TRecordWriter() = default;
  virtual void Begin(const std::vector<TFieldHeading> &Fields, bool WithDeletedMarks) = 0;
  virtual void Record(int32_t RecNo, bool Deleted, const std::vector<TCellValue> &Values) = 0;
  virtual void End() = 0;
};

std::unique_ptr<TRecordWriter> MakeRecordWriter(TOutputFormat Format, std::ostream &Out);

// Named values without a record around them (lookup): CSV a header row and
// one row, JSON one object {"NAME":value,...}.
void WriteNamedValues(TOutputFormat Format, std::ostream &Out, const std::vector<std::string> &Names,
                      const std::vector<TCellValue> &Values);

// The two formats one by one.
std::unique_ptr<TRecordWriter> MakeCsvWriter(std::ostream &Out);
std::unique_ptr<TRecordWriter> MakeJsonWriter(std::ostream &Out);
void WriteCsvNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                         const std::vector<TCellValue> &Values);
void WriteJsonNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                          const std::vector<TCellValue> &Values);

// Pieces of the two formats.
std::string CsvField(const std::string &Text);
std::string JsonString(const std::string &Utf8);
std::string JsonValue(const TCellValue &Value);
