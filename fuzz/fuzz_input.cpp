// libFuzzer entry of the conversion as the window runs it: any bytes as the
// typed input, converted between a pair of units and made into all four
// result texts under settings drawn from the input. The faults of the
// arithmetic are the system's exceptions; anything else is a finding, and
// so is a Normal text that does not read back to the result it shows.
#include "app/conversion/Conversion.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatCLocale.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct TFactors {
  Extended MultLeft, AddLeft, MultRight, AddRight;
};

// Units as the table holds them, and the factors that fault: a zero target
// (division by zero), extremes that overflow or vanish, an offset scale.
constexpr TFactors Pairs[] = {
    {1, 0, 1, 0},        {1000, 0, 0.3048L, 0}, {1, 273.15L, 0.5555555555555556L, 255.3722222222222L},
    {1, 0, 0, 0},        {1e4000L, 0, 1e-4000L, 0}, {1e-4900L, 0, 1e4900L, 0},
    {-2.5L, -1e30L, 7, 3}, {0, 0, 0, 0},
};

// The Normal text holds the result to 15 significant digits: read back, it
// lies within half a unit of the 15th digit (and the 18-digit step before
// the cut) of the result, give or take the rounding of the reading itself
// to an extended real (up to half a unit in its last place, 512 near
// 10^22); a result below the normal range shows as 0. A
// separator that is itself a digit, a sign or the exponent letter would make
// the text ambiguous; such settings are not checked.
void CheckNormalReadsBack(const TConversionState &State, char Separator) {
  if (Separator != '\0' && std::strchr("0123456789+-Ee", Separator) != nullptr)
    return;
  std::string Text = State.Normal;
  for (char &C : Text)
    if (C == Separator)
      C = '.';
  const char *End = nullptr;
  bool Overflow = false;
  const Extended Back = ReadDecimalC(Text.c_str(), &End, Overflow);
  if (Text.empty() || Overflow || End != Text.c_str() + Text.size())
    __builtin_trap(); // the Normal text is no number
  const Extended Magnitude = std::fabs(State.ValueRight);
  Extended Bound = 0;
  if (Magnitude >= std::numeric_limits<Extended>::min()) {
    char Mantissa[64];
    FormatExponentC(Mantissa, sizeof Mantissa, Magnitude, 14);
    *std::strchr(Mantissa, 'e') = '\0'; // Magnitude = m × 10^x, 1 <= m < 10
    const Extended M = ReadDecimalC(Mantissa, &End, Overflow);
    Bound = (0.5L + 0.5e-3L) * 1e-14L / M * 1.000001L * Magnitude;
  }
  Bound += std::fabs(Back) * std::numeric_limits<Extended>::epsilon();
  const Extended Shown = Magnitude >= std::numeric_limits<Extended>::min() ? State.ValueRight : 0;
  if (!(std::fabs(Back - Shown) <= Bound))
    __builtin_trap(); // the Normal text shows another value
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  TConversionInput In;
  In.Settings.DecimalSeparator = static_cast<char>(Data[0]);
  In.Settings.ThousandSeparator = static_cast<char>(Data[1]);
  In.Text.assign(reinterpret_cast<const char *>(Data + 2), Size - 2);
  // The pair and the format from the length, so that every input of the
  // corpus stays what it was: settings, then the typed text.
  const TFactors &Pair = Pairs[Size % (sizeof Pairs / sizeof Pairs[0])];
  In.MultLeft = Pair.MultLeft;
  In.AddLeft = Pair.AddLeft;
  In.MultRight = Pair.MultRight;
  In.AddRight = Pair.AddRight;
  In.RoundedChosen = (Size / 8) % 2 == 1;
  TConversionState State;
  const TRecalculation Outcome = RecalculateConversion(State, In);
  if (Outcome.ResultWritten)
    CheckNormalReadsBack(State, In.Settings.DecimalSeparator);
  try {
    Outcome.RaiseFault();
  } catch (const EMathError &) {
  }
  return 0;
}
