// A value of any of the kinds a field or a search key can hold: unassigned,
// null, text, integer, float, truth value, date (day number), date-time
// (milliseconds on the day-number scale) or an array of values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TVarType : uint8_t {
  varEmpty, // unassigned
  varNull,
  varString,
  varInteger,
  varDouble,
  varBoolean,
  varDate,
  varDateTime,
  varArray
};

class Variant {
public:
  Variant() = default; // unassigned
  Variant(const char *Text) : FType(varString), FText(Text) {}
  Variant(std::string Text) : FType(varString), FText(std::move(Text)) {}
  Variant(int32_t Value) : FType(varInteger), FInteger(Value) {}
  Variant(int64_t Value) : FType(varInteger), FInteger(Value) {}
  Variant(double Value) : FType(varDouble), FDouble(Value) {}
  Variant(bool Value) : FType(varBoolean), FInteger(Value ? 1 : 0) {}
  Variant(std::vector<Variant> Items) : FType(varArray), FItems(std::move(Items)) {}

  static Variant Null();
  static Variant Date(int32_t DayNumber);
  static Variant DateTime(double Milliseconds);

  TVarType VarType() const { return FType; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNull() const { return FType == varNull; }
  bool IsArray() const { return FType == varArray; }

  // Conversions; a value that cannot be converted raises EVariantError (or
  // EConvertError for a text that is no number).
  std::string AsString() const;
  int64_t AsInteger() const; // floats rounded to nearest
  double AsDouble() const;   // dates as days, date-times as days with fraction
  double AsMilliseconds() const; // dates and date-times only
  bool AsBoolean() const;

  const std::vector<Variant> &Items() const;
  const Variant &operator[](size_t Index) const;
  size_t Count() const { return FItems.size(); }

private:
  TVarType FType = varEmpty;
  std::string FText;
  int64_t FInteger = 0;
  double FDouble = 0;
  std::vector<Variant> FItems;
};

// The equality a search applies between a field's value and a key value:
// text against text byte for byte, numbers as numbers, null only equal to
// null; an unassigned key raises "Invalid variant operation".
bool VarSearchEqual(const Variant &FieldValue, const Variant &KeyValue);
