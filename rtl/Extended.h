// Extended: the 80-bit extended real in which factors, input and result are
// held, with arithmetic that reports faults the way the system expects.
//
// The four operations round to nearest like plain `long double` arithmetic,
// but a division by zero, an invalid operation (0 ÷ 0, ∞ − ∞) or an overflow
// raises EZeroDivide, EInvalidOp or EOverflow instead of quietly producing
// an infinity or a NaN. Underflow (subnormal or zero results) and inexact
// results are no faults.
#pragma once

#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have the 15-bit exponent of the x87 format");

inline constexpr const char *ZeroDivideMessage = "Floating point division by zero";
inline constexpr const char *InvalidOpMessage = "Invalid floating point operation";
inline constexpr const char *OverflowMessage = "Floating point overflow";

Extended ExtendedAdd(Extended A, Extended B);
Extended ExtendedSub(Extended A, Extended B);
Extended ExtendedMul(Extended A, Extended B);
Extended ExtendedDiv(Extended A, Extended B);

// Raises the fault for a set of <cfenv> exception flags, if any of the three
// faults is among them; invalid operation wins over division by zero, which
// wins over overflow.
void RaiseFloatFault(int ExceptFlags);
