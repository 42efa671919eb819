#include "app/conversion/FloatDigits.h"

#include "rtl/FloatCLocale.h"

#include <cmath>

namespace {

void DropTrailingZeros(TFloatDigits &D) {
  while (D.Count > 0 && D.Digits[D.Count - 1] == '0')
    --D.Count;
}

} // namespace

TFloatDigits FloatDigits18(Extended Value) {
  TFloatDigits D;
  D.Negative = std::signbit(Value);
  if (std::isnan(Value)) {
    D.Class = TFloatClass::fcNaN;
    return D;
  }
  if (std::isinf(Value)) {
    D.Class = TFloatClass::fcInfinite;
    return D;
  }
  const Extended Magnitude = std::fabs(Value);
  if (Magnitude < std::numeric_limits<Extended>::min())
    return D; // zero, or below the normal range: formatted as zero

  // "d.ddddddddddddddddde+XXXX": 18 significant digits, correctly rounded.
  char Text[40];
  FormatExponentC(Text, sizeof Text, Magnitude, FloatDigitsMax - 1);
  const char *P = Text;
  D.Digits[0] = *P++;
  ++P; // the point
  for (int I = 1; I < FloatDigitsMax; ++I)
    D.Digits[I] = *P++;
  ++P; // 'e'
  const bool NegativeExponent = *P++ == '-';
  int Exponent = 0;
  while (*P >= '0' && *P <= '9')
    Exponent = Exponent * 10 + (*P++ - '0');
  D.Exponent = (NegativeExponent ? -Exponent : Exponent) + 1;
  D.Count = FloatDigitsMax;
  DropTrailingZeros(D);
  return D;
}

void CutFloatDigits(TFloatDigits &D, int Keep) {
  if (D.Class != TFloatClass::fcFinite || Keep >= D.Count)
    return;
  if (Keep < 0) {
    D.Count = 0;
    return;
  }
  const bool RoundUp = D.Digits[Keep] >= '5';
  D.Count = Keep;
  if (RoundUp) {
    int I = Keep - 1;
    while (I >= 0 && D.Digits[I] == '9')
      --I;
    if (I < 0) {
      D.Digits[0] = '1';
      D.Count = 1;
      ++D.Exponent;
      return;
    }
    ++D.Digits[I];
    D.Count = I + 1; // the nines after it became zeros
  }
  DropTrailingZeros(D);
}
