// Reading number text: the typed value, and the result texts read back for
// the test whether the Rounded form gives way.
#include "app/conversion/FloatText.h"

#include "rtl/Exceptions.h"
#include "rtl/FloatCLocale.h"

#include <cmath>
#include <utility>

namespace {

constexpr char NoBreakSpace = '\xA0'; // U+00A0 in Windows-1250

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsSign(char C) { return C == '+' || C == '-'; }
bool IsExponentLetter(char C) { return C == 'E' || C == 'e'; }

// Checks [sign] digits [point digits] [exponent letter [sign] digits] over
// the whole of Text; returns the number of mantissa digits, or -1 when
// Text does not have that shape.
int MatchNumber(const std::string &Text, char Point) {
  std::size_t P = 0;
  const std::size_t Size = Text.size();
  if (P < Size && IsSign(Text[P]))
    ++P;
  if (P == Size)
    return -1; // empty, or a sign alone
  int MantissaDigits = 0;
  while (P < Size && IsDigit(Text[P]))
    ++P, ++MantissaDigits;
  if (P < Size && Text[P] == Point) {
    ++P;
    while (P < Size && IsDigit(Text[P]))
      ++P, ++MantissaDigits;
  }
  if (P < Size && IsExponentLetter(Text[P])) {
    ++P;
    if (P < Size && IsSign(Text[P]))
      ++P;
    if (P == Size || !IsDigit(Text[P]))
      return -1;
    while (P < Size && IsDigit(Text[P]))
      ++P;
  }
  return P == Size ? MantissaDigits : -1;
}

// Reads a text of the shape MatchNumber accepts, with '.' as its point.
bool ReadMatched(const std::string &Text, Extended &Value, bool &Overflow) {
  const char *End = nullptr;
  Value = ReadDecimalC(Text.c_str(), &End, Overflow);
  return End == Text.c_str() + Text.size();
}

std::string WithoutSeparators(const std::string &Text, char ThousandSeparator) {
  std::string Result;
  Result.reserve(Text.size());
  for (char C : Text)
    if (C != ThousandSeparator && C != NoBreakSpace)
      Result += C;
  return Result;
}

} // namespace

bool ReadInputNumber(const std::string &Text, Extended &Value) {
  TDecimal Digits;
  return ReadInputNumber(Text, Value, Digits);
}

bool ReadInputNumber(const std::string &Text, Extended &Value, TDecimal &Digits) {
  std::size_t Begin = 0;
  std::size_t End = Text.size();
  while (Begin < End && static_cast<unsigned char>(Text[Begin]) <= 32)
    ++Begin;
  while (End > Begin && static_cast<unsigned char>(Text[End - 1]) <= 32)
    --End;
  std::string Number(Text, Begin, End - Begin);
  if (const std::size_t Comma = Number.find(','); Comma != std::string::npos)
    Number[Comma] = '.';

  const int MantissaDigits = MatchNumber(Number, '.');
  if (MantissaDigits < 0)
    return false;
  if (MantissaDigits == 0) { // "." or "e5": the mantissa counts as 0
    Value = Number[0] == '-' ? -0.0L : 0.0L;
    Digits = TDecimal{};
    return true;
  }
  Extended Read = 0;
  bool Overflow = false;
  if (!ReadMatched(Number, Read, Overflow))
    return false;
  if (Overflow)
    throw EOverflow(OverflowMessage);
  TDecimal Typed;
  // The shape matched is a real text; a value that reads as 0 counts as 0
  // (10^-5000 is no number of the extended range).
  if (Read != 0 && !ParseDecimal(Number, Typed))
    return false;
  Value = Read;
  Digits = std::move(Typed);
  return true;
}

bool ReadRegionalNumber(const std::string &Text, const TFormatSettings &Settings,
                        Extended &Value) {
  std::size_t Begin = 0;
  std::size_t End = Text.size();
  while (Begin < End && Text[Begin] == ' ')
    ++Begin;
  while (End > Begin && Text[End - 1] == ' ')
    --End;
  std::string Number(Text, Begin, End - Begin);
  if (MatchNumber(Number, Settings.DecimalSeparator) <= 0)
    return false;
  if (Settings.DecimalSeparator != '.')
    if (const std::size_t Mark = Number.find(Settings.DecimalSeparator);
        Mark != std::string::npos)
      Number[Mark] = '.';
  Extended Read = 0;
  bool Overflow = false;
  if (!ReadMatched(Number, Read, Overflow) || Overflow)
    return false;
  Value = Read;
  return true;
}

bool RoundedGivesWay(Extended ValueRight, const std::string &Rounded,
                     const std::string &Scientific, const TFormatSettings &Settings) {
  const Extended Limit = 0.05L;
  Extended R = 0;
  Extended S = 0;
  // A text that does not read back (a separator that clashes with the
  // number's own characters, a value at the very end of the range) cannot
  // be trusted: the Normal form is always faithful.
  if (!ReadRegionalNumber(WithoutSeparators(Rounded, Settings.ThousandSeparator),
                          Settings, R) ||
      !ReadRegionalNumber(WithoutSeparators(Scientific, Settings.ThousandSeparator),
                          Settings, S))
    return true;
  return std::fabs(ExtendedSub(R, S)) > Limit || ValueRight <= Limit;
}
