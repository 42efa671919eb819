// The user's regional settings as the result texts, the clock and the About
// figures use them. Characters are Windows-1250 bytes. The window layer fills
// an instance from the user's locale; tests set the members directly.
#pragma once

#include <string>

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  // Elements of the long time format.
  bool HourLeadingZero = true;     // "hh" rather than "h"
  bool TwelveHourClock = false;    // with an AM/PM designator
  bool DesignatorBeforeTime = false;
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  char TimeSeparator = ':';
};
