#include "rtl/DecimalText.h"

#include "rtl/FloatCLocale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Eight bytes of Text from I: wide number cells (120 bytes with 80
// decimals) are runs of blanks and digits, looked at eight at a time.
uint64_t Word8(std::string_view Text, size_t I) {
  uint64_t W;
  std::memcpy(&W, Text.data() + I, 8);
  return W;
}
constexpr uint64_t Bytes8(uint8_t B) { return 0x0101010101010101ull * B; }

size_t SkipBlanks(std::string_view Text, size_t I) {
  while (I + 8 <= Text.size() && Word8(Text, I) == Bytes8(' '))
    I += 8;
  while (I < Text.size() && Text[I] == ' ')
    ++I;
  return I;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

size_t SkipDigits(std::string_view Text, size_t I) {
  // All eight are digits when every high nibble is 3 and none of the low
  // ones goes past 9 (adding 6 then keeps the high nibble; with every high
  // nibble 3 no byte carries into the next).
  for (uint64_t W; I + 8 <= Text.size(); I += 8) {
    W = Word8(Text, I);
    if ((W & Bytes8(0xF0)) != Bytes8(0x30) || ((W + Bytes8(0x06)) & Bytes8(0xF0)) != Bytes8(0x30))
      break;
  }
  while (I < Text.size() && IsDigit(Text[I]))
    ++I;
  return I;
}

size_t SkipZeros(std::string_view Text, size_t I, size_t End) {
  while (I + 8 <= End && Word8(Text, I) == Bytes8('0'))
    I += 8;
  while (I < End && Text[I] == '0')
    ++I;
  return I;
}

// The end of the digits from Begin to End without their trailing zeros.
size_t TrimZeros(std::string_view Text, size_t Begin, size_t End) {
  while (End >= Begin + 8 && Word8(Text, End - 8) == Bytes8('0'))
    End -= 8;
  while (End > Begin && Text[End - 1] == '0')
    --End;
  return End;
}

constexpr int64_t ExponentLimit = 1000000000000000; // 10^15

// The exponent's value, held at ±10^15 beyond that.
int64_t ExponentOf(std::string_view Text, const TRealTextParts &P) {
  if (!P.HasExponent)
    return 0;
  int64_t E = 0;
  for (size_t I = SkipZeros(Text, P.ExponentBegin, P.ExponentEnd); I < P.ExponentEnd && E < ExponentLimit; ++I)
    E = E * 10 + (Text[I] - '0');
  if (E > ExponentLimit)
    E = ExponentLimit;
  return P.ExponentNegative ? -E : E;
}

} // namespace

bool ScanRealText(std::string_view Text, TRealTextParts &P) {
  const size_t Zero = Text.find('\0');
  const std::string_view T = Zero == std::string_view::npos ? Text : Text.substr(0, Zero);
  P = TRealTextParts{};
  P.End = T.size();
  size_t I = P.Start = SkipBlanks(T, 0);
  if (I < T.size() && (T[I] == '+' || T[I] == '-'))
    P.Negative = T[I++] == '-';
  P.IntegerBegin = I;
  I = P.IntegerEnd = SkipDigits(T, I);
  P.FractionBegin = P.FractionEnd = I;
  if (I < T.size() && T[I] == '.') {
    P.FractionBegin = I + 1;
    I = P.FractionEnd = SkipDigits(T, I + 1);
  }
  if (P.IntegerEnd == P.IntegerBegin && P.FractionEnd == P.FractionBegin)
    return false;
  if (I < T.size() && (T[I] == 'E' || T[I] == 'e')) {
    P.HasExponent = true;
    ++I;
    if (I < T.size() && (T[I] == '+' || T[I] == '-'))
      P.ExponentNegative = T[I++] == '-';
    P.ExponentBegin = I;
    I = P.ExponentEnd = SkipDigits(T, I);
    if (P.ExponentEnd == P.ExponentBegin)
      return false;
  }
  return I == T.size();
}

bool RealTextFitsDouble(std::string_view Text, const TRealTextParts &P) {
  // The power of ten of the first significant digit decides, but for the
  // decade of the largest double, which strtod decides.
  const size_t IntegerStart = SkipZeros(Text, P.IntegerBegin, P.IntegerEnd);
  int64_t Magnitude;
  if (IntegerStart < P.IntegerEnd) {
    Magnitude = static_cast<int64_t>(P.IntegerEnd - IntegerStart) - 1;
  } else {
    const size_t First = SkipZeros(Text, P.FractionBegin, P.FractionEnd);
    if (First == P.FractionEnd)
      return true; // zero
    Magnitude = -static_cast<int64_t>(First - P.FractionBegin) - 1;
  }
  Magnitude += ExponentOf(Text, P);
  if (Magnitude != 308)
    return Magnitude < 308;
  const TNulEndedText Copy(Text.substr(P.Start, P.End - P.Start));
  return std::isfinite(strtod_l(Copy.Text(), nullptr, CLocale()));
}

bool ParseDecimal(std::string_view Text, TDecimal &Value) {
  TRealTextParts P;
  if (!ScanRealText(Text, P))
    return false;
  Value.Negative = P.Negative;
  Value.Digits.clear();
  const size_t IntegerStart = SkipZeros(Text, P.IntegerBegin, P.IntegerEnd);
  Value.Digits.append(Text.substr(IntegerStart, P.IntegerEnd - IntegerStart));
  const size_t FractionEnd = TrimZeros(Text, P.FractionBegin, P.FractionEnd);
  int64_t Exponent = ExponentOf(Text, P) - static_cast<int64_t>(FractionEnd - P.FractionBegin);
  if (Value.Digits.empty()) {
    // No integer digits: the fraction's leading zeros go too.
    const size_t First = SkipZeros(Text, P.FractionBegin, FractionEnd);
    Value.Digits.append(Text.substr(First, FractionEnd - First));
  } else {
    Value.Digits.append(Text.substr(P.FractionBegin, FractionEnd - P.FractionBegin));
  }
  // Trailing zeros of the integer part, when the fraction has no digits left.
  if (FractionEnd == P.FractionBegin) {
    const size_t Kept = Value.Digits.find_last_not_of('0');
    const size_t Zeros = Kept == std::string::npos ? Value.Digits.size() : Value.Digits.size() - 1 - Kept;
    Value.Digits.resize(Value.Digits.size() - Zeros);
    Exponent += static_cast<int64_t>(Zeros);
  }
  Value.Exponent = Value.Digits.empty() ? 0 : Exponent;
  return true;
}

TFixedResult FormatFixedDecimal(const TDecimal &Value, int Decimals, size_t Width, bool Round, std::string &Out) {
  if (Decimals < 0)
    Decimals = 0;
  std::string Digits = Value.Digits;
  int64_t Exponent = Value.Exponent;
  if (!Digits.empty() && Exponent < -Decimals) {
    if (!Round)
      return fixTooManyDecimals;
    // Drop the digits beyond the last place; the first of them decides.
    const int64_t Dropped = -Decimals - Exponent;
    const int64_t Kept = static_cast<int64_t>(Digits.size()) - Dropped;
    const bool Up = Kept >= 0 && Digits[static_cast<size_t>(Kept)] >= '5';
    Digits.resize(Kept > 0 ? static_cast<size_t>(Kept) : 0);
    Exponent = -Decimals;
    if (Up) {
      size_t K = Digits.size();
      while (K > 0 && Digits[K - 1] == '9')
        Digits[--K] = '0';
      if (K == 0)
        Digits.insert(Digits.begin(), '1');
      else
        ++Digits[K - 1];
    }
    const size_t FirstNonZero = Digits.find_first_not_of('0');
    if (FirstNonZero == std::string::npos)
      Digits.clear();
  }
  // The value times 10^Decimals is Digits followed by Shift zeros.
  const int64_t Shift = Digits.empty() ? 0 : Exponent + Decimals;
  const int64_t ScaledLength = Digits.empty() ? 0 : static_cast<int64_t>(Digits.size()) + Shift;
  const int64_t IntegerLength = ScaledLength > Decimals ? ScaledLength - Decimals : 1;
  const int64_t Length = (Value.Negative ? 1 : 0) + IntegerLength + (Decimals > 0 ? 1 + Decimals : 0);
  if (Length > static_cast<int64_t>(Width))
    return fixTooWide;
  std::string Scaled = Digits;
  Scaled.append(static_cast<size_t>(Shift), '0');
  const size_t Places = static_cast<size_t>(Decimals);
  if (Scaled.size() < Places + 1)
    Scaled.insert(0, Places + 1 - Scaled.size(), '0');
  Out.clear();
  if (Value.Negative)
    Out += '-';
  Out.append(Scaled, 0, Scaled.size() - Places);
  if (Places > 0) {
    Out += '.';
    Out.append(Scaled, Scaled.size() - Places, Places);
  }
  return fixOk;
}

char *WriteCanonicalDecimal(std::string_view Text, const TRealTextParts &P, char *Out) {
  const auto Copy = [&Out, &Text](size_t From, size_t To) {
    std::memcpy(Out, Text.data() + From, To - From);
    Out += To - From;
  };
  if (P.Negative)
    *Out++ = '-';
  const size_t IntegerStart = SkipZeros(Text, P.IntegerBegin, P.IntegerEnd);
  const size_t FractionEnd = TrimZeros(Text, P.FractionBegin, P.FractionEnd);
  if (IntegerStart == P.IntegerEnd)
    *Out++ = '0';
  else
    Copy(IntegerStart, P.IntegerEnd);
  if (FractionEnd > P.FractionBegin) {
    *Out++ = '.';
    Copy(P.FractionBegin, FractionEnd);
  }
  const bool Zero = IntegerStart == P.IntegerEnd && SkipZeros(Text, P.FractionBegin, FractionEnd) == FractionEnd;
  const size_t ExponentStart = P.HasExponent ? SkipZeros(Text, P.ExponentBegin, P.ExponentEnd) : 0;
  if (P.HasExponent && !Zero && ExponentStart < P.ExponentEnd) {
    *Out++ = 'e';
    *Out++ = P.ExponentNegative ? '-' : '+';
    Copy(ExponentStart, P.ExponentEnd);
  }
  return Out;
}

std::string CanonicalDecimalText(std::string_view Text) {
  TRealTextParts P;
  if (!ScanRealText(Text, P))
    return std::string();
  std::string Out(Text.size() + 2, '\0');
  Out.resize(static_cast<size_t>(WriteCanonicalDecimal(Text, P, Out.data()) - Out.data()));
  return Out;
}

long double ReadRealTextExtended(std::string_view Text) {
  const TNulEndedText Copy(Text);
  bool Overflow = false;
  const char *End = nullptr;
  return ReadDecimalC(Copy.Text(), &End, Overflow);
}

std::string ShortestExtendedText(long double Value) {
  char Buffer[64];
  const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Written.ptr);
}
