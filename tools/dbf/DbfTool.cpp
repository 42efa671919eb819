#include "tools/dbf/DbfTool.h"

#include "tools/dbf/CommandTable.h"
#include "tools/dbf/FdOutput.h"
#include "tools/dbf/HelpText.h"
#include "tools/dbf/ToolArgs.h"
#include "tools/dbf/ToolError.h"

namespace {

// Output cut short (a full disk, a closed pipe) is no success; the message
// names the file worked on, if any, and the system's reason, if known.
bool OutputWritten(std::ostream &Out, std::ostream &Err, const std::string &File) {
  if (Out.flush())
    return true;
  const std::string Reason = OutputFailureReason(Out);
  Err << "dbf: " << OneLine((File.empty() ? "" : File + ": ") + "the output could not be written" +
                            (Reason.empty() ? "" : ": " + Reason))
      << "\n";
  return false;
}

// Writes a text asked for (help, version, the generated files) to standard
// output.
int Print(const std::string &Text, std::ostream &Out, std::ostream &Err) {
  Out << Text;
  return OutputWritten(Out, Err, "") ? 0 : 2;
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
  if (!Command && LooksLikeOption(Name)) {
    Err << "dbf: " << OneLine("unknown option '" + Name + "' (dbf --help lists the commands and options)") << "\n";
    return 2;
  }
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
    return OutputWritten(Out, Err, File) ? Status : 2;
  } catch (const EToolError &E) {
    Err << "dbf: " << OneLine(E.what()) << "\n";
  } catch (const std::exception &E) {
    Err << "dbf: " << OneLine((File.empty() ? "" : File + ": ") + MessageOf(E)) << "\n";
  }
  return 2;
}
