#include "tools/dbf/ToolError.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"

#include <cstdio>

std::string MessageOf(const std::exception &E) {
  if (const auto *Rtl = dynamic_cast<const Exception *>(&E))
    return Win1250ToUtf8(Rtl->Message());
  return E.what();
}

std::string Quoted(const std::string &Utf8) { return "'" + Utf8 + "'"; }

std::string OneLine(const std::string &Message) {
  std::string Line;
  Line.reserve(Message.size());
  for (const char C : Message) {
    const auto B = static_cast<unsigned char>(C);
    if (C == '\n')
      Line += "\\n";
    else if (C == '\r')
      Line += "\\r";
    else if (C == '\t')
      Line += "\\t";
    else if (B < 0x20 || B == 0x7F) {
      char Buf[8];
      std::snprintf(Buf, sizeof Buf, "\\x%02X", B);
      Line += Buf;
    } else
      Line += C;
  }
  return Line;
}
