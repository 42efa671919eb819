// The two beeps: MessageBeep(-1) is the simple beep, MessageBeep(0) (MB_OK)
// the system's default beep. Every beep of the system goes through one
// replaceable sink, so that the window layer can ring the real bell and tests
// can count what would have sounded.
#pragma once

#include <functional>

constexpr int MB_OK = 0;
constexpr int MB_SIMPLE_BEEP = -1;

using TBeepSink = std::function<void(int Type)>;

void MessageBeep(int Type);
// Installs Sink and answers the one it replaces; an empty sink stays silent.
TBeepSink SetBeepSink(TBeepSink Sink);
