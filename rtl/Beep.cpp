#include "rtl/Beep.h"

#include <utility>

namespace {
TBeepSink &CurrentSink() {
  static TBeepSink Sink;
  return Sink;
}
} // namespace

void MessageBeep(int Type) {
  if (CurrentSink())
    CurrentSink()(Type);
}

TBeepSink SetBeepSink(TBeepSink Sink) { return std::exchange(CurrentSink(), std::move(Sink)); }
