// The character set of a table's text, the header byte that names it, and
// the short names the dbf tool uses for it.
//
//   lngUnspecified  0x00  not stated; read and written as code page 1250
//   lngDBaseCSY852  0x1F  DOS Central European, code page 852
//   lngDBaseCSY867  0x20  DOS Czech (Kamenicky), code page 867
//   lngDBaseAscii   0x57  plain ASCII: letters stored without diacritics
//   lngAnsi         0xF0  Windows code page 1250
//   lngUnknown      any other byte; read and written as code page 1250
#pragma once

#include <cstdint>
#include <string_view>

enum TDbfLanguage : uint8_t { lngUnspecified, lngDBaseCSY852, lngDBaseCSY867, lngDBaseAscii, lngAnsi, lngUnknown };

constexpr int DbfLanguageCount = 6;

// The language after opening a table whose header holds HeaderLanguageByte,
// Current being the language set before: a known non-zero byte sets its
// language, an unknown byte gives lngUnknown, and 0x00 keeps Current (but
// lngUnknown becomes lngUnspecified).
TDbfLanguage LanguageAfterOpen(uint8_t HeaderLanguageByte, TDbfLanguage Current);

// The header byte of a language; lngUnknown (and any value out of range) has
// no byte of its own and gives 0x00, the byte of lngUnspecified.
uint8_t LanguageByte(TDbfLanguage Language);

// "unspecified", "852", "867", "ascii", "ansi", "unknown".
const char *LanguageName(TDbfLanguage Language);

// The inverse of LanguageName for the five languages a table can be given;
// "unknown" is not one of them. Letter case is ignored.
bool LanguageFromName(std::string_view Name, TDbfLanguage &Language);
