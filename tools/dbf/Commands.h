// One function per command, as the command table names them; each takes
// its parsed command line (see TCommandHandler in CommandTable.h).
#pragma once

#include "tools/dbf/ToolArgs.h"

#include <ostream>
#include <string>

int RunInfo(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunDump(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunFind(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunLookup(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunCreate(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunAppend(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunInsert(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunSet(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunDelete(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunImport(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);
