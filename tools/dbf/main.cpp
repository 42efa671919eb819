#include "tools/dbf/DbfTool.h"

#include <iostream>

int main(int argc, char **argv) {
  // The tool writes through the streams alone, so they need not keep step
  // with C stdio; a dump of a large table is then much faster.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> Args(argv + 1, argv + argc);
  return RunDbfTool(Args, std::cout, std::cerr);
}
