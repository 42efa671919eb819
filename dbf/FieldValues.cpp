// Reading and writing field values: the only places where a cell's bytes
// become a typed value and back. The cell codecs do the bytes; a text
// field's text is translated between the table's character set and
// Windows-1250 by TranslateText, which the framework calls.
#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"
#include "dbf/Translation.h"
#include "rtl/DecimalText.h"
#include "rtl/Exceptions.h"

#include <cstring>
#include <string>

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
  NotifyFieldWritten(Field);
}

TDecimalRead TDBFTable::ReadFieldDecimal(TField *Field, std::string_view &Text) {
  // Integer fields of N cells keep their own reading (hexadecimal included).
  if (Field->FieldNo() <= 0 || Field->FieldNo() > FFieldCount || Field->DataType() != ftFloat)
    return drNotDecimal;
  const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(Field->FieldNo() - 1)];
  if (!IsDecimalLetter(Desc.Type()))
    return drNotDecimal;
  TRecordBuffer Record = GetStateBuffer();
  if (!Record)
    return drNull;
  const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
  return DecimalCellText(Layout, Record + Desc.Offset(), Text) ? drText : drNull;
}

bool TDBFTable::WriteFieldDecimal(TField *Field, std::string_view Text, bool Round) {
  if (Field->FieldNo() <= 0 || Field->FieldNo() > FFieldCount)
    return false;
  const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(Field->FieldNo() - 1)];
  if (!IsDecimalLetter(Desc.Type()))
    return false;
  TRecordBuffer Record = GetStateBuffer();
  if (!Record)
    return true; // no row to write into, as for any value
  TDecimal Value;
  if (!ParseDecimal(Text, Value))
    throw EConvertError("'" + std::string(Text) + "' is not a valid floating point value");
  const TCellLayout Layout = MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals());
  char Cell[256];
  const TFixedResult Fit = EncodeDecimalCell(Layout, Cell, Value, Round);
  if (Fit != fixOk)
    RefuseDecimal(Text, *Field, Fit, Layout.Length, Layout.Decimals);
  // An integer field reads its cell as a 32-bit integer, or as null.
  int32_t Integer = 0;
  if (Field->DataType() != ftFloat && !DecodeCell(Layout, ftInteger, Cell, 0, &Integer))
    RefuseBeyondInteger(Text, *Field);
  std::memcpy(Record + Desc.Offset(), Cell, Layout.Length);
  NotifyFieldWritten(Field);
  return true;
}

void TDBFTable::NotifyFieldWritten(TField *Field) {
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
