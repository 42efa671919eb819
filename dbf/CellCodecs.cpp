#include "dbf/CellCodecs.h"

#include "dbf/DBaseException.h"
#include "rtl/DateText.h"
#include "rtl/NumberText.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr char Blank = ' ';
constexpr uint16_t TruthTrue = 0xFFFF;
constexpr std::string_view TruthLetters = "1ATYaty";
constexpr size_t MaxCellLength = 255;

const char *const UnsupportedFieldType = "Unsupported field type";

// The width of a binary letter's value (I, O, @).
size_t BinaryWidth(char Letter) { return FindFieldKind(Letter)->FixedWidth; }

bool AllZero(const char *Bytes, size_t Count) {
  for (size_t K = 0; K < Count; ++K)
    if (Bytes[K] != '\0')
      return false;
  return true;
}

uint64_t ReadBE(const char *Bytes, size_t Count) {
  uint64_t Value = 0;
  for (size_t K = 0; K < Count; ++K)
    Value = (Value << 8) | static_cast<unsigned char>(Bytes[K]);
  return Value;
}

void WriteBE(char *Bytes, size_t Count, uint64_t Value) {
  for (size_t K = 0; K < Count; ++K)
    Bytes[K] = static_cast<char>(Value >> (8 * (Count - 1 - K)) & 0xFF);
}

template <typename T> T Load(const void *Buffer) {
  T Value;
  std::memcpy(&Value, Buffer, sizeof Value);
  return Value;
}

template <typename T> bool Store(void *Buffer, T Value) {
  std::memcpy(Buffer, &Value, sizeof Value);
  return true;
}

// --- the value classes of the framework types ---

enum class TValueClass { Text, Integer, Floating, Logical, Date, DateTime, Unsupported };

TValueClass ClassOf(TFieldType Type) {
  switch (Type) {
  case ftString:
    return TValueClass::Text;
  case ftSmallint:
  case ftInteger:
  case ftWord:
    return TValueClass::Integer;
  case ftFloat:
  case ftCurrency:
    return TValueClass::Floating;
  case ftBoolean:
    return TValueClass::Logical;
  case ftDate:
    return TValueClass::Date;
  case ftDateTime:
    return TValueClass::DateTime;
  default:
    return TValueClass::Unsupported;
  }
}

// Whether a letter's cells can hold values of the class: text letters hold
// all, a binary letter those of its own kind's class, and a date-time cell
// dates too (as their midnight).
bool LetterHolds(char Letter, TValueClass Class) {
  if (Class == TValueClass::Unsupported)
    return false;
  if (!IsBinaryLetter(Letter))
    return true;
  const TValueClass Own = ClassOf(FindFieldKind(Letter)->Type);
  return Class == Own || (Own == TValueClass::DateTime && Class == TValueClass::Date);
}

void CheckSupported(const TCellLayout &Layout, TFieldType AsType) {
  if (!LetterHolds(Layout.Letter, ClassOf(AsType)))
    RaiseDBaseError(UnsupportedFieldType);
}

// --- binary cells ---

uint32_t EncodeIntegerBits(int32_t Value) { return static_cast<uint32_t>(Value) ^ 0x80000000u; }

int32_t DecodeIntegerBits(uint32_t Bits) { return static_cast<int32_t>(Bits ^ 0x80000000u); }

// Sorts like the value as unsigned bytes: positives get the sign bit, negatives are inverted.
uint64_t EncodeOrderedDouble(double Value) {
  const auto Bits = std::bit_cast<uint64_t>(Value);
  constexpr uint64_t SignBit = uint64_t(1) << 63;
  return (Bits & SignBit) ? ~Bits : (Bits | SignBit);
}

double DecodeOrderedDouble(uint64_t Bits) {
  constexpr uint64_t SignBit = uint64_t(1) << 63;
  return std::bit_cast<double>((Bits & SignBit) ? (Bits & ~SignBit) : ~Bits);
}

// The binary payload of I, O and @ cells, or false when the cell is too short or holds none.
bool ReadBinary(const TCellLayout &Layout, const char *Cell, uint64_t &Bits) {
  const size_t Width = BinaryWidth(Layout.Letter);
  if (Layout.Length < Width || AllZero(Cell, Width))
    return false;
  Bits = ReadBE(Cell, Width);
  return true;
}

// --- text cells ---

std::string_view CellText(const TCellLayout &Layout, const char *Cell) { return std::string_view(Cell, Layout.Length); }

bool DecodeCharacter(const TCellLayout &Layout, const char *Cell, size_t StringSize, void *Buffer) {
  // The bytes up to the last that is not a blank, the rest zero bytes.
  char *Out = static_cast<char *>(Buffer);
  const size_t Kept = TrimmedLength(Cell, StringSize < Layout.Length ? StringSize : Layout.Length);
  std::memcpy(Out, Cell, Kept);
  std::memset(Out + Kept, 0, StringSize + 1 - Kept);
  return true;
}

// "?" is the truth cell that other dBase programs write for "not set".
bool DecodeLogical(const TCellLayout &Layout, const char *Cell, void *Buffer) {
  if (Layout.Length == 0 || (Layout.Length == 1 && (Cell[0] == Blank || Cell[0] == '?')))
    return false;
  const bool Truth = TruthLetters.find(Cell[0]) != std::string_view::npos;
  return Store<uint16_t>(Buffer, Truth ? TruthTrue : 0);
}

// The day number of a "yyyymmdd" cell; false for a null one: blank, or all
// zeros, the empty date that other dBase writers store. Raises
// EConvertError for pieces that are no integers or no date.
bool DecodeDateText(const TCellLayout &Layout, const char *Cell, int32_t &DayNumber) {
  const std::string_view Text = CellText(Layout, Cell);
  if (Text.empty() || Text[0] == Blank || Text.find_first_not_of('0') == std::string_view::npos)
    return false;
  const auto Piece = [&](size_t Pos, size_t Count) {
    return Pos < Text.size() ? Text.substr(Pos, Count) : std::string_view();
  };
  const int32_t Day = StrToInt(Piece(6, 2));
  const int32_t Month = StrToInt(Piece(4, 2));
  const int32_t Year = StrToInt(Piece(0, 4));
  DayNumber = EncodeDayNumber(Year, Month, Day);
  return true;
}

// The day number of a date-time, or false when it has none in the years 1..9999.
bool DayOfDateTime(double Milliseconds, int32_t &DayNumber) {
  const double Day = std::floor(Milliseconds / static_cast<double>(MSecsPerDay));
  if (!(Day >= 1 && Day <= MaxDayNumber))
    return false;
  DayNumber = static_cast<int32_t>(Day);
  return true;
}

double DateTimeOfDay(int32_t DayNumber) { return static_cast<double>(DayNumber) * static_cast<double>(MSecsPerDay); }

[[noreturn]] void RaiseDoesNotFit(const std::string &Value, const char *FieldKind, const TCellLayout &Layout) {
  RaiseDBaseError(Value + " does not fit in a " + FieldKind + " field of width " + std::to_string(Layout.Length));
}

// A cell image, built whole before any byte of the cell changes.
class TCellImage {
public:
  explicit TCellImage(const TCellLayout &Layout) : FLength(Layout.Length) { std::memset(FBytes, Blank, FLength); }
  char *Bytes() { return FBytes; }
  void Left(std::string_view Text) { std::memcpy(FBytes, Text.data(), Text.size() < FLength ? Text.size() : FLength); }
  void Right(std::string_view Text) { std::memcpy(FBytes + FLength - Text.size(), Text.data(), Text.size()); }
  void CopyTo(char *Cell) const { std::memcpy(Cell, FBytes, FLength); }

private:
  size_t FLength;
  char FBytes[MaxCellLength];
};

void PutNumberText(TCellImage &Image, const TCellLayout &Layout, const std::string &Text) {
  if (Text.size() > Layout.Length)
    RaiseDoesNotFit("Value " + Text, "numeric", Layout);
  Image.Right(Text);
}

void PutBinary(TCellImage &Image, const TCellLayout &Layout, uint64_t Bits) {
  const size_t Width = BinaryWidth(Layout.Letter);
  if (Layout.Length < Width)
    RaiseDoesNotFit("A " + std::to_string(Width) + "-byte value", (std::string("'") + Layout.Letter + "'").c_str(), Layout);
  WriteBE(Image.Bytes(), Width, Bits);
}

void PutDate(TCellImage &Image, const TCellLayout &Layout, int32_t DayNumber) {
  const std::string Text = FormatDateYYYYMMDD(DayNumber);
  if (Text.size() > Layout.Length)
    RaiseDoesNotFit("Date " + Text, "date", Layout);
  Image.Left(Text);
}

int32_t LoadInteger(TFieldType Type, const void *Buffer) {
  switch (Type) {
  case ftSmallint:
    return Load<int16_t>(Buffer);
  case ftWord:
    return Load<uint16_t>(Buffer);
  default:
    return Load<int32_t>(Buffer);
  }
}

bool StoreInteger(TFieldType Type, void *Buffer, int32_t Value) {
  switch (Type) {
  case ftSmallint:
    return Store(Buffer, static_cast<int16_t>(Value));
  case ftWord:
    return Store(Buffer, static_cast<uint16_t>(Value));
  default:
    return Store(Buffer, Value);
  }
}

void BuildNullImage(TCellImage &Image, const TCellLayout &Layout) {
  if (IsBinaryLetter(Layout.Letter)) {
    const size_t Width = BinaryWidth(Layout.Letter);
    std::memset(Image.Bytes(), 0, Layout.Length < Width ? Layout.Length : Width);
  }
}

void BuildValueImage(TCellImage &Image, const TCellLayout &Layout, TFieldType AsType, const void *Buffer) {
  const bool Binary = IsBinaryLetter(Layout.Letter);
  switch (ClassOf(AsType)) {
  case TValueClass::Text: {
    const char *Text = static_cast<const char *>(Buffer);
    Image.Left(std::string_view(Text, strnlen(Text, Layout.Length)));
    break;
  }
  case TValueClass::Integer: {
    const int32_t Value = LoadInteger(AsType, Buffer);
    if (Binary)
      PutBinary(Image, Layout, EncodeIntegerBits(Value));
    else
      PutNumberText(Image, Layout, IntToStr(Value));
    break;
  }
  case TValueClass::Floating: {
    const double Value = Load<double>(Buffer);
    if (Binary) {
      PutBinary(Image, Layout, EncodeOrderedDouble(Value));
    } else {
      const std::string Text = FormatFixedCell(Value, Layout.Decimals);
      if (!std::isfinite(Value))
        RaiseDBaseError("Value " + Text + " cannot be stored in a numeric field");
      PutNumberText(Image, Layout, Text);
    }
    break;
  }
  case TValueClass::Logical:
    Image.Left(Load<uint16_t>(Buffer) != 0 ? "T" : "F");
    break;
  case TValueClass::Date: {
    const int32_t DayNumber = Load<int32_t>(Buffer);
    if (Binary) {
      FormatDateYYYYMMDD(DayNumber); // refuses a day number that is no date
      const double Milliseconds = DateTimeOfDay(DayNumber);
      PutBinary(Image, Layout, std::bit_cast<uint64_t>(Milliseconds));
    } else {
      PutDate(Image, Layout, DayNumber);
    }
    break;
  }
  case TValueClass::DateTime: {
    const double Milliseconds = Load<double>(Buffer);
    if (Binary) {
      PutBinary(Image, Layout, std::bit_cast<uint64_t>(Milliseconds));
    } else {
      int32_t DayNumber = 0;
      if (!DayOfDateTime(Milliseconds, DayNumber))
        throw EConvertError("Date-time " + FormatFixedCell(Milliseconds, 0) + " ms is not a date of the years 1 to 9999");
      PutDate(Image, Layout, DayNumber);
    }
    break;
  }
  case TValueClass::Unsupported:
    RaiseDBaseError(UnsupportedFieldType);
  }
}

} // namespace

size_t TrimmedLength(const char *Cell, size_t Count) {
  constexpr uint64_t EightBlanks = 0x2020202020202020ull;
  while (Count >= 8) {
    uint64_t Word;
    std::memcpy(&Word, Cell + Count - 8, 8);
    if (Word != EightBlanks)
      break;
    Count -= 8;
  }
  while (Count > 0 && Cell[Count - 1] == Blank)
    --Count;
  return Count;
}

std::string_view CellTextView(const TCellLayout &Layout, const char *Cell) {
  // A zero byte is no blank, so a first one lies before the trimmed end.
  const size_t Trimmed = TrimmedLength(Cell, Layout.Length);
  const void *Zero = std::memchr(Cell, '\0', Trimmed);
  return std::string_view(Cell, Zero ? static_cast<size_t>(static_cast<const char *>(Zero) - Cell) : Trimmed);
}

bool CellTextIs(const TCellLayout &Layout, const char *Cell, std::string_view Text) {
  if (Text.size() > Layout.Length || (!Text.empty() && std::memcmp(Cell, Text.data(), Text.size()) != 0))
    return false;
  return CellTextView(Layout, Cell).size() == Text.size();
}

char CellFiller(char Letter) { return IsBinaryLetter(Letter) ? '\0' : Blank; }

TCellLayout MakeCellLayout(char Letter, uint8_t Length, uint8_t Decimals) {
  return TCellLayout{Letter, FieldKindOf(Letter, Length, Decimals), Length, Decimals};
}

bool CellHasValue(const TCellLayout &Layout, const char *Cell) {
  const std::string_view Text(Cell, Layout.Length);
  // The empty cells that other dBase writers store: a date of zeros, a
  // truth value "?".
  if ((Layout.Letter == 'D' && Text.find_first_not_of('0') == std::string_view::npos) ||
      (Layout.Letter == 'L' && Text == "?"))
    return false;
  return Text.find_first_not_of(CellFiller(Layout.Letter)) != std::string_view::npos;
}

bool DecodeCell(const TCellLayout &Layout, TFieldType AsType, const char *Cell, size_t StringSize, void *Buffer) {
  CheckSupported(Layout, AsType);
  const bool Binary = IsBinaryLetter(Layout.Letter);
  uint64_t Bits = 0;
  switch (ClassOf(AsType)) {
  case TValueClass::Text:
    return DecodeCharacter(Layout, Cell, StringSize, Buffer);
  case TValueClass::Integer: {
    int32_t Value = 0;
    if (Binary) {
      if (!ReadBinary(Layout, Cell, Bits))
        return false;
      Value = DecodeIntegerBits(static_cast<uint32_t>(Bits));
    } else if (!TryParseIntegerText(CellText(Layout, Cell), Value)) {
      return false;
    }
    return StoreInteger(AsType, Buffer, Value);
  }
  case TValueClass::Floating: {
    double Value = 0;
    if (Binary) {
      if (!ReadBinary(Layout, Cell, Bits))
        return false;
      Value = DecodeOrderedDouble(Bits);
    } else if (!TryParseRealText(CellText(Layout, Cell), Value)) {
      return false;
    }
    return Store(Buffer, Value);
  }
  case TValueClass::Logical:
    return DecodeLogical(Layout, Cell, Buffer);
  case TValueClass::Date: {
    int32_t DayNumber = 0;
    if (Binary) {
      if (!ReadBinary(Layout, Cell, Bits) || !DayOfDateTime(std::bit_cast<double>(Bits), DayNumber))
        return false;
    } else if (!DecodeDateText(Layout, Cell, DayNumber)) {
      return false;
    }
    return Store(Buffer, DayNumber);
  }
  case TValueClass::DateTime: {
    if (Binary) {
      if (!ReadBinary(Layout, Cell, Bits))
        return false;
      return Store(Buffer, std::bit_cast<double>(Bits));
    }
    int32_t DayNumber = 0;
    if (!DecodeDateText(Layout, Cell, DayNumber))
      return false;
    return Store(Buffer, DateTimeOfDay(DayNumber));
  }
  case TValueClass::Unsupported:
    break;
  }
  RaiseDBaseError(UnsupportedFieldType);
}

void EncodeCell(const TCellLayout &Layout, TFieldType AsType, char *Cell, const void *Buffer) {
  TCellImage Image(Layout);
  if (Buffer == nullptr) {
    BuildNullImage(Image, Layout);
  } else {
    CheckSupported(Layout, AsType);
    BuildValueImage(Image, Layout, AsType, Buffer);
  }
  Image.CopyTo(Cell);
}

bool IsDecimalLetter(char Letter) { return Letter == 'N' || Letter == 'F'; }

bool DecimalCellText(const TCellLayout &Layout, const char *Cell, std::string_view &Text) {
  const std::string_view Whole = CellText(Layout, Cell);
  TRealTextParts Parts;
  if (!ScanRealText(Whole, Parts) || !RealTextFitsDouble(Whole, Parts))
    return false;
  Text = Whole.substr(Parts.Start, Parts.End - Parts.Start);
  return true;
}

TFixedResult EncodeDecimalCell(const TCellLayout &Layout, char *Cell, const TDecimal &Value, bool Round) {
  std::string Text;
  const TFixedResult Result = FormatFixedDecimal(Value, Layout.Decimals, Layout.Length, Round, Text);
  if (Result != fixOk)
    return Result;
  TCellImage Image(Layout);
  Image.Right(Text);
  Image.CopyTo(Cell);
  return fixOk;
}
