// The run-time's exception hierarchy. Every failure in the system is an
// exception carrying one message text (Windows-1250, like all program text);
// the application object shows it, nothing else is attached.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string &Message() const noexcept { return FMessage; }
  const char *what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

#define KOLVENA_EXCEPTION_CLASS(Name, Base)                                    \
  class Name : public Base {                                                   \
  public:                                                                      \
    using Base::Base;                                                          \
  }

KOLVENA_EXCEPTION_CLASS(EDatabaseError, Exception);
KOLVENA_EXCEPTION_CLASS(EConvertError, Exception);
KOLVENA_EXCEPTION_CLASS(EVariantError, Exception);
KOLVENA_EXCEPTION_CLASS(EListError, Exception);
KOLVENA_EXCEPTION_CLASS(EAbort, Exception); // silent: ends an operation without a report
KOLVENA_EXCEPTION_CLASS(EMathError, Exception);
KOLVENA_EXCEPTION_CLASS(EZeroDivide, EMathError);
KOLVENA_EXCEPTION_CLASS(EInvalidOp, EMathError);
KOLVENA_EXCEPTION_CLASS(EOverflow, EMathError);

#undef KOLVENA_EXCEPTION_CLASS

// The message of any failure as UTF-8, for the programs that print it: the
// run-time's exceptions carry Windows-1250 text, others UTF-8 already.
std::string MessageOf(const std::exception &E);
