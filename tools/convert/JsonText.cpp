#include "tools/convert/JsonText.h"

#include "rtl/CodePage1250.h"

#include <cstdio>

std::string JsonString(std::string_view Utf8) {
  std::string Out = "\"";
  for (size_t I = 0; I < Utf8.size(); ++I) {
    const char C = Utf8[I];
    const auto B = static_cast<unsigned char>(C);
    char32_t Code = 0;
    const size_t Length = B < 0x80 ? 1 : DecodeUtf8(Utf8, I, Code);
    if (Length == 0) {
      Out += "\\ufffd"; // a byte that starts no UTF-8 character
    } else if (Length > 1) {
      Out.append(Utf8, I, Length);
      I += Length - 1;
    } else if (C == '"' || C == '\\') {
      Out += '\\';
      Out += C;
    } else if (B < 0x20) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04x", B);
      Out += Escape;
    } else {
      Out += C;
    }
  }
  return Out + "\"";
}
