// The command line after the command word: positional arguments and the
// options the command table gives the command ("--name", "--name VALUE" or
// "--name=VALUE"), and "--help" or "-h"; "--" ends the options, so that a
// later argument may start with "--".
#pragma once

#include "dbf/Language.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCommandDef;

class TToolArgs {
public:
  std::vector<std::string> Positional;
  // "--help" or "-h" was given: the command's help is wanted, and the rest
  // of the command line is not checked.
  bool Help = false;

  bool Has(std::string_view Name) const { return FOptions.find(Name) != FOptions.end(); }
  // The value of an option that takes one, if it was given.
  std::optional<std::string> Value(std::string_view Name) const;

private:
  friend TToolArgs ParseToolArgs(const TCommandDef &Command, const std::vector<std::string> &Args);
  std::map<std::string, std::string, std::less<>> FOptions;
};

// An argument that stands for an option: "--name", "-x"; not "-", which
// names standard input, nor a negative number ("-4", "-.5").
bool LooksLikeOption(const std::string &Arg);

// A value of an option with a fixed list of choices is matched in any
// letter case and kept as the list spells it.
// Raises EToolError ("COMMAND: ...") for an option the command does not
// know, a value that is none of its choices ("unknown NAME 'VALUE' (...)"), a missing value, an option given twice, a required option left out,
// and too few or too many positional arguments (with the command's
// synopsis). With Help set, only the options before "--help" are checked.
TToolArgs ParseToolArgs(const TCommandDef &Command, const std::vector<std::string> &Args);

enum class TOutputFormat { Csv, Json };

// --format csv|json (any letter case); csv when it is not given.
TOutputFormat FormatOption(const TToolArgs &Args);

// --language NAME (unspecified, 852, 867, ascii, ansi, any letter case);
// Default when it is not given.
TDbfLanguage LanguageOption(const TToolArgs &Args, TDbfLanguage Default);

// How a command opens its table: the --language given (the .cpg is then not
// followed), warnings to Warnings.
struct TTableOptions;
TTableOptions TableOptions(const TToolArgs &Args, bool ForWriting, bool ShowDeleted, std::ostream *Warnings);

// A record number: decimal digits only, 1 to 2147483647. Raises EToolError
// naming File.
int32_t ParseRecordNumber(const std::string &File, const std::string &Text);

// NAME=VALUE, split at the first "="; raises EToolError naming File for a
// text without "=" or with an empty name.
struct TAssignment {
  std::string Name;  // UTF-8, as given
  std::string Value; // UTF-8, as given
};
TAssignment ParseAssignment(const std::string &File, const std::string &Text);
