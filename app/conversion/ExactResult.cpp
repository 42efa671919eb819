#include "app/conversion/ExactResult.h"

#include "rtl/Exceptions.h"
#include "rtl/ExactDecimal.h"

#include <cmath>
#include <cstdint>

namespace {

// Factors such as 5/9 or 255.372(2) cannot be written exactly; carried to
// binary128's 113 bits they are each off by at most its unit roundoff
// 2^-113, and where offsets cancel (491.67 °R in °C) that is all that is
// left: a few units of it. Eight units, 2^-110, of the largest term bound
// it; a result below that is 0.
constexpr unsigned RoundingErrorOfTermsShift = 110;

// The extended range in decimal: 1.19 × 10^4932 at the top, 3.6 × 10^-4951
// the smallest subnormal.
constexpr int64_t ExtendedDecimalMax = 4933;
constexpr int64_t ExtendedDecimalMin = -4951;

TExactDecimal Factor(const std::string &Digits, Extended Value) {
  if (Digits.empty() && !std::isfinite(Value)) {
    if (std::isnan(Value))
      throw EInvalidOp(InvalidOpMessage);
    throw EOverflow(OverflowMessage);
  }
  TDecimal Parsed;
  if (!ParseDecimal(Digits.empty() ? ShortestExtendedText(Value) : Digits, Parsed))
    throw EInvalidOp(InvalidOpMessage);
  // A factor is a number of the extended range, as the typed value is: one
  // beyond it overflows, one below it reads as 0 (and the arithmetic stays
  // within some ten thousand digits).
  const int64_t Magnitude = Parsed.Exponent + static_cast<int64_t>(Parsed.Digits.size()); // |x| < 10^Magnitude
  if (!Parsed.Digits.empty() && Magnitude > ExtendedDecimalMax)
    throw EOverflow(OverflowMessage);
  if (Magnitude < ExtendedDecimalMin)
    return TExactDecimal{};
  return ExactDecimal(Parsed);
}

bool BelowRoundingErrorOfTerms(const TExactDecimal &Numerator, const TExactDecimal &Scaled,
                               const TExactDecimal &AddLeft, const TExactDecimal &AddRight, bool EqualOffsets) {
  if (CompareScaledMagnitudes(Numerator, RoundingErrorOfTermsShift, Scaled) < 0)
    return true;
  return !EqualOffsets && (CompareScaledMagnitudes(Numerator, RoundingErrorOfTermsShift, AddLeft) < 0 ||
                           CompareScaledMagnitudes(Numerator, RoundingErrorOfTermsShift, AddRight) < 0);
}

} // namespace

Extended ExactConversionResult(const TDecimal &Value, const TConversionInput &Input) {
  const TExactDecimal MultLeft = Factor(Input.MultLeftDigits, Input.MultLeft);
  const TExactDecimal AddLeft = Factor(Input.AddLeftDigits, Input.AddLeft);
  const TExactDecimal MultRight = Factor(Input.MultRightDigits, Input.MultRight);
  const TExactDecimal AddRight = Factor(Input.AddRightDigits, Input.AddRight);

  // The offsets first: where the scales' zeros coincide (°C, °Ré, °N) they
  // cancel exactly and the typed value stays whole.
  const TExactDecimal Offset = ExactSum(AddLeft, ExactNegated(AddRight));
  const TExactDecimal Scaled = ExactProduct(MultLeft, ExactDecimal(Value));
  TExactDecimal Numerator = ExactSum(Scaled, Offset);
  if (MultRight.IsZero()) {
    if (Numerator.IsZero())
      throw EInvalidOp(InvalidOpMessage);
    throw EZeroDivide(ZeroDivideMessage);
  }
  if (BelowRoundingErrorOfTerms(Numerator, Scaled, AddLeft, AddRight, Offset.IsZero()))
    return 0;
  bool Overflow = false;
  const Extended Result = RoundQuotient(Numerator, MultRight, Overflow);
  if (Overflow)
    throw EOverflow(OverflowMessage);
  return Result;
}
