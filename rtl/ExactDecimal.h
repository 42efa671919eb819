// Exact arithmetic on decimal numbers, and the one rounding that turns an
// exact quotient into an extended real: for a formula whose result has to
// be its exact value rounded once, however much its terms cancel.
//
//   TExactDecimal V = ExactDecimal(Parsed("1e-12")), Add = ExactDecimal(Parsed("273.15"));
//   TExactDecimal N = ExactSum(ExactSum(V, Add), ExactNegated(Add)); // 1e-12, exactly
//   bool Overflow = false;
//   long double R = RoundQuotient(N, ExactDecimal(Parsed("1")), Overflow); // 1e-12L
#pragma once

#include "rtl/BigUnsigned.h"
#include "rtl/DecimalText.h"

#include <cstdint>

// ±Magnitude × 10^Exponent; zero has a zero Magnitude and is never negative.
struct TExactDecimal {
  bool Negative = false;
  TBigUnsigned Magnitude;
  int64_t Exponent = 0;

  bool IsZero() const { return Magnitude.IsZero(); }
};

TExactDecimal ExactDecimal(const TDecimal &Value);
TExactDecimal ExactNegated(TExactDecimal Value);
TExactDecimal ExactProduct(const TExactDecimal &A, const TExactDecimal &B);
TExactDecimal ExactSum(const TExactDecimal &A, const TExactDecimal &B);
TExactDecimal ExactMagnitude(TExactDecimal Value);
// -1, 0 or 1 as |A| × 2^Shift is less than, equal to or greater than |B|.
int CompareScaledMagnitudes(const TExactDecimal &A, unsigned Shift, const TExactDecimal &B);

// N ÷ D rounded once to the nearest extended real (ties to even),
// subnormals included; D must not be zero. Overflow is set, and the result
// is 0, when the rounded magnitude is beyond the extended range.
long double RoundQuotient(const TExactDecimal &N, const TExactDecimal &D, bool &Overflow);
