// Text broken into lines at blanks, for help texts on a terminal.
#pragma once

#include <string>

// Text broken into lines of at most Width characters where it can be (a
// word longer than a line stays whole), the first line starting at column
// Column, the others indented to Indent. Characters are counted as UTF-8
// sequences, so Czech letters count once.
std::string WrappedText(const std::string &Text, size_t Column, size_t Indent, size_t Width = 79);

// The number of characters of UTF-8 text (its bytes that start a sequence).
size_t Utf8Length(const std::string &Text);
