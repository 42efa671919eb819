#include "app/conversion/Conversion.h"

#include "app/conversion/FloatDigits.h"
#include "app/conversion/FloatText.h"
#include "rtl/Exceptions.h"

#include <cmath>

namespace {

// A result smaller than the rounding error of the terms it came from is
// what is left when offsets cancel (491.67 °Ra in °C): nothing but that
// error, so it is 0. Each term carries the rounding of its factor (the
// extended unit roundoff u = 2^-64 of its magnitude), the product and the
// sum add one rounding each and the typed value one more: at most 7u of the
// largest of |MultLeft × ValueLeft|, |AddLeft| and |AddRight|, taken here as
// 8u = 2^-61, in units of the target. One u alone is too tight: 491.67 °Ra
// in °C leaves 1.9u. The result has been computed without a fault, so
// |MultRight| is not zero; the bound is taken in plain arithmetic, whose
// flags nobody reads.
constexpr Extended RoundingErrorOfTerms = 0x1p-61L;

Extended BelowRoundingError(Extended Result, Extended Scaled, const TConversionInput &Input) {
  const Extended Largest = std::fmax(std::fabs(Scaled), std::fmax(std::fabs(Input.AddLeft), std::fabs(Input.AddRight)));
  const Extended Bound = RoundingErrorOfTerms * Largest / std::fabs(Input.MultRight);
  return std::fabs(Result) < Bound ? 0 : Result;
}

} // namespace

void TRecalculation::RaiseFault() const {
  if (Fault)
    std::rethrow_exception(Fault);
}

TRecalculation RecalculateConversion(TConversionState &State, const TConversionInput &Input) {
  TRecalculation Outcome;
  try {
    Extended ValueLeft = 0;
    if (!ReadInputNumber(Input.Text, ValueLeft)) {
      Outcome.InvalidInput = true;
      return Outcome;
    }
    const Extended Scaled = ExtendedMul(Input.MultLeft, ValueLeft);
    const Extended ValueRight = BelowRoundingError(
        ExtendedDiv(ExtendedSub(ExtendedAdd(Scaled, Input.AddLeft), Input.AddRight), Input.MultRight), Scaled,
        Input);
    State.ValueLeft = ValueLeft;
    State.ValueRight = ValueRight;

    const TFloatDigits Digits = FloatDigits18(ValueRight);
    State.Normal = FormatNormal(Digits, Input.Settings);
    State.Scientific = FormatScientific(Digits, Input.Settings);
    State.Rounded = FormatRounded(Digits, Input.Settings);
    Outcome.ResultWritten = true;

    State.Fraction = FormatFraction(ValueRight, Input.Settings);
    Outcome.FractionWritten = true;

    Outcome.SwitchToNormal =
        Input.RoundedChosen &&
        RoundedGivesWay(ValueRight, State.Rounded, State.Scientific, Input.Settings);
  } catch (const EMathError &) {
    Outcome.Fault = std::current_exception();
  }
  return Outcome;
}
