// Date-time values (milliseconds on the day-number scale) as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "YYYY-MM-DD" to a day number; false for anything else.
bool TryParseIsoDate(std::string_view Text, int32_t &Day);
// "D.M.YYYY" (day and month of one or two digits, the year of four, as
// Czech writes a date) to a day number; false for anything else.
bool TryParseDottedDate(std::string_view Text, int32_t &Day);
// A day number as "YYYY-MM-DD"; false for a day outside the years 1 to 9999.
bool FormatIsoDate(int32_t Day, std::string &Text);

// "YYYY-MM-DD" Separator "HH:MM:SS.mmm"; false for a value that is no date
// of the years 1 to 9999 (or not finite).
bool FormatDateTimeMs(double Milliseconds, char Separator, std::string &Text);
// "YYYY-MM-DD" with an optional time part after a blank or "T":
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.mmm"; false for anything else.
bool ParseDateTimeMs(const std::string &Text, double &Milliseconds);
