// The table fuzzer's body: opens any bytes as a table, walks it both ways
// reading every field of every record in every way, then edits it: post,
// append, insert, delete and a search. Expected refusals are exceptions of
// the system's hierarchy; anything else (a crash, a sanitizer report,
// another exception) is a finding. Shared by the fuzz target and the test
// that replays every input the fuzzer ever failed on.
#pragma once

#include "dbf/DBFTable.h"
#include "dbf/TableScan.h"
#include "rtl/Beep.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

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

inline void Edit(TDBFTable &T, const uint8_t *Data, size_t Size) {
  try {
    T.SetHideDeleted(Size % 2 == 0);
    T.First();
    if (!T.IsEmpty()) {
      T.Edit();
      SetFrom(T, Data, Size);
      T.Post();
    }
    T.Append();
    SetFrom(T, Data + Size / 2, Size - Size / 2);
    T.Post();
    T.SetRecNo(static_cast<int32_t>(Size % 5));
    T.Insert();
    SetFrom(T, Data, Size / 3);
    T.Post();
    if (!T.IsEmpty())
      T.Delete();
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
      Edit(T, Data, Size);
    }
  }
  std::remove(Path.c_str());
  SetBeepSink(Old);
}

} // namespace TableFuzz
