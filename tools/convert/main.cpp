#include "tools/convert/ConvertTool.h"

#include <iostream>

int main(int argc, char **argv) {
  // The program writes through the streams alone, so they need not keep
  // step with C stdio.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> Args(argv + 1, argv + argc);
  return RunConvert(Args, std::cin, std::cout, std::cerr);
}
