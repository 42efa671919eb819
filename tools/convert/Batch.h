// The batch: one conversion per line of standard input, each answered as
// a single conversion would be. A line that fails is reported as
// "line N: ..." on standard error (under --json as an error object among
// the answers) and the others are still answered. Blank lines are
// skipped. Answers go out in large writes, and at once whenever the input
// has nothing more to read yet, so that a program talking to the batch
// line by line gets each answer when it asks.
#pragma once

#include "tools/convert/Converter.h"

#include <istream>
#include <ostream>

// 0 when every line was answered, 1 when any failed.
int RunBatch(TConverter &Converter, const TUnitCatalog &Catalog, std::istream &Input, std::ostream &Out,
             std::ostream &Err, bool Json, bool Czech);
