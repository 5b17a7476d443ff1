// The pclxlinspect command, callable from tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace xlinspect {

// pclxlinspect [--offsets] JOBFILE
// Prints the job's items, one per line, to `out` and returns 0. On a
// malformed stream prints the items before the fault, then the error with
// its byte offset to `err`, and returns 1; a file that cannot be read also
// gives 1. Wrong arguments print the usage to `err` and give 2.
// `args` holds the arguments without the program name.
int RunInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace xlinspect
