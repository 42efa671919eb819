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

#include "tools/dbf/OutputText.h"
#include "tools/dbf/ToolArgs.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class TCellKind { Null, Text, Number, Truth, Date, DateTime };

struct TFieldHeading {
  std::string Name; // UTF-8
  std::string Type; // the type letter, UTF-8
  int Length = 0;
  int Decimals = 0;
};

// A cell as the writers take it, without a copy: its kind and its text,
// which Bytes turns into UTF-8 (a table's own bytes, or UTF-8 as it is).
struct TCellView {
  TCellKind Kind = TCellKind::Null;
  std::string_view Text;
  const TOutputTable *Bytes = &Utf8OutputTable();
};

// Writes into one reused buffer, handed to the stream in large pieces and
// at End (and when the writer goes, should End not be reached).
class TRecordWriter {
public:
  explicit TRecordWriter(std::ostream &Out) : FOut(Out) {}
  virtual ~TRecordWriter() = default;
  virtual void Begin(const std::vector<TFieldHeading> &Fields, bool WithDeletedMarks) = 0;
  virtual void Record(int32_t RecNo, bool Deleted, const TCellView *Cells, size_t Count) = 0;
  virtual void End() = 0;

protected:
  TOutputBuffer FOut;
};

std::unique_ptr<TRecordWriter> MakeRecordWriter(TOutputFormat Format, std::ostream &Out);

// Named values without a record around them (lookup): CSV a header row and
// one row, JSON one object {"NAME":value,...}.
void WriteNamedValues(TOutputFormat Format, std::ostream &Out, const std::vector<std::string> &Names,
                      const std::vector<TCellView> &Values);

// The two formats one by one.
std::unique_ptr<TRecordWriter> MakeCsvWriter(std::ostream &Out);
std::unique_ptr<TRecordWriter> MakeJsonWriter(std::ostream &Out);
void WriteCsvNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                         const std::vector<TCellView> &Values);
void WriteJsonNamedValues(std::ostream &Out, const std::vector<std::string> &Names,
                          const std::vector<TCellView> &Values);
