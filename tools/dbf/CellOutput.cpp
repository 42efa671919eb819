#include "tools/dbf/CellOutput.h"

#include "rtl/CodePage1250.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "tools/dbf/ToolError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

char *FormatFloatText(double Value, char *Out) {
  // The shortest digits that read back as Value, in scientific form:
  // "-d.ddde-XX", or "inf" and "nan".
  char Sci[FloatTextSize];
  char *const End = std::to_chars(Sci, Sci + sizeof Sci, Value, std::chars_format::scientific).ptr;
  const char *const E = std::find(Sci, End, 'e');
  const auto Copy = [&Out](const char *From, const char *To) {
    std::memcpy(Out, From, static_cast<size_t>(To - From));
    Out += To - From;
  };
  if (E == End) {
    Copy(Sci, End);
    return Out;
  }
  int Exponent = 0;
  std::from_chars(E + (E[1] == '+' ? 2 : 1), End, Exponent);
  // %g's choice of layout (for 17 digits): positional from 1e-4 to below 1e17.
  if (Exponent < -4 || Exponent >= 17) {
    Copy(Sci, End);
    return Out;
  }
  const char *P = Sci;
  if (*P == '-')
    *Out++ = *P++;
  char Digits[20];
  size_t Count = 0;
  for (; P < E; ++P)
    if (*P != '.')
      Digits[Count++] = *P;
  if (Exponent < 0) {
    *Out++ = '0';
    *Out++ = '.';
    std::memset(Out, '0', static_cast<size_t>(-Exponent - 1));
    Out += -Exponent - 1;
    Copy(Digits, Digits + Count);
    return Out;
  }
  const size_t Whole = static_cast<size_t>(Exponent) + 1;
  if (Count <= Whole) {
    Copy(Digits, Digits + Count);
    std::memset(Out, '0', Whole - Count);
    return Out + (Whole - Count);
  }
  Copy(Digits, Digits + Whole);
  *Out++ = '.';
  Copy(Digits + Whole, Digits + Count);
  return Out;
}

std::string FloatText(double Value) {
  char Text[FloatTextSize];
  return std::string(Text, FormatFloatText(Value, Text));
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
