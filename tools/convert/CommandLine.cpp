#include "tools/convert/CommandLine.h"

#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/OptionTable.h"

#include <cctype>
#include <map>

namespace {

constexpr TWording UnknownOption = {"neznámá volba '%s' (kolvena-convert --help vypíše volby)",
                                    "unknown option '%s' (kolvena-convert --help lists the options)"};
constexpr TWording MissingValue = {"volba --%s potřebuje hodnotu", "option --%s needs a value"};
constexpr TWording NoValue = {"volba --%s nebere hodnotu", "option --%s takes no value"};
constexpr TWording WrongChoice = {"volba --%s bere %s, ne '%s'", "option --%s takes %s, not '%s'"};
constexpr TWording GivenTwice = {"volba --%s je zadána dvakrát", "option --%s is given twice"};
constexpr TWording StylesExclude = {"-t, -v a --json se navzájem vylučují", "-t, -v and --json exclude each other"};
constexpr TWording ListingExcludes = {"--list a --search neberou převod ani jeden druhého",
                                      "--list and --search take no conversion, nor each other"};
constexpr TWording NoRequest = {"co převést? kolvena-convert VALUE FROM TO (kolvena-convert --help)",
                                "what to convert? kolvena-convert VALUE FROM TO (kolvena-convert --help)"};
constexpr TWording NeedsTwoUnits = {"převod potřebuje jednotky FROM a TO: kolvena-convert VALUE FROM TO",
                                    "a conversion needs the units FROM and TO: kolvena-convert VALUE FROM TO"};

// The first fault of the command line, worded once the language is known
// (--lang may come after it).
struct TFault {
  TWording Pattern;
  std::vector<std::string> Args;
  // A wrong choice: the choices of this option go into the second "%s".
  const TConvertOptionDef *ChoicesOf = nullptr;
};

bool LooksLikeValue(const std::string &Arg) {
  return Arg.size() > 1 && Arg[0] == '-' && (std::isdigit(static_cast<unsigned char>(Arg[1])) || Arg[1] == '.' ||
                                             Arg[1] == ',');
}

std::string ChoicesText(const TConvertOptionDef &O, bool Czech) {
  std::string Text;
  for (size_t I = 0; I < O.Choices.size(); ++I) {
    if (I > 0)
      Text += I + 1 == O.Choices.size() ? (Czech ? " nebo " : " or ") : ", ";
    Text += O.Choices[I];
  }
  return Text;
}

class TParser {
public:
  void Parse(const std::vector<std::string> &Args) {
    bool OptionsEnded = false;
    for (size_t I = 0; I < Args.size(); ++I) {
      const std::string &Arg = Args[I];
      if (OptionsEnded || Arg == "-" || Arg == "->" || Arg.empty() || Arg[0] != '-' || LooksLikeValue(Arg)) {
        Positional.push_back(Arg);
      } else if (Arg == "--") {
        OptionsEnded = true;
      } else if (Arg.rfind("--", 0) == 0) {
        const size_t Equals = Arg.find('=');
        const std::string Name = Arg.substr(2, Equals == std::string::npos ? std::string::npos : Equals - 2);
        const TConvertOptionDef *Def = FindLong(Name);
        if (!Def) {
          Fail(UnknownOption, {Arg.substr(0, Equals)});
          continue;
        }
        std::optional<std::string> Value;
        if (Equals != std::string::npos)
          Value = Arg.substr(Equals + 1);
        else if (Def->TakesValue() && I + 1 < Args.size() &&
                 (!Def->ValueOptional || Args[I + 1].empty() || Args[I + 1][0] != '-'))
          Value = Args[++I];
        Take(*Def, Value);
      } else {
        // A cluster of short options: "-tv".
        for (size_t K = 1; K < Arg.size(); ++K) {
          const TConvertOptionDef *Def = FindShort(Arg[K]);
          if (!Def)
            Fail(UnknownOption, {"-" + std::string(1, Arg[K])});
          else
            Take(*Def, std::nullopt);
        }
      }
    }
  }

  std::map<TOptionId, std::optional<std::string>> Given;
  std::vector<std::string> Positional;
  std::optional<TFault> Fault;

  void Fail(const TWording &Pattern, std::vector<std::string> Args, const TConvertOptionDef *ChoicesOf = nullptr) {
    if (!Fault)
      Fault = TFault{Pattern, std::move(Args), ChoicesOf};
  }

private:
  static const TConvertOptionDef *FindLong(const std::string &Name) {
    for (const TConvertOptionDef &O : ConvertOptions())
      if (O.Long == Name)
        return &O;
    return nullptr;
  }
  static const TConvertOptionDef *FindShort(char Letter) {
    for (const TConvertOptionDef &O : ConvertOptions())
      if (O.Short && O.Short == Letter)
        return &O;
    return nullptr;
  }

  void Take(const TConvertOptionDef &Def, const std::optional<std::string> &Value) {
    if (Given.count(Def.Id)) {
      Fail(GivenTwice, {Def.Long});
      return;
    }
    if (!Def.TakesValue() && Value) {
      Fail(NoValue, {Def.Long});
      return;
    }
    if (Def.TakesValue() && !Value && !Def.ValueOptional) {
      Fail(MissingValue, {Def.Long});
      return;
    }
    Given[Def.Id] = Value;
  }
};

} // namespace

TConvertArgs ParseConvertArgs(const std::vector<std::string> &Args, bool DefaultCzech) {
  TParser P;
  P.Parse(Args);
  TConvertArgs A;
  A.Positional = P.Positional;
  const auto Value = [&](TOptionId Id) -> std::optional<std::string> {
    const auto It = P.Given.find(Id);
    return It == P.Given.end() ? std::nullopt : It->second;
  };
  const auto Has = [&](TOptionId Id) { return P.Given.count(Id) > 0; };
  // The value's place among the option's choices, or -1 (and a fault).
  const auto Choice = [&](TOptionId Id) {
    const TConvertOptionDef &Def = OptionDef(Id);
    const std::string Given = *Value(Id);
    for (size_t I = 0; I < Def.Choices.size(); ++I)
      if (Def.Choices[I] == Given)
        return static_cast<int>(I);
    P.Fail(WrongChoice, {Def.Long, "", Given}, &Def);
    return -1;
  };

  if (Has(TOptionId::Lang)) {
    const int Lang = Choice(TOptionId::Lang);
    if (Lang >= 0)
      A.Czech = OptionDef(TOptionId::Lang).Choices[static_cast<size_t>(Lang)] == "cs";
  }
  if (Has(TOptionId::Format)) {
    const int Form = Choice(TOptionId::Format);
    if (Form >= 0)
      A.Form = static_cast<TResultForm>(Form);
  }
  const int Styles = Has(TOptionId::Terse) + Has(TOptionId::Verbose) + Has(TOptionId::Json);
  if (Styles > 1)
    P.Fail(StylesExclude, {});
  A.Style = Has(TOptionId::Json)      ? TOutputStyle::Json
            : Has(TOptionId::Verbose) ? TOutputStyle::Verbose
            : Has(TOptionId::Terse)   ? TOutputStyle::Terse
                                      : TOutputStyle::Plain;
  A.Old = Has(TOptionId::Old);
  A.Category = Value(TOptionId::Category);
  A.Table = Value(TOptionId::Table);
  A.List = Has(TOptionId::List);
  A.ListCategory = Value(TOptionId::List);
  A.Search = Value(TOptionId::Search);
  A.Help = Has(TOptionId::Help);
  A.Version = Has(TOptionId::Version);
  A.ManSynopsis = Has(TOptionId::ManSynopsis);
  A.BashCompletion = Has(TOptionId::BashCompletion);

  const bool Czech = A.Czech.value_or(DefaultCzech);
  const bool AskedForText = A.Help || A.Version || A.ManSynopsis || A.BashCompletion;
  if (!AskedForText) {
    if (A.List || A.Search) {
      if ((A.List && A.Search) || !A.Positional.empty())
        P.Fail(ListingExcludes, {});
    } else if (A.Positional.empty()) {
      P.Fail(NoRequest, {});
    } else if (A.Positional.size() == 1 && !A.Batch()) {
      P.Fail(NeedsTwoUnits, {});
    }
  }
  if (P.Fault) {
    std::vector<std::string> Args = P.Fault->Args;
    if (P.Fault->ChoicesOf)
      Args[1] = ChoicesText(*P.Fault->ChoicesOf, Czech);
    throw EConvertFailure(StatusUsageProblem, Filled(In(P.Fault->Pattern, Czech), Args));
  }
  return A;
}
