#include "tools/dbf/ToolError.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"

std::string MessageOf(const std::exception &E) {
  if (const auto *Rtl = dynamic_cast<const Exception *>(&E))
    return Win1250ToUtf8(Rtl->Message());
  return E.what();
}

std::string Quoted(const std::string &Utf8) { return "'" + Utf8 + "'"; }
