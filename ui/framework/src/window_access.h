// How the framework reaches the record attached to a window: one place, so
// that every accessor reads the same slot.
#pragma once

#include "win/types.h"
#include "win/winuser.h"
#include "win/window.h"

struct UI_SHEET;

namespace uifw {

// The record in the window's DWLP_USER slot, NULL for no window or none.
UI_SHEET* RecordOf(HWND window);
// Attaches the record (NULL detaches).
void AttachRecord(HWND window, UI_SHEET* record);

}  // namespace uifw
