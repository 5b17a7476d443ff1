// statinfo's own string table.
#pragma once

#include <string>

#include "win/types.h"

namespace statinfo {

// Reads string `id` of statinfo's string table into *text (at most 254
// characters, in the ANSI code page); false with *text unchanged when the
// string is missing.
bool STAT_LoadString(UINT id, std::string* text);
// The string, or empty when it is missing.
std::string STAT_String(UINT id);
// statinfo's own module handle.
HMODULE STAT_Module();

}  // namespace statinfo
