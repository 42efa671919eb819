// One function per command; each takes the arguments after the command
// word and answers the exit status (0 success, 1 not found). Failures are
// raised: EToolError with its place, or the table's own exceptions, which
// the dispatcher reports against File, the table file, which the command
// sets as soon as it knows it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

using TArgList = std::vector<std::string>;

int RunInfo(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunDump(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunFind(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunLookup(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunCreate(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunAppend(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunInsert(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunSet(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunDelete(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
int RunImport(const TArgList &Args, std::ostream &Out, std::ostream &Err, std::string &File);
