#include "rtl/Variant.h"

#include "rtl/DateText.h"
#include "rtl/Exceptions.h"
#include "rtl/NumberText.h"
#include "rtl/TextCase.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

const char *TypeName(TVarType Type) {
  switch (Type) {
  case varEmpty: return "Empty";
  case varNull: return "Null";
  case varString: return "String";
  case varInteger: return "Integer";
  case varDouble: return "Double";
  case varBoolean: return "Boolean";
  case varDate: return "Date";
  case varDateTime: return "Date";
  case varArray: return "Array";
  }
  return "Unknown";
}

[[noreturn]] void CannotConvert(TVarType From, const char *To) {
  throw EVariantError(std::string("Could not convert variant of type (") + TypeName(From) +
                      ") into type (" + To + ")");
}

[[noreturn]] void InvalidOperation() { throw EVariantError("Invalid variant operation"); }

// Text to number as the run-time reads it: "." decimal mark, surrounding
// blanks allowed, nothing else.
double TextToDouble(const std::string &Text) {
  size_t Begin = Text.find_first_not_of(' ');
  size_t End = Text.find_last_not_of(' ');
  if (Begin != std::string::npos) {
    const char *First = Text.data() + Begin;
    const char *Last = Text.data() + End + 1;
    if (*First == '+')
      ++First;
    double Value = 0;
    auto [Ptr, Ec] = std::from_chars(First, Last, Value);
    if (Ec == std::errc() && Ptr == Last)
      return Value;
  }
  throw EConvertError("'" + Text + "' is not a valid floating point value");
}

bool IsNumeric(TVarType T) { return T == varInteger || T == varDouble; }
bool IsDateKind(TVarType T) { return T == varDate || T == varDateTime; }

} // namespace

Variant Variant::Null() {
  Variant V;
  V.FType = varNull;
  return V;
}

Variant Variant::Date(int32_t DayNumber) {
  Variant V;
  V.FType = varDate;
  V.FInteger = DayNumber;
  return V;
}

Variant Variant::DateTime(double Milliseconds) {
  Variant V;
  V.FType = varDateTime;
  V.FDouble = Milliseconds;
  return V;
}

std::string Variant::AsString() const {
  switch (FType) {
  case varString: return FText;
  case varNull: return "";
  case varInteger: return std::to_string(FInteger);
  case varBoolean: return FInteger ? "True" : "False";
  case varDouble: return ShortestFloatText(FDouble);
  default: CannotConvert(FType, "String");
  }
}

int64_t Variant::AsInteger() const {
  switch (FType) {
  case varInteger:
  case varDate: return FInteger;
  case varBoolean: return FInteger ? -1 : 0;
  case varDouble:
  case varDateTime:
  case varString: {
    double D = AsDouble();
    if (!std::isfinite(D) || std::fabs(D) > 9.2e18)
      CannotConvert(FType, "Int64");
    return static_cast<int64_t>(std::nearbyint(D));
  }
  default: CannotConvert(FType, "Integer");
  }
}

double Variant::AsDouble() const {
  switch (FType) {
  case varInteger:
  case varDate: return static_cast<double>(FInteger);
  case varBoolean: return FInteger ? -1.0 : 0.0;
  case varDouble: return FDouble;
  case varDateTime: return FDouble / static_cast<double>(MSecsPerDay);
  case varString: return TextToDouble(FText);
  default: CannotConvert(FType, "Double");
  }
}

double Variant::AsMilliseconds() const {
  switch (FType) {
  case varDateTime: return FDouble; // held as milliseconds: no division and back
  case varDate: return static_cast<double>(FInteger) * static_cast<double>(MSecsPerDay);
  default: CannotConvert(FType, "DateTime");
  }
}

bool Variant::AsBoolean() const {
  switch (FType) {
  case varBoolean:
  case varInteger: return FInteger != 0;
  case varDouble: return FDouble != 0;
  case varString: {
    if (AnsiSameText(FText, "true"))
      return true;
    if (AnsiSameText(FText, "false"))
      return false;
    try {
      return TextToDouble(FText) != 0;
    } catch (const EConvertError &) {
      CannotConvert(FType, "Boolean");
    }
  }
  default: CannotConvert(FType, "Boolean");
  }
}

const std::vector<Variant> &Variant::Items() const {
  if (FType != varArray)
    throw EVariantError("Variant is not an array");
  return FItems;
}

const Variant &Variant::operator[](size_t Index) const {
  const auto &All = Items();
  if (Index >= All.size())
    throw EVariantError("Variant or safe array index out of bounds");
  return All[Index];
}

bool VarSearchEqual(const Variant &FieldValue, const Variant &KeyValue) {
  TVarType F = FieldValue.VarType();
  TVarType K = KeyValue.VarType();
  if (K == varEmpty || F == varEmpty || K == varArray || F == varArray)
    InvalidOperation();
  if (F == varNull || K == varNull)
    return F == K;
  if (F == varString && K == varString)
    return FieldValue.AsString() == KeyValue.AsString();
  if (F == varInteger && K == varInteger)
    return FieldValue.AsInteger() == KeyValue.AsInteger();
  if (F == varBoolean && (K == varBoolean || K == varString))
    return FieldValue.AsBoolean() == KeyValue.AsBoolean();
  if (K == varBoolean && F == varString)
    return FieldValue.AsBoolean() == KeyValue.AsBoolean();
  if (IsDateKind(F) || IsDateKind(K) || IsNumeric(F) || IsNumeric(K) || F == varBoolean ||
      K == varBoolean)
    return FieldValue.AsDouble() == KeyValue.AsDouble();
  InvalidOperation();
}
