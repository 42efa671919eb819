#include "rtl/DateTimeText.h"

#include "rtl/DateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double PerDay = static_cast<double>(MSecsPerDay);

struct TTextRow {
  const char *Text;
  bool Ok;
  double Milliseconds;
};

const TTextRow TextRows[] = {
    {"2001-12-26", true, 730845 * PerDay},
    {"2001-12-26T13:45", true, 730845 * PerDay + (13 * 60 + 45) * 60000.0},
    {"2001-12-26 13:45:07", true, 730845 * PerDay + ((13 * 60 + 45) * 60 + 7) * 1000.0},
    {"0001-01-01T00:00:00.001", true, PerDay + 1},
    {"9999-12-31T23:59:59.999", true, MaxDayNumber * PerDay + PerDay - 1},
    {"2001-12-26X13:45", false, 0},
    {"2001-12-26T24:00", false, 0},
    {"2001-12-26T13:60", false, 0},
    {"2001-12-26T13:45:60", false, 0},
    {"2001-12-26T13:45:07.1", false, 0},
    {"2001-12-26T13:45:07.1234", false, 0},
    {"2001-12-26T13:45 ", false, 0},
    {"2001-02-30", false, 0},
    {"0000-12-31", false, 0},
    {"2001-1-26", false, 0},
    {"", false, 0},
};

TEST(DateTimeText, ParsesTheDateAndTheOptionalTime) {
  for (const TTextRow &Row : TextRows) {
    SCOPED_TRACE(Row.Text);
    double Ms = -1;
    ASSERT_EQ(ParseDateTimeMs(Row.Text, Ms), Row.Ok);
    if (Row.Ok) {
      EXPECT_EQ(Ms, Row.Milliseconds);
    }
  }
}

TEST(DateTimeText, FormatsWhatItParses) {
  for (const TTextRow &Row : TextRows) {
    if (!Row.Ok)
      continue;
    std::string Text;
    ASSERT_TRUE(FormatDateTimeMs(Row.Milliseconds, 'T', Text)) << Row.Text;
    double Back = 0;
    ASSERT_TRUE(ParseDateTimeMs(Text, Back)) << Text;
    EXPECT_EQ(Back, Row.Milliseconds) << Text;
  }
  std::string Text;
  ASSERT_TRUE(FormatDateTimeMs(730845 * PerDay + 0.4, ' ', Text));
  EXPECT_EQ(Text, "2001-12-26 00:00:00.000");
}

TEST(DateTimeText, RefusesValuesOutsideTheCalendar) {
  const double Inf = std::numeric_limits<double>::infinity();
  for (double Ms : {0.0, PerDay - 1, (MaxDayNumber + 1) * PerDay, -PerDay, 2.25e219, Inf, -Inf,
                    std::nan(""), MaxDayNumber * PerDay + PerDay - 0.2}) {
    std::string Text = "unchanged";
    EXPECT_FALSE(FormatDateTimeMs(Ms, 'T', Text)) << Ms;
    EXPECT_EQ(Text, "unchanged");
  }
}

} // namespace
