#include "tools/dbf/ToolError.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string WithoutNul(std::string Text) {
  for (size_t At = Text.find('\0'); At != std::string::npos; At = Text.find('\0', At + 4))
    Text.replace(At, 1, "\\x00");
  return Text;
}

std::string Quoted(const std::string &Utf8) { return "'" + Utf8 + "'"; }

std::string OneLine(const std::string &Message) {
  std::string Line;
  Line.reserve(Message.size());
  for (size_t I = 0; I < Message.size(); ++I) {
    const char C = Message[I];
    const auto B = static_cast<unsigned char>(C);
    // A byte that starts no UTF-8 character (a file's raw bytes) is shown
    // escaped, so that the message stays valid UTF-8.
    char32_t Code = 0;
    const size_t Sequence = B >= 0x80 ? DecodeUtf8(Message, I, Code) : 1;
    if (Sequence > 1) {
      Line.append(Message, I, Sequence);
      I += Sequence - 1;
    } else if (C == '\n')
      Line += "\\n";
    else if (C == '\r')
      Line += "\\r";
    else if (C == '\t')
      Line += "\\t";
    else if (B < 0x20 || B == 0x7F || Sequence == 0) {
      char Buf[8];
      std::snprintf(Buf, sizeof Buf, "\\x%02X", B);
      Line += Buf;
    } else
      Line += C;
  }
  return Line;
}

void SystemError(const std::string &File, const char *What) {
  throw EToolError(File + ": " + What + ": " + std::strerror(errno));
}
