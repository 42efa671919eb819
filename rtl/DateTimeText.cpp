#include "rtl/DateTimeText.h"

#include "rtl/DateText.h"

#include <cmath>
#include <cstdio>

namespace {
bool Digits(std::string_view T, size_t At, size_t N, int &Value) {
  if (At + N > T.size())
    return false;
  Value = 0;
  for (size_t i = At; i < At + N; ++i) {
    if (T[i] < '0' || T[i] > '9')
      return false;
    Value = Value * 10 + (T[i] - '0');
  }
  return true;
}
} // namespace

bool TryParseIsoDate(std::string_view Text, int32_t &Day) {
  int Y = 0, M = 0, D = 0;
  return Text.size() == 10 && Text[4] == '-' && Text[7] == '-' && Digits(Text, 0, 4, Y) && Digits(Text, 5, 2, M) &&
         Digits(Text, 8, 2, D) && TryEncodeDayNumber(Y, M, D, Day);
}

bool TryParseDottedDate(std::string_view Text, int32_t &Day) {
  const size_t First = Text.find('.');
  const size_t Second = First == std::string_view::npos ? First : Text.find('.', First + 1);
  if (Second == std::string_view::npos || First < 1 || First > 2 || Second - First < 2 || Second - First > 3 ||
      Text.size() - Second != 5)
    return false;
  int D = 0, M = 0, Y = 0;
  return Digits(Text, 0, First, D) && Digits(Text, First + 1, Second - First - 1, M) &&
         Digits(Text, Second + 1, 4, Y) && TryEncodeDayNumber(Y, M, D, Day);
}

bool FormatIsoDate(int32_t Day, std::string &Text) {
  int Y = 0, M = 0, D = 0;
  if (Day < 1 || Day > MaxDayNumber || !DecodeDayNumber(Day, Y, M, D))
    return false;
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "%04d-%02d-%02d", Y, M, D);
  Text = Buf;
  return true;
}

bool FormatDateTimeMs(double Milliseconds, char Separator, std::string &Text) {
  if (!std::isfinite(Milliseconds))
    return false;
  const double PerDay = static_cast<double>(MSecsPerDay);
  double DayPart = std::floor(Milliseconds / PerDay);
  if (!(DayPart >= 1 && DayPart <= MaxDayNumber))
    return false;
  int64_t Rest = static_cast<int64_t>(std::llround(Milliseconds - DayPart * PerDay));
  int32_t Day = static_cast<int32_t>(DayPart);
  if (Rest >= MSecsPerDay) { // rounding reached midnight
    Rest -= MSecsPerDay;
    ++Day;
  }
  std::string Date;
  if (!FormatIsoDate(Day, Date))
    return false;
  char Buf[24];
  std::snprintf(Buf, sizeof Buf, "%c%02d:%02d:%02d.%03d", Separator, static_cast<int>(Rest / 3600000),
                static_cast<int>(Rest / 60000 % 60), static_cast<int>(Rest / 1000 % 60),
                static_cast<int>(Rest % 1000));
  Text = Date + Buf;
  return true;
}

bool ParseDateTimeMs(const std::string &Text, double &Milliseconds) {
  int H = 0, Mi = 0, S = 0, Ms = 0;
  int32_t Day = 0;
  if (!TryParseIsoDate(std::string_view(Text).substr(0, 10), Day))
    return false;
  if (Text.size() > 10) {
    if ((Text[10] != ' ' && Text[10] != 'T') || !Digits(Text, 11, 2, H) || Text.size() < 16 ||
        Text[13] != ':' || !Digits(Text, 14, 2, Mi))
      return false;
    size_t End = 16;
    if (Text.size() > 16) {
      if (Text[16] != ':' || !Digits(Text, 17, 2, S))
        return false;
      End = 19;
      if (Text.size() > 19) {
        if (Text[19] != '.' || Text.size() != 23 || !Digits(Text, 20, 3, Ms))
          return false;
        End = 23;
      }
    }
    if (End != Text.size() || H > 23 || Mi > 59 || S > 59)
      return false;
  }
  Milliseconds = static_cast<double>(Day) * static_cast<double>(MSecsPerDay) +
                 ((H * 60.0 + Mi) * 60.0 + S) * 1000.0 + Ms;
  return true;
}
