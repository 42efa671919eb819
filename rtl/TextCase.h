// Letter case of Windows-1250 text. Every letter of the code page that has a
// capital and a small form is paired (Č/č, Ř/ř, Ž/ž, Š/š, Ł/ł ...), so Czech
// text compares ignoring case as a Czech reader expects. Table-driven: one
// 256-entry table per direction.
#pragma once

#include <string>
#include <string_view>

char UpperCase1250(char C);
char LowerCase1250(char C);
std::string AnsiUpperCase(std::string_view Text);
std::string AnsiLowerCase(std::string_view Text);

// Equal ignoring letter case; allocates nothing.
bool AnsiSameText(std::string_view A, std::string_view B);
