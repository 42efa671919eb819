// The manual page's synopsis in roff (man macros with groff's .SY/.YS),
// from the command table.
#include "tools/dbf/HelpText.h"

namespace {

// Text safe inside a roff line: backslashes and hyphens escaped.
std::string Roff(const std::string &Text) {
  std::string Out;
  for (char C : Text) {
    if (C == '\\')
      Out += "\\e";
    else if (C == '-')
      Out += "\\-";
    else
      Out += C;
  }
  return Out;
}

std::string Bold(const std::string &Text) { return "\\fB" + Roff(Text) + "\\fR"; }
std::string Italic(const std::string &Text) { return "\\fI" + Roff(Text) + "\\fR"; }

// One word of the synopsis per line; "\ " keeps an option and its value,
// and a name and its "...", on one output line, and "\&" after "..." keeps
// it from ending a sentence (which would add a space).
std::string ArgumentLine(const TArgDef &A) {
  switch (A.Arity) {
  case TArity::One: break;
  case TArity::OneOrMore: return Italic(A.Name) + "\\ ...\\&";
  case TArity::ZeroOrMore: return "[" + Italic(A.Name) + "\\ ...]\\&";
  }
  return Italic(A.Name);
}

std::string OptionLine(const TOptionDef &O) {
  std::string Line = Bold("--" + O.Name);
  if (!O.Argument.empty()) {
    Line += "\\ " + Italic(O.Argument);
  } else if (!O.Choices.empty()) {
    Line += "\\ ";
    for (size_t I = 0; I < O.Choices.size(); ++I)
      Line += (I ? "|" : "") + Bold(O.Choices[I]);
  }
  return O.Required ? Line : "[" + Line + "]";
}

} // namespace

std::string ManSynopsis() {
  std::string Text = ".SH SYNOPSIS\n";
  for (const TCommandDef &C : CommandTable()) {
    Text += ".SY dbf\n" + Bold(C.Name) + "\n";
    for (const TArgDef &A : C.Arguments)
      Text += ArgumentLine(A) + "\n";
    for (const TOptionDef &O : C.Options)
      Text += OptionLine(O) + "\n";
    Text += ".YS\n";
  }
  Text += ".SY dbf\n" + Italic("COMMAND") + "\n" + Bold("--help") + "\n.YS\n";
  Text += ".SY dbf\n" + Bold("--version") + "\n.YS\n";
  return Text;
}
