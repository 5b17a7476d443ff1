// A device mode an application keeps in a file between its print set-up
// and its prints: the bytes DocumentProperties returned, the public part
// followed by the driver's part its sizes name.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace host {

// Reads the device mode of a host file. False with a message when the file
// cannot be read or is no device mode (shorter than the public part's
// head, or its sizes name more bytes than it has or than any driver's
// device mode holds); bytes past the sizes are dropped.
bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>* devmode, std::string* error);

// Writes the device mode (as far as its sizes say) to a host file, whole or
// not at all. False with a message.
bool WriteDevmodeFile(const std::string& path, const std::vector<BYTE>& devmode, std::string* error);

}  // namespace host
