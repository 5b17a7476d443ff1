// The plain static pictures that a page handler subclasses (controls
// without a kind in their row): the colour sample and the installed
// options picture, painted by control ID.
#pragma once

#include "win/winuser.h"

extern "C" {

// Handles the message of a subclassed plain picture: true with *result
// when it did, false when the message goes to the control's previous
// procedure.
bool PAGE_PlainPictureMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // extern "C"
