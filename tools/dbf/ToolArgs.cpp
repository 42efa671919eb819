#include "tools/dbf/ToolArgs.h"

#include "tools/dbf/ToolTable.h"

#include "tools/dbf/CommandTable.h"
#include "tools/dbf/HelpText.h"
#include "tools/dbf/ToolError.h"

#include "rtl/TextCase.h"

#include <cctype>
#include <charconv>

std::optional<std::string> TToolArgs::Value(std::string_view Name) const {
  auto It = FOptions.find(Name);
  if (It == FOptions.end())
    return std::nullopt;
  return It->second;
}

namespace {

// The choice that Value names, in any letter case, as the table spells it.
std::string ChoiceOf(const TOptionDef &Option, const std::string &Value) {
  for (const std::string &Choice : Option.Choices)
    if (AnsiSameText(Value, Choice))
      return Choice;
  throw EToolError("unknown " + Option.Name + " '" + Value + "' (" + ChoicesText(Option) + ")");
}

} // namespace

bool LooksLikeOption(const std::string &Arg) {
  // "-" alone is standard input, "-4" and "-.5" are numbers.
  return Arg.size() >= 2 && Arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(Arg[1])) && Arg[1] != '.';
}

TToolArgs ParseToolArgs(const TCommandDef &Command, const std::vector<std::string> &Args) {
  TToolArgs Result;
  const std::string &CommandName = Command.Name;
  bool OptionsEnded = false;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string &A = Args[I];
    if (!OptionsEnded && (A == "--help" || A == "-h")) {
      Result.Help = true;
      return Result;
    }
    if (OptionsEnded || !LooksLikeOption(A)) {
      Result.Positional.push_back(A);
      continue;
    }
    if (A.compare(0, 2, "--") != 0)
      throw EToolError(CommandName + ": unknown option '" + A + "'");
    if (A == "--") {
      OptionsEnded = true;
      continue;
    }
    const size_t Equals = A.find('=');
    const std::string Name = A.substr(2, Equals == std::string::npos ? std::string::npos : Equals - 2);
    const TOptionDef *Def = Command.FindOption(Name);
    if (!Def)
      throw EToolError(CommandName + ": unknown option '--" + Name + "'");
    if (Result.FOptions.count(Name))
      throw EToolError(CommandName + ": option '--" + Name + "' given twice");
    std::string Value;
    if (Def->TakesValue()) {
      if (Equals != std::string::npos)
        Value = A.substr(Equals + 1);
      else if (I + 1 < Args.size())
        Value = Args[++I];
      else
        throw EToolError(CommandName + ": option '--" + Name + "' needs a value");
    } else if (Equals != std::string::npos) {
      throw EToolError(CommandName + ": option '--" + Name + "' takes no value");
    }
    if (!Def->Choices.empty())
      Value = ChoiceOf(*Def, Value);
    Result.FOptions.emplace(Name, std::move(Value));
  }
  const int N = static_cast<int>(Result.Positional.size());
  const int Min = Command.MinPositional(), Max = Command.MaxPositional();
  if (N < Min || (Max >= 0 && N > Max))
    throw EToolError(CommandName + ": " + (N < Min ? "missing arguments" : "too many arguments") + "; usage: " +
                     SynopsisText(Command));
  for (const TOptionDef &O : Command.Options)
    if (O.Required && !Result.Has(O.Name))
      throw EToolError(CommandName + ": missing option '--" + O.Name + "'; usage: " + SynopsisText(Command));
  return Result;
}

// The parse has checked the values of both against their choices.
TOutputFormat FormatOption(const TToolArgs &Args) {
  return Args.Value("format") == "json" ? TOutputFormat::Json : TOutputFormat::Csv;
}

TDbfLanguage LanguageOption(const TToolArgs &Args, TDbfLanguage Default) {
  TDbfLanguage L = Default;
  if (const auto V = Args.Value("language"))
    LanguageFromName(*V, L);
  return L;
}

TTableOptions TableOptions(const TToolArgs &Args, bool ForWriting, bool ShowDeleted, std::ostream *Warnings) {
  return {LanguageOption(Args, lngUnspecified), ForWriting, ShowDeleted, Args.Has("language"), Warnings};
}

int32_t ParseRecordNumber(const std::string &File, const std::string &Text) {
  int32_t N = 0;
  bool Digits = !Text.empty() && Text.find_first_not_of("0123456789") == std::string::npos;
  if (Digits) {
    auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
    Digits = Ec == std::errc() && Ptr == Text.data() + Text.size();
  }
  if (!Digits || N < 1)
    throw EToolError(File + ": '" + Text + "' is not a record number (1 or more)");
  return N;
}

TAssignment ParseAssignment(const std::string &File, const std::string &Text) {
  const size_t Equals = Text.find('=');
  if (Equals == std::string::npos)
    throw EToolError(File + ": '" + Text + "' is not NAME=VALUE");
  if (Equals == 0)
    throw EToolError(File + ": '" + Text + "' has no field name before '='");
  return {Text.substr(0, Equals), Text.substr(Equals + 1)};
}
