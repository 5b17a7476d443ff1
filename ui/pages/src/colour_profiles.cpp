// The colour profile choice (see ui/pages/colour_profiles.h).
#include "ui/pages/colour_profiles.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "colour/profile_xform.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/descriptors.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

constexpr int32_t kCaption = 265;

}  // namespace

extern "C" {

// Checks only the start of the file; PAGE_ValidateIccFile adds the full load by the colour engine.
// The path is ANSI and is widened here for the file call.
int32_t PAGE_CheckIccProfile(const char* path) {
  if (path == nullptr || path[0] == 0) return PAGE_ICC_NO_PATH;
  LPWSTR wide = nullptr;
  int32_t length = 0;
  if (!UI_AnsiToWide(path, &wide, &length) || wide == nullptr) return PAGE_ICC_CANNOT_OPEN;
  // Sharing is for reading only, so a file that another program holds open for writing cannot be
  // opened and counts as PAGE_ICC_CANNOT_OPEN.
  HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Freed before the handle is tested, so that both outcomes release it.
  GlobalFree(wide);
  if (file == INVALID_HANDLE_VALUE) return PAGE_ICC_CANNOT_OPEN;
  uint8_t header[PAGE_ICC_HEADER_BYTES] = {};
  DWORD total = 0;
  // ReadFile may deliver less than asked, so reading goes on until the header is full. An error or
  // the end of the file ends it early, and the header check then gets the shorter count, 0 for an
  // empty file.
  while (total < sizeof(header)) {
    DWORD read = 0;
    if (!ReadFile(file, header + total, static_cast<DWORD>(sizeof(header)) - total, &read, nullptr) || read == 0) break;
    total += read;
  }
  CloseHandle(file);
  return PAGE_CheckIccHeader(header, total);
}

// Returns 1 only when both the header check and the engine accept the file. Each refusal of a
// non-null path shows a message box, so callers add no message of their own; a null path is
// refused silently.
int PAGE_ValidateIccFile(HWND window, HMODULE resources, LPCWSTR path) {
  (void)resources;
  if (path == nullptr) return 0;
  char* ansi = nullptr;
  int32_t bytes = 0;
  // Stays in place when the path cannot be converted or is too long, which leads to the general
  // message 388 rather than the one naming the file.
  int32_t result = PAGE_ICC_NO_PATH;
  // The path as the settings keep it: at most 127 ANSI bytes.
  if (UI_WideToAnsiStrict(path, &ansi, &bytes) && ansi != nullptr && bytes < 128) result = PAGE_CheckIccProfile(ansi);
  if (ansi != nullptr) GlobalFree(ansi);
  if (result >= 0) {
    // The printer path loads the profile with the colour engine; a file the
    // engine refuses would be silently ignored there, so it is refused here.
    PROFILE_XFORM xform;
    CLR_InitProfile(&xform);
    const int loaded = CLR_LoadIccProfile(&xform, path);
    // The load is only a trial: the profile is released whatever the outcome, and just the result
    // code is used.
    CLR_ResetProfile(&xform);
    if (loaded == CLR_ICC_OK) return 1;
    // An open failure keeps its own message with the file name. Every other engine refusal shares
    // the general one.
    result = loaded == CLR_ICC_CANNOT_OPEN ? PAGE_ICC_CANNOT_OPEN : PAGE_ICC_NOT_RGB_INPUT;
  }
  if (result == PAGE_ICC_CANNOT_OPEN) {
    WCHAR line[512] = {};
    // The text may take at most 256 of the 512 characters, which keeps room for the line break and
    // the file name.
    LoadStringW(UTIL_GetResourceModule(), 381, line, 256);
    UI_AppendText(line, u"\n", 512);
    UI_AppendText(line, UI_PathFileName(path), 512);
    UI_ResourceMessageBox(window, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, line);
  } else {
    UI_ResourceMessageBox(window, kCaption, nullptr, MB_OK | MB_ICONWARNING, 388, nullptr);
  }
  return 0;
}

}  // extern "C"

namespace {

constexpr uint16_t kFirstOn = 1303;
constexpr uint16_t kFirstPath = 1832;
// The second list has three states held in two flags, written A/B: 1/1 is item 0, 0/0 is item 1
// and 1/0 is the file item 2. The first list needs only kFirstOn.
constexpr uint16_t kSecondA = 1304;
constexpr uint16_t kSecondB = 1305;
constexpr uint16_t kSecondPath = 1833;
constexpr int32_t kFirstCombo = 1081;
constexpr int32_t kSecondCombo = 1082;

// Returns true only when the value was stored; DM_SetValue reports success as 0.
bool SetFlag(const UI_HANDLER_CTX* context, uint16_t id, uint32_t value) {
  if (context == nullptr || context->devmode == nullptr) return false;
  uint64_t slot = value;
  return DM_SetValue(id, context->devmode, context->second, DMT_INT32, 4, &slot) == 0;
}

bool SetPath(const UI_HANDLER_CTX* context, uint16_t id, const std::u16string& path) {
  if (context == nullptr || context->devmode == nullptr) return false;
  uint64_t slot = 0;
  const void* address = path.c_str();
  std::memcpy(&slot, &address, sizeof(address));
  // The slot carries the address of the text, not the text, so `path` must live through the call.
  // The size is in bytes with the terminator: 10 characters give 22, and an empty path gives 2.
  return DM_SetValue(id, context->devmode, context->second, DMT_TEXT, static_cast<uint32_t>((path.size() + 1) * 2),
                     &slot) == 0;
}

int64_t Flag(const UI_HANDLER_CTX* context, uint16_t id) {
  int64_t value = 0;
  // Gives -1 for a feature that cannot be read, so callers can tell that from a stored 0.
  return UI_CtxGetFeature(context, id, &value) ? value : -1;
}

// The stored path, at most 128 characters.
std::u16string StoredPath(const UI_HANDLER_CTX* context, uint16_t id) {
  if (context == nullptr || context->devmode == nullptr) return std::u16string();
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != 0 || type != DMT_TEXT ||
      slot.p == nullptr) {
    return std::u16string();
  }
  // Copies the text, so the result stays usable after the setting is overwritten, as happens when
  // a handler clears the path.
  std::u16string text = static_cast<const char16_t*>(slot.p);
  if (text.size() > 128) text.resize(128);
  return text;
}

void ReportChange(UI_HANDLER_CTX* context, std::initializer_list<uint16_t> ids) {
  // The ids must be appended first, because the result is set with the list held in the context.
  UI_CtxAppendIds(context, ids.begin(), static_cast<int32_t>(ids.size()));
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), nullptr);
}

std::u16string Text(UINT id) {
  WCHAR text[128] = {};
  LoadStringW(UTIL_GetResourceModule(), id, text, 128);
  return text;
}

LRESULT Combo(HWND window, int32_t id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageW(window, id, message, wParam, lParam);
}

bool IsNotifyCode(int32_t message, LPARAM lParam, int32_t code) {
  // Notification codes such as PSN_SETACTIVE are negative numbers kept in an unsigned field, so
  // both sides are compared as signed values.
  return message == WM_NOTIFY && lParam != 0 && static_cast<int32_t>(reinterpret_cast<const NMHDR*>(lParam)->code) == code;
}

// What the profile lists act on: 0 none, 1 start, 2 refresh, 3 the user's pick.
int ListOccasion(int32_t message, WPARAM wParam, LPARAM lParam, int32_t ctrlId) {
  if (message == WM_INITDIALOG) return 1;
  if (message == UI_MSG_AFTER_CHANGE || IsNotifyCode(message, lParam, static_cast<int32_t>(PSN_SETACTIVE))) return 2;
  // Only a changed selection in the handler's own combo counts as a pick. Its other notifications,
  // such as opening the list, give 0 and the handler does nothing.
  if (message == WM_COMMAND && LOWORD(wParam) == ctrlId) return HIWORD(wParam) == CBN_SELCHANGE ? 3 : 0;
  return 0;
}

// Puts the file item at `index` (the item count the list keeps without it)
// or takes it away. The selection stays where the user put it: taking the
// file item out and in again must not lose a pick of it.
void PlaceFileItem(HWND window, int32_t combo, int32_t index, const std::u16string& path) {
  const LRESULT selected = Combo(window, combo, CB_GETCURSEL);
  // The old file item goes first, so repeated refreshes never pile up copies. With index 1, a
  // count of 2 means that a file item is present and a count of 1 that there is none.
  if (Combo(window, combo, CB_GETCOUNT) > index) Combo(window, combo, CB_DELETESTRING, static_cast<WPARAM>(index));
  LPCWSTR name = path.empty() ? nullptr : UI_PathFileName(path.c_str());
  if (name != nullptr && name[0] != 0) Combo(window, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // A selection is put back only if that item still exists. If item 1 was the file and the path is
  // now empty, the count is 1 and nothing is restored; the callers treat a missing selection as
  // item 0.
  if (selected >= 0 && selected < Combo(window, combo, CB_GETCOUNT)) {
    Combo(window, combo, CB_SETCURSEL, static_cast<WPARAM>(selected));
  }
}

}  // namespace

extern "C" {

int PAGE_FirstProfileChosen(UI_HANDLER_CTX* context, LPCWSTR path) {
  // Validation comes before the first write, so a refused file leaves the settings as they were.
  if (context == nullptr || path == nullptr || !PAGE_ValidateIccFile(context->window, nullptr, path)) return 0;
  if (!SetFlag(context, kFirstOn, 1) || !SetPath(context, kFirstPath, path)) return 0;
  // The combo is not touched here: on its next refresh the handler reads the flag and path and
  // selects the file item.
  ReportChange(context, {kFirstOn, kFirstPath});
  return 1;
}

int PAGE_SecondProfileChosen(UI_HANDLER_CTX* context, LPCWSTR path) {
  if (context == nullptr || path == nullptr || !PAGE_ValidateIccFile(context->window, nullptr, path)) return 0;
  // Stores the 1/0 state, which PAGE_SecondProfileComboHandler recognises as the file being
  // chosen.
  if (!SetFlag(context, kSecondA, 1) || !SetFlag(context, kSecondB, 0) || !SetPath(context, kSecondPath, path)) {
    return 0;
  }
  ReportChange(context, {kSecondA, kSecondB, kSecondPath});
  return 1;
}

int32_t PAGE_FirstProfileComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData) {
  (void)kindData;
  // The list and the setting are brought into step on each occasion: at start the list is rebuilt
  // from the settings, on refresh a set flag selects the file, and on a pick the list decides. All
  // three end by writing the flag from the selection.
  const int occasion = ListOccasion(message, wParam, lParam, kFirstCombo);
  if (occasion == 0 || context == nullptr) return 0;
  if (context->devmode == nullptr) return 1;
  HWND window = context->window;
  if (occasion == 1) {
    Combo(window, kFirstCombo, CB_RESETCONTENT);
    const std::u16string none = Text(79);
    Combo(window, kFirstCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
    Combo(window, kFirstCombo, CB_SETCURSEL, 0);
  }
  std::u16string path = StoredPath(context, kFirstPath);
  PlaceFileItem(window, kFirstCombo, 1, path);
  // A count above 1 means that PlaceFileItem found a file name to add. The file is validated only
  // at start, so a refresh does not repeat the message box.
  if (occasion == 1 && Combo(window, kFirstCombo, CB_GETCOUNT) > 1) {
    if (!PAGE_ValidateIccFile(window, nullptr, path.c_str())) {
      // A stored file that no longer validates is never kept.
      SetPath(context, kFirstPath, std::u16string());
      SetFlag(context, kFirstOn, 0);
      Combo(window, kFirstCombo, CB_DELETESTRING, 1);
      Combo(window, kFirstCombo, CB_SETCURSEL, 0);
    } else if (Flag(context, kFirstOn) == 1) {
      Combo(window, kFirstCombo, CB_SETCURSEL, 1);
    }
  }
  // With the flag set, the setting wins over the list, which is how a file stored by
  // PAGE_FirstProfileChosen becomes the visible choice.
  if (occasion == 2 && Flag(context, kFirstOn) == 1 && Combo(window, kFirstCombo, CB_GETCOUNT) > 1) {
    Combo(window, kFirstCombo, CB_SETCURSEL, 1);
  }
  LRESULT selected = Combo(window, kFirstCombo, CB_GETCURSEL);
  // CB_GETCURSEL gives a negative value when nothing is selected; this counts as the first item,
  // no file.
  if (selected < 0) selected = 0;
  if (!SetFlag(context, kFirstOn, selected == 0 ? 0 : 1)) return 1;
  Combo(window, kFirstCombo, CB_SETCURSEL, selected == 0 ? 0 : 1);
  // Only a user's pick is reported as a change. Start and refresh just synchronise and stay
  // silent.
  if (occasion == 3) ReportChange(context, {kFirstOn});
  if (occasion == 2 && row != nullptr) {
    UI_CtrlSetCurIndex(window, row, 0);
    int16_t state = 0;
    UI_UpdateCtrlState(window, row, &state);
  }
  return 0;
}

int32_t PAGE_SecondProfileComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* row, const void* kindData) {
  (void)kindData;
  const int occasion = ListOccasion(message, wParam, lParam, kSecondCombo);
  if (occasion == 0 || context == nullptr) return 0;
  // Read once on entry, so `fileChosen` below reflects the stored state and not the writes made
  // further down. A negative value means that a flag is unreadable, and the handler stops before
  // touching the list.
  const int64_t a = Flag(context, kSecondA), b = Flag(context, kSecondB);
  if (a < 0 || b < 0) return 1;
  HWND window = context->window;
  if (occasion == 1) {
    Combo(window, kSecondCombo, CB_RESETCONTENT);
    // The order fixes the item numbers: string 80 is item 0 and string 79 is item 1. The flag
    // mapping at the end and the file index 2 depend on it.
    for (UINT id : {80u, 79u}) {
      const std::u16string text = Text(id);
      Combo(window, kSecondCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A first choice among the two fixed items: only 0/0 selects item 1. A stored 1/0 rests on
    // item 0 until its file has been validated, and then moves to item 2.
    Combo(window, kSecondCombo, CB_SETCURSEL, a != 0 || b != 0 ? 0 : 1);
  }
  std::u16string path = StoredPath(context, kSecondPath);
  PlaceFileItem(window, kSecondCombo, 2, path);
  const bool fileChosen = a == 1 && b == 0;
  if (occasion == 1 && Combo(window, kSecondCombo, CB_GETCOUNT) > 2) {
    if (!PAGE_ValidateIccFile(window, nullptr, path.c_str())) {
      SetPath(context, kSecondPath, std::u16string());
      // A refused file falls back to item 0, which in this list means both flags set, unlike the
      // first list where item 0 clears its flag.
      SetFlag(context, kSecondA, 1);
      SetFlag(context, kSecondB, 1);
      Combo(window, kSecondCombo, CB_DELETESTRING, 2);
      Combo(window, kSecondCombo, CB_SETCURSEL, 0);
    } else if (fileChosen) {
      Combo(window, kSecondCombo, CB_SETCURSEL, 2);
    }
  }
  if (occasion == 2 && fileChosen && Combo(window, kSecondCombo, CB_GETCOUNT) > 2) {
    Combo(window, kSecondCombo, CB_SETCURSEL, 2);
  }
  LRESULT selected = Combo(window, kSecondCombo, CB_GETCURSEL);
  if (selected < 0) selected = 0;
  // Writes the selection back as flags. For example, 1/0 with no stored path leaves only two items
  // at start, so the selection stays at 0 and the flags become 1/1.
  const bool ok = selected == 0   ? SetFlag(context, kSecondA, 1) && SetFlag(context, kSecondB, 1)
                  : selected == 1 ? SetFlag(context, kSecondA, 0) && SetFlag(context, kSecondB, 0)
                                  : SetFlag(context, kSecondA, 1) && SetFlag(context, kSecondB, 0);
  if (!ok) return 1;
  Combo(window, kSecondCombo, CB_SETCURSEL, static_cast<WPARAM>(selected));
  if (occasion == 3) ReportChange(context, {kSecondA, kSecondB});
  if (occasion == 2 && row != nullptr) {
    UI_CtrlSetCurIndex(window, row, 0);
    int16_t state = 0;
    UI_UpdateCtrlState(window, row, &state);
  }
  return 0;
}

int32_t PAGE_IccValueTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  // The hooked handler runs first, on every message. Its answer is returned unless the state
  // update after an activation fails, which gives 1.
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  const int32_t answer = hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
  const bool activation = message == UI_MSG_AFTER_CHANGE ||
                          (message == WM_NOTIFY && lParam != 0 &&
                           static_cast<int32_t>(reinterpret_cast<const NMHDR*>(lParam)->code) ==
                               static_cast<int32_t>(PSN_SETACTIVE));
  if (context == nullptr || row == nullptr || !activation) return answer;
  // The text follows its profile's first flag (the item the list edits).
  UI_CtrlSetCurIndex(context->window, row, 0);
  int16_t state = 0;
  return UI_UpdateCtrlState(context->window, row, &state) ? answer : 1;
}

int32_t PAGE_IccDefaultsHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || message != WM_COMMAND) return 0;
  void* devmode = nullptr;
  void* second = nullptr;
  // The two pointers are not used further; the call only makes sure that the window has its
  // settings before the defaults are applied.
  if (!UI_WndGetDevmodes(context->window, &devmode, &second)) return 0;
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  const int32_t answer = hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
  // The defaults use no profile file: both lists back at their first item.
  Combo(context->window, kFirstCombo, CB_SETCURSEL, 0);
  // The reset is needed because a refresh writes the list's selection back into the flags: a
  // second list left at item 1 would store 0/0 again over the defaults.
  Combo(context->window, kSecondCombo, CB_SETCURSEL, 0);
  return answer;
}

}  // extern "C"
