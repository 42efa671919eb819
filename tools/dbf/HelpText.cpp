#include "tools/dbf/HelpText.h"

#include "rtl/TextWrap.h"

#ifndef KOLVENA_VERSION
#error "KOLVENA_VERSION, the project's version, comes from the build"
#endif

namespace {

constexpr size_t LineWidth = 79;
constexpr size_t LabelWidth = 24;

std::string ArgumentText(const TArgDef &A) {
  switch (A.Arity) {
  case TArity::One: break;
  case TArity::OneOrMore: return A.Name + " ...";
  case TArity::ZeroOrMore: return "[" + A.Name + " ...]";
  }
  return A.Name;
}

std::string ValueText(const TOptionDef &O) {
  if (!O.Argument.empty())
    return O.Argument;
  std::string Text;
  for (const std::string &C : O.Choices)
    Text += (Text.empty() ? "" : "|") + C;
  return Text;
}

std::string OptionText(const TOptionDef &O) {
  std::string Text = "--" + O.Name;
  if (O.TakesValue())
    Text += " " + ValueText(O);
  return O.Required ? Text : "[" + Text + "]";
}

std::string HelpLine(const std::string &Label, const std::string &Help) {
  std::string Line = "  " + Label;
  if (Line.size() + 1 > LabelWidth)
    Line += "\n" + std::string(LabelWidth, ' ');
  else
    Line += std::string(LabelWidth - Line.size(), ' ');
  return Line + WrappedText(Help, LabelWidth, LabelWidth, LineWidth) + "\n";
}

// What the writers' lock does and does not do, for the usage.
std::string WritersNote() {
  return "The commands that write take the table's writers' lock. Programs that take no writers' lock can lose "
         "records that dbf has finished writing and add broken ones, so two programs should write one table at "
         "the same time only when both take the lock.";
}

} // namespace

std::string SynopsisText(const TCommandDef &Command) {
  std::string Text = "dbf " + Command.Name;
  for (const TArgDef &A : Command.Arguments)
    Text += " " + ArgumentText(A);
  for (const TOptionDef &O : Command.Options)
    Text += " " + OptionText(O);
  return Text;
}

std::string UsageText() {
  std::string Text = "usage: dbf COMMAND FILE ...\n";
  for (const TCommandDef &C : CommandTable())
    Text += "  " + SynopsisText(C) + "\n";
  Text += "  dbf --version\n"
          "'dbf COMMAND --help' describes one command.\n";
  Text += "LANG: " + ChoicesText(LanguageOptionDef()) + ". KEYFIELDS: names separated by ';', or <RecNo>.\n";
  Text += WrappedText(WritersNote(), 0, 0, LineWidth) + "\n";
  Text += "Exit status: 0 success, 1 not found, 2 error.\n";
  return Text;
}

std::string CommandHelp(const TCommandDef &Command) {
  std::string Text = "usage: " + SynopsisText(Command) + "\n\n" + WrappedText(Command.Summary, 0, 0, LineWidth) + "\n\n";
  for (const TArgDef &A : Command.Arguments)
    Text += HelpLine(A.Name, A.Help);
  for (const TOptionDef &O : Command.Options) {
    std::string Help = O.Help;
    if (!O.Argument.empty() && !O.Choices.empty())
      Help += "; " + O.Argument + " is " + ChoicesText(O);
    Text += HelpLine("--" + O.Name + (O.TakesValue() ? " " + ValueText(O) : ""), Help);
  }
  Text += HelpLine("--help, -h", "show this help");
  Text += "\nExit status: 0 success, 1 not found, 2 error.\n";
  return Text;
}

std::string VersionText() { return std::string("dbf (Kolvena) ") + KOLVENA_VERSION; }
