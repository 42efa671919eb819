#include "tools/dbf/DbfTool.h"

#include "tools/dbf/CommandTable.h"
#include "tools/dbf/HelpText.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"

namespace {

// Writes a text asked for (help, version, the generated files) to standard
// output; output that cannot be written is a failure.
int Print(const std::string &Text, std::ostream &Out, std::ostream &Err) {
  Out << Text;
  if (!Out.flush()) {
    Err << "dbf: the output could not be written\n";
    return 2;
  }
  return 0;
}

} // namespace

int RunDbfTool(const std::vector<std::string> &Args, std::ostream &Out, std::ostream &Err) {
  if (Args.empty()) {
    Err << UsageText();
    return 2;
  }
  const std::string &Word = Args[0];
  if (Word == "--help" || Word == "-h" || (Word == "help" && Args.size() == 1))
    return Print(UsageText(), Out, Err);
  if (Word == "--version")
    return Print(VersionText() + "\n", Out, Err);
  // For the packaging, which makes the manual page and the completion file
  // from the same table as the tool's own help; not listed in the usage.
  if (Word == "--man-synopsis")
    return Print(ManSynopsis(), Out, Err);
  if (Word == "--bash-completion")
    return Print(BashCompletion(), Out, Err);
  const bool HelpOf = Word == "help";
  const std::string &Name = HelpOf ? Args[1] : Word;
  const TCommandDef *Command = FindCommand(Name);
  if (!Command) {
    Err << "dbf: " << OneLine("unknown command '" + Name + "' (dbf --help lists the commands)") << "\n";
    return 2;
  }
  if (HelpOf)
    return Print(CommandHelp(*Command), Out, Err);
  // The table file, for failures that the table component reports without it.
  std::string File;
  try {
    const TToolArgs Parsed = ParseToolArgs(*Command, {Args.begin() + 1, Args.end()});
    if (Parsed.Help)
      return Print(CommandHelp(*Command), Out, Err);
    const int Status = Command->Run(Parsed, Out, Err, File);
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
