#include "app/conversion/FloatText.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Extended Max = std::numeric_limits<Extended>::max();

Extended Read(const std::string &Text) {
  Extended Value = -12345;
  EXPECT_TRUE(ReadInputNumber(Text, Value)) << Text;
  return Value;
}

bool Readable(const std::string &Text) {
  Extended Value = 0;
  return ReadInputNumber(Text, Value);
}

} // namespace

// The examples of the input rules are checked through the whole
// recalculation; these are the finer points of reading.
TEST(ReadInputNumber, TrimsEveryControlCharacterButNotTheNoBreakSpace) {
  EXPECT_EQ(Read(std::string("\t\r\n\x01 1.5\x1f\0", 9)), 1.5L);
  EXPECT_FALSE(Readable("\xA0" "1.5"));
  EXPECT_FALSE(Readable("1\xA0" "000"));
  EXPECT_FALSE(Readable(std::string("1\0" "5", 3)));
}

TEST(ReadInputNumber, RoundsToTheNearestExtended) {
  EXPECT_EQ(Read("0.1"), 0.1L);
  EXPECT_EQ(Read("2.675"), 2.675L);
  EXPECT_EQ(Read("-123456789012345678"), -123456789012345678.0L);
  // 1 + 2^-64 lies halfway between 1 and the next extended: ties to even.
  EXPECT_EQ(Read("1.0000000000000000000542101086242752217003726400434970855712890625"), 1);
  EXPECT_EQ(Read("1.00000000000000000005421010862427522170037264004349708557128906251"),
            std::nextafter(1.0L, 2.0L));
}

TEST(ReadInputNumber, ReadsTheWholeRangeWithSubnormalsAndRaisesBeyondIt) {
  EXPECT_EQ(Read("1.18973149535723176505e4932"), Max);
  EXPECT_THROW(Read("1.18973149535723176506e4932"), EOverflow);
  EXPECT_THROW(Read("-1e4933"), EOverflow);
  EXPECT_THROW(Read("1e99999999999999999999"), EOverflow);
  try {
    Read("1e4933");
    ADD_FAILURE() << "no overflow";
  } catch (const EOverflow &E) {
    EXPECT_EQ(E.Message(), "Floating point overflow");
  }
  EXPECT_EQ(Read("3.6451995318824746025e-4951"), std::numeric_limits<Extended>::denorm_min());
  EXPECT_EQ(Read("1e-4940"), 1e-4940L);
  EXPECT_TRUE(std::fpclassify(Read("1e-4940")) == FP_SUBNORMAL);
  EXPECT_EQ(Read("1e-99999999999999999999"), 0);
  EXPECT_EQ(Read("0e99999999999999999999"), 0);
  EXPECT_TRUE(std::signbit(Read("-0")));
}

TEST(ReadInputNumber, RefusesWhatTheLibraryWouldReadButTheRulesDoNot) {
  for (const char *Text : {"inf", "-INF", "nan", "0x1p3", "1.5f", "1e5.5", "1e+-5", "+-1",
                           "1.5 x", "1_000", "e", ".e", "E+"}) {
    SCOPED_TRACE(Text);
    EXPECT_FALSE(Readable(Text));
  }
}
