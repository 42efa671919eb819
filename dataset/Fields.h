// Field objects: the typed view of one column of a data set's current row.
// A field reads and writes its value through the data set's ReadFieldValue
// and WriteFieldValue, in the native layout of dataset/FieldTypes.h.
#pragma once

#include "dataset/DataSetTypes.h"
#include "dataset/FieldTypes.h"
#include "rtl/DecimalText.h"
#include "rtl/Object.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

class TField : public TObject {
public:
  TField(TFieldType DataType, int Size);

  const std::string &FieldName() const { return FFieldName; }
  void SetFieldName(std::string Name) { FFieldName = std::move(Name); }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  // 1-based position of a stored field in its source; 0 or less for
  // calculated and lookup fields.
  int FieldNo() const { return FFieldNo; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Kind) { FFieldKind = Kind; }
  bool Calculated() const { return FFieldKind != fkData; }
  TDataSet *DataSet() const { return FDataSet; }
  // Place of a calculated field's mark byte in the calculated-field area.
  int Offset() const { return FOffset; }
  // Bytes of the field's value in the native layout.
  int DataSize() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool CanModify() const;

  bool IsNull() const;
  // The value in the native layout; false when the field has none.
  bool GetData(void *Buffer) const;
  // Stores a value in the native layout (nullptr: null) in the current row.
  void SetData(const void *Buffer);
  void Clear() { SetData(nullptr); }

  virtual std::string AsString() const;
  virtual void SetAsString(const std::string &Value);
  virtual int32_t AsInteger() const;
  virtual void SetAsInteger(int32_t Value);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double Value);

  // Number fields, exactly. A source whose number cells are decimal text
  // (a dBase N or F cell) reads and writes them digit for digit; a binary
  // source (a double cell, a calculated field) keeps the nearest value of
  // its kind.
  //
  //   Table.Edit();
  //   Table.FieldByName("Mult")->SetAsDecimal("0.0254");   // "0.02540000" in N 12.8
  //   Table.FieldByName("Mult")->SetAsDecimal("0.000001"); // refused: 8 decimals
  //   Table.FieldByName("Mult")->SetAsDecimal("0.000001", true); // "0.00000000"
  //   Table.FieldByName("Mult")->SetAsExtended(5.0L / 9);  // refused: 20 digits
  //   Table.Post();
  //   Table.FieldByName("Mult")->AsDecimal();             // "0.0254"
  //   Table.FieldByName("Mult")->AsExtended();            // 0.0254L, rounded once
  //
  // AsDecimal: the value as a real text, exactly as the cell holds it but
  // without its leading blanks, leading zeros and trailing fractional zeros
  // ("0.1", "-12.5", "100", "1.5e+40" for a cell in exponent form); a
  // binary source's value as its shortest text (ShortestFloatText); "" for
  // null.
  std::string AsDecimal() const;
  // SetAsDecimal: stores a real text ("12.5", "-1e-3", ".5"; "" is null).
  // A decimal cell gets its digits right-aligned with the field's decimals;
  // a value with nonzero digits beyond them (unless Round, which rounds
  // halfway cases away from zero), one too wide for the cell and, in an
  // integer field, one beyond 32 bits are refused with EConvertError
  // naming the field, and the cell keeps what it held. A text that is no
  // real text raises EConvertError too.
  void SetAsDecimal(std::string_view Text, bool Round = false);
  // AsExtended: the value as an extended real: a decimal cell's digits
  // rounded once; other number fields their exact value, and the other
  // kinds their AsFloat.
  Extended AsExtended() const;
  // SetAsExtended: Value's shortest text (the fewest digits that read back
  // as Value), stored by SetAsDecimal's rule; an infinity or NaN is refused.
  void SetAsExtended(Extended Value, bool Round = false);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool Value);
  // Days since 30 December 1899, with the time of day as fraction.
  virtual double AsDateTime() const;
  virtual void SetAsDateTime(double Value);
  virtual Variant Value() const;
  virtual void SetValue(const Variant &Value);

protected:
  [[noreturn]] void AccessError(const char *TypeName) const;

  // Raises the framework's error when the current row cannot take a value
  // for the field (not in edit or insert state, a read-only field).
  void CheckWritable() const;
  bool IsNumberKind() const;

private:
  friend class TDataSet;
  std::string FFieldName;
  TFieldType FDataType;
  int FSize;
  int FFieldNo = 0;
  int FOffset = 0;
  TFieldKind FFieldKind = fkData;
  bool FReadOnly = false;
  TDataSet *FDataSet = nullptr;
};

class TStringField : public TField {
public:
  explicit TStringField(int Size = 20) : TField(ftString, Size) {}
  // Translate text between the source's character set and Windows text.
  bool Transliterate() const { return FTransliterate; }
  void SetTransliterate(bool Value) { FTransliterate = Value; }

  std::string AsString() const override;
  void SetAsString(const std::string &Value) override;
  int32_t AsInteger() const override;
  void SetAsInteger(int32_t Value) override;
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  bool AsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;

private:
  bool FTransliterate = true;
};

class TIntegerField : public TField {
public:
  TIntegerField() : TField(ftInteger, 0) {}
  std::string AsString() const override;
  void SetAsString(const std::string &Value) override;
  int32_t AsInteger() const override;
  void SetAsInteger(int32_t Value) override;
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;
};

class TFloatField : public TField {
public:
  TFloatField() : TField(ftFloat, 0) {}
  std::string AsString() const override;
  void SetAsString(const std::string &Value) override;
  int32_t AsInteger() const override;
  void SetAsInteger(int32_t Value) override;
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;
};

class TBooleanField : public TField {
public:
  TBooleanField() : TField(ftBoolean, 0) {}
  std::string AsString() const override;
  void SetAsString(const std::string &Value) override;
  bool AsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;
};

class TDateField : public TField {
public:
  TDateField() : TField(ftDate, 0) {}
  // Day number, 1 January of year 1 = day 1; 0 when null.
  int32_t AsDayNumber() const;
  void SetAsDayNumber(int32_t Day);
  std::string AsString() const override; // "YYYY-MM-DD"
  void SetAsString(const std::string &Value) override;
  double AsDateTime() const override;
  void SetAsDateTime(double Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;
};

class TDateTimeField : public TField {
public:
  TDateTimeField() : TField(ftDateTime, 0) {}
  // Milliseconds on the day-number scale; 0 when null.
  double AsMilliseconds() const;
  void SetAsMilliseconds(double Value);
  std::string AsString() const override; // "YYYY-MM-DD HH:MM:SS.mmm"
  void SetAsString(const std::string &Value) override;
  double AsDateTime() const override;
  void SetAsDateTime(double Value) override;
  Variant Value() const override;
  void SetValue(const Variant &Value) override;
};

// SetAsDecimal's refusals, in one wording for every source: digits beyond
// the field's decimals (fixTooManyDecimals), a text wider than its cell
// (fixTooWide), a value beyond the integers an integer field holds.
[[noreturn]] void RefuseDecimal(std::string_view Text, const TField &Field, TFixedResult Why, int Width,
                                int Decimals);
[[noreturn]] void RefuseBeyondInteger(std::string_view Text, const TField &Field);

// Day number of 30 December 1899, the origin of AsDateTime values.
constexpr int32_t DateTimeDelta = 693594;
