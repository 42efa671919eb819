#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(Exceptions, CarryTheirMessageThroughTheHierarchy) {
  try {
    throw EZeroDivide("Floating point division by zero");
  } catch (const EMathError &E) {
    EXPECT_EQ(E.Message(), "Floating point division by zero");
    EXPECT_STREQ(E.what(), "Floating point division by zero");
  }
  EXPECT_THROW(throw EDatabaseError("x"), Exception);
}
