// Style names of dialog templates.
#pragma once

#include <cstdint>
#include <string>

namespace rsc {

// The value of a style name (WS_CHILD, BS_AUTOCHECKBOX, ...); false for a
// name it does not know.
bool StyleValue(const std::string& name, uint32_t* value);

}  // namespace rsc
