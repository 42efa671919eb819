#include "rtl/DateText.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct TDateRow {
  int Year, Month, Day;
  bool Ok;
  int32_t DayNumber;
};

const TDateRow DateRows[] = {
    {1, 1, 1, true, 1},
    {1899, 12, 30, true, 693594},
    {2001, 12, 26, true, 730845},
    {9999, 12, 31, true, MaxDayNumber},
    {2000, 2, 29, true, 730179},
    {2024, 2, 29, true, 738945},
    {1900, 2, 29, false, 0},
    {2023, 2, 29, false, 0},
    {2001, 2, 30, false, 0},
    {2001, 4, 31, false, 0},
    {2001, 0, 1, false, 0},
    {2001, 13, 1, false, 0},
    {2001, 1, 0, false, 0},
    {0, 12, 31, false, 0},
    {10000, 1, 1, false, 0},
    {-1, 1, 1, false, 0},
};

TEST(DayNumber, EncodesTheProlepticGregorianCalendar) {
  for (const TDateRow &Row : DateRows) {
    int32_t DayNumber = -5;
    EXPECT_EQ(TryEncodeDayNumber(Row.Year, Row.Month, Row.Day, DayNumber), Row.Ok)
        << Row.Year << "-" << Row.Month << "-" << Row.Day;
    if (Row.Ok) {
      EXPECT_EQ(DayNumber, Row.DayNumber) << Row.Year << "-" << Row.Month << "-" << Row.Day;
    } else {
      EXPECT_THROW(EncodeDayNumber(Row.Year, Row.Month, Row.Day), EConvertError);
    }
  }
  try {
    EncodeDayNumber(2001, 2, 30);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError &E) {
    EXPECT_EQ(E.Message(), "Invalid argument to date encode");
  }
}

// Every day of the years 1..9999 against the standard library's calendar.
TEST(DayNumber, AgreesWithTheStandardCalendarOnEveryDay) {
  using namespace std::chrono;
  const sys_days DayOne = year{1} / January / 1;
  int Failures = 0;
  for (int32_t N = 1; N <= MaxDayNumber && Failures < 5; ++N) {
    const year_month_day Expected{DayOne + days{N - 1}};
    int Year = 0, Month = 0, Day = 0;
    const bool Decoded = DecodeDayNumber(N, Year, Month, Day);
    int32_t Back = 0;
    const bool Encoded = TryEncodeDayNumber(Year, Month, Day, Back);
    if (!Decoded || !Encoded || Back != N || Year != int(Expected.year()) ||
        Month != int(unsigned(Expected.month())) || Day != int(unsigned(Expected.day()))) {
      ++Failures;
      ADD_FAILURE() << "day " << N << " decoded as " << Year << "-" << Month << "-" << Day;
    }
  }
  const year_month_day Last{DayOne + days{MaxDayNumber - 1}};
  EXPECT_EQ(Last, year{9999} / December / 31);
}

TEST(DayNumber, DecodeRefusesDaysOutsideTheYears) {
  int Year = 7, Month = 7, Day = 7;
  for (int32_t N : {0, -1, MaxDayNumber + 1, INT32_MIN, INT32_MAX})
    EXPECT_FALSE(DecodeDayNumber(N, Year, Month, Day)) << N;
  EXPECT_EQ(Year * 10000 + Month * 100 + Day, 70707);
}

TEST(DateText, FormatsYYYYMMDD) {
  EXPECT_EQ(FormatDateYYYYMMDD(730845), "20011226");
  EXPECT_EQ(FormatDateYYYYMMDD(1), "00010101");
  EXPECT_EQ(FormatDateYYYYMMDD(693594), "18991230");
  EXPECT_EQ(FormatDateYYYYMMDD(MaxDayNumber), "99991231");
  EXPECT_THROW(FormatDateYYYYMMDD(0), EConvertError);
  EXPECT_THROW(FormatDateYYYYMMDD(MaxDayNumber + 1), EConvertError);
}

} // namespace
