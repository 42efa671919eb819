#include "rtl/BigUnsigned.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint64_t LimbBase = uint64_t{1} << 32;
constexpr uint32_t Pow10Limb[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int Pow10LimbMax = 9;

// Remainder-free division by one limb.
void DivideByLimb(const std::vector<uint32_t> &U, uint32_t V, std::vector<uint32_t> &Q, bool &Exact) {
  Q.assign(U.size(), 0);
  uint64_t Remainder = 0;
  for (size_t I = U.size(); I-- > 0;) {
    const uint64_t Current = (Remainder << 32) | U[I];
    Q[I] = static_cast<uint32_t>(Current / V);
    Remainder = Current % V;
  }
  Exact = Remainder == 0;
}

} // namespace

TBigUnsigned::TBigUnsigned(uint64_t Value) {
  while (Value != 0) {
    FLimbs.push_back(static_cast<uint32_t>(Value));
    Value >>= 32;
  }
}

TBigUnsigned TBigUnsigned::FromDigits(std::string_view Digits) {
  TBigUnsigned Result;
  Result.FLimbs.reserve(Digits.size() / 9 + 1);
  size_t P = 0;
  while (P < Digits.size()) {
    const size_t Chunk = std::min<size_t>(Pow10LimbMax, Digits.size() - P);
    uint32_t Value = 0;
    for (size_t I = 0; I < Chunk; ++I)
      Value = Value * 10 + static_cast<uint32_t>(Digits[P + I] - '0');
    Result.MulSmall(Pow10Limb[Chunk], Value);
    P += Chunk;
  }
  return Result;
}

size_t TBigUnsigned::BitLength() const {
  if (FLimbs.empty())
    return 0;
  return 32 * FLimbs.size() - static_cast<size_t>(std::countl_zero(FLimbs.back()));
}

TUnsigned128 TBigUnsigned::Low128() const {
  TUnsigned128 Value = 0;
  for (size_t I = std::min<size_t>(FLimbs.size(), 4); I-- > 0;)
    Value = (Value << 32) | FLimbs[I];
  return Value;
}

void TBigUnsigned::Trim() {
  while (!FLimbs.empty() && FLimbs.back() == 0)
    FLimbs.pop_back();
}

void TBigUnsigned::MulSmall(uint32_t Factor, uint32_t Addend) {
  uint64_t Carry = Addend;
  for (uint32_t &Limb : FLimbs) {
    const uint64_t Product = uint64_t{Limb} * Factor + Carry;
    Limb = static_cast<uint32_t>(Product);
    Carry = Product >> 32;
  }
  if (Carry != 0)
    FLimbs.push_back(static_cast<uint32_t>(Carry));
  Trim(); // a zero factor
}

void TBigUnsigned::MulPow10(uint64_t Power) {
  if (IsZero())
    return;
  FLimbs.reserve(FLimbs.size() + Power / 9 + 1);
  for (; Power >= Pow10LimbMax; Power -= Pow10LimbMax)
    MulSmall(Pow10Limb[Pow10LimbMax]);
  if (Power > 0)
    MulSmall(Pow10Limb[Power]);
}

void TBigUnsigned::ShiftLeft(size_t Bits) {
  if (IsZero() || Bits == 0)
    return;
  const size_t Limbs = Bits / 32;
  const unsigned Rest = Bits % 32;
  if (Rest != 0) {
    uint32_t Carry = 0;
    for (uint32_t &Limb : FLimbs) {
      const uint32_t Next = Limb >> (32 - Rest);
      Limb = (Limb << Rest) | Carry;
      Carry = Next;
    }
    if (Carry != 0)
      FLimbs.push_back(Carry);
  }
  FLimbs.insert(FLimbs.begin(), Limbs, 0);
}

void TBigUnsigned::Add(const TBigUnsigned &B) {
  if (FLimbs.size() < B.FLimbs.size())
    FLimbs.resize(B.FLimbs.size(), 0);
  uint64_t Carry = 0;
  for (size_t I = 0; I < FLimbs.size(); ++I) {
    const uint64_t Sum = uint64_t{FLimbs[I]} + (I < B.FLimbs.size() ? B.FLimbs[I] : 0) + Carry;
    FLimbs[I] = static_cast<uint32_t>(Sum);
    Carry = Sum >> 32;
    if (Carry == 0 && I >= B.FLimbs.size())
      break;
  }
  if (Carry != 0)
    FLimbs.push_back(static_cast<uint32_t>(Carry));
}

void TBigUnsigned::Sub(const TBigUnsigned &B) {
  uint64_t Borrow = 0;
  for (size_t I = 0; I < FLimbs.size(); ++I) {
    const uint64_t Take = (I < B.FLimbs.size() ? B.FLimbs[I] : 0) + Borrow;
    Borrow = FLimbs[I] < Take ? 1 : 0;
    FLimbs[I] = static_cast<uint32_t>(FLimbs[I] + Borrow * LimbBase - Take);
    if (Borrow == 0 && I >= B.FLimbs.size())
      break;
  }
  Trim();
}

TBigUnsigned operator*(const TBigUnsigned &A, const TBigUnsigned &B) {
  TBigUnsigned Product;
  if (A.IsZero() || B.IsZero())
    return Product;
  Product.FLimbs.assign(A.FLimbs.size() + B.FLimbs.size(), 0);
  for (size_t I = 0; I < A.FLimbs.size(); ++I) {
    uint64_t Carry = 0;
    for (size_t J = 0; J < B.FLimbs.size(); ++J) {
      const uint64_t Sum = uint64_t{A.FLimbs[I]} * B.FLimbs[J] + Product.FLimbs[I + J] + Carry;
      Product.FLimbs[I + J] = static_cast<uint32_t>(Sum);
      Carry = Sum >> 32;
    }
    Product.FLimbs[I + B.FLimbs.size()] = static_cast<uint32_t>(Carry);
  }
  Product.Trim();
  return Product;
}

int CompareBig(const TBigUnsigned &A, const TBigUnsigned &B) {
  if (A.FLimbs.size() != B.FLimbs.size())
    return A.FLimbs.size() < B.FLimbs.size() ? -1 : 1;
  for (size_t I = A.FLimbs.size(); I-- > 0;)
    if (A.FLimbs[I] != B.FLimbs[I])
      return A.FLimbs[I] < B.FLimbs[I] ? -1 : 1;
  return 0;
}

// Long division with one estimated quotient limb per step, corrected by at
// most two (Knuth, The Art of Computer Programming, vol. 2, 4.3.1 D).
void DivideBig(const TBigUnsigned &A, const TBigUnsigned &B, TBigUnsigned &Quotient, bool &Exact) {
  Quotient.FLimbs.clear();
  if (CompareBig(A, B) < 0) {
    Exact = A.IsZero();
    return;
  }
  const size_t N = B.FLimbs.size();
  if (N == 1) {
    DivideByLimb(A.FLimbs, B.FLimbs[0], Quotient.FLimbs, Exact);
    Quotient.Trim();
    return;
  }
  const size_t M = A.FLimbs.size();
  // Normalised so that the divisor's top limb has its high bit set.
  const unsigned Shift = static_cast<unsigned>(std::countl_zero(B.FLimbs.back()));
  std::vector<uint32_t> V(N), U(M + 1, 0);
  for (size_t I = N; I-- > 0;)
    V[I] = (B.FLimbs[I] << Shift) | (Shift != 0 && I > 0 ? B.FLimbs[I - 1] >> (32 - Shift) : 0);
  U[M] = Shift != 0 ? A.FLimbs[M - 1] >> (32 - Shift) : 0;
  for (size_t I = M; I-- > 0;)
    U[I] = (A.FLimbs[I] << Shift) | (Shift != 0 && I > 0 ? A.FLimbs[I - 1] >> (32 - Shift) : 0);

  Quotient.FLimbs.assign(M - N + 1, 0);
  for (size_t J = M - N + 1; J-- > 0;) {
    const uint64_t Top = (uint64_t{U[J + N]} << 32) | U[J + N - 1];
    uint64_t QHat = Top / V[N - 1];
    uint64_t RHat = Top % V[N - 1];
    while (QHat >= LimbBase || QHat * V[N - 2] > ((RHat << 32) | U[J + N - 2])) {
      --QHat;
      RHat += V[N - 1];
      if (RHat >= LimbBase)
        break;
    }
    // U[J .. J+N] -= QHat × V
    uint64_t Carry = 0, Borrow = 0;
    for (size_t I = 0; I < N; ++I) {
      const uint64_t Product = QHat * V[I] + Carry;
      Carry = Product >> 32;
      const uint64_t Take = (Product & 0xFFFFFFFFu) + Borrow;
      Borrow = U[I + J] < Take ? 1 : 0;
      U[I + J] = static_cast<uint32_t>(U[I + J] + Borrow * LimbBase - Take);
    }
    const uint64_t Take = Carry + Borrow;
    const bool Negative = U[J + N] < Take;
    U[J + N] = static_cast<uint32_t>(U[J + N] + (Negative ? LimbBase : 0) - Take);
    if (Negative) { // QHat was one too large: add V back
      --QHat;
      uint64_t Sum = 0;
      for (size_t I = 0; I < N; ++I) {
        Sum = uint64_t{U[I + J]} + V[I] + (Sum >> 32);
        U[I + J] = static_cast<uint32_t>(Sum);
      }
      U[J + N] = static_cast<uint32_t>(U[J + N] + (Sum >> 32));
    }
    Quotient.FLimbs[J] = static_cast<uint32_t>(QHat);
  }
  Quotient.Trim();
  Exact = std::all_of(U.begin(), U.begin() + static_cast<std::ptrdiff_t>(N), [](uint32_t L) { return L == 0; });
}
