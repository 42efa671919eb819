#include "tools/dbf/ValueInput.h"

#include "rtl/CodePage1250.h"
#include "rtl/DateText.h"
#include "rtl/DateTimeText.h"
#include "rtl/DecimalText.h"
#include "rtl/NumberText.h"
#include "rtl/TextCase.h"
#include "dbf/Translation.h"
#include "tools/dbf/ToolError.h"
#include "tools/dbf/TableText.h"
#include "tools/dbf/ToolTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

std::string Q(std::string_view Utf8) { return "'" + std::string(Utf8) + "'"; }

std::string CodePointText(char32_t Code) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "U+%04X", static_cast<unsigned>(Code));
  return Buf;
}

void TrimTrailingBlanks(std::string &Text) {
  const size_t End = Text.find_last_not_of(' ');
  Text.resize(End == std::string::npos ? 0 : End + 1);
}

// --- parsing by kind ---

// With Czech, also the words a Czech spreadsheet writes.
bool ParseTruth(std::string_view Text, bool &Value, bool Czech = false) {
  for (const char *Word : {"t", "true", "1"})
    if (AnsiSameText(Text, Word))
      return Value = true, true;
  for (const char *Word : {"f", "false", "0"})
    if (AnsiSameText(Text, Word))
      return Value = false, true;
  return Czech && IsCzechTruthWord(Text, Value);
}

// The number as a real text with "." as its decimal mark.
std::string PointedNumber(std::string_view Text, bool DecimalComma) {
  // The number reader stops at a NUL, which would leave "1\0x" as 1.
  if (Text.find('\0') != std::string_view::npos)
    throw EValueError(Q(Text) + " is not a number");
  std::string Pointed(Text);
  if (DecimalComma) {
    if (Text.find('.') != std::string_view::npos)
      throw EValueError(Q(Text) + " has a decimal point, and --decimal-comma reads numbers with a decimal comma");
    std::replace(Pointed.begin(), Pointed.end(), ',', '.');
  }
  TRealTextParts Parts;
  if (!ScanRealText(Pointed, Parts))
    throw EValueError(Q(Text) + " is not a number");
  return Pointed;
}

double ParseNumber(std::string_view Text) {
  double Value = 0;
  if (!TryParseRealText(PointedNumber(Text, false), Value))
    throw EValueError(Q(Text) + " is not a number");
  return Value;
}

// --- storing by kind ---

// The field's own setters refuse what its cell cannot hold (a number too
// wide, a date in a short cell); their message says why.
template <typename F> void Guarded(F &&Store) {
  try {
    Store();
  } catch (const EValueError &) {
    throw;
  } catch (const std::exception &E) {
    throw EValueError(MessageOf(E));
  }
}

// The longest leading part of Bytes no longer than Width that ends on a
// whole character (UTF-8 continuation bytes are 0x80 to 0xBF).
size_t CutAt(const std::string &Bytes, size_t Width, bool Utf8) {
  size_t Cut = std::min(Bytes.size(), Width);
  if (Utf8)
    while (Cut > 0 && Cut < Bytes.size() && (static_cast<unsigned char>(Bytes[Cut]) & 0xC0) == 0x80)
      --Cut;
  return Cut;
}

void StoreText(TDBFTable &Table, const TTableText &Coding, TField &Field, std::string_view Utf8, bool Truncate) {
  std::string Text;
  size_t Bad = 0;
  const bool OwnBytes = Coding.OwnBytes();
  if (!Coding.Encode(Utf8, Text, Bad)) {
    char32_t Code = 0;
    if (DecodeUtf8(Utf8, Bad, Code) == 0)
      throw EValueError("the text is not valid UTF-8: " + DescribeCharacterAt(Utf8, Bad));
    if (!Truncate)
      throw EValueError("the character " + DescribeCharacterAt(Utf8, Bad) + Coding.NoByteText());
    Coding.Encode(Utf8.substr(0, Bad), Text, Bad);
  }
  TrimTrailingBlanks(Text);
  const bool Utf8Cells = Coding.Coding() == TTextCoding::Utf8;
  const size_t Width = static_cast<size_t>(Field.Size());
  if (Text.size() > Width) {
    if (!Truncate)
      throw EValueError("the text of " + std::to_string(Text.size()) + (Utf8Cells ? " bytes" : " characters") +
                        " is longer than the field (" + std::to_string(Width) + (Utf8Cells ? " bytes)" : ")"));
    Text.resize(CutAt(Text, Width, Utf8Cells));
    TrimTrailingBlanks(Text);
  }
  if (OwnBytes) {
    // The cell takes the bytes as they are; a NUL would end its text.
    if (const size_t Nul = Text.find('\0'); Nul != std::string::npos) {
      if (!Truncate)
        throw EValueError("a text cell cannot hold the character U+0000");
      Text.resize(Nul);
      TrimTrailingBlanks(Text);
    }
    Field.SetAsString(Text);
    if (Field.AsString() != Text)
      throw EValueError("the text does not read back as it was written");
    return;
  }
  // A table of the Windows character set keeps every byte but NUL as it
  // is. Another character set may change a letter on the way in (a plain
  // letter for an accented one) or read a byte back as another letter; the
  // first character that does not come back ends what survives.
  const TDbfLanguage L = Table.Language();
  if ((L == lngUnspecified || L == lngAnsi || L == lngUnknown) && Text.find('\0') == std::string::npos) {
    Field.SetAsString(Text);
    return;
  }
  // A byte beyond ASCII that is none of the translated letters would be
  // stored as it is, and mean another character in the table's own set.
  for (size_t I = 0; I < Text.size(); ++I) {
    const unsigned char C = static_cast<unsigned char>(Text[I]);
    if (LanguageHasByte(L, C))
      continue;
    if (!Truncate)
      throw EValueError("the character " + DescribeCharacterAt(Win1250ToUtf8(Text.substr(I, 1)), 0) +
                        " cannot be stored in this table's character set (" + LanguageName(L) + ")");
    Text.resize(I);
    TrimTrailingBlanks(Text);
    break;
  }
  for (;;) {
    Field.SetAsString(Text);
    const std::string Back = Field.AsString();
    if (Back == Text)
      return;
    size_t I = 0;
    while (I < Back.size() && I < Text.size() && Back[I] == Text[I])
      ++I;
    if (I >= Text.size())
      throw EValueError("the text does not read back as it was written");
    if (!Truncate) {
      if (Text[I] == '\0')
        throw EValueError("a text cell cannot hold the character U+0000");
      const std::string Utf8Char = Win1250ToUtf8(Text.substr(I, 1));
      throw EValueError("the character " + DescribeCharacterAt(Utf8Char, 0) +
                        " cannot be stored in this table's character set (" + LanguageName(Table.Language()) + ")");
    }
    Text.resize(I);
    TrimTrailingBlanks(Text);
  }
}

// A number cell of the table's own decimal text (N, F) takes the digits
// given, or refuses them; a binary cell (O, I) the nearest value it holds.
void StoreNumber(TField &Field, std::string_view Utf8, bool Truncate, bool DecimalComma) {
  const std::string Pointed = PointedNumber(Utf8, DecimalComma);
  try {
    Field.SetAsDecimal(Pointed, Truncate);
  } catch (const std::exception &E) {
    // The message quotes the number as the user wrote it.
    std::string Why = MessageOf(E);
    if (Why.compare(0, Pointed.size() + 2, Q(Pointed)) == 0)
      Why.replace(0, Pointed.size() + 2, Q(Utf8));
    throw EValueError(Why);
  }
}

void StoreTruth(TField &Field, std::string_view Utf8, bool Czech) {
  bool Value = false;
  if (!ParseTruth(Utf8, Value, Czech))
    throw EValueError(Q(Utf8) + (Czech ? " is not a truth value (T, F, true, false, 1, 0, PRAVDA, NEPRAVDA, ANO or NE)"
                                       : " is not a truth value (T, F, true, false, 1 or 0)"));
  Guarded([&] { Field.SetAsBoolean(Value); });
}

void StoreDate(TField &Field, std::string_view Utf8, bool Czech) {
  int32_t Day = 0;
  if (!TryParseIsoDate(Utf8, Day) && !(Czech && TryParseDottedDate(Utf8, Day)))
    throw EValueError(Q(Utf8) + (Czech ? " is not a date (YYYY-MM-DD or D.M.YYYY)" : " is not a date (YYYY-MM-DD)"));
  Guarded([&] { static_cast<TDateField &>(Field).SetAsDayNumber(Day); });
}

void StoreDateTime(TField &Field, std::string_view Utf8) {
  double Ms = 0;
  if (!ParseDateTimeMs(std::string(Utf8), Ms))
    throw EValueError(Q(Utf8) + " is not a date-time (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS.mmm)");
  Guarded([&] { static_cast<TDateTimeField &>(Field).SetAsMilliseconds(Ms); });
}

} // namespace

bool IsCzechTruthWord(std::string_view Text, bool &Value) {
  for (const char *Word : {"pravda", "ano"})
    if (AnsiSameText(Text, Word))
      return Value = true, true;
  for (const char *Word : {"nepravda", "ne"})
    if (AnsiSameText(Text, Word))
      return Value = false, true;
  return false;
}

std::string DescribeCharacterAt(std::string_view Utf8, size_t Offset) {
  char32_t Code = 0;
  if (const size_t Length = DecodeUtf8(Utf8, Offset, Code)) {
    if (Code < 0x20 || Code == 0x7F)
      return CodePointText(Code);
    std::string Text = "'";
    Text.append(Utf8.data() + Offset, Length);
    Text += "' (";
    Text += CodePointText(Code);
    Text += ')';
    return Text;
  }
  if (Offset >= Utf8.size())
    return "the text ends inside a character";
  char Buf[48];
  std::snprintf(Buf, sizeof Buf, "byte 0x%02X at offset %zu", static_cast<unsigned char>(Utf8[Offset]), Offset);
  return Buf;
}

void StoreFieldText(TDBFTable &Table, TField &Field, std::string_view Utf8, const TValueForms &Forms) {
  if (Utf8.empty()) {
    Field.Clear();
    return;
  }
  static const TTableText TableOwn;
  switch (Field.DataType()) {
  case ftString: return StoreText(Table, Forms.Text ? *Forms.Text : TableOwn, Field, Utf8, Forms.Truncate);
  case ftInteger:
  case ftFloat: return StoreNumber(Field, Utf8, Forms.Truncate, Forms.Czech);
  case ftBoolean: return StoreTruth(Field, Utf8, Forms.Czech);
  case ftDate: return StoreDate(Field, Utf8, Forms.Czech);
  case ftDateTime: return StoreDateTime(Field, Utf8);
  default: break;
  }
  throw EValueError(std::string("the tool cannot write fields of kind ") + FieldKindName(Field.DataType()));
}

Variant KeyValueFor(const TTableText &Coding, TField &Field, std::string_view Utf8) {
  // A blank text cell reads as the empty text, which a null key never
  // matches: for a text field the empty key is that text.
  if (Utf8.empty())
    return Field.DataType() == ftString ? Variant(std::string()) : Variant::Null();
  switch (Field.DataType()) {
  case ftString: {
    std::string Text;
    size_t Bad = 0;
    if (!Coding.Encode(Utf8, Text, Bad))
      throw EValueError("the character " + DescribeCharacterAt(Utf8, Bad) + Coding.NoByteText());
    return Variant(std::move(Text));
  }
  case ftInteger: {
    const double Value = ParseNumber(Utf8);
    if (Value == std::floor(Value) && Value >= -2147483648.0 && Value <= 2147483647.0)
      return Variant(static_cast<int32_t>(Value));
    return Variant(Value);
  }
  case ftFloat: return Variant(ParseNumber(Utf8));
  case ftBoolean: {
    bool Value = false;
    if (!ParseTruth(Utf8, Value))
      throw EValueError(Q(Utf8) + " is not a truth value (T, F, true, false, 1 or 0)");
    return Variant(Value);
  }
  case ftDate: {
    int32_t Day = 0;
    if (!TryParseIsoDate(Utf8, Day))
      throw EValueError(Q(Utf8) + " is not a date (YYYY-MM-DD)");
    return Variant::Date(Day);
  }
  case ftDateTime: {
    double Ms = 0;
    if (!ParseDateTimeMs(std::string(Utf8), Ms))
      throw EValueError(Q(Utf8) + " is not a date-time (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS.mmm)");
    return Variant::DateTime(Ms);
  }
  default: break;
  }
  throw EValueError(std::string("the tool cannot search fields of kind ") + FieldKindName(Field.DataType()));
}
