#include "dbf/Translation.h"

#include "rtl/CodePage1250.h"

#include <array>
#include <cstring>
#include <string>

#define KOLVENA_WINDOWS_ALPHABET                                                                                   \
  "\xE8\xEF\xEC\xBE\xF2\xF4\xF8\x9A\x9D\xF9\x9E\xE1\xE9\xED\xE5\xF3\xE0\xFA\xFD\xE4\xEB\xF6\xF5\xFC\xFB"           \
  "\xC8\xCF\xCC\xBC\xD2\xD4\xD8\x8A\x8D\xD9\x8E\xC1\xC9\xCD\xC5\xD3\xC0\xDA\xDD\xC4\xCB\xD6\xD5\xDC\xDB"

// Defined constexpr so that the translation tables below are built from it
// by the compiler.
constexpr char LanguageAlphabets[DbfLanguageCount][51] = {
    KOLVENA_WINDOWS_ALPHABET, // lngUnspecified
    // lngDBaseCSY852
    "\x9F\xD4\xD8\x96\xE5\x93\xFD\xE7\x9C\x85\xA7\xA0\x82\xA1\x92\xA2\xEA\xA3\xEC\x84\x89\x94\x8B\x81\xFB"
    "\xAC\xD2\xB7\x95\xD5\xE2\xFC\xE6\x9B\xDE\xA6\xB5\x90\xD6\x91\xE0\xE8\xE9\xED\x8E\xD3\x99\x8A\x9A\xEB",
    // lngDBaseCSY867: it lacks ë, ő, ű and their capitals, which are the plain letters
    "\x87\x83\x88\x8C\xA4\x93\xA9\xA8\x9F\x96\x91\xA0\x82\xA1\x8D\xA2\xAA\xA3\x98\x84"
    "e\x94o\x81u"
    "\x80\x85\x89\x9C\xA5\xA7\x9E\x9B\x86\xA6\x92\x8F\x90\x8B\x8A\x95\xAB\x97\x9D\x8E"
    "E\x99O\x9AU",
    // lngDBaseAscii
    "cdelnorstuzaeiloruyaeoouu"
    "CDELNORSTUZAEILORUYAEOOUU",
    KOLVENA_WINDOWS_ALPHABET, // lngAnsi
    KOLVENA_WINDOWS_ALPHABET, // lngUnknown
};

#undef KOLVENA_WINDOWS_ALPHABET

namespace {

constexpr size_t AlphabetSize = 50;

constexpr bool AlphabetsAreFull() {
  for (const auto &Alphabet : LanguageAlphabets)
    for (size_t I = 0; I < AlphabetSize; ++I)
      if (Alphabet[I] == '\0')
        return false;
  return true;
}
static_assert(AlphabetsAreFull(), "every alphabet holds 50 letters");

} // namespace

bool LanguageHasByte(TDbfLanguage Language, unsigned char WindowsByte) {
  if (WindowsByte < 0x80 || Language == lngUnspecified || Language == lngAnsi || Language == lngUnknown)
    return true;
  return Language != lngDBaseAscii && std::memchr(LanguageAlphabets[lngAnsi], WindowsByte, AlphabetSize) != nullptr;
}

namespace {

using TByteTable = std::array<unsigned char, 256>;
using TPairTables = std::array<std::array<TByteTable, DbfLanguageCount>, DbfLanguageCount>;

// Tables[From][To][b]: b's first position in From's alphabet, mapped to To's
// byte there; bytes below 128 and bytes not in the alphabet map to themselves.
constexpr TPairTables BuildTables() {
  TPairTables Tables{};
  for (int From = 0; From < DbfLanguageCount; ++From) {
    std::array<int, 256> Position{};
    Position.fill(-1);
    for (int I = AlphabetSize - 1; I >= 0; --I) // backwards, so that the first position wins
      Position[static_cast<unsigned char>(LanguageAlphabets[From][I])] = I;
    for (int To = 0; To < DbfLanguageCount; ++To)
      for (int B = 0; B < 256; ++B)
        Tables[From][To][B] = B < 0x80 || Position[B] < 0
                                  ? static_cast<unsigned char>(B)
                                  : static_cast<unsigned char>(LanguageAlphabets[To][Position[B]]);
  }
  return Tables;
}

constexpr TPairTables PairTables = BuildTables();

} // namespace

void TranslateBytes(const char *Src, char *Dest, size_t Count, const char *FromAlphabet, const char *ToAlphabet) {
  for (size_t K = 0; K < Count; ++K) {
    const char B = Src[K];
    char Out = B;
    if (static_cast<unsigned char>(B) >= 0x80) {
      if (const void *Found = std::memchr(FromAlphabet, B, AlphabetSize))
        Out = ToAlphabet[static_cast<const char *>(Found) - FromAlphabet];
    }
    Dest[K] = Out;
  }
}

void TranslateBetween(const char *Src, char *Dest, TDbfLanguage From, TDbfLanguage To) {
  if (From >= DbfLanguageCount)
    From = lngUnknown;
  if (To >= DbfLanguageCount)
    To = lngUnknown;
  if (From == To || Src[0] == '\0') {
    if (Dest != Src)
      std::memmove(Dest, Src, std::strlen(Src) + 1);
    return;
  }
  const TByteTable &Table = PairTables[From][To];
  size_t K = 0;
  for (char B; (B = Src[K]) != '\0'; ++K)
    Dest[K] = static_cast<char>(Table[static_cast<unsigned char>(B)]);
  Dest[K] = '\0';
}

const std::array<unsigned char, 256> &TranslationTable(TDbfLanguage From, TDbfLanguage To) {
  if (From >= DbfLanguageCount)
    From = lngUnknown;
  if (To >= DbfLanguageCount)
    To = lngUnknown;
  return PairTables[From][To];
}

namespace {

std::array<TUtf8Table, DbfLanguageCount> BuildUtf8Tables() {
  std::array<TUtf8Table, DbfLanguageCount> Tables{};
  for (int Language = 0; Language < DbfLanguageCount; ++Language) {
    const TByteTable &ToWindows = PairTables[Language][lngAnsi];
    for (int B = 0; B < 256; ++B) {
      const std::string Utf8 = Win1250ToUtf8(std::string(1, static_cast<char>(ToWindows[B])));
      TUtf8Byte &Entry = Tables[Language][B];
      Utf8.copy(Entry.Bytes, sizeof Entry.Bytes);
      Entry.Length = static_cast<uint8_t>(Utf8.size());
    }
  }
  return Tables;
}

} // namespace

const TUtf8Table &Utf8TableOf(TDbfLanguage Language) {
  static const std::array<TUtf8Table, DbfLanguageCount> Tables = BuildUtf8Tables();
  return Tables[Language < DbfLanguageCount ? Language : lngUnknown];
}
