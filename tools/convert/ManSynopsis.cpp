// The manual page's synopsis in roff (man macros with groff's .SY/.YS),
// from the option table: the conversion's forms with every option that
// shapes a conversion, then each option that is a request of its own.
#include "tools/convert/ConvertDocs.h"

#include "tools/convert/OptionTable.h"

namespace {

// Text safe inside a roff line: backslashes and hyphens escaped.
std::string RoffText(const std::string &Text) {
  std::string Out;
  for (const char C : Text)
    Out += C == '\\' ? std::string("\\e") : C == '-' ? std::string("\\-") : std::string(1, C);
  return Out;
}

std::string Strong(const std::string &Text) { return "\\fB" + RoffText(Text) + "\\fR"; }
std::string Slanted(const std::string &Text) { return "\\fI" + RoffText(Text) + "\\fR"; }

// "[\fB\-\-format\fR\ \fBnormal\fR|...]"; "\ " keeps an option and its
// value on one output line.
std::string OptionWords(const TConvertOptionDef &O) {
  std::string Line = Strong("--" + O.Long);
  if (O.Short)
    Line = Strong(std::string("-") + O.Short) + "|" + Line;
  std::string Value;
  if (!O.Argument.empty())
    Value = Slanted(O.Argument);
  for (size_t I = 0; I < O.Choices.size(); ++I)
    Value += (I ? "|" : "") + Strong(O.Choices[I]);
  if (!Value.empty())
    Line += "\\ " + (O.ValueOptional ? "[" + Value + "]" : Value);
  return Line;
}

} // namespace

std::string ManSynopsis() {
  std::string Text = ".SH SYNOPSIS\n";
  for (const TUsageForm &F : UsageForms()) {
    Text += std::string(".SY ") + ProgramName + "\n";
    for (const TConvertOptionDef &O : ConvertOptions())
      if (!O.Request)
        Text += "[" + OptionWords(O) + "]\n";
    for (const std::string &W : F.Words)
      Text += (W == "-" ? Strong(W) : Slanted(W)) + "\n";
    Text += ".YS\n";
  }
  for (const TConvertOptionDef &O : ConvertOptions())
    if (O.Request && !O.Hidden)
      Text += std::string(".SY ") + ProgramName + "\n" + OptionWords(O) + "\n.YS\n";
  return Text;
}
