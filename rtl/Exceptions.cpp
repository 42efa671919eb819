#include "rtl/Exceptions.h"

#include "rtl/CodePage1250.h"

std::string MessageOf(const std::exception &E) {
  if (const auto *Rtl = dynamic_cast<const Exception *>(&E))
    return Win1250ToUtf8(Rtl->Message());
  return E.what();
}
