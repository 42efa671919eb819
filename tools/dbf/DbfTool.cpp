#include "tools/dbf/DbfTool.h"

#include "tools/dbf/Commands.h"
#include "tools/dbf/ToolError.h"

#include <cstring>

namespace {

struct TCommand {
  const char *Name;
  int (*Run)(const TArgList &, std::ostream &, std::ostream &, std::string &);
};

constexpr TCommand Commands[] = {
    {"info", RunInfo},     {"dump", RunDump},     {"find", RunFind},     {"lookup", RunLookup},
    {"create", RunCreate}, {"append", RunAppend}, {"insert", RunInsert}, {"set", RunSet},
    {"delete", RunDelete}, {"import", RunImport},
};

const char *const Usage =
    "usage: dbf COMMAND FILE ...\n"
    "  dbf info FILE [--language LANG]\n"
    "  dbf dump FILE [--format csv|json] [--deleted] [--language LANG]\n"
    "  dbf find FILE KEYFIELDS VALUE [VALUE ...] [--partial] [--format csv|json] [--deleted]\n"
    "  dbf lookup FILE KEYFIELDS VALUE [VALUE ...] --result FIELDS [--format csv|json]\n"
    "  dbf create FILE [--language LANG] [--force] NAME:TYPE:LENGTH[:DECIMALS] ...\n"
    "  dbf append FILE NAME=VALUE ... [--truncate]\n"
    "  dbf insert FILE RECNO NAME=VALUE ... [--truncate]\n"
    "  dbf set FILE RECNO NAME=VALUE ... [--truncate]\n"
    "  dbf delete FILE RECNO\n"
    "  dbf import FILE CSV [--truncate] [--ignore-unknown]\n"
    "LANG: unspecified, 852, 867, ascii, ansi. KEYFIELDS: names separated by ';', or <RecNo>.\n"
    "Exit status: 0 success, 1 not found, 2 error.\n";

} // namespace

int RunDbfTool(const std::vector<std::string> &Args, std::ostream &Out, std::ostream &Err) {
  if (Args.empty()) {
    Err << Usage;
    return 2;
  }
  if (Args[0] == "help" || Args[0] == "--help" || Args[0] == "-h") {
    Out << Usage;
    if (!Out.flush()) {
      Err << "dbf: the output could not be written\n";
      return 2;
    }
    return 0;
  }
  const TCommand *Command = nullptr;
  for (const TCommand &C : Commands)
    if (Args[0] == C.Name)
      Command = &C;
  if (!Command) {
    Err << "dbf: " << OneLine("unknown command '" + Args[0] + "' (dbf help lists the commands)") << "\n";
    return 2;
  }
  const TArgList Rest(Args.begin() + 1, Args.end());
  // The table file, for failures that the table component reports without it.
  std::string File;
  try {
    const int Status = Command->Run(Rest, Out, Err, File);
    // Output cut short (a full disk, a closed pipe) is no success.
    if (!Out.flush()) {
      Err << "dbf: " << OneLine((File.empty() ? "" : File + ": ") + std::string("the output could not be written")) << "\n";
      return 2;
    }
    return Status;
  } catch (const EToolError &E) {
    Err << "dbf: " << OneLine(E.what()) << "\n";
  } catch (const std::exception &E) {
    Err << "dbf: " << OneLine((File.empty() ? "" : File + ": ") + MessageOf(E)) << "\n";
  }
  return 2;
}
