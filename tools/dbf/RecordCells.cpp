#include "tools/dbf/RecordCells.h"

#include "dbf/CellCodecs.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"

#include <charconv>
#include <cmath>

namespace {

void WarnShownAsNull(std::ostream &Err, const std::string &File, int32_t RecNo, const TField &Field,
                     const std::exception &E) {
  Err << "dbf: " << OneLine(File + ": " + RecordFieldPlace(RecNo, Field) + ": " + MessageOf(E)) << " (shown as null)\n";
}

} // namespace

std::vector<TFieldHeading> FieldHeadings(const TDBFTable &Table) {
  std::vector<TFieldHeading> Headings;
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField &Field = *Table.Fields(I);
    const TDbfFieldDesc &Desc = DescriptorOf(Table, Field);
    Headings.push_back({FieldNameUtf8(Field), TypeLetterUtf8(Desc), Desc.Length(),
                        Desc.Decimals()});
  }
  return Headings;
}

TCellValue CellOrWarning(TDBFTable &Table, const TField &Field, const std::string &File, std::ostream &Err) {
  try {
    return ReadCell(Field);
  } catch (const std::exception &E) {
    WarnShownAsNull(Err, File, Table.RecNo(), Field, E);
    return {};
  }
}

std::vector<TCellValue> CurrentCells(TDBFTable &Table, const std::string &File, std::ostream &Err) {
  std::vector<TCellValue> Cells;
  Cells.reserve(static_cast<size_t>(Table.FieldCount()));
  for (int I = 0; I < Table.FieldCount(); ++I)
    Cells.push_back(CellOrWarning(Table, *Table.Fields(I), File, Err));
  return Cells;
}

// --- records as bytes --------------------------------------------------------

TRawRecordCells::TRawRecordCells(TDBFTable &Table, const std::string &File, std::ostream &Err)
    : FFile(File), FErr(Err) {
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField *Field = Table.Fields(I);
    const TDbfFieldDesc &Desc = DescriptorOf(Table, *Field);
    // A text field that does not translate reads its bytes as Windows text.
    const auto *Text = dynamic_cast<const TStringField *>(Field);
    const TDbfLanguage Language = Text && !Text->Transliterate() ? lngAnsi : Table.Language();
    FColumns.push_back({MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals()), Desc.Offset(), Field,
                        &OutputTableOf(Language)});
  }
  FCells.resize(FColumns.size());
  FNumbers.resize(FColumns.size());
  FValues.resize(FColumns.size());
}

const TCellView *TRawRecordCells::Of(const char *Record, int32_t RecNo) {
  for (size_t I = 0; I < FColumns.size(); ++I) {
    try {
      FCells[I] = Decode(I, Record + FColumns[I].Offset);
    } catch (const std::exception &E) {
      WarnShownAsNull(FErr, FFile, RecNo, *FColumns[I].Field, E);
      FCells[I] = {};
    }
  }
  return FCells.data();
}

TCellView TRawRecordCells::Decode(size_t Index, const char *Cell) {
  const TCellLayout &Layout = FColumns[Index].Layout;
  char *Space = FNumbers[Index].data();
  switch (Layout.Type) {
  case ftString:
    return {TCellKind::Text, CellTextView(Layout, Cell), FColumns[Index].Text};
  case ftInteger: {
    int32_t Value = 0;
    if (!DecodeCell(Layout, ftInteger, Cell, 0, &Value))
      return {};
    return {TCellKind::Number, std::string_view(Space, std::to_chars(Space, Space + FloatTextSize, Value).ptr - Space)};
  }
  case ftFloat: {
    double Value = 0;
    if (!DecodeCell(Layout, ftFloat, Cell, 0, &Value))
      return {};
    if (!std::isfinite(Value))
      break; // refused with the message of the values' path
    return {TCellKind::Number, std::string_view(Space, FormatFloatText(Value, Space) - Space)};
  }
  case ftBoolean: {
    uint16_t Value = 0;
    if (!DecodeCell(Layout, ftBoolean, Cell, 0, &Value))
      return {};
    return {TCellKind::Truth, Value ? "true" : "false"};
  }
  default:
    break;
  }
  return DecodeAsValue(Index, Cell);
}

TCellView TRawRecordCells::DecodeAsValue(size_t Index, const char *Cell) {
  const TCellLayout &Layout = FColumns[Index].Layout;
  // The value the field would give for this cell, then as ReadCell shows it.
  Variant Value = Variant::Null();
  switch (Layout.Type) {
  case ftFloat: {
    double V = 0;
    if (DecodeCell(Layout, ftFloat, Cell, 0, &V))
      Value = Variant(V);
    break;
  }
  case ftDate: {
    int32_t Day = 0;
    if (DecodeCell(Layout, ftDate, Cell, 0, &Day))
      Value = Variant::Date(Day);
    break;
  }
  case ftDateTime: {
    double Ms = 0;
    if (DecodeCell(Layout, ftDateTime, Cell, 0, &Ms))
      Value = Variant::DateTime(Ms);
    break;
  }
  default:
    throw EValueError("the tool cannot show fields of kind " + std::string(FieldKindName(Layout.Type)));
  }
  TCellValue Shown = CellFromVariant(Value);
  FValues[Index] = std::move(Shown.Text);
  return {Shown.Kind, FValues[Index]};
}
