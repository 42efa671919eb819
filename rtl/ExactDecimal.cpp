#include "rtl/ExactDecimal.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr double Log2Of10 = 3.321928094887362;

// The extended real: 64 significant bits, normal exponents from -16382 to
// 16383, subnormals down to 2^-16445.
constexpr int ExtendedBits = std::numeric_limits<long double>::digits;
constexpr int ExtendedMinExponent = std::numeric_limits<long double>::min_exponent - 1; // -16382
constexpr int ExtendedMaxExponent = std::numeric_limits<long double>::max_exponent - 1; // 16383
static_assert(ExtendedBits == 64 && ExtendedMinExponent == -16382 && ExtendedMaxExponent == 16383);

// Bounds on log2 of a nonzero Magnitude × 10^Exponent, a bit wide on each
// side for the rounding of the double arithmetic.
struct TLog2Range {
  double Low, High;
};

TLog2Range Log2Range(const TExactDecimal &X) {
  const double Bits = static_cast<double>(X.Magnitude.BitLength());
  const double Decimal = static_cast<double>(X.Exponent) * Log2Of10;
  return {Bits - 1 + Decimal - 0.5, Bits + Decimal + 0.5};
}

// The two magnitudes over one exponent, the lower of the two.
std::pair<TBigUnsigned, TBigUnsigned> Aligned(const TExactDecimal &A, const TExactDecimal &B) {
  std::pair<TBigUnsigned, TBigUnsigned> Result{A.Magnitude, B.Magnitude};
  if (A.Exponent > B.Exponent)
    Result.first.MulPow10(static_cast<uint64_t>(A.Exponent - B.Exponent));
  else
    Result.second.MulPow10(static_cast<uint64_t>(B.Exponent - A.Exponent));
  return Result;
}

long double Signed(bool Negative, long double Magnitude) { return Negative ? -Magnitude : Magnitude; }

} // namespace

TExactDecimal ExactDecimal(const TDecimal &Value) {
  TExactDecimal Result;
  Result.Magnitude = TBigUnsigned::FromDigits(Value.Digits);
  Result.Exponent = Value.Exponent;
  Result.Negative = Value.Negative && !Result.IsZero();
  return Result;
}

TExactDecimal ExactNegated(TExactDecimal Value) {
  Value.Negative = !Value.Negative && !Value.IsZero();
  return Value;
}

TExactDecimal ExactMagnitude(TExactDecimal Value) {
  Value.Negative = false;
  return Value;
}

TExactDecimal ExactProduct(const TExactDecimal &A, const TExactDecimal &B) {
  TExactDecimal Result;
  Result.Magnitude = A.Magnitude * B.Magnitude;
  if (Result.IsZero())
    return Result;
  Result.Exponent = A.Exponent + B.Exponent;
  Result.Negative = A.Negative != B.Negative;
  return Result;
}

TExactDecimal ExactSum(const TExactDecimal &A, const TExactDecimal &B) {
  if (A.IsZero())
    return B;
  if (B.IsZero())
    return A;
  auto [MagnitudeA, MagnitudeB] = Aligned(A, B);
  TExactDecimal Result;
  Result.Exponent = std::min(A.Exponent, B.Exponent);
  if (A.Negative == B.Negative) {
    MagnitudeA.Add(MagnitudeB);
    Result.Magnitude = std::move(MagnitudeA);
    Result.Negative = A.Negative;
    return Result;
  }
  const int Order = CompareBig(MagnitudeA, MagnitudeB);
  if (Order == 0)
    return TExactDecimal{};
  if (Order > 0) {
    MagnitudeA.Sub(MagnitudeB);
    Result.Magnitude = std::move(MagnitudeA);
    Result.Negative = A.Negative;
  } else {
    MagnitudeB.Sub(MagnitudeA);
    Result.Magnitude = std::move(MagnitudeB);
    Result.Negative = B.Negative;
  }
  return Result;
}

int CompareScaledMagnitudes(const TExactDecimal &A, unsigned Shift, const TExactDecimal &B) {
  if (A.IsZero() || B.IsZero())
    return A.IsZero() ? (B.IsZero() ? 0 : -1) : 1;
  const TLog2Range RangeA = Log2Range(A), RangeB = Log2Range(B);
  if (RangeA.High + Shift < RangeB.Low)
    return -1;
  if (RangeA.Low + Shift > RangeB.High)
    return 1;
  auto [MagnitudeA, MagnitudeB] = Aligned(A, B);
  MagnitudeA.ShiftLeft(Shift);
  return CompareBig(MagnitudeA, MagnitudeB);
}

long double RoundQuotient(const TExactDecimal &N, const TExactDecimal &D, bool &Overflow) {
  Overflow = false;
  const bool Negative = N.Negative != D.Negative;
  if (N.IsZero())
    return Signed(Negative, 0);
  // Far beyond either end of the range, the digits need not be worked out.
  const TLog2Range RangeN = Log2Range(N), RangeD = Log2Range(D);
  if (RangeN.Low - RangeD.High > ExtendedMaxExponent + 2) {
    Overflow = true;
    return 0;
  }
  if (RangeN.High - RangeD.Low < ExtendedMinExponent - ExtendedBits - 2)
    return Signed(Negative, 0);

  // The quotient as an integer of 66 or 67 bits, times 2^Scale2, with the
  // powers of ten moved to whichever side keeps them integers.
  TBigUnsigned A = N.Magnitude, B = D.Magnitude;
  const int64_t Power10 = N.Exponent - D.Exponent;
  if (Power10 >= 0)
    A.MulPow10(static_cast<uint64_t>(Power10));
  else
    B.MulPow10(static_cast<uint64_t>(-Power10));
  constexpr int64_t QuotientBits = ExtendedBits + 2;
  const int64_t Excess = static_cast<int64_t>(A.BitLength()) - static_cast<int64_t>(B.BitLength());
  int64_t Scale2 = Excess - QuotientBits;
  if (Scale2 < 0)
    A.ShiftLeft(static_cast<size_t>(-Scale2));
  else
    B.ShiftLeft(static_cast<size_t>(Scale2));
  TBigUnsigned QuotientBig;
  bool Exact = false;
  DivideBig(A, B, QuotientBig, Exact);
  const TUnsigned128 Quotient = QuotientBig.Low128();
  const int QuotientLength = static_cast<int>(QuotientBig.BitLength());

  // Value in [2^Exponent2, 2^(Exponent2 + 1)); below the normal range the
  // extended real keeps fewer bits.
  const int64_t Exponent2 = QuotientLength - 1 + Scale2;
  const int64_t Precision =
      Exponent2 >= ExtendedMinExponent ? ExtendedBits : Exponent2 - (ExtendedMinExponent - ExtendedBits);
  if (Precision < 0)
    return Signed(Negative, 0); // below half the smallest subnormal
  const int Drop = QuotientLength - static_cast<int>(Precision);
  TUnsigned128 Kept = Quotient >> Drop;
  const TUnsigned128 Rest = Quotient & ((static_cast<TUnsigned128>(1) << Drop) - 1);
  const TUnsigned128 Half = static_cast<TUnsigned128>(1) << (Drop - 1);
  if (Rest > Half || (Rest == Half && (!Exact || (Kept & 1) != 0)))
    ++Kept;
  int64_t Scale = Exponent2 - Precision + 1;
  if (Kept >> ExtendedBits != 0) { // rounded up to 2^64
    Kept >>= 1;
    ++Scale;
  }
  const auto Significand = static_cast<uint64_t>(Kept);
  if (Significand != 0 && 63 - std::countl_zero(Significand) + Scale > ExtendedMaxExponent) {
    Overflow = true;
    return 0;
  }
  return Signed(Negative, std::ldexp(static_cast<long double>(Significand), static_cast<int>(Scale)));
}
