// The control of the window a user sees, for tests that look at a page or
// dialog of the sheet: the sheet's other pages have controls of the same
// IDs, hidden.
#pragma once

#include "win/winuser.h"

namespace prefstest {

inline HWND ShownCtrl(HWND top, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      top,
      [](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        if (GetDlgCtrlID(h) == s->id && IsWindowVisible(GetParent(h))) {
          s->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace prefstest
