// kolvena-convert's command line, parsed by the option table: the options
// ("--name", "--name VALUE", "--name=VALUE", "-t", "-tv") and the
// positional arguments. An argument that starts with "-" and a digit, a
// point or a comma is a (negative) value, and "->" an arrow between the
// units, not an option; "--" ends the
// options; "-" alone asks for the batch from standard input.
#pragma once

#include "tools/convert/ConvertFailure.h"

#include <optional>
#include <string>
#include <vector>

enum class TResultForm { Normal, Scientific, Rounded, Fraction, All };
enum class TOutputStyle { Plain, Terse, Verbose, Json };

struct TConvertArgs {
  std::vector<std::string> Positional; // UTF-8, as given
  TResultForm Form = TResultForm::Normal;
  TOutputStyle Style = TOutputStyle::Plain;
  std::optional<bool> Czech; // --lang; unset: from the locale
  bool Old = false;
  std::optional<std::string> Category;
  std::optional<std::string> Table;
  bool List = false;
  std::optional<std::string> ListCategory;
  std::optional<std::string> Search;
  bool Help = false;
  bool Version = false;
  bool ManSynopsis = false;
  bool BashCompletion = false;

  bool Batch() const { return Positional.size() == 1 && Positional[0] == "-"; }
};

// Raises a usage failure (status 2) for an unknown option, a missing or
// wrong value, an option given twice, options that exclude each other, and
// positional arguments that make no request. The messages are in the
// language that --lang names, or Czech when DefaultCzech.
TConvertArgs ParseConvertArgs(const std::vector<std::string> &Args, bool DefaultCzech);
