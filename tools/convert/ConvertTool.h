// kolvena-convert: the window's conversion from a shell. RunConvert is the
// whole program behind main(), so that tests drive it in-process.
//
//   kolvena-convert [OPTIONS] VALUE FROM TO    one conversion
//   kolvena-convert [OPTIONS] FROM TO          of the value 1
//   kolvena-convert [OPTIONS] -                one conversion per line of In
//   kolvena-convert --list [CATEGORY]          categories, a category's units
//   kolvena-convert --search TEXT              units by symbol and names
//
// Results go to Out, messages (prefixed with the program's name) to Err,
// all UTF-8. Exit status: 0 success; 1 an unknown, ambiguous or
// incompatible unit (and, in a batch, any line that failed); 2 a usage
// error, a bad number or an unreadable table.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

int RunConvert(const std::vector<std::string> &Args, std::istream &In, std::ostream &Out, std::ostream &Err);
