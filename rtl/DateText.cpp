#include "rtl/DateText.h"

#include "rtl/Exceptions.h"

namespace {

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// Days of the years before Year.
int32_t DaysBeforeYear(int Year) {
  const int32_t Y = Year - 1;
  return Y * 365 + Y / 4 - Y / 100 + Y / 400;
}

} // namespace

bool TryEncodeDayNumber(int Year, int Month, int Day, int32_t &DayNumber) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  int32_t Number = DaysBeforeYear(Year) + Day;
  for (int M = 1; M < Month; ++M)
    Number += DaysInMonth(Year, M);
  DayNumber = Number;
  return true;
}

int32_t EncodeDayNumber(int Year, int Month, int Day) {
  int32_t DayNumber = 0;
  if (!TryEncodeDayNumber(Year, Month, Day, DayNumber))
    throw EConvertError("Invalid argument to date encode");
  return DayNumber;
}

bool DecodeDayNumber(int32_t DayNumber, int &Year, int &Month, int &Day) {
  if (DayNumber < 1 || DayNumber > MaxDayNumber)
    return false;
  // An estimate from the mean year length is never more than a year off.
  int Y = static_cast<int>(DayNumber / 365.2425) + 1;
  if (Y > 9999)
    Y = 9999;
  while (Y > 1 && DaysBeforeYear(Y) >= DayNumber)
    --Y;
  while (Y < 9999 && DaysBeforeYear(Y + 1) < DayNumber)
    ++Y;
  int Rest = DayNumber - DaysBeforeYear(Y);
  int M = 1;
  while (Rest > DaysInMonth(Y, M))
    Rest -= DaysInMonth(Y, M++);
  Year = Y;
  Month = M;
  Day = Rest;
  return true;
}

std::string FormatDateYYYYMMDD(int32_t DayNumber) {
  int Year = 0, Month = 0, Day = 0;
  if (!DecodeDayNumber(DayNumber, Year, Month, Day))
    throw EConvertError("Day number " + std::to_string(DayNumber) + " is not a date of the years 1 to 9999");
  char Text[9];
  const int Parts[3][2] = {{Year, 4}, {Month, 2}, {Day, 2}};
  int Pos = 0;
  for (const auto &Part : Parts) {
    int V = Part[0];
    for (int K = Part[1] - 1; K >= 0; --K, V /= 10)
      Text[Pos + K] = static_cast<char>('0' + V % 10);
    Pos += Part[1];
  }
  return std::string(Text, 8);
}
