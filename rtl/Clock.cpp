#include "rtl/Clock.h"

#include <ctime>
#include <utility>

namespace {

TLocalDateTime SystemNow() {
  timespec Ts{};
  clock_gettime(CLOCK_REALTIME, &Ts);
  std::tm Tm{};
  localtime_r(&Ts.tv_sec, &Tm);
  return TLocalDateTime{Tm.tm_year + 1900, Tm.tm_mon + 1, Tm.tm_mday, Tm.tm_hour,
                        Tm.tm_min,         Tm.tm_sec,     static_cast<int>(Ts.tv_nsec / 1000000)};
}

TClockSource &Source() {
  static TClockSource S;
  return S;
}

} // namespace

TLocalDateTime Now() { return Source() ? Source()() : SystemNow(); }

TClockSource SetClockSource(TClockSource NewSource) {
  return std::exchange(Source(), std::move(NewSource));
}
