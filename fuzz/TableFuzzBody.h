// The table fuzzer's body: opens any bytes as a table, walks it both ways
// reading every field of every record in every way, then edits it: post,
// append, insert, delete and a search. Expected refusals are exceptions of
// the system's hierarchy; anything else (a crash, a sanitizer report,
// another exception) is a finding. So is an edit that breaks the file's
// invariants: after each one that succeeds the header's count is the
// size-based count, no record is lost, and the record written is in the
// file as the table wrote it; one that fails leaves the file as it was.
// Shared by the fuzz target and the test that replays every input the
// fuzzer ever failed on.
#pragma once

#include "dbf/DBFTable.h"
#include "dbf/TableScan.h"
#include "rtl/Beep.h"
#include "rtl/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace TableFuzz {

inline void ReadEveryField(TDBFTable &T) {
  for (int i = 0; i < T.FieldCount(); ++i) {
    TField *F = T.Fields(i);
    try {
      F->IsNull();
      F->Value();
      if (F->DataType() == ftString) {
        F->AsString();
      } else if (F->DataType() == ftBoolean) {
        F->AsBoolean();
      } else if (F->DataType() == ftInteger || F->DataType() == ftFloat) {
        F->AsFloat();
        F->AsExtended();
        // A cell that reads as a number reads as its own text, and that
        // text as the same double; one that reads as null as none.
        const std::string Decimal = F->AsDecimal();
        double Back = 0;
        if (Decimal.empty() != F->Value().IsNull() ||
            (!Decimal.empty() && std::isfinite(F->AsFloat()) &&
             (!TryParseRealText(Decimal, Back) || Back != F->AsFloat())))
          __builtin_trap();
        F->AsString();
      } else {
        F->AsDateTime();
        F->AsString();
      }
    } catch (const Exception &) {
    }
  }
}

inline void Walk(TDBFTable &T) {
  int Guard = 0;
  for (T.First(); !T.Eof() && Guard < 10000; T.Next(), ++Guard) {
    T.RecNo();
    ReadEveryField(T);
  }
  for (T.Last(); !T.Bof() && Guard < 20000; T.Prior(), ++Guard)
    ReadEveryField(T);
}

inline void SetFrom(TDBFTable &T, const uint8_t *Data, size_t Size) {
  for (int i = 0; i < T.FieldCount(); ++i) {
    TField *F = T.Fields(i);
    uint8_t B = Size ? Data[static_cast<size_t>(i) % Size] : 0;
    try {
      switch (B % 5) {
      case 0: F->Clear(); break;
      case 1: F->SetAsString(std::string(reinterpret_cast<const char *>(Data), Size % 300)); break;
      case 2: F->SetAsInteger(static_cast<int32_t>(B) * 1000003 - 7); break;
      case 3: F->SetAsFloat(static_cast<double>(B) / 7.0 - 11.0); break;
      default: F->SetAsBoolean(B & 1); break;
      }
    } catch (const Exception &) {
    }
  }
}

[[noreturn]] inline void Finding(const char *What) {
  std::fprintf(stderr, "table invariant broken: %s\n", What);
  std::abort();
}

// The file as the table's layout cuts it: the records the size gives.
struct TFileImage {
  std::string Bytes;
  std::vector<std::string> Records;
  uint32_t HeaderCount = 0;

  TFileImage(const std::string &Path, const TDBFTable &T) {
    std::ifstream In(Path, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(In), {});
    for (int I = 0; I < 4 && static_cast<size_t>(4 + I) < Bytes.size(); ++I)
      HeaderCount |= static_cast<uint32_t>(static_cast<unsigned char>(Bytes[static_cast<size_t>(4 + I)])) << (8 * I);
    const size_t Length = T.RecordLength();
    for (size_t At = T.HeaderLength(); Length > 0 && At + Length <= Bytes.size(); At += Length)
      Records.push_back(Bytes.substr(At, Length));
  }
};

enum class TEditKind { Post, Add, Delete };

// Runs Op, one edit of the table, and checks what it did to the file.
inline void Checked(TDBFTable &T, const std::string &Path, TEditKind Kind, const std::function<void()> &Op) {
  const TFileImage Before(Path, T);
  std::string Written;
  if (Kind != TEditKind::Delete && (T.State() == dsEdit || T.State() == dsInsert))
    Written.assign(T.GetStateBuffer(), T.RecordLength());
  if (Kind == TEditKind::Post && !Written.empty())
    Written[0] = ' '; // an edit posted is live
  try {
    Op();
  } catch (const Exception &) {
    if (TFileImage(Path, T).Bytes != Before.Bytes)
      Finding("a failed edit changed the file");
    throw;
  }
  TFileImage After(Path, T);
  if (After.Bytes == Before.Bytes)
    return; // nothing to write (no record, or an edit in nothing's state)
  if (After.HeaderCount != After.Records.size())
    Finding("the header's count is not the size-based count");
  // Records of one byte (no field has a length) count the end mark as a
  // record too, and an added record brings a new mark.
  if (T.RecordLength() == 1 && Kind == TEditKind::Add && After.Records.size() == Before.Records.size() + 2 &&
      After.Records.back() == "\x1A")
    After.Records.pop_back();
  // Where the records first differ is where the edit wrote.
  size_t I = 0;
  while (I < Before.Records.size() && I < After.Records.size() && Before.Records[I] == After.Records[I])
    ++I;
  if (Kind == TEditKind::Add) {
    if (After.Records.size() != Before.Records.size() + 1)
      Finding("an added record did not add one record");
    if (!Written.empty() && After.Records[I] != Written)
      Finding("the added record is not what the table wrote");
    for (size_t K = I; K < Before.Records.size(); ++K)
      if (After.Records[K + 1] != Before.Records[K])
        Finding("a record was lost by an insert");
    return;
  }
  if (After.Records.size() != Before.Records.size())
    Finding("an edit in place changed the count");
  for (size_t K = I + 1; K < Before.Records.size(); ++K)
    if (After.Records[K] != Before.Records[K])
      Finding("an edit in place changed two records");
  if (I < Before.Records.size()) {
    std::string Expected = Kind == TEditKind::Delete ? Before.Records[I] : Written;
    if (Kind == TEditKind::Delete && !Expected.empty())
      Expected[0] = '*';
    if (After.Records[I] != Expected)
      Finding("the record written is not what the table wrote");
  }
}

// Each step is tried on its own, so that a refused one leaves the others
// to run.
inline void Edit(TDBFTable &T, const uint8_t *Data, size_t Size, const std::string &Path) {
  try {
    T.SetHideDeleted(Size % 2 == 0);
    T.First();
  } catch (const Exception &) {
    return;
  }
  for (int Step = 0; Step < 4; ++Step) {
    try {
      switch (Step) {
      case 0:
        if (T.IsEmpty())
          break;
        T.Edit();
        SetFrom(T, Data, Size);
        Checked(T, Path, TEditKind::Post, [&] { T.Post(); });
        break;
      case 1:
        T.Append();
        SetFrom(T, Data + Size / 2, Size - Size / 2);
        Checked(T, Path, TEditKind::Add, [&] { T.Post(); });
        break;
      case 2:
        T.SetRecNo(static_cast<int32_t>(Size % 5));
        T.Insert();
        SetFrom(T, Data, Size / 3);
        Checked(T, Path, TEditKind::Add, [&] { T.Post(); });
        break;
      default:
        if (!T.IsEmpty())
          Checked(T, Path, TEditKind::Delete, [&] { T.Delete(); });
        break;
      }
    } catch (const Exception &) {
      try {
        T.Cancel();
      } catch (const Exception &) {
      }
    }
  }
  try {
    if (T.FieldCount() > 0)
      T.Locate(T.Fields(0)->FieldName(), Variant(std::string("x")), Size & 2 ? loPartialKey : 0);
    T.Locate("<RecNo>", Variant(int32_t(Size % 7)), 0);
    Walk(T);
  } catch (const Exception &) {
  }
}

// Runs one input; the table file is written at Path and removed after.
inline void RunOne(const uint8_t *Data, size_t Size, const std::string &Path) {
  TBeepSink Old = SetBeepSink(nullptr);
  if (FILE *F = std::fopen(Path.c_str(), "wb")) {
    std::fwrite(Data, 1, Size, F);
    std::fclose(F);
  }
  {
    TDBFTable T;
    T.SetFileName(Path);
    T.SetLanguage(static_cast<TDbfLanguage>(Size % 6));
    bool Opened = false;
    try {
      T.Open();
      Opened = true;
    } catch (const Exception &) {
    }
    if (Opened) {
      // Half the inputs are walked and edited in blocks read ahead.
      std::optional<TTableScan> Scan;
      if (Size % 2)
        Scan.emplace(T);
      Walk(T);
      for (int32_t N : {0, 1, 2, 3, -1, 1000})
        T.SetRecNo(N);
      Edit(T, Data, Size, Path);
    }
  }
  std::remove(Path.c_str());
  SetBeepSink(Old);
}

} // namespace TableFuzz
