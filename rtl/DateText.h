// Day numbers and the "yyyymmdd" date text of table cells. A day number
// counts days in the proleptic Gregorian calendar with 1 January of year 1 as
// day 1 (30 December 1899 is 693594); only the years 1 to 9999 are dates.
// A date-time counts milliseconds on the same scale: day N starts at
// N * MSecsPerDay.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t MSecsPerDay = 86400000;

// The last day number that is a date: 31 December 9999.
constexpr int32_t MaxDayNumber = 3652059;

bool TryEncodeDayNumber(int Year, int Month, int Day, int32_t &DayNumber);

// As TryEncodeDayNumber; raises EConvertError "Invalid argument to date
// encode" when the three do not form a date of the years 1 to 9999.
int32_t EncodeDayNumber(int Year, int Month, int Day);

// False, leaving the outputs alone, for a day number outside 1..MaxDayNumber.
bool DecodeDayNumber(int32_t DayNumber, int &Year, int &Month, int &Day);

// "yyyymmdd" with a four-digit year; raises EConvertError for a day number
// that is not a date of the years 1 to 9999.
std::string FormatDateYYYYMMDD(int32_t DayNumber);
