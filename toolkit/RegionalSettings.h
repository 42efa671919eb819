// The user's regional settings, read from the locale that Qt reports for the
// user (LC_ALL, then LC_NUMERIC / LC_TIME, then LANG). The program reads them
// at start and again when the system announces a change (the application
// object does both); a test installs its own source or maps a locale of its
// choice.
#pragma once

#include "rtl/FormatSettings.h"

#include <QLocale>

#include <functional>

// The separators become Windows-1250 bytes. A narrow or thin no-break space
// becomes the no-break space; any other separator the code page cannot hold,
// or one of more than one character, falls back to "." (decimal) or ","
// (thousands), and a thousands separator that would then equal the decimal
// one becomes the other of the two, so that numbers stay readable. The long time format gives the hour's leading zero, the
// 12/24-hour clock, the designators and their place, and the separator
// between hours and minutes.
TFormatSettings FormatSettingsFromLocale(const QLocale &Locale);

TFormatSettings ReadRegionalSettings();

using TRegionalSettingsSource = std::function<TFormatSettings()>;
// Installs Source (an empty one restores QLocale::system()) and answers the
// source it replaces.
TRegionalSettingsSource SetRegionalSettingsSource(TRegionalSettingsSource Source);
