// A unit-like table for the read benchmarks, written straight as bytes into
// a temporary file that is removed with the object: the unit database's
// fields (data/units_schema.txt), Windows-1250 text
// with the language byte of code page 1250, about 2 % of the records
// deleted. Texts hold Czech letters, and some hold commas or quotes; half
// the memos are empty; Mult and Add are 120-digit numbers with 80 decimals,
// as the unit database stores them.
//
// Record N's Name_E ends in " #N", so that a text names one record.
#pragma once

#include "bench/TemporaryTable.h"
#include "dbf/FileFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

struct TUnitColumn {
  std::string Name;
  char Type = 'C';
  uint8_t Length = 0;
  uint8_t Decimals = 0;
  uint32_t Offset = 0; // in the record
};

class TUnitTableFile {
public:
  explicit TUnitTableFile(int32_t Count) : FCount(Count) {
    ReadSchema();
    FPath = WriteTemporaryTable("kolvena-units", [this](FILE *Out) {
      WriteHeader(Out);
      WriteRecords(Out);
    });
  }
  ~TUnitTableFile() { std::filesystem::remove(FPath); }
  TUnitTableFile(const TUnitTableFile &) = delete;
  TUnitTableFile &operator=(const TUnitTableFile &) = delete;

  const std::string &Path() const { return FPath; }
  int32_t Count() const { return FCount; }
  const std::vector<TUnitColumn> &Columns() const { return FColumns; }
  const TUnitColumn &Column(const std::string &Name) const {
    for (const TUnitColumn &C : FColumns)
      if (C.Name == Name)
        return C;
    throw std::runtime_error("no column " + Name);
  }
  uint16_t RecordLength() const { return FRecordLength; }

  // Record N's Name_E, in Windows-1250 (it is plain ASCII).
  static std::string NameE(int32_t N) { return "Unit of length, metric, scale " + std::to_string(N % 977) + " #" + std::to_string(N); }

private:
  void ReadSchema() {
    std::ifstream In(KOLVENA_SOURCE_DIR "/data/units_schema.txt");
    uint32_t Offset = 1;
    for (std::string Line; std::getline(In, Line);) {
      if (Line.empty())
        continue;
      TUnitColumn C;
      const size_t A = Line.find(':'), B = Line.find(':', A + 1), D = Line.find(':', B + 1);
      C.Name = Line.substr(0, A);
      C.Type = Line[A + 1];
      C.Length = static_cast<uint8_t>(std::stoi(Line.substr(B + 1, D - B - 1)));
      C.Decimals = D == std::string::npos ? 0 : static_cast<uint8_t>(std::stoi(Line.substr(D + 1)));
      C.Offset = Offset;
      Offset += C.Length;
      FColumns.push_back(C);
    }
    if (FColumns.empty())
      throw std::runtime_error("no data/units_schema.txt");
    FRecordLength = static_cast<uint16_t>(Offset);
  }

  void WriteHeader(FILE *Out) const {
    const uint16_t HeaderLength =
        static_cast<uint16_t>(DbfFormat::HeaderSize + FColumns.size() * DbfFormat::DescriptorSize + 1);
    uint8_t Header[DbfFormat::HeaderSize] = {};
    Header[DbfFormat::OffVersion] = DbfFormat::Version3;
    Header[DbfFormat::OffYear] = 124;
    Header[DbfFormat::OffMonth] = 5;
    Header[DbfFormat::OffDay] = 17;
    Header[DbfFormat::OffLanguage] = 0xF0; // code page 1250
    WriteLE32(&Header[DbfFormat::OffRecordCount], static_cast<uint32_t>(FCount));
    WriteLE16(&Header[DbfFormat::OffHeaderLength], HeaderLength);
    WriteLE16(&Header[DbfFormat::OffRecordLength], FRecordLength);
    std::fwrite(Header, 1, sizeof Header, Out);
    for (const TUnitColumn &C : FColumns) {
      uint8_t Desc[DbfFormat::DescriptorSize] = {};
      std::memcpy(Desc, C.Name.data(), std::min<size_t>(C.Name.size(), 10));
      Desc[DbfFormat::OffType] = static_cast<uint8_t>(C.Type);
      Desc[DbfFormat::OffLength] = C.Length;
      Desc[DbfFormat::OffDecimals] = C.Decimals;
      std::fwrite(Desc, 1, sizeof Desc, Out);
    }
    std::fputc(DbfFormat::Terminator, Out);
  }

  void WriteRecords(FILE *Out) const {
    // "Příliš žluťoučký kůň úpěl ďábelské ódy" and plain words, in code page 1250.
    static const char *const Words[] = {
        "P\xF8\xED" "li\x9A", "\x9Elu\x9Do\xE8" "k\xFD", "k\xF9\xF2", "\xFAp\xECl", "\xEF\xE1" "belsk\xE9", "\xF3" "dy",
        "metr", "foot", "inch", "gallon", "unit", "length", "mass", "the", "of", "and", "square", "cubic"};
    constexpr size_t WordCount = sizeof Words / sizeof Words[0];
    std::mt19937 Random(20240517);
    std::uniform_int_distribution<size_t> Word(0, WordCount - 1);
    std::uniform_int_distribution<int> Percent(0, 99);
    std::uniform_real_distribution<double> Unit(0, 1);
    std::vector<char> Record(FRecordLength);
    // Words up to Fill of the cell's length, now and then with a comma or quotes.
    const auto Text = [&](char *Cell, size_t Length, double Fill) {
      std::string S;
      const size_t Target = static_cast<size_t>(static_cast<double>(Length) * Fill);
      while (S.size() < Target) {
        if (!S.empty())
          S += Percent(Random) < 8 ? ", " : " ";
        const bool Quoted = Percent(Random) < 2;
        if (Quoted)
          S += '"';
        S += Words[Word(Random)];
        if (Quoted)
          S += '"';
      }
      std::memcpy(Cell, S.data(), std::min(S.size(), Length));
    };
    for (int32_t N = 1; N <= FCount; ++N) {
      std::memset(Record.data(), ' ', Record.size());
      Record[0] = Percent(Random) < 2 && N + 100 < FCount ? DbfFormat::DeletedFlag : DbfFormat::LiveFlag;
      for (const TUnitColumn &C : FColumns) {
        char *Cell = Record.data() + C.Offset;
        if (C.Name == "Name_E") {
          const std::string Name = NameE(N);
          std::memcpy(Cell, Name.data(), std::min<size_t>(Name.size(), C.Length));
        } else if (C.Type == 'C') {
          const bool Memo = C.Length > 200;
          if (!Memo || Percent(Random) < 50)
            Text(Cell, C.Length, Memo ? 0.2 + 0.6 * Unit(Random) : 0.3 + 0.5 * Unit(Random));
        } else if (C.Type == 'L') {
          Cell[0] = Percent(Random) < 20 ? 'T' : 'F';
        } else if (C.Type == 'N') {
          const double Value = C.Name == "Add" ? (Percent(Random) < 90 ? 0.0 : 273.15)
                                               : (1 + Unit(Random) * 9) * std::pow(10.0, std::floor(Unit(Random) * 13) - 6);
          char Digits[300];
          std::snprintf(Digits, sizeof Digits, "%*.*f", C.Length, C.Decimals, Value);
          std::memcpy(Cell, Digits, C.Length);
        }
      }
      std::fwrite(Record.data(), 1, Record.size(), Out);
    }
  }

  int32_t FCount;
  std::string FPath;
  std::vector<TUnitColumn> FColumns;
  uint16_t FRecordLength = 0;
};
