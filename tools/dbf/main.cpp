#include "tools/dbf/DbfTool.h"

#include <iostream>

int main(int argc, char **argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  return RunDbfTool(Args, std::cout, std::cerr);
}
