// The current local date and time, from one replaceable source, so that
// tests can fix "today" and "now".
#pragma once

#include <functional>

struct TLocalDateTime {
  int Year = 1;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

using TClockSource = std::function<TLocalDateTime()>;

TLocalDateTime Now();
// Installs Source (an empty one restores the system clock) and answers the
// source it replaces.
TClockSource SetClockSource(TClockSource Source);
