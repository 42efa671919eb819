// Search by key values: a sequential scan from the first record through the
// record fetch, or positioning by record number with "<RecNo>".
#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"
#include "dbf/TableScan.h"
#include "dbf/Translation.h"
#include "rtl/TextSplit.h"

#include <climits>

namespace {

// The bytes in the table's character set that read as Text (Windows-1250),
// when only those do: every byte of Text has exactly one byte that the
// table's translation turns into it. False when some byte has none or
// several; the cells must then be decoded to be compared.
bool EncodeUniquely(const std::string &Text, const std::array<unsigned char, 256> &ToWindows, std::string &Encoded) {
  std::array<int, 256> Source;
  Source.fill(-1);
  for (int B = 0; B < 256; ++B) {
    int &Slot = Source[ToWindows[static_cast<size_t>(B)]];
    Slot = Slot == -1 ? B : -2; // -2: several
  }
  Encoded.resize(Text.size());
  for (size_t K = 0; K < Text.size(); ++K) {
    const int B = Source[static_cast<unsigned char>(Text[K])];
    if (B < 0)
      return false;
    Encoded[K] = static_cast<char>(B);
  }
  return true;
}

} // namespace

std::vector<TDBFTable::TRawTextKey> TDBFTable::RawTextKeys(const std::vector<TField *> &Keys,
                                                           const std::vector<Variant> &Values) {
  // Passing over records changes nothing only while no event would have
  // seen them: no calculated fields, no filter event consulted.
  if (CalcFieldsSize() > 0 || (Filtered() && OnFilterRecord && !FSearchWholeTable))
    return {};
  std::vector<TRawTextKey> Raw;
  for (size_t I = 0; I < Keys.size(); ++I) {
    const auto *Text = dynamic_cast<const TStringField *>(Keys[I]);
    const int32_t No = Keys[I]->FieldNo();
    if (!Text || No < 1 || No > FFieldCount || Values[I].VarType() != varString)
      continue;
    const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(No - 1)];
    const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
    // A field shorter than its cell reads a part of it.
    if (Layout.Type != ftString || Text->Size() != Layout.Length)
      continue;
    TRawTextKey Key{Layout, Desc.Offset(), {}};
    const std::string Windows = Values[I].AsString();
    if (!Text->Transliterate())
      Key.Encoded = Windows;
    else if (!EncodeUniquely(Windows, TranslationTable(FLanguage, lngAnsi), Key.Encoded))
      continue;
    Raw.push_back(std::move(Key));
  }
  return Raw;
}

void TDBFTable::PassOverRecordsWithoutKeys(const TTableScan &Scan, const std::vector<TRawTextKey> &Raw) {
  // The fetch begins no earlier than the range does; up to the count only:
  // what lies beyond it is left to the fetch, which measures the file again.
  if (FRangeFirst > 0 && FRecNo < FRangeFirst - 1)
    FRecNo = FRangeFirst - 1;
  while (FRecNo < FRecCount) {
    const char *Record = Scan.Record(FRecNo + 1);
    if (!Record)
      return;
    for (const TRawTextKey &Key : Raw)
      if (!CellTextIs(Key.Layout, Record + Key.Offset, Key.Encoded)) {
        Record = nullptr;
        break;
      }
    if (Record)
      return;
    ++FRecNo;
  }
}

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
      // Text keys are first compared with the cells' bytes, so that the
      // records they rule out are passed over without being decoded; a
      // record they let through is compared as always.
      const std::vector<TRawTextKey> Raw = RawTextKeys(Keys, Values);
      const TTableScan Scan(*this);
      MoveBeforeFirst();
      while (!Found) {
        if (!Raw.empty())
          PassOverRecordsWithoutKeys(Scan, Raw);
        if (FetchRecord(SpareBuffer(), fetchNext, false) != fetchOK)
          break;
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
