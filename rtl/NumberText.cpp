#include "rtl/NumberText.h"

#include "rtl/Exceptions.h"
#include "rtl/DecimalText.h"
#include "rtl/FloatCLocale.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace {

std::string_view UpToZeroByte(std::string_view Text) {
  const size_t Zero = Text.find('\0');
  return Zero == std::string_view::npos ? Text : Text.substr(0, Zero);
}

size_t SkipBlanks(std::string_view Text, size_t I) {
  while (I < Text.size() && Text[I] == ' ')
    ++I;
  return I;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

// Where the hexadecimal digits start, or 0 when the text at I has no prefix.
size_t HexDigitsStart(std::string_view Text, size_t I) {
  const char C = Text[I];
  if (C == '$' || C == 'x' || C == 'X')
    return I + 1;
  if (C == '0' && I + 1 < Text.size() && (Text[I + 1] == 'x' || Text[I + 1] == 'X'))
    return I + 2;
  return 0;
}

} // namespace

bool TryParseIntegerText(std::string_view Text, int32_t &Value) {
  const std::string_view T = UpToZeroByte(Text);
  size_t I = SkipBlanks(T, 0);
  if (I == T.size())
    return false;

  if (const size_t HexStart = HexDigitsStart(T, I)) {
    if (HexStart == T.size())
      return false;
    uint64_t Pattern = 0;
    for (size_t J = HexStart; J < T.size(); ++J) {
      const int Digit = HexDigitValue(T[J]);
      if (Digit < 0)
        return false;
      Pattern = Pattern * 16 + static_cast<uint64_t>(Digit);
      if (Pattern > 0xFFFFFFFFu)
        return false;
    }
    Value = static_cast<int32_t>(static_cast<uint32_t>(Pattern));
    return true;
  }

  bool Negative = false;
  if (T[I] == '+' || T[I] == '-') {
    Negative = T[I] == '-';
    ++I;
  }
  if (I == T.size())
    return false;
  const uint64_t Limit = Negative ? 2147483648u : 2147483647u;
  uint64_t Magnitude = 0;
  for (; I < T.size(); ++I) {
    if (!IsDigit(T[I]))
      return false;
    Magnitude = Magnitude * 10 + static_cast<uint64_t>(T[I] - '0');
    if (Magnitude > Limit)
      return false;
  }
  const int64_t Signed = Negative ? -static_cast<int64_t>(Magnitude) : static_cast<int64_t>(Magnitude);
  Value = static_cast<int32_t>(Signed);
  return true;
}

int32_t StrToInt(std::string_view Text) {
  int32_t Value = 0;
  if (!TryParseIntegerText(Text, Value))
    throw EConvertError("'" + std::string(UpToZeroByte(Text)) + "' is not a valid integer value");
  return Value;
}

bool TryParseRealText(std::string_view Text, double &Value) {
  TRealTextParts Parts;
  if (!ScanRealText(Text, Parts))
    return false;
  // The grammar is checked; strtod_l only converts.
  const std::string_view Number = Text.substr(Parts.Start, Parts.End - Parts.Start);
  const TNulEndedText Copy(Number);
  char *End = nullptr;
  errno = 0;
  const double Result = strtod_l(Copy.Text(), &End, CLocale());
  if (End != Copy.Text() + Number.size())
    return false;
  // ERANGE also comes for underflow, which is fine; only overflow fails.
  if (errno == ERANGE && std::isinf(Result))
    return false;
  Value = Result;
  return true;
}

std::string FormatFixedCell(double Value, int Decimals) {
  if (std::isnan(Value))
    return "NAN";
  if (std::isinf(Value))
    return Value < 0 ? "-INF" : "INF";
  if (Decimals < 0)
    Decimals = 0;

  // 18 significant digits, correctly rounded: "d.ddddddddddddddddde+XX".
  constexpr int SignificantDigits = 18;
  char Expansion[40];
  const auto Written = std::to_chars(Expansion, Expansion + sizeof Expansion, std::fabs(Value),
                                     std::chars_format::scientific, SignificantDigits - 1);
  *Written.ptr = '\0';
  char Digits[SignificantDigits];
  Digits[0] = Expansion[0];
  for (int K = 1; K < SignificantDigits; ++K)
    Digits[K] = Expansion[K + 1];
  const char *ExponentText = Expansion + SignificantDigits + 2; // the sign after "e"
  int Exponent = 0;
  std::from_chars(ExponentText + 1, Written.ptr, Exponent);
  if (*ExponentText == '-')
    Exponent = -Exponent;
  if (Value == 0)
    Exponent = 0;

  // The sign bit, so that a cell that reads as -0 is written back as it was.
  const bool Negative = std::signbit(Value);
  std::string Text = Negative ? "-" : "";

  if (Exponent >= 36) {
    Text += Digits[0];
    Text += '.';
    Text.append(Digits + 1, SignificantDigits - 1);
    Text += "E+"; // the exponent is 36 or more: always two digits or three
    Text += IntToStr(Exponent);
    return Text;
  }

  // The digits down to the place of 10^-Decimals, as an integer: the value
  // times 10^Decimals, truncated; then rounded on the next digit.
  const int64_t Last = static_cast<int64_t>(Exponent) + Decimals; // index of the last kept digit
  std::string Scaled;
  bool RoundUp = false;
  if (Last >= SignificantDigits - 1) {
    Scaled.assign(Digits, SignificantDigits);
    Scaled.append(static_cast<size_t>(Last - (SignificantDigits - 1)), '0');
  } else if (Last >= -1) {
    Scaled.assign(Digits, static_cast<size_t>(Last + 1));
    RoundUp = Digits[Last + 1] >= '5';
  }
  if (RoundUp) {
    size_t K = Scaled.size();
    while (K > 0 && Scaled[K - 1] == '9')
      Scaled[--K] = '0';
    if (K == 0)
      Scaled.insert(Scaled.begin(), '1');
    else
      ++Scaled[K - 1];
  }
  const size_t FirstNonZero = Scaled.find_first_not_of('0');
  Scaled.erase(0, FirstNonZero == std::string::npos ? Scaled.size() : FirstNonZero);

  const size_t Places = static_cast<size_t>(Decimals);
  if (Scaled.size() < Places + 1)
    Scaled.insert(0, Places + 1 - Scaled.size(), '0');
  Text.append(Scaled, 0, Scaled.size() - Places);
  if (Places > 0) {
    Text += '.';
    Text.append(Scaled, Scaled.size() - Places, Places);
  }
  return Text;
}

std::string IntToStr(int64_t Value) {
  char Buffer[24];
  const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Written.ptr);
}

char *FormatShortestFloat(double Value, char *Out) {
  // The shortest digits that read back as Value, in scientific form:
  // "-d.ddde-XX", or "inf" and "nan".
  char Sci[ShortestFloatSize];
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

std::string ShortestFloatText(double Value) {
  char Text[ShortestFloatSize];
  return std::string(Text, FormatShortestFloat(Value, Text));
}
