// The command line after the command word: positional arguments and the
// options a command accepts ("--name", "--name VALUE" or "--name=VALUE");
// "--" ends the options, so that a later argument may start with "--".
#pragma once

#include "dbf/Language.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TOptionDef {
  const char *Name; // without the leading "--"
  bool TakesValue;
};

class TToolArgs {
public:
  std::vector<std::string> Positional;

  bool Has(std::string_view Name) const { return FOptions.find(Name) != FOptions.end(); }
  // The value of an option that takes one, if it was given.
  std::optional<std::string> Value(std::string_view Name) const;

private:
  friend TToolArgs ParseToolArgs(const std::string &Command, const std::vector<std::string> &Args,
                                 std::initializer_list<TOptionDef> Options);
  std::map<std::string, std::string, std::less<>> FOptions;
};

// Raises EToolError ("COMMAND: ...") for an option the command does not
// know, a missing value, or an option given twice.
TToolArgs ParseToolArgs(const std::string &Command, const std::vector<std::string> &Args,
                        std::initializer_list<TOptionDef> Options);

// Raises EToolError unless there are Min to Max positional arguments
// (Max < 0: no upper bound); Usage names them.
void CheckPositionalCount(const std::string &Command, const TToolArgs &Args, int Min, int Max,
                          const char *Usage);

enum class TOutputFormat { Csv, Json };

// --format csv|json; csv when it is not given.
TOutputFormat FormatOption(const TToolArgs &Args);

// --language NAME (unspecified, 852, 867, ascii, ansi, any letter case);
// Default when it is not given.
TDbfLanguage LanguageOption(const TToolArgs &Args, TDbfLanguage Default);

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
