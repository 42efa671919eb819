// The clock's text: a time of day in the long time format of the regional
// settings. The format is built from its elements rather than taken as a
// pattern: the hour with or without a leading zero, the time separator, two-
// digit minutes and seconds, and on a 12-hour clock the AM or PM designator
// after the time or before it, a blank between.
#pragma once

#include "rtl/Clock.h"
#include "rtl/FormatSettings.h"

#include <string>

std::string FormatLongTime(const TLocalDateTime &Time, const TFormatSettings &Settings);
