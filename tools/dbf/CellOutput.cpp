#include "tools/dbf/CellOutput.h"

#include "rtl/CodePage1250.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "tools/dbf/ToolError.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string FloatText17(double Value) {
  char Buf[64];
  auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::general, 17);
  return std::string(Buf, Res.ptr);
}

namespace {

TCellValue Number(double Value) {
  if (!std::isfinite(Value))
    throw EValueError("the cell holds no finite number (" + FloatText17(Value) + ")");
  return {TCellKind::Number, FloatText17(Value)};
}

TCellValue Date(int64_t DayNumber) {
  std::string Text;
  if (DayNumber < 1 || DayNumber > MaxDayNumber || !FormatIsoDate(static_cast<int32_t>(DayNumber), Text))
    throw EValueError("day number " + std::to_string(DayNumber) + " is no date of the years 1 to 9999");
  return {TCellKind::Date, Text};
}

TCellValue DateTime(double Milliseconds) {
  std::string Text;
  if (!FormatDateTimeMs(Milliseconds, 'T', Text))
    throw EValueError("the cell holds no date-time of the years 1 to 9999 (" + FloatText17(Milliseconds) + " ms)");
  return {TCellKind::DateTime, Text};
}

} // namespace

TCellValue CellFromVariant(const Variant &Value) {
  switch (Value.VarType()) {
  case varEmpty:
  case varNull: return {};
  case varString: return {TCellKind::Text, Win1250ToUtf8(Value.AsString())};
  case varInteger: return {TCellKind::Number, std::to_string(Value.AsInteger())};
  case varDouble: return Number(Value.AsDouble());
  case varBoolean: return {TCellKind::Truth, Value.AsBoolean() ? "true" : "false"};
  case varDate: return Date(Value.AsInteger());
  case varDateTime: return DateTime(Value.AsMilliseconds());
  case varArray: break;
  }
  throw EValueError("an array is no cell value");
}

TCellValue ReadCell(const TField &Field) {
  if (Field.DataType() == ftDateTime) {
    // The date-time variant counts days; the milliseconds are the cell's own.
    double Ms = 0;
    if (!Field.GetData(&Ms))
      return {};
    return DateTime(Ms);
  }
  return CellFromVariant(Field.Value());
}
