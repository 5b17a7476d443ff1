// The value a picture is chosen by: the current item of a control of the
// page's group.
#pragma once

#include <cstdint>

#include "win/winuser.h"

namespace pages {

// The current item's value of control `sourceCtrl` of the page's group as
// 16 bits, with the item's feature; false without the group, the control
// or its item.
bool SourceItemValue(HWND window, int32_t sourceCtrl, uint16_t* value, uint16_t* feature);

}  // namespace pages
