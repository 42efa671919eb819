#include "app/conversion/Conversion.h"

#include "app/conversion/ExactResult.h"
#include "app/conversion/FloatDigits.h"
#include "app/conversion/FloatText.h"
#include "rtl/Exceptions.h"

void TRecalculation::RaiseFault() const {
  if (Fault)
    std::rethrow_exception(Fault);
}

TRecalculation RecalculateConversion(TConversionState &State, const TConversionInput &Input) {
  TRecalculation Outcome;
  try {
    Extended ValueLeft = 0;
    TDecimal Typed;
    if (!ReadInputNumber(Input.Text, ValueLeft, Typed)) {
      Outcome.InvalidInput = true;
      return Outcome;
    }
    const Extended ValueRight = ExactConversionResult(Typed, Input);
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
