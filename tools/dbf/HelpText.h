// The texts made from the command table: the usage, each command's help
// and synopsis, the manual page's synopsis section (roff) and a bash
// completion script.
#pragma once

#include "tools/dbf/CommandTable.h"

#include <string>

// "dbf find FILE KEYFIELDS VALUE ... [--partial] [--all] [--format csv|json] ..."
std::string SynopsisText(const TCommandDef &Command);

// What "dbf", "dbf --help" and "dbf help" print: every synopsis and the
// notes that they share.
std::string UsageText();

// What "dbf COMMAND --help" prints: the synopsis, what the command does,
// and every argument and option with what it means.
std::string CommandHelp(const TCommandDef &Command);

// "dbf (Kolvena) 1.0.0"
std::string VersionText();

// The ".SH SYNOPSIS" section of the manual page, one synopsis per command.
std::string ManSynopsis();

// A bash script that completes the commands, their options and the values
// of the options that take a fixed list; other arguments complete as file
// names.
std::string BashCompletion();
