// The tool's own failures. Their text is UTF-8 and already says where: the
// file, and the record or row and the field where they apply. Failures of
// the table component (Windows-1250 text) are converted at the edge.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

class EToolError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What is wrong with one value, before the caller says where it was.
class EValueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The message of any failure as UTF-8: the run-time's exceptions carry
// Windows-1250 text, the tool's own carry UTF-8 already.
std::string MessageOf(const std::exception &E);

// "'NAME'" with the name in UTF-8, for messages.
std::string Quoted(const std::string &Utf8);

// A message made fit for one line of standard error: line breaks and other
// control characters (which a value or a file may hold) are written as
// escapes ("\n", "\x01").
std::string OneLine(const std::string &Message);
