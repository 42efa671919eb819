// JSON text for kolvena-convert's --json output.
#pragma once

#include <string>
#include <string_view>

// Utf8 as a JSON string with its quotes: '"', '\' and the control
// characters escaped, a byte that is no UTF-8 as U+FFFD, everything else as
// it is.
std::string JsonString(std::string_view Utf8);
