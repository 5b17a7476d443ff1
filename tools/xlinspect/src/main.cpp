// pclxlinspect: prints a job file's PJL lines and PCL XL operators.
#include <iostream>

#include "xlinspect/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return xlinspect::RunInspectCommand(args, std::cout, std::cerr);
}
