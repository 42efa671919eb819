#include "tools/dbf/RecordCells.h"

#include "dbf/CellCodecs.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "rtl/DecimalText.h"
#include "rtl/NumberText.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/ToolTable.h"

#include <charconv>
#include <cmath>

namespace {

void WarnShownAsNull(std::ostream &Err, const std::string &File, int32_t RecNo, const TField &Field,
                     const std::exception &E) {
  Err << "dbf: " << OneLine(File + ": " + RecordFieldPlace(RecNo, Field) + ": " + MessageOf(E)) << " (shown as null)\n";
}

// Room for any cell's output text: a decimal cell's canonical text is at
// most two bytes longer than the cell.
constexpr size_t SpaceSize = 260;

TCellView Shown(TCellKind Kind, std::string &Space, const char *End) {
  return {Kind, std::string_view(Space.data(), static_cast<size_t>(End - Space.data()))};
}

} // namespace

std::vector<TFieldHeading> FieldHeadings(const TDBFTable &Table, const TTableText &Text) {
  std::vector<TFieldHeading> Headings;
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField &Field = *Table.Fields(I);
    const TDbfFieldDesc &Desc = DescriptorOf(Table, Field);
    Headings.push_back({Text.Decode(Field.FieldName()), TypeLetterUtf8(Desc), Desc.Length(),
                        Desc.Decimals()});
  }
  return Headings;
}

TRawRecordCells::TRawRecordCells(TDBFTable &Table, const TTableText &Text, const std::string &File,
                                 std::ostream &Err)
    : FFile(File), FErr(Err) {
  for (int I = 0; I < Table.FieldCount(); ++I) {
    const TField *Field = Table.Fields(I);
    const TDbfFieldDesc &Desc = DescriptorOf(Table, *Field);
    const auto *TextField = dynamic_cast<const TStringField *>(Field);
    FColumns.push_back({MakeCellLayout(Desc.Type(), Desc.Length(), Desc.Decimals()), Desc.Offset(), Field,
                        TextField ? &Text.Output(Table, *TextField) : &OutputTableOf(Table.Language())});
  }
  FCells.resize(FColumns.size());
  FSpace.assign(FColumns.size(), std::string(SpaceSize, '\0'));
}

TCellView TRawRecordCells::CellOrWarning(size_t Index, const char *Record, int32_t RecNo) {
  try {
    return Decode(Index, Record + FColumns[Index].Offset);
  } catch (const std::exception &E) {
    WarnShownAsNull(FErr, FFile, RecNo, *FColumns[Index].Field, E);
    return {};
  }
}

const TCellView *TRawRecordCells::Of(const char *Record, int32_t RecNo) {
  for (size_t I = 0; I < FColumns.size(); ++I)
    FCells[I] = CellOrWarning(I, Record, RecNo);
  return FCells.data();
}

TCellView TRawRecordCells::CellOfCurrent(TDBFTable &Table, const TField &Field) {
  for (size_t I = 0; I < FColumns.size(); ++I)
    if (FColumns[I].Field == &Field)
      return CellOrWarning(I, Table.GetStateBuffer(), Table.RecNo());
  throw EValueError("the field is none of the table's");
}

TCellView TRawRecordCells::Decode(size_t Index, const char *Cell) {
  const TCellLayout &Layout = FColumns[Index].Layout;
  std::string &Space = FSpace[Index];
  char *Out = Space.data();
  switch (Layout.Type) {
  case ftString:
    return {TCellKind::Text, CellTextView(Layout, Cell), FColumns[Index].Text};
  case ftInteger: {
    int32_t Value = 0;
    if (!DecodeCell(Layout, ftInteger, Cell, 0, &Value))
      return {};
    return Shown(TCellKind::Number, Space, std::to_chars(Out, Out + SpaceSize, Value).ptr);
  }
  case ftFloat: {
    if (IsDecimalLetter(Layout.Letter)) {
      std::string_view Text;
      if (!DecimalCellText(Layout, Cell, Text))
        return {};
      TRealTextParts Parts;
      ScanRealText(Text, Parts);
      return Shown(TCellKind::Number, Space, WriteCanonicalDecimal(Text, Parts, Out));
    }
    double Value = 0;
    if (!DecodeCell(Layout, ftFloat, Cell, 0, &Value))
      return {};
    if (!std::isfinite(Value))
      throw EValueError("the cell holds no finite number (" + ShortestFloatText(Value) + ")");
    return Shown(TCellKind::Number, Space, FormatShortestFloat(Value, Out));
  }
  case ftBoolean: {
    uint16_t Value = 0;
    if (!DecodeCell(Layout, ftBoolean, Cell, 0, &Value))
      return {};
    return {TCellKind::Truth, Value ? "true" : "false"};
  }
  case ftDate: {
    int32_t Day = 0;
    if (!DecodeCell(Layout, ftDate, Cell, 0, &Day))
      return {};
    std::string Text;
    if (!FormatIsoDate(Day, Text))
      throw EValueError("day number " + std::to_string(Day) + " is no date of the years 1 to 9999");
    Space.replace(0, Text.size(), Text);
    return Shown(TCellKind::Date, Space, Out + Text.size());
  }
  case ftDateTime: {
    double Ms = 0;
    if (!DecodeCell(Layout, ftDateTime, Cell, 0, &Ms))
      return {};
    std::string Text;
    if (!FormatDateTimeMs(Ms, 'T', Text))
      throw EValueError("the cell holds no date-time of the years 1 to 9999 (" + ShortestFloatText(Ms) + " ms)");
    Space.replace(0, Text.size(), Text);
    return Shown(TCellKind::DateTime, Space, Out + Text.size());
  }
  default:
    break;
  }
  throw EValueError("the tool cannot show fields of kind " + std::string(FieldKindName(Layout.Type)));
}
