// The language of kolvena-convert's output: unit and category names,
// messages, and the decimal mark of the results. Text leaves the program
// as UTF-8.
#pragma once

#include "rtl/FormatSettings.h"
#include "rtl/Wording.h"

#include <string>
#include <vector>

// Czech when the locale's messages are Czech: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty starts with "cs".
bool CzechFromEnvironment();

// The separators of the results: "1 234,50" in Czech (a no-break space,
// as Czech regional settings have it), "1,234.50" in English.
TFormatSettings ResultSettings(bool Czech);

// The wording's UTF-8 literal in the language.
inline std::string In(const TWording &Wording, bool Czech) { return Czech ? Wording.Czech : Wording.English; }

// Pattern with each "%s" replaced by the next of Args, in order.
std::string Filled(const std::string &Pattern, const std::vector<std::string> &Args);
