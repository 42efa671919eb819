// A text cut at every occurrence of a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces between the separators, empty ones included: "a;;b" gives
// "a", "", "b"; a text without the separator is one piece, "" one empty one.
std::vector<std::string> SplitText(std::string_view Text, char Separator);
