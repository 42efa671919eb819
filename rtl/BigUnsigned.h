// Unsigned integers of any size, for arithmetic on decimal numbers that has
// to be exact: a number's digits as one integer, products, sums, powers of
// ten and the quotient of two such integers.
//
//   TBigUnsigned A = TBigUnsigned::FromDigits("27315");  // 27315
//   A.MulPow10(3);                                       // 27315000
//   TBigUnsigned Q; bool Exact = false;
//   DivideBig(A, TBigUnsigned(7), Q, Exact);             // 3902142, remainder 6
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// 128-bit unsigned arithmetic, which both compilers offer as an extension.
__extension__ typedef unsigned __int128 TUnsigned128;

class TBigUnsigned {
public:
  TBigUnsigned() = default;
  explicit TBigUnsigned(uint64_t Value);
  // The integer that a string of decimal digits ('0' to '9') writes.
  static TBigUnsigned FromDigits(std::string_view Digits);

  bool IsZero() const { return FLimbs.empty(); }
  // The number of bits up to the highest one; 0 for zero.
  size_t BitLength() const;
  // The value when it fits in 128 bits; its low 128 bits otherwise.
  TUnsigned128 Low128() const;

  void MulSmall(uint32_t Factor, uint32_t Addend = 0); // *this × Factor + Addend
  void MulPow10(uint64_t Power);                       // *this × 10^Power
  void ShiftLeft(size_t Bits);                         // *this × 2^Bits
  void Add(const TBigUnsigned &B);
  void Sub(const TBigUnsigned &B); // B must not exceed *this

  friend TBigUnsigned operator*(const TBigUnsigned &A, const TBigUnsigned &B);
  // -1, 0 or 1 as A is less than, equal to or greater than B.
  friend int CompareBig(const TBigUnsigned &A, const TBigUnsigned &B);
  // Quotient := floor(A ÷ B) and Exact := whether nothing remains; B must
  // not be zero.
  friend void DivideBig(const TBigUnsigned &A, const TBigUnsigned &B, TBigUnsigned &Quotient, bool &Exact);

private:
  void Trim();
  std::vector<uint32_t> FLimbs; // least significant first, no zero limb on top
};
