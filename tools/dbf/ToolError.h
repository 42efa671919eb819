// The tool's own failures. Their text is UTF-8 and already says where: the
// file, and the record or row and the field where they apply. Failures of
// the table component (Windows-1250 text) are converted at the edge.
#pragma once

#include "rtl/Exceptions.h" // MessageOf

#include <exception>
#include <stdexcept>
#include <string>

// A message as what() can carry it: a NUL byte (which a CSV cell may
// hold) would end the text there, so it is written as the escape "\x00".
std::string WithoutNul(std::string Text);

class EToolError : public std::runtime_error {
public:
  explicit EToolError(const std::string &Message) : std::runtime_error(WithoutNul(Message)) {}
};

// What is wrong with one value, before the caller says where it was.
class EValueError : public std::runtime_error {
public:
  explicit EValueError(const std::string &Message) : std::runtime_error(WithoutNul(Message)) {}
};

// Raises EToolError "FILE: WHAT: REASON" with the reason of errno.
[[noreturn]] void SystemError(const std::string &File, const char *What);

// "'NAME'" with the name in UTF-8, for messages.
std::string Quoted(const std::string &Utf8);

// A message made fit for one line of standard error: line breaks and other
// control characters (which a value or a file may hold) are written as
// escapes ("\n", "\x01").
std::string OneLine(const std::string &Message);
