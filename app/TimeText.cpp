#include "app/TimeText.h"

namespace {

void AppendTwoDigits(std::string &Out, int Value) {
  Out += static_cast<char>('0' + Value / 10 % 10);
  Out += static_cast<char>('0' + Value % 10);
}

} // namespace

std::string FormatLongTime(const TLocalDateTime &Time, const TFormatSettings &Settings) {
  int Hour = Time.Hour;
  if (Settings.TwelveHourClock) {
    Hour %= 12;
    if (Hour == 0)
      Hour = 12; // midnight and noon read 12
  }
  std::string Clock;
  if (Settings.HourLeadingZero || Hour >= 10)
    AppendTwoDigits(Clock, Hour);
  else
    Clock += static_cast<char>('0' + Hour);
  Clock += Settings.TimeSeparator;
  AppendTwoDigits(Clock, Time.Minute);
  Clock += Settings.TimeSeparator;
  AppendTwoDigits(Clock, Time.Second);
  if (!Settings.TwelveHourClock)
    return Clock;
  const std::string &Designator = Time.Hour < 12 ? Settings.TimeAMString : Settings.TimePMString;
  return Settings.DesignatorBeforeTime ? Designator + ' ' + Clock : Clock + ' ' + Designator;
}
