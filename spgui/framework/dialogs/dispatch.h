// The one road of every message into a dialog or page object.
#pragma once

#include "framework/dialogs.h"

namespace Qzpf {

// Binds the object to its window first when `attach` is set, then hands
// the message to its OnMessage; a layout error thrown on the way answers 0.
INT_PTR DispatchGuarded(CDspBasic* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool attach);

}  // namespace Qzpf
