// Context help: topics by page and control, and the "What's This?" menu.
#include "ui/framework/help.h"

#include <cstring>

#include "core/util.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/htmlhelp.h"
#include "win/prsht.h"
#include "win/winspool.h"
#include "win/winuser.h"

// Each row pairs a control with another that may lie under the same point. A control can have
// several rows, and the first matching partner in table order wins. The closing zero row ends the
// search in UI_ChildForHelp, so it must stay last.
const UI_HELP_OVERLAP UI_HELP_OVERLAP_TABLE[UI_HELP_OVERLAP_ROWS + 1] = {
    {1320, 1564}, {1363, 1361}, {1363, 1358}, {1363, 1359}, {1363, 1360}, {1363, 1362}, {1365, 1405},
    {4000, 1496}, {4000, 1497}, {4001, 1507}, {4001, 1517}, {4001, 1518}, {4001, 1500}, {4001, 1501},
    {4001, 1502}, {4001, 1503}, {1751, 1752}, {1751, 1753}, {1520, 1751}, {1363, 1357}, {1363, 1356},
    {0, 0},
};

namespace {

// The value of PSN_HELP, the Help button notification of a property sheet. NMHDR keeps its code
// unsigned, hence the cast to int where the two are compared.
constexpr int kPsnHelp = -205;

// The help context of the control `control` in the group's help map (the
// first pair whose control, looked up in `dialog`, is that window).
int32_t TopicOfControl(const CTRL_GROUP* group, HWND dialog, HWND control) {
  // A null control must be turned away here: GetDlgItem also returns null for an id the dialog
  // lacks, and the two would compare equal and give a wrong topic.
  if (group == nullptr || group->helpMap == nullptr || control == nullptr) return 0;
  for (const int32_t* pair = group->helpMap; pair[0] != 0; pair += 2) {
    if (GetDlgItem(dialog, pair[0]) == control) return pair[1];
  }
  return 0;
}

// `screen` is in screen coordinates, as is the window rectangle. PtInRect leaves out the right and
// bottom edges, so adjoining controls do not both claim a point.
bool Contains(HWND window, POINT screen) {
  RECT rect = {};
  return window != nullptr && IsWindowVisible(window) && GetWindowRect(window, &rect) && PtInRect(&rect, screen);
}

}  // namespace

extern "C" {

// The first GetPrinterDriverW call only asks for the size. The help file name lies inside the
// buffer, so it is copied before the buffer is freed; the caller owns the copy. Null means that
// there is no name or that a call failed.
LPWSTR UI_GetDriverHelpFile(HANDLE printer) {
  if (printer == nullptr) return nullptr;
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
  if (needed == 0) return nullptr;
  auto* buffer = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (buffer == nullptr) return nullptr;
  LPWSTR copy = nullptr;
  if (GetPrinterDriverW(printer, nullptr, 3, buffer, needed, &needed)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer);
    if (info->pHelpFile != nullptr && info->pHelpFile[0] != 0) copy = UI_CopyText(info->pHelpFile);
  }
  GlobalFree(buffer);
  return copy;
}

// Looks at direct children only, from the top of the Z order down, and returns `window` itself
// when none contains the point.
HWND UI_ChildForHelp(HWND window, POINT point) {
  if (window == nullptr) return nullptr;
  // The visible child under the point (hidden controls never answer).
  HWND found = window;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (Contains(child, point)) {
      found = child;
      break;
    }
  }
  if (found == window) return window;
  const int32_t id = GetDlgCtrlID(found);
  // A partner that also contains the point takes precedence: a point on 1320 that also lies in
  // 1564 yields 1564. Without such a partner the child found first stands.
  for (const UI_HELP_OVERLAP* row = UI_HELP_OVERLAP_TABLE; row->ctrlId != 0; ++row) {
    if (row->ctrlId != id) continue;
    HWND partner = GetDlgItem(window, row->partnerId);
    if (Contains(partner, point)) return partner;
  }
  return found;
}

// Returns 1 on every path, so the result does not tell whether help was shown. A topic of 0 means
// that there is none.
int UI_ShowContextHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex) {
  if (window == nullptr || groupIndex == UI_GROUP_NONE) return 1;
  const CTRL_GROUP* group = UI_GroupAt(window, groupIndex);
  LPCWSTR file = UI_WndGetHelpFile(window);
  if (group == nullptr || file == nullptr || file[0] == 0) return 1;
  int32_t topic = 0;
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || static_cast<int>(header->code) != kPsnHelp) return 1;
    topic = group->helpTopic;
  } else if (message == WM_HELP) {
    const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
    if (info == nullptr) return 1;
    HWND item = reinterpret_cast<HWND>(info->hItemHandle);
    // Control ids are unique only within their parent, so the map is looked up in the item's own
    // parent, which need not be `window`.
    topic = TopicOfControl(group, item != nullptr ? GetParent(item) : nullptr, item);
  } else if (message == WM_CONTEXTMENU) {
    // The signed casts keep positions on monitors left of or above the primary one: a low word of
    // 0xFF9C is -100, not 65436.
    POINT point = {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    HWND clicked = reinterpret_cast<HWND>(wParam);
    HWND control = UI_ChildForHelp(window, point);
    if (clicked == window && control == window) return 1;
    topic = TopicOfControl(group, window, control);
    // Leaving before the menu is loaded keeps "What's This?" from appearing on controls without a
    // topic.
    if (topic == 0) return 1;
    HMENU menu = LoadMenuW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(UI_MENU_CONTEXT_HELP));
    if (menu == nullptr) return 1;
    HMENU popup = GetSubMenu(menu, 0);
    // With TPM_RETURNCMD the call waits for the choice and returns its command id, or 0 if the
    // menu is dismissed.
    const UINT chosen = popup != nullptr ? static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                                            point.x, point.y, 0, window, nullptr))
                                         : 0;
    if (chosen != UI_CMD_CONTEXT_HELP) topic = 0;
    // Must follow the tracking; it destroys the popup along with the menu that owns it.
    DestroyMenu(menu);
  } else {
    return 1;
  }
  if (topic != 0) HtmlHelpW(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
  return 1;
}

}  // extern "C"
