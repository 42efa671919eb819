// Byte-for-byte translation of text between the character sets a table may
// hold (TDbfLanguage) and the program's Windows code page 1250. Each character
// set has an alphabet of the same 50 accented letters (the 25 small ones of
// Czech, Slovak and their neighbours, then the same 25 as capitals), aligned
// by position; a byte of 128 or more found in the source alphabet becomes the
// byte at the same position of the target alphabet. Bytes below 128, and high
// bytes that are none of the 50 letters, pass unchanged.
#pragma once

#include "dbf/Language.h"

#include <array>
#include <cstddef>
#include <cstdint>

// One alphabet per TDbfLanguage, in value order: 50 bytes and a NUL.
// lngUnspecified, lngAnsi and lngUnknown share the Windows alphabet; the
// plain-letter alphabet of lngDBaseAscii has no byte of 128 or more.
extern const char LanguageAlphabets[DbfLanguageCount][51];

// Whether a byte of Windows text goes into a table of Language as a letter
// of its own character set: every byte for the Windows sets (lngUnspecified,
// lngAnsi, lngUnknown), bytes below 128 and the 50 translated letters for
// 852 and 867, bytes below 128 for plain ASCII (whose letters have no
// accents). Another byte would be stored as it is and mean another
// character there.
bool LanguageHasByte(TDbfLanguage Language, unsigned char WindowsByte);

// The plain loop: each of Count bytes looked up by its first position in
// FromAlphabet (50 bytes). Src and Dest may be the same buffer.
void TranslateBytes(const char *Src, char *Dest, size_t Count, const char *FromAlphabet, const char *ToAlphabet);

// Translates the NUL-terminated Src into Dest (room for as many bytes; it may
// be Src itself), NUL included, from one language's alphabet to the other's.
// Uses a table per pair of languages that gives exactly what TranslateBytes
// gives. A language value out of range counts as lngUnknown.
void TranslateBetween(const char *Src, char *Dest, TDbfLanguage From, TDbfLanguage To);

// The table TranslateBetween uses: Table[b] is what byte b becomes from
// From's alphabet to To's (out-of-range languages count as lngUnknown).
const std::array<unsigned char, 256> &TranslationTable(TDbfLanguage From, TDbfLanguage To);

// One byte of a table's text as UTF-8 (one to three bytes).
struct TUtf8Byte {
  char Bytes[3];
  uint8_t Length;
};
using TUtf8Table = std::array<TUtf8Byte, 256>;

// Straight from a language's bytes to UTF-8, one look-up a byte: what
// TranslateBetween to lngAnsi and then code page 1250's UTF-8 give.
const TUtf8Table &Utf8TableOf(TDbfLanguage Language);
