#include "dbf/Language.h"

#include "rtl/TextCase.h"

namespace {

constexpr uint8_t HeaderBytes[DbfLanguageCount] = {0x00, 0x1F, 0x20, 0x57, 0xF0, 0x00};

constexpr const char *Names[DbfLanguageCount] = {"unspecified", "852", "867", "ascii", "ansi", "unknown"};

} // namespace

TDbfLanguage LanguageAfterOpen(uint8_t HeaderLanguageByte, TDbfLanguage Current) {
  if (HeaderLanguageByte == 0x00) // a value outside the enumeration is no language either
    return Current == lngUnknown || Current >= DbfLanguageCount ? lngUnspecified : Current;
  for (int L = lngDBaseCSY852; L <= lngAnsi; ++L)
    if (HeaderBytes[L] == HeaderLanguageByte)
      return static_cast<TDbfLanguage>(L);
  return lngUnknown;
}

uint8_t LanguageByte(TDbfLanguage Language) {
  return Language < DbfLanguageCount ? HeaderBytes[Language] : 0x00;
}

const char *LanguageName(TDbfLanguage Language) {
  return Language < DbfLanguageCount ? Names[Language] : Names[lngUnknown];
}

bool LanguageFromName(std::string_view Name, TDbfLanguage &Language) {
  for (int L = lngUnspecified; L <= lngAnsi; ++L)
    if (AnsiSameText(Name, Names[L])) {
      Language = static_cast<TDbfLanguage>(L);
      return true;
    }
  return false;
}
