// The minutes field of the status window: an edit whose keystrokes keep
// its text a number from 1 to 10, and which tells its parent window after
// every change it makes or lets through (message 1524, sent).
#pragma once

#include "win/types.h"
#include "win/winuser.h"

namespace statmon {

class CBDEditControl {
 public:
  // Takes over the keystrokes of the edit `edit` (a subclass of it).
  static bool Attach(HWND edit);
};

}  // namespace statmon
