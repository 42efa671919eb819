// A text of the program in its two languages, as UTF-8 literals; the
// windows take it in Windows-1250.
#pragma once

#include "rtl/CodePage1250.h"

#include <string>

struct TWording {
  const char *Czech;
  const char *English;

  std::string In(bool InCzech) const { return W1250(InCzech ? Czech : English); }
};
