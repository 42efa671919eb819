#include "tools/dbf/CellOutput.h"

#include "rtl/CodePage1250.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "tools/dbf/ToolError.h"

#include <charconv>
#include <cmath>

std::string FloatText(double Value) {
  // The shortest digits that read back as Value, in scientific form:
  // "-d.ddde-XX", or "inf" and "nan".
  char Buf[64];
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific);
  const std::string Sci(Buf, Res.ptr);
  const size_t E = Sci.find('e');
  if (E == std::string::npos)
    return Sci;
  const bool Negative = Sci[0] == '-';
  std::string Digits;
  for (size_t I = Negative ? 1 : 0; I < E; ++I)
    if (Sci[I] != '.')
      Digits += Sci[I];
  int Exponent = 0;
  std::from_chars(Sci.data() + E + (Sci[E + 1] == '+' ? 2 : 1), Sci.data() + Sci.size(), Exponent);
  // %g's choice of layout (for 17 digits): positional from 1e-4 to below 1e17.
  if (Exponent < -4 || Exponent >= 17)
    return Sci;
  std::string Text = Negative ? "-" : "";
  if (Exponent < 0) {
    Text += "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + Digits;
  } else {
    const size_t Whole = static_cast<size_t>(Exponent) + 1;
    if (Digits.size() <= Whole)
      Text += Digits + std::string(Whole - Digits.size(), '0');
    else
      Text += Digits.substr(0, Whole) + "." + Digits.substr(Whole);
  }
  return Text;
}

namespace {

TCellValue Number(double Value) {
  if (!std::isfinite(Value))
    throw EValueError("the cell holds no finite number (" + FloatText(Value) + ")");
  return {TCellKind::Number, FloatText(Value)};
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
    throw EValueError("the cell holds no date-time of the years 1 to 9999 (" + FloatText(Milliseconds) + " ms)");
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
