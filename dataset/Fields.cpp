#include "dataset/Fields.h"

#include "dataset/DataSet.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "rtl/DecimalText.h"
#include "rtl/NumberText.h"
#include "rtl/TextCase.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

TField::TField(TFieldType DataType, int Size) : FDataType(DataType), FSize(Size) {}

int TField::DataSize() const {
  switch (FDataType) {
  case ftString: return FSize + 1;
  case ftSmallint:
  case ftWord:
  case ftBoolean: return 2;
  case ftInteger:
  case ftDate: return 4;
  case ftFloat:
  case ftCurrency:
  case ftDateTime: return 8;
  default: return 0;
  }
}

bool TField::CanModify() const {
  if (FReadOnly || !FDataSet)
    return false;
  if (Calculated())
    return FDataSet->State() == dsCalcFields;
  return FDataSet->CanModify();
}

bool TField::IsNull() const { return !GetData(nullptr); }

bool TField::GetData(void *Buffer) const {
  if (!FDataSet)
    DatabaseError("Field '" + FFieldName + "' has no dataset");
  return FDataSet->ReadFieldValue(const_cast<TField *>(this), Buffer);
}

void TField::CheckWritable() const {
  if (!FDataSet)
    DatabaseError("Field '" + FFieldName + "' has no dataset");
  TDataSetState S = FDataSet->State();
  if (Calculated()) {
    if (S != dsCalcFields)
      DatabaseError("Field '" + FFieldName + "' cannot be modified", FDataSet);
  } else {
    if (S != dsEdit && S != dsInsert && S != dsSetKey && S != dsNewValue)
      DatabaseError("Dataset not in edit or insert mode", FDataSet);
    if (!CanModify())
      DatabaseError("Field '" + FFieldName + "' cannot be modified", FDataSet);
  }
}

void TField::SetData(const void *Buffer) {
  CheckWritable();
  FDataSet->WriteFieldValue(this, Buffer);
}

void TField::AccessError(const char *TypeName) const {
  DatabaseError("Cannot access field '" + FFieldName + "' as type " + TypeName, FDataSet);
}

std::string TField::AsString() const { AccessError("String"); }
void TField::SetAsString(const std::string &) { AccessError("String"); }
int32_t TField::AsInteger() const { AccessError("Integer"); }
void TField::SetAsInteger(int32_t) { AccessError("Integer"); }
double TField::AsFloat() const { AccessError("Float"); }
void TField::SetAsFloat(double) { AccessError("Float"); }
bool TField::AsBoolean() const { AccessError("Boolean"); }
void TField::SetAsBoolean(bool) { AccessError("Boolean"); }
double TField::AsDateTime() const { AccessError("DateTime"); }
void TField::SetAsDateTime(double) { AccessError("DateTime"); }
Variant TField::Value() const { AccessError("Variant"); }
void TField::SetValue(const Variant &) { AccessError("Variant"); }

namespace {

[[noreturn]] void NotValid(const std::string &Text, const char *What) {
  throw EConvertError("'" + Text + "' is not a valid " + What);
}

double ParseFloatOrRaise(const std::string &Text) {
  double V = 0;
  if (!TryParseRealText(Text, V))
    NotValid(Text, "floating point value");
  return V;
}

bool IsOneOf(const std::string &Text, std::initializer_list<const char *> Words) {
  for (const char *Word : Words)
    if (AnsiSameText(Text, Word))
      return true;
  return false;
}

bool ParseBooleanText(const std::string &Text, bool &Value) {
  if (IsOneOf(Text, {"TRUE", "T", "Y", "YES", "1"})) {
    Value = true;
    return true;
  }
  if (IsOneOf(Text, {"FALSE", "F", "N", "NO", "0"})) {
    Value = false;
    return true;
  }
  return false;
}

// Halfway cases away from zero, as number cells round.
int32_t ToInt32(double V, const TField *F) {
  double R = std::round(V);
  if (!(R >= -2147483648.0 && R <= 2147483647.0))
    throw EConvertError(ShortestFloatText(V) + " is not a valid integer value for field '" +
                        F->FieldName() + "'");
  return static_cast<int32_t>(R);
}

// A number field's Value: null or unassigned clears it, text is read as the
// field's text, anything else as a number.
void SetNumberValue(TField &F, const Variant &Value) {
  if (Value.IsNull() || Value.IsEmpty())
    F.Clear();
  else if (Value.VarType() == varString)
    F.SetAsString(Value.AsString());
  else
    F.SetAsFloat(Value.AsDouble());
}

} // namespace

// --- numbers as decimal text --------------------------------------------------

void RefuseDecimal(std::string_view Text, const TField &Field, TFixedResult Why, int Width, int Decimals) {
  const std::string Value = "'" + std::string(Text) + "'";
  const std::string Name = "field '" + Field.FieldName() + "'";
  if (Why == fixTooManyDecimals)
    throw EConvertError(Value + " has more decimals than " + Name + " keeps (" + std::to_string(Decimals) + ")");
  throw EConvertError(Value + " does not fit in " + Name + ", whose cells hold " + std::to_string(Width) +
                      " characters with " + std::to_string(Decimals) + " decimals");
}

void RefuseBeyondInteger(std::string_view Text, const TField &Field) {
  throw EConvertError("'" + std::string(Text) + "' is beyond the integers that field '" + Field.FieldName() +
                      "' holds");
}


bool TField::IsNumberKind() const {
  switch (FDataType) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftFloat:
  case ftCurrency: return true;
  default: return false;
  }
}

std::string TField::AsDecimal() const {
  if (!IsNumberKind())
    AccessError("Decimal");
  if (!FDataSet)
    DatabaseError("Field '" + FFieldName + "' has no dataset");
  std::string_view Text;
  switch (FDataSet->ReadFieldDecimal(const_cast<TField *>(this), Text)) {
  case drNull: return std::string();
  case drText: return CanonicalDecimalText(Text);
  case drNotDecimal: break;
  }
  if (FDataType == ftFloat || FDataType == ftCurrency) {
    double V = 0;
    return GetData(&V) ? ShortestFloatText(V) : std::string();
  }
  // The native layouts of the integer kinds: 32 bits, or 16 signed or not.
  int32_t Integer = 0;
  int16_t Small = 0;
  if (FDataType == ftInteger)
    return GetData(&Integer) ? IntToStr(Integer) : std::string();
  if (!GetData(&Small))
    return std::string();
  return IntToStr(FDataType == ftWord ? static_cast<uint16_t>(Small) : Small);
}

void TField::SetAsDecimal(std::string_view Text, bool Round) {
  if (!IsNumberKind())
    AccessError("Decimal");
  CheckWritable();
  if (Text.empty()) {
    Clear();
    return;
  }
  TDecimal Value;
  if (!ParseDecimal(Text, Value))
    NotValid(std::string(Text), "floating point value");
  if (FDataSet->WriteFieldDecimal(this, Text, Round))
    return;
  // A binary source: the nearest value of the field's kind.
  if (FDataType == ftFloat || FDataType == ftCurrency) {
    SetAsFloat(ParseFloatOrRaise(std::string(Text)));
    return;
  }
  std::string Whole;
  int32_t Integer = 0;
  const TFixedResult Fit = FormatFixedDecimal(Value, 0, 11, Round, Whole);
  if (Fit == fixTooManyDecimals)
    RefuseDecimal(Text, *this, Fit, 11, 0);
  if (Fit != fixOk || !TryParseIntegerText(Whole, Integer))
    RefuseBeyondInteger(Text, *this);
  // A binary cell may keep one value of the range as null (an I cell's
  // -2147483648): the old value goes back, and the value is refused.
  int32_t Old = 0;
  const bool HadValue = GetData(&Old);
  SetAsInteger(Integer);
  if (IsNull()) {
    SetData(HadValue ? &Old : nullptr);
    RefuseBeyondInteger(Text, *this);
  }
}

Extended TField::AsExtended() const {
  if (FDataType != ftFloat && FDataType != ftCurrency)
    return IsNumberKind() ? static_cast<Extended>(AsInteger()) : static_cast<Extended>(AsFloat());
  if (!FDataSet)
    DatabaseError("Field '" + FFieldName + "' has no dataset");
  std::string_view Text;
  switch (FDataSet->ReadFieldDecimal(const_cast<TField *>(this), Text)) {
  case drNull: return 0;
  case drText: return ReadRealTextExtended(Text);
  case drNotDecimal: break;
  }
  return AsFloat();
}

void TField::SetAsExtended(Extended Value, bool Round) {
  if (!std::isfinite(Value))
    throw EConvertError("'" + ShortestExtendedText(Value) + "' is not a valid floating point value");
  SetAsDecimal(ShortestExtendedText(Value), Round);
}

// --- text ------------------------------------------------------------------

std::string TStringField::AsString() const {
  std::string Text(static_cast<size_t>(Size()) + 1, '\0');
  if (!GetData(Text.data()))
    return std::string();
  if (FTransliterate && Text[0] != '\0')
    DataSet()->TranslateText(Text.data(), Text.data(), false);
  Text.resize(std::strlen(Text.c_str()));
  return Text;
}

void TStringField::SetAsString(const std::string &Value) {
  std::vector<char> Buf(static_cast<size_t>(Size()) + 1, '\0');
  std::memcpy(Buf.data(), Value.data(), std::min(Value.size(), static_cast<size_t>(Size())));
  if (FTransliterate && DataSet()) // without one, SetData says so
    DataSet()->TranslateText(Buf.data(), Buf.data(), true);
  SetData(Buf.data());
}

int32_t TStringField::AsInteger() const {
  std::string S = AsString();
  int32_t V = 0;
  if (!TryParseIntegerText(S, V))
    NotValid(S, "integer value");
  return V;
}
void TStringField::SetAsInteger(int32_t Value) { SetAsString(std::to_string(Value)); }
double TStringField::AsFloat() const { return ParseFloatOrRaise(AsString()); }
void TStringField::SetAsFloat(double Value) { SetAsString(ShortestFloatText(Value)); }
bool TStringField::AsBoolean() const {
  std::string S = AsString();
  bool B = false;
  if (!ParseBooleanText(S, B))
    NotValid(S, "boolean value");
  return B;
}
void TStringField::SetAsBoolean(bool Value) { SetAsString(Value ? "T" : "F"); }
// A character cell always has a text, the empty text for a blank cell.
Variant TStringField::Value() const { return Variant(AsString()); }
void TStringField::SetValue(const Variant &Value) {
  if (Value.IsNull() || Value.IsEmpty())
    Clear();
  else
    SetAsString(Value.AsString());
}

// --- integers ----------------------------------------------------------------

int32_t TIntegerField::AsInteger() const {
  int32_t V = 0;
  return GetData(&V) ? V : 0;
}
void TIntegerField::SetAsInteger(int32_t Value) { SetData(&Value); }
std::string TIntegerField::AsString() const {
  int32_t V = 0;
  return GetData(&V) ? std::to_string(V) : std::string();
}
void TIntegerField::SetAsString(const std::string &Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  int32_t V = 0;
  if (!TryParseIntegerText(Value, V))
    NotValid(Value, "integer value");
  SetAsInteger(V);
}
double TIntegerField::AsFloat() const { return AsInteger(); }
void TIntegerField::SetAsFloat(double Value) { SetAsInteger(ToInt32(Value, this)); }
Variant TIntegerField::Value() const {
  int32_t V = 0;
  return GetData(&V) ? Variant(V) : Variant::Null();
}
void TIntegerField::SetValue(const Variant &Value) { SetNumberValue(*this, Value); }

// --- floats --------------------------------------------------------------------

double TFloatField::AsFloat() const {
  double V = 0;
  return GetData(&V) ? V : 0.0;
}
void TFloatField::SetAsFloat(double Value) {
  if (!std::isfinite(Value))
    throw EConvertError("'" + ShortestFloatText(Value) + "' is not a valid floating point value");
  SetData(&Value);
}
std::string TFloatField::AsString() const {
  double V = 0;
  return GetData(&V) ? ShortestFloatText(V) : std::string();
}
// Through the decimal path, so that a decimal cell gets the text's digits.
void TFloatField::SetAsString(const std::string &Value) { SetAsDecimal(Value); }
int32_t TFloatField::AsInteger() const { return ToInt32(AsFloat(), this); }
void TFloatField::SetAsInteger(int32_t Value) { SetAsFloat(Value); }
Variant TFloatField::Value() const {
  double V = 0;
  return GetData(&V) ? Variant(V) : Variant::Null();
}
void TFloatField::SetValue(const Variant &Value) { SetNumberValue(*this, Value); }

// --- truth values --------------------------------------------------------------

bool TBooleanField::AsBoolean() const {
  int16_t V = 0;
  return GetData(&V) && V != 0;
}
void TBooleanField::SetAsBoolean(bool Value) {
  int16_t V = Value ? -1 : 0;
  SetData(&V);
}
std::string TBooleanField::AsString() const {
  int16_t V = 0;
  if (!GetData(&V))
    return std::string();
  return V ? "True" : "False";
}
void TBooleanField::SetAsString(const std::string &Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  bool B = false;
  if (!ParseBooleanText(Value, B))
    NotValid(Value, "boolean value");
  SetAsBoolean(B);
}
Variant TBooleanField::Value() const {
  int16_t V = 0;
  return GetData(&V) ? Variant(V != 0) : Variant::Null();
}
void TBooleanField::SetValue(const Variant &Value) {
  if (Value.IsNull() || Value.IsEmpty())
    Clear();
  else
    SetAsBoolean(Value.AsBoolean());
}

// --- dates ---------------------------------------------------------------------

int32_t TDateField::AsDayNumber() const {
  int32_t D = 0;
  return GetData(&D) ? D : 0;
}
void TDateField::SetAsDayNumber(int32_t Day) { SetData(&Day); }
std::string TDateField::AsString() const {
  int32_t D = 0;
  if (!GetData(&D))
    return std::string();
  std::string Text;
  return FormatIsoDate(D, Text) ? Text : std::to_string(D);
}
void TDateField::SetAsString(const std::string &Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  int32_t D = 0;
  if (!TryParseIsoDate(Value, D))
    NotValid(Value, "date");
  SetAsDayNumber(D);
}
double TDateField::AsDateTime() const {
  int32_t D = 0;
  return GetData(&D) ? static_cast<double>(D - DateTimeDelta) : 0.0;
}
void TDateField::SetAsDateTime(double Value) {
  double Day = std::floor(Value) + DateTimeDelta;
  if (!(Day >= 1 && Day <= MaxDayNumber))
    throw EConvertError("Invalid argument to date encode");
  SetAsDayNumber(static_cast<int32_t>(Day));
}
Variant TDateField::Value() const {
  int32_t D = 0;
  return GetData(&D) ? Variant::Date(D) : Variant::Null();
}
void TDateField::SetValue(const Variant &Value) {
  if (Value.IsNull() || Value.IsEmpty())
    Clear();
  else if (Value.VarType() == varString)
    SetAsString(Value.AsString());
  else if (Value.VarType() == varDate)
    SetAsDayNumber(static_cast<int32_t>(Value.AsInteger()));
  else
    SetAsDateTime(Value.AsDouble() - DateTimeDelta);
}

double TDateTimeField::AsMilliseconds() const {
  double V = 0;
  return GetData(&V) ? V : 0.0;
}
void TDateTimeField::SetAsMilliseconds(double Value) { SetData(&Value); }
std::string TDateTimeField::AsString() const {
  double Ms = 0;
  if (!GetData(&Ms))
    return std::string();
  std::string Text;
  return FormatDateTimeMs(Ms, ' ', Text) ? Text : ShortestFloatText(Ms);
}
void TDateTimeField::SetAsString(const std::string &Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  double Ms = 0;
  if (!ParseDateTimeMs(Value, Ms))
    NotValid(Value, "date and time");
  SetAsMilliseconds(Ms);
}
double TDateTimeField::AsDateTime() const {
  double Ms = 0;
  return GetData(&Ms) ? Ms / static_cast<double>(MSecsPerDay) - DateTimeDelta : 0.0;
}
void TDateTimeField::SetAsDateTime(double Value) {
  SetAsMilliseconds((Value + DateTimeDelta) * static_cast<double>(MSecsPerDay));
}
Variant TDateTimeField::Value() const {
  double Ms = 0;
  return GetData(&Ms) ? Variant::DateTime(Ms) : Variant::Null();
}
void TDateTimeField::SetValue(const Variant &Value) {
  if (Value.IsNull() || Value.IsEmpty())
    Clear();
  else if (Value.VarType() == varString)
    SetAsString(Value.AsString());
  else if (Value.VarType() == varDateTime)
    SetAsMilliseconds(Value.AsMilliseconds());
  else
    SetAsDateTime(Value.AsDouble() - DateTimeDelta);
}
