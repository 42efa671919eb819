#include "tools/dbf/DbfTool.h"
#include "tools/dbf/FdOutput.h"

#include <iostream>

int main(int argc, char **argv) {
  // Standard output through a buffer of the tool's own, which keeps the
  // reason of a failed write for the message; a dump of a large table is
  // written in large blocks.
  TFdOutputBuffer Buffer(1);
  std::ostream Out(&Buffer);
  std::vector<std::string> Args(argv + 1, argv + argc);
  return RunDbfTool(Args, Out, std::cerr);
}
