// The decimal digits that every result text is made from: the nearest
// 18-digit decimal of an extended real, cut and rounded on the digit string.
#pragma once

#include "rtl/Extended.h"

enum class TFloatClass { fcFinite, fcInfinite, fcNaN };

// |value| = 0.d1 d2 ... dCount × 10^Exponent; Count is 0 for zero.
struct TFloatDigits {
  TFloatClass Class = TFloatClass::fcFinite;
  bool Negative = false;
  int Exponent = 0;
  int Count = 0;
  char Digits[18] = {}; // '0' to '9', no trailing zeros once cut

  bool IsZero() const { return Class == TFloatClass::fcFinite && Count == 0; }
};

inline constexpr int FloatDigitsMax = 18;

// The nearest 18-digit decimal of Value, from a correctly rounded
// conversion. Zero and magnitudes below the normal range have no digits.
TFloatDigits FloatDigits18(Extended Value);

// Keeps the first Keep digits. When the first digit cut off is 5 or more the
// kept digits are rounded up (a carry through all of them, or Keep = 0,
// gives the single digit 1 with the exponent one higher); Keep < 0 keeps
// nothing. Trailing zeros are dropped; no digit left means zero.
void CutFloatDigits(TFloatDigits &Digits, int Keep);
