// What one conversion asks for, read from the command line or from a line
// of the batch: the value's text and the two units' names (UTF-8).
//
// A line of the batch is VALUE<TAB>FROM<TAB>TO (or FROM<TAB>TO), or the
// form people type: VALUE FROM -> TO (or →). Unit names hold blanks and the
// Czech word "na", so neither separates FROM from TO; without a tab or an
// arrow the words are split only where exactly one split leaves two names
// of units ("5 ft m", "2 pt US ml").
#pragma once

#include "tools/convert/UnitCatalog.h"

#include <string>
#include <vector>

struct TRequest {
  std::string Value = "1"; // the value's text as given
  std::string From, To;
};

// The positional arguments: FROM TO, VALUE FROM TO, or more words as a
// typed line has them.
TRequest RequestFromArgs(const std::vector<std::string> &Args, const TUnitCatalog &Catalog, bool Czech);
// One line of the batch, without its line break.
TRequest RequestFromLine(const std::string &Line, const TUnitCatalog &Catalog, bool Czech);

// Whether Text is a value as kolvena-convert reads it: the window's input
// rules (one "," or "." as the decimal mark, an exponent), but with at least
// one digit before the exponent; what the window takes as 0 ("." or "e5")
// is no value here. A number beyond the extended range is a value (whose
// conversion overflows).
bool IsValueText(const std::string &Text);
