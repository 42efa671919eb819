// Reading and writing field values: the only places where a cell's bytes
// become a typed value and back. The cell codecs do the bytes.
#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"

#include <cstring>

bool TDBFTable::ReadFieldValue(TField *Field, void *Buffer) {
  TRecordBuffer Record = GetStateBuffer();
  if (!Record)
    return false;
  if (Field->FieldNo() <= 0) {
    TDataSetState S = State();
    if (S != dsBrowse && S != dsEdit && S != dsInsert && S != dsCalcFields)
      return false;
    const char *Place = Record + FRecLen + Field->Offset();
    if (Place[0] != 0 && Buffer)
      std::memcpy(Buffer, Place + 1, static_cast<size_t>(Field->DataSize()));
    return Place[0] != 0;
  }
  if (Field->FieldNo() > FFieldCount)
    return false;
  const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(Field->FieldNo() - 1)];
  const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
  const char *Cell = Record + Desc.Offset();
  if (!Buffer)
    return CellHasValue(Layout, Cell);
  return DecodeCell(Layout, Field->DataType(), Cell, static_cast<size_t>(Field->Size()), Buffer);
}

void TDBFTable::WriteFieldValue(TField *Field, const void *Buffer) {
  TRecordBuffer Record = GetStateBuffer();
  if (!Record)
    return;
  if (Field->FieldNo() <= 0) {
    // The record buffer of the filter state holds no calculated values.
    if (State() == dsFilter)
      return;
    char *Place = Record + FRecLen + Field->Offset();
    Place[0] = Buffer ? 1 : 0;
    if (Buffer)
      std::memcpy(Place + 1, Buffer, static_cast<size_t>(Field->DataSize()));
  } else {
    if (Field->FieldNo() > FFieldCount)
      return;
    const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(Field->FieldNo() - 1)];
    const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
    EncodeCell(Layout, Field->DataType(), Record + Desc.Offset(), Buffer);
  }
  TDataSetState S = State();
  if (S != dsCalcFields && S != dsFilter && S != dsNewValue)
    DataEvent(deFieldChange, Field);
}
