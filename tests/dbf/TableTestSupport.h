// Shared pieces of the table tests: a table opened over a fixture file, a
// beep recorder and a fixed clock.
#pragma once

#include "dbf/DBFTable.h"
#include "rtl/Beep.h"
#include "rtl/Clock.h"
#include "tests/support/DbfImage.h"

#include <memory>
#include <string>
#include <vector>

// Counts beeps by type while alive.
class BeepRecorder {
public:
  BeepRecorder() {
    FOld = SetBeepSink([this](int Type) { Beeps.push_back(Type); });
  }
  ~BeepRecorder() { SetBeepSink(FOld); }
  std::vector<int> Beeps;

private:
  TBeepSink FOld;
};

// Fixes "now" while alive.
class FixedClock {
public:
  FixedClock(int Year, int Month, int Day) {
    FOld = SetClockSource([=] { return TLocalDateTime{Year, Month, Day, 12, 0, 0, 0}; });
  }
  ~FixedClock() { SetClockSource(FOld); }

private:
  TClockSource FOld;
};

// A table component over a fixture written to a temporary file.
struct TableOver {
  TestDbf::TempFile File;
  TDBFTable Table;

  explicit TableOver(const TestDbf::Image &Image) : TableOver(Image.Bytes()) {}
  explicit TableOver(const std::string &Bytes) {
    File.Write(Bytes);
    Table.SetName("TTabulkadat");
    Table.SetFileName(File.Path());
  }
  TableOver &Open() {
    Table.Open();
    return *this;
  }
};

// A unit-like fixture: a character, an integer and a fractional number and
// a logical field, with one record per name.
inline TestDbf::Image UnitImage(const std::vector<std::string> &Names,
                                const std::vector<int> &Deleted = {}) {
  TestDbf::Image I;
  I.Fields = {{"NAME", 'C', 10}, {"QTY", 'N', 5}, {"MULT", 'N', 12, 4}, {"OLD", 'L', 1}};
  for (size_t i = 0; i < Names.size(); ++i) {
    bool Del = false;
    for (int D : Deleted)
      Del = Del || D == static_cast<int>(i + 1);
    std::string Qty = std::to_string(i + 1);
    Qty.insert(0, 5 - Qty.size(), ' ');
    I.Records.push_back(TestDbf::Record(I, {Names[i], Qty, "      1.5000", "F"}, Del ? '*' : ' '));
  }
  return I;
}

inline std::string Cell(const std::string &Bytes, size_t Offset, size_t Length) {
  return Bytes.substr(Offset, Length);
}

// The message of the TDBaseException that Action raises, or "no error".
template <typename F> std::string DBaseMessage(F Action) {
  try {
    Action();
  } catch (const TDBaseException &E) {
    return E.Message();
  }
  return "no error";
}
