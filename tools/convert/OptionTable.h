// The table of kolvena-convert's options: each option's names, its value,
// what it does in both languages. The help, the manual page's synopsis and
// the bash completion are made from it, and the command line is parsed by
// it, so that none of them can disagree.
#pragma once

#include "rtl/Wording.h"

#include <string>
#include <vector>

enum class TOptionId {
  Format,
  Terse,
  Verbose,
  Json,
  Lang,
  Old,
  Category,
  Table,
  List,
  Search,
  Help,
  Version,
  ManSynopsis,
  BashCompletion,
};

// What a value-taking option's value is, for the completion.
enum class TValueKind { None, Choice, File, Category, Text };

struct TConvertOptionDef {
  TOptionId Id;
  std::string Long;     // without the leading "--"
  char Short = 0;       // "-t"; 0 for none
  std::string Argument; // the value's name in a synopsis; empty: the choices, or no value
  std::vector<std::string> Choices;
  TValueKind Value = TValueKind::None;
  bool ValueOptional = false; // "--list" and "--list CATEGORY"
  TWording Help;
  // The option is a request of its own (--list, --search, --help), with a
  // synopsis line of its own.
  bool Request = false;
  bool Hidden = false; // for the packaging, not listed

  bool TakesValue() const { return Value != TValueKind::None; }
};

// Every option, in the order the help lists them.
const std::vector<TConvertOptionDef> &ConvertOptions();

const TConvertOptionDef &OptionDef(TOptionId Id);

// "normal|scientific|rounded|fraction|all", or the argument's name.
std::string ValueText(const TConvertOptionDef &Option);

// The positional forms, each as the synopsis writes it after the program's
// name, with what it does.
struct TUsageForm {
  std::vector<std::string> Words; // "VALUE", "FROM", "TO"; "-" stands for itself
  TWording Help;
};
const std::vector<TUsageForm> &UsageForms();

inline constexpr const char *ProgramName = "kolvena-convert";
