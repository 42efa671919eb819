// Czech text compared as a user types it without háčky and čárky: letter
// case and diacritical marks ignored ("Sáh", "SAH" and "sah" alike).
// Windows-1250 in, Windows-1250 out; one 256-entry table.
#pragma once

#include <string>
#include <string_view>

// The small letter without its marks (Č, č -> c; Ů -> u; Ł -> l); other
// bytes as LowerCase1250 gives them. ß stays ß.
char FoldLetter1250(char C);

// Every byte folded; runs of blanks become one and the ends are trimmed, so
// that "  Stupeň   Celsia " and "stupen celsia" fold alike.
std::string FoldText1250(std::string_view Text);
