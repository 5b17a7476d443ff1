// Compiler of device description sources (the text form described in
// tools/ddc/README.md) into a Description for the writer.
#pragma once

#include <string>

#include "ddc/writer.h"

namespace ddc {

// Compiles `source` (UTF-8). `sourceName` names the source in messages
// ("name:line: message"); `baseFolder` is where `file "..."` byte sources
// are read from (empty: the current folder). False with the message of the
// first error.
bool Compile(const std::string& source, const std::string& sourceName, const std::string& baseFolder,
             Description* description, std::string* error);

// Compile() and Write() in one step.
bool CompileToFiles(const std::string& source, const std::string& sourceName, const std::string& baseFolder,
                    Output* output, Description* description, std::string* error);

}  // namespace ddc
