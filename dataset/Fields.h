// Field objects: the typed view of one column of a data set's current row.
// A field reads and writes its value through the data set's ReadFieldValue
// and WriteFieldValue, in the native layout of dataset/FieldTypes.h.
#pragma once

#include "dataset/DataSetTypes.h"
#include "dataset/FieldTypes.h"
#include "rtl/Object.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <string>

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
  // The value as an extended real: a float field gives every digit its
  // source keeps (a table's decimal cell text, read in the "C" locale), the
  // other kinds their AsFloat.
  virtual Extended AsExtended() const;
  // True while a float field reads its value as a TExtendedFieldValue.
  bool ExtendedRequested() const { return FExtendedRequested; }
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool Value);
  // Days since 30 December 1899, with the time of day as fraction.
  virtual double AsDateTime() const;
  virtual void SetAsDateTime(double Value);
  virtual Variant Value() const;
  virtual void SetValue(const Variant &Value);

protected:
  [[noreturn]] void AccessError(const char *TypeName) const;

  // Marks the reads of the object's lifetime as asking for the full
  // precision (TExtendedFieldValue).
  class TExtendedRead {
  public:
    explicit TExtendedRead(const TField &Field) : FField(Field) { FField.FExtendedRequested = true; }
    ~TExtendedRead() { FField.FExtendedRequested = false; }
    TExtendedRead(const TExtendedRead &) = delete;
    TExtendedRead &operator=(const TExtendedRead &) = delete;

  private:
    const TField &FField;
  };

private:
  friend class TDataSet;
  mutable bool FExtendedRequested = false;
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
  Extended AsExtended() const override;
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

// Day number of 30 December 1899, the origin of AsDateTime values.
constexpr int32_t DateTimeDelta = 693594;
