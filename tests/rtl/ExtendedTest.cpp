#include "rtl/Extended.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>

namespace {

using TOperation = std::function<Extended(Extended, Extended)>;

enum class TFault { None, ZeroDivide, InvalidOp, Overflow };

struct TArithmeticCase {
  const char *Name;
  TOperation Operation;
  Extended A, B;
  TFault Fault;
  Extended Expected; // when no fault
};

const Extended Max = std::numeric_limits<Extended>::max();
const Extended MinNormal = std::numeric_limits<Extended>::min();
const Extended MinSubnormal = std::numeric_limits<Extended>::denorm_min();

TFault FaultOf(const TArithmeticCase &Case, Extended &Result) {
  try {
    Result = Case.Operation(Case.A, Case.B);
    return TFault::None;
  } catch (const EZeroDivide &E) {
    EXPECT_EQ(E.Message(), "Floating point division by zero");
    return TFault::ZeroDivide;
  } catch (const EInvalidOp &E) {
    EXPECT_EQ(E.Message(), "Invalid floating point operation");
    return TFault::InvalidOp;
  } catch (const EOverflow &E) {
    EXPECT_EQ(E.Message(), "Floating point overflow");
    return TFault::Overflow;
  }
}

} // namespace

TEST(Extended, IsTheX87ExtendedFormat) {
  // 2^64 + 1 needs 65 bits: it rounds to 2^64; 2^63 + 1 is exact.
  EXPECT_EQ(ExtendedAdd(std::ldexp(1.0L, 63), 1) - std::ldexp(1.0L, 63), 1);
  EXPECT_EQ(ExtendedAdd(std::ldexp(1.0L, 64), 1), std::ldexp(1.0L, 64));
  EXPECT_EQ(std::numeric_limits<Extended>::max_exponent10, 4932);
}

TEST(Extended, ArithmeticAndItsFaults) {
  const TArithmeticCase Cases[] = {
      {"1+2", ExtendedAdd, 1, 2, TFault::None, 3},
      {"1-3", ExtendedSub, 1, 3, TFault::None, -2},
      {"6*7", ExtendedMul, 6, 7, TFault::None, 42},
      {"1/4", ExtendedDiv, 1, 4, TFault::None, 0.25L},
      {"1/3 rounds to nearest", ExtendedDiv, 1, 3, TFault::None, 1.0L / 3},
      {"10/4 keeps operand order", ExtendedDiv, 10, 4, TFault::None, 2.5L},
      {"5-8 keeps operand order", ExtendedSub, 5, 8, TFault::None, -3},
      {"1/0", ExtendedDiv, 1, 0, TFault::ZeroDivide, 0},
      {"-1/0", ExtendedDiv, -1, 0, TFault::ZeroDivide, 0},
      {"1/-0", ExtendedDiv, 1, -0.0L, TFault::ZeroDivide, 0},
      {"0/0", ExtendedDiv, 0, 0, TFault::InvalidOp, 0},
      {"-0/0", ExtendedDiv, -0.0L, 0, TFault::InvalidOp, 0},
      {"max*2", ExtendedMul, Max, 2, TFault::Overflow, 0},
      {"max+max", ExtendedAdd, Max, Max, TFault::Overflow, 0},
      {"-max-max", ExtendedSub, -Max, Max, TFault::Overflow, 0},
      {"max/0.5", ExtendedDiv, Max, 0.5L, TFault::Overflow, 0},
      {"1/min subnormal", ExtendedDiv, 1, MinSubnormal, TFault::Overflow, 0},
      {"1/min normal is in range", ExtendedDiv, 1, MinNormal, TFault::None,
       std::ldexp(1.0L, 16382)},
      // Underflow and inexact results are no faults.
      {"min normal/2 underflows", ExtendedDiv, MinNormal, 2, TFault::None, MinNormal / 2},
      {"min subnormal/2 gives 0", ExtendedDiv, MinSubnormal, 2, TFault::None, 0},
      {"min*min gives 0", ExtendedMul, MinNormal, MinNormal, TFault::None, 0},
      {"subnormal operand", ExtendedAdd, MinSubnormal, MinSubnormal, TFault::None,
       2 * MinSubnormal},
  };
  for (const TArithmeticCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Extended Result = -999;
    const TFault Fault = FaultOf(Case, Result);
    EXPECT_EQ(Fault, Case.Fault);
    if (Case.Fault == TFault::None && Fault == TFault::None) {
      EXPECT_EQ(Result, Case.Expected);
    }
  }
}

TEST(Extended, FlagsLeftOverFromEarlierWorkAreNoFault) {
  volatile Extended Zero = 0;
  volatile Extended Quotient = 1 / Zero; // sets the division flag outside
  (void)Quotient;
  std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
  EXPECT_EQ(ExtendedAdd(1, 1), 2);
  EXPECT_EQ(ExtendedDiv(1, 8), 0.125L);
}

TEST(Extended, InvalidWinsOverTheOtherFlags) {
  EXPECT_THROW(RaiseFloatFault(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), EInvalidOp);
  EXPECT_THROW(RaiseFloatFault(FE_DIVBYZERO | FE_OVERFLOW), EZeroDivide);
  EXPECT_THROW(RaiseFloatFault(FE_OVERFLOW | FE_INEXACT), EOverflow);
  EXPECT_NO_THROW(RaiseFloatFault(FE_UNDERFLOW | FE_INEXACT));
}
