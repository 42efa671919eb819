// The texts made from kolvena-convert's option table: the help in either
// language, the version, the manual page's synopsis section (roff) and a
// bash completion script.
#pragma once

#include <string>

std::string HelpText(bool Czech);

// "kolvena-convert (Kolvena) 1.0.0"
std::string VersionText();

std::string ManSynopsis();

// Completes the options, the values of --format and --lang, file names for
// --table, categories for --category and --list, and units' symbols for
// the positional arguments (both asked of the program itself).
std::string BashCompletion();
