// Common controls not yet filled in: windows that keep their text only.
#include "core/internal.h"

namespace plat {
namespace uiwin {

namespace {
// With no state or painting of its own, a window of these classes leaves even its text to
// DefWindowProcW, and messages particular to a control get that function's default answer.
LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
}  // namespace

void RegisterTrackbarClass() { RegisterSystemClass(TRACKBAR_CLASSW, Plain, 0, 0, -1); }
void RegisterUpDownClass() { RegisterSystemClass(UPDOWN_CLASSW, Plain, 0, 0, -1); }
void RegisterTooltipClass() { RegisterSystemClass(TOOLTIPS_CLASSW, Plain, 0, 0, -1); }
void RegisterListViewClass() { RegisterSystemClass(WC_LISTVIEWW, Plain, 0, 0, -1); }
void RegisterHeaderClass() { RegisterSystemClass(WC_HEADERW, Plain, 0, 0, -1); }
void RegisterTreeViewClass() { RegisterSystemClass(WC_TREEVIEWW, Plain, 0, 0, -1); }
void RegisterProgressClass() { RegisterSystemClass(PROGRESS_CLASSW, Plain, 0, 0, -1); }

// The action is ignored and the answer is false, with the reason in `effect`, such as "control
// 1001 has no entries". `effect` is written without a check, so it must not be null.
bool PickCommonEntry(HWND c, const ui::Action&, std::string* effect) {
  *effect = "control " + std::to_string(GetDlgCtrlID(c)) + " has no entries";
  return false;
}
bool ScrollCommon(HWND c, int, std::string* effect) {
  *effect = "control " + std::to_string(GetDlgCtrlID(c)) + " does not scroll";
  return false;
}

}  // namespace uiwin
}  // namespace plat
