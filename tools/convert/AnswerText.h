// The texts of one answered conversion, in each output style: the result in
// one form (or all four) with the target's symbol, the bare number (-t), the
// input as it was understood with the category and all four forms (-v), and
// one JSON object (--json). All text is UTF-8.
#pragma once

#include "tools/convert/CommandLine.h"
#include "tools/convert/UnitCatalog.h"

#include <string>

struct TConversionAnswer {
  std::string Value; // the value as it was read, in the Normal form
  const TCatalogUnit *From = nullptr;
  const TCatalogUnit *To = nullptr;
  const TCatalogCategory *Category = nullptr;
  std::string Normal, Scientific, Rounded, Fraction;
  // The units fit several categories with different results: the plain
  // output names the category used.
  bool CategoryNamed = false;
};

// Whether the style and form show the Fraction text.
bool ShowsFraction(TOutputStyle Style, TResultForm Form);

// The answer's lines, each ending in "\n".
std::string AnswerText(const TConversionAnswer &Answer, TOutputStyle Style, TResultForm Form, bool Czech);

// A batch line that failed, under --json: {"line":N,"input":...,"error":...,"status":S}.
std::string JsonErrorLine(long Line, const std::string &Input, const std::string &Message, int Status);
