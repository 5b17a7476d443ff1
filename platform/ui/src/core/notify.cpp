// Notifications from a control to its parent.
#include "core/internal.h"

namespace plat {
namespace uiwin {

// GetAncestor yields only a true parent; GetParent can then answer with the owner, so an owned
// top-level window reports there.
void NotifyParent(HWND control, WORD code) {
  HWND parent = GetAncestor(control, GA_PARENT);
  if (!parent) parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// Overwrites the three header fields, so callers may pass a larger structure that begins with
// NMHDR. A 0 can also mean nothing was sent.
LRESULT NotifyParentNm(HWND control, NMHDR* hdr, UINT code) {
  HWND parent = GetAncestor(control, GA_PARENT);
  if (!parent) parent = GetParent(control);
  if (!parent || !hdr) return 0;
  hdr->hwndFrom = control;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  hdr->code = code;
  return SendMessageW(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

}  // namespace uiwin
}  // namespace plat
