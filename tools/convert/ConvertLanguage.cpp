#include "tools/convert/ConvertLanguage.h"

#include <cstdlib>
#include <cstring>

bool CzechFromEnvironment() {
  for (const char *Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *Value = std::getenv(Name);
    if (Value && *Value)
      return std::strncmp(Value, "cs", 2) == 0;
  }
  return false;
}

TFormatSettings ResultSettings(bool Czech) {
  TFormatSettings Settings;
  Settings.DecimalSeparator = Czech ? ',' : '.';
  Settings.ThousandSeparator = Czech ? '\xA0' : ',';
  return Settings;
}

std::string Filled(const std::string &Pattern, const std::vector<std::string> &Args) {
  std::string Out;
  size_t Next = 0;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Pattern.compare(I, 2, "%s") == 0 && Next < Args.size()) {
      Out += Args[Next++];
      ++I;
    } else
      Out += Pattern[I];
  }
  return Out;
}
