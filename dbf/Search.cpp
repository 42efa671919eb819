// Search by key values: a sequential scan from the first record through the
// record fetch, or positioning by record number with "<RecNo>".
#include "dbf/DBFTable.h"
#include "dbf/TableScan.h"
#include "rtl/TextSplit.h"

#include <climits>

bool TDBFTable::FindKeyRecord(const std::string &KeyFields, const Variant &KeyValues,
                              TLocateOptions Options, bool KeepPosition) {
  CheckBrowseMode();
  CursorPosChanged();
  bool Found = false;
  const int32_t Saved = FRecNo;
  FFilterRecordBuf = SpareBuffer();
  const TDataSetState Previous = SetTempState(dsFilter);
  if (Options & loPartialKey)
    FSearchWholeTable = true;
  auto Undo = [&] {
    FSearchWholeTable = false;
    FFilterRecordBuf = FRecordBuffer.data();
    RestoreState(Previous);
    if (!(Found && KeepPosition))
      FRecNo = Saved;
  };
  try {
    if (KeyFields == "<RecNo>") {
      int64_t N = KeyValues.AsInteger();
      if (N > FRecCount)
        RefreshRecordCount();
      if (N >= 0 && N <= FRecCount) {
        FRecNo = static_cast<int32_t>(N);
        Found = FetchRecord(SpareBuffer(), fetchCurrent, false) == fetchOK;
      }
    } else {
      std::vector<TField *> Keys;
      for (const std::string &Name : SplitText(KeyFields, ';'))
        Keys.push_back(FieldByName(Name));
      std::vector<Variant> Values;
      for (size_t i = 0; i < Keys.size(); ++i)
        Values.push_back(KeyValues.IsArray() ? KeyValues[i] : KeyValues);
      const TTableScan Scan(*this);
      MoveBeforeFirst();
      while (!Found && FetchRecord(SpareBuffer(), fetchNext, false) == fetchOK) {
        Found = true;
        for (size_t i = 0; i < Keys.size() && Found; ++i)
          Found = VarSearchEqual(Keys[i]->Value(), Values[i]);
      }
    }
  } catch (...) {
    Found = false;
    Undo();
    throw;
  }
  Undo();
  return Found;
}

bool TDBFTable::LocateByKeys(const std::string &KeyFields, const Variant &KeyValues,
                             TLocateOptions Options) {
  DoBeforeScroll();
  bool Found = FindKeyRecord(KeyFields, KeyValues, Options, true);
  if (Found) {
    Resync(true);
    DoAfterScroll();
  }
  return Found;
}

Variant TDBFTable::LookupByKeys(const std::string &KeyFields, const Variant &KeyValues,
                                const std::string &ResultFields) {
  Variant Result = Variant::Null();
  if (!FindKeyRecord(KeyFields, KeyValues, loPartialKey, false))
    return Result;
  const TDataSetState Previous = SetTempState(dsCalcFields);
  TRecordBuffer OldCalc = SetCalcBuffer(SpareBuffer());
  try {
    GetCalcFields(SpareBuffer()); // leaves the state and buffer set above
    std::vector<std::string> Names = SplitText(ResultFields, ';');
    if (Names.size() == 1) {
      Result = FieldByName(Names[0])->Value();
    } else {
      std::vector<Variant> Values;
      for (const std::string &Name : Names)
        Values.push_back(FieldByName(Name)->Value());
      Result = Variant(std::move(Values));
    }
  } catch (...) {
    SetCalcBuffer(OldCalc);
    RestoreState(Previous == dsInactive ? dsInactive : dsBrowse);
    throw;
  }
  SetCalcBuffer(OldCalc);
  RestoreState(Previous == dsInactive ? dsInactive : dsBrowse);
  return Result;
}
