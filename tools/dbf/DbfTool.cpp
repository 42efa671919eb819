#include "tools/dbf/DbfTool.h"

int RunDbfTool(const std::vector<std::string> &Args, std::ostream &Out, std::ostream &Err) {
  (void)Out;
  Err << "usage: dbf COMMAND FILE ...\n";
  return Args.empty() ? 2 : 2;
}
