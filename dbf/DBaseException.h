// The table component's own exception: a message text and nothing else.
#pragma once

#include "rtl/Exceptions.h"

class TDBaseException : public Exception {
public:
  using Exception::Exception;
};

[[noreturn]] inline void RaiseDBaseError(const std::string &Msg) { throw TDBaseException(Msg); }
