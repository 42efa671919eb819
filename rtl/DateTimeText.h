// Date-time values (milliseconds on the day-number scale) as text.
#pragma once

#include <string>

// "YYYY-MM-DD" Separator "HH:MM:SS.mmm"; false for a value that is no date
// of the years 1 to 9999 (or not finite).
bool FormatDateTimeMs(double Milliseconds, char Separator, std::string &Text);
// "YYYY-MM-DD" with an optional time part after a blank or "T":
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.mmm"; false for anything else.
bool ParseDateTimeMs(const std::string &Text, double &Milliseconds);
