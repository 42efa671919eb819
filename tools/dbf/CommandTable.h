// The table of the tool's commands: each command's name, what it does, its
// arguments, its options with their values, and the function that runs it.
// The usage text, each command's help, the hints for missing arguments, the
// manual page's synopsis and the shell completion are all made from it, and
// the command line is parsed by it, so that none of them can disagree.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class TToolArgs;

struct TOptionDef {
  std::string Name;     // without the leading "--"
  std::string Argument; // the value's name in a synopsis ("LANG"); empty: the choices, or no value
  std::vector<std::string> Choices; // the values it takes, when they are a fixed list
  std::string Help;
  bool Required = false;

  bool TakesValue() const { return !Argument.empty() || !Choices.empty(); }
};

// How often a positional argument may appear.
enum class TArity { One, OneOrMore, ZeroOrMore };

struct TArgDef {
  std::string Name;
  TArity Arity = TArity::One;
  std::string Help;
};

// Runs a command whose command line has been parsed; answers the exit
// status (0 success, 1 not found). Failures are raised: EToolError with its
// place, or the table's own exceptions, which the dispatcher reports against
// File, the table file, which the command sets as soon as it knows it.
using TCommandHandler = int (*)(const TToolArgs &Args, std::ostream &Out, std::ostream &Err, std::string &File);

struct TCommandDef {
  std::string Name;
  std::string Summary; // what it does, in a sentence or two
  std::vector<TArgDef> Arguments;
  std::vector<TOptionDef> Options; // --help (-h) comes with every command and is not listed
  TCommandHandler Run = nullptr;

  int MinPositional() const;
  int MaxPositional() const; // -1: no upper bound
  const TOptionDef *FindOption(const std::string &Name) const;
};

// Every command, in the order the usage lists them.
const std::vector<TCommandDef> &CommandTable();

// The command of that name, or nullptr.
const TCommandDef *FindCommand(const std::string &Name);

// The --language option of the reading and writing commands, for the usage.
const TOptionDef &LanguageOptionDef();

// What create writes unless told otherwise: Windows-1250 with the standard
// mark 0xC8 that other programs read, chosen as "1250"; "ansi" is the same
// text with the byte 0xF0 of older tables, which only this engine knows.
constexpr const char *StandardWindowsName = "1250";
constexpr uint8_t StandardWindowsMark = 0xC8;

// "csv or json", "unspecified, 852, 867, ascii or ansi".
std::string ChoicesText(const TOptionDef &Option);
