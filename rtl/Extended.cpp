#include "rtl/Extended.h"

#include "rtl/Exceptions.h"

#include <cfenv>

namespace {

constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

enum class TOperation { Add, Sub, Mul, Div };

// The operands and the result live in volatile memory and the operation sits
// between compiler barriers, so it can be neither folded at compile time nor
// moved outside the window in which the status flags are cleared and tested.
Extended Compute(TOperation Operation, Extended A, Extended B) {
  volatile Extended Left = A;
  volatile Extended Right = B;
  volatile Extended Result;
  std::feclearexcept(FaultFlags);
  __asm__ __volatile__("" ::: "memory");
  switch (Operation) {
  case TOperation::Add: Result = Left + Right; break;
  case TOperation::Sub: Result = Left - Right; break;
  case TOperation::Mul: Result = Left * Right; break;
  case TOperation::Div: Result = Left / Right; break;
  }
  __asm__ __volatile__("" ::: "memory");
  RaiseFloatFault(std::fetestexcept(FaultFlags));
  return Result;
}

} // namespace

void RaiseFloatFault(int ExceptFlags) {
  if (ExceptFlags & FE_INVALID)
    throw EInvalidOp(InvalidOpMessage);
  if (ExceptFlags & FE_DIVBYZERO)
    throw EZeroDivide(ZeroDivideMessage);
  if (ExceptFlags & FE_OVERFLOW)
    throw EOverflow(OverflowMessage);
}

Extended ExtendedAdd(Extended A, Extended B) { return Compute(TOperation::Add, A, B); }
Extended ExtendedSub(Extended A, Extended B) { return Compute(TOperation::Sub, A, B); }
Extended ExtendedMul(Extended A, Extended B) { return Compute(TOperation::Mul, A, B); }
Extended ExtendedDiv(Extended A, Extended B) { return Compute(TOperation::Div, A, B); }
