// References from description values to strings and bitmaps of the
// description's resource libraries: "RESDLL." option "." number, where the
// "*Name:" of that option of the top-level feature "RESDLL" lists the
// libraries (comma-separated file names).
#pragma once

#include <cstdint>

#include "model/conversions.h"

namespace Qzpf {

class CDeviceDescription_PlugIn;

// True with the library list (left as it was when the option has no
// "*Name:") and the number when the text holds a usable reference; false
// when it holds none, the option is not described or the number is no
// unsigned decimal number.
bool ParseResourceReference(CDeviceDescription_PlugIn* description, const NString& text, WString* libraries,
                            uint32_t* number);

}  // namespace Qzpf
