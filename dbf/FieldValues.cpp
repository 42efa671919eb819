// Reading and writing field values: the only places where a cell's bytes
// become a typed value and back. The cell codecs do the bytes; a text
// field's text is translated between the table's character set and
// Windows-1250 by TranslateText, which the framework calls.
#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"
#include "dbf/Translation.h"
#include "rtl/FloatCLocale.h"

#include <cstring>
#include <string>

namespace {

// A decimal cell (N, F) read at the full precision of its text: the cell's
// grammar and null rule are those of its double reading, and the text that
// passed them is read again as an extended real in the "C" locale. A text
// beyond the extended range keeps the double reading.
bool DecodeExtendedCell(const TCellLayout &Layout, const char *Cell, TExtendedFieldValue &Out) {
  if (!DecodeCell(Layout, ftFloat, Cell, 0, &Out.Float))
    return false;
  std::string Text(Cell, Layout.Length);
  Text.resize(std::strlen(Text.c_str()));
  bool Overflow = false;
  const char *End = nullptr;
  const Extended Value = ReadDecimalC(Text.c_str(), &End, Overflow);
  Out.Full = !Overflow && End != Text.c_str() && *End == '\0';
  Out.Value = Out.Full ? Value : static_cast<Extended>(Out.Float);
  return true;
}

} // namespace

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
  if (Field->ExtendedRequested() && (Desc.Type() == 'N' || Desc.Type() == 'F'))
    return DecodeExtendedCell(Layout, Cell, *static_cast<TExtendedFieldValue *>(Buffer));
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

int TDBFTable::TranslateText(const char *Src, char *Dest, bool ToTable) {
  if (ToTable)
    TranslateBetween(Src, Dest, lngAnsi, FLanguage);
  else
    TranslateBetween(Src, Dest, FLanguage, lngAnsi);
  return static_cast<int>(std::strlen(Dest));
}
