// The custom size a printer reports for a tray: "*Size:" width "," length
// in thousandths of a millimetre, and its text in millimetres or inches.
#pragma once

#include <cstdint>
#include <string>

namespace Qzpf {

// False for a text that is no custom size or lacks its "," (or has it
// before the ":"); each number is read up to its first other character
// and kept to 32 bits.
bool ParseTraySize(const std::string& size, int32_t* width, int32_t* length);

// "210x297mm", or whole inches and truncated tenths with the inch mark.
std::u16string TraySizeText(bool inches, int32_t width, int32_t length);

}  // namespace Qzpf
