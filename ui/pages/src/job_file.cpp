// The job file controls of page 17: a prepared print file kept in a folder
// under a short name, sent to the printer from the page. They exist only
// on sheets with sheet flag bit 9; elsewhere they are hidden.
#include "ui/pages/job_file.h"

#include <string>

#include "core/ext_object.h"
#include "core/prepared_job.h"
#include "core/trace.h"
#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/account_prompt.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

using pages::IsNotify;
using pages::Next;
using pages::ReadText;

constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsNoName = 447;
constexpr int32_t kIdsExtension = 451;
constexpr int32_t kIdsNoFile = 458;
constexpr int32_t kIdsNameTooLong = 9371;
constexpr uint32_t kJobFiles = 0xFFFF0000u | 9;
// The longest name allowed after the last backslash, and the upper bound the missing-name message
// quotes when the edit's row gives no range of its own.
constexpr int32_t kNameChars = 8;
constexpr int32_t kPathChars = 260;
// Characters of a job file path without its closing null. PAGE_SendJobFileHandler sizes its buffer
// one larger, so a path cut to this length fits there exactly.
constexpr size_t kSentPathChars = 127;


}  // namespace

extern "C" {

// Acts only when the page becomes active or after a change. The handlers here call it after Next,
// so the hidden state is applied last and whatever Next did to the control does not show it again.
int32_t PAGE_HideUnlessJobFile(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row) {
  (void)wParam;
  const bool refresh = IsNotify(message, lParam, PSN_SETACTIVE) || message == UI_MSG_AFTER_CHANGE;
  if (!refresh || UI_TestSheetFlag(UI_WndGetState(context->window), kJobFiles)) return 1;
  if (HWND control = GetDlgItem(context->window, row->ctrlId)) UI_ApplyCtrlState(control, UI_STATE_HIDDEN);
  // The feature of the control's current item is marked hidden as well, not just the window.
  if (const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row)) {
    UI_SetFeatureState(context->window, item->featureId, UI_STATE_HIDDEN);
  }
  return 1;
}

int32_t PAGE_JobFileCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  // Next goes first for the reason of order given above. Its answer is the one returned; the
  // hiding step always gives 1 and is ignored.
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  PAGE_HideUnlessJobFile(context, message, wParam, lParam, row);
  return answer;
}

// Only the part after the last backslash is counted: "C:\JOBS\REPORT01" has 8 characters there and
// fits, "REPORT001" has 9 and does not. Null and empty text fit, since an empty field is dealt
// with when the file is sent.
int PAGE_JobFileNameFits(LPCWSTR text) {
  if (text == nullptr) return 1;
  const std::u16string t(text);
  const size_t slash = t.rfind(u'\\');
  if (slash == std::u16string::npos) return t.size() <= kNameChars ? 1 : 0;
  // For "A\BC" the size is 4 and the backslash is at 1, which leaves 2 characters of name.
  const size_t name = t.size() - slash - 1;
  // A folder without a name after its last backslash is no name either.
  return name > 0 && name <= kNameChars ? 1 : 0;
}

int32_t PAGE_JobFileNameHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  const bool killFocus = message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS;
  const bool leaving = IsNotify(message, lParam, PSN_KILLACTIVE);
  HWND edit = GetDlgItem(context->window, row->ctrlId);
  // Only two events are checked, loss of focus and leaving the page. Everything else, and an edit
  // that is absent or disabled, takes the ordinary way.
  if ((!killFocus && !leaving) || edit == nullptr || !IsWindowEnabled(edit)) {
    const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
    PAGE_HideUnlessJobFile(context, message, wParam, lParam, row);
    return answer;
  }
  WCHAR text[kPathChars + 1] = {};
  GetWindowTextW(edit, text, kPathChars + 1);
  if (PAGE_JobFileNameFits(text)) return Next(context, message, wParam, lParam, row, kindData);
  // A name too long never reaches the settings.
  if (leaving) {
    // Leaving the page is the one moment the user is told. The 1 is returned in place of Next's
    // answer, with the focus back in the edit.
    UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OK | MB_ICONWARNING, kIdsNameTooLong, nullptr);
    SetFocus(edit);
    return 1;
  }
  // A bad name is dropped silently when the focus goes: Next is not called, the text stays in the
  // edit, and leaving the page checks it again.
  return 0;
}

// Joins "C:\JOBS", "A1" and "PRN" to "C:\JOBS\A1.PRN", adding the backslash only when the folder
// lacks one. A null extension still leaves the dot. On a return of 0 nothing has been written to
// out.
int PAGE_JobFilePath(LPCWSTR folder, LPCWSTR name, LPCWSTR extension, LPWSTR out, int32_t capacity) {
  if (folder == nullptr || name == nullptr || out == nullptr || capacity <= 0) return 0;
  std::u16string path(folder);
  if (path.empty() || path.back() != u'\\') path += u'\\';
  path += name;
  path += u'.';
  if (extension != nullptr) path += extension;
  // The cut comes before the capacity test, so with a capacity of 128 or more that test cannot
  // fail. A longer path loses its end rather than being refused.
  if (path.size() > kSentPathChars) path.resize(kSentPathChars);
  if (path.size() + 1 > static_cast<size_t>(capacity)) return 0;
  path.copy(out, path.size());
  out[path.size()] = 0;
  return 1;
}

int32_t PAGE_SendJobFileHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    // No path returns between here and the second SetCursor, so the wait cursor is undone whether
    // or not a file was sent.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    UI_SHEET_STATE* state = UI_WndGetState(context->window);
    const std::u16string name = ReadText(context, 338);
    if (!name.empty() && state != nullptr) {
      WCHAR extension[16] = {};
      LoadStringW(UTIL_GetResourceModule(), kIdsExtension, extension, 16);
      WCHAR path[kSentPathChars + 1] = {};
      // Has to come before state->portName is read for the print call below.
      UI_StateLoadPortName(state);
      // The folder string is a temporary that lives until the whole condition has been evaluated,
      // so its pointer is good for the length of the call.
      if (PAGE_JobFilePath(ReadText(context, 1829).c_str(), name.c_str(), extension, path, kSentPathChars + 1)) {
        ACCT_InstallPrompt();
        const int sent = JOB_PrintJobFile(UI_WndGetModel(context->window), context->devmode, context->second, path,
                                          state->printerName, state->portName, TRUE);
        // This is the only result of the print call that is reported here; any other ends without
        // a message.
        if (sent == JOB_FILE_CANNOT_OPEN) {
          UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OK | MB_ICONWARNING, kIdsNoFile, nullptr);
          SetFocus(GetDlgItem(context->window, 1542));
        }
      }
    } else if (const CTRL_DESC* nameRow = UI_FindCtrlInGroup(context->window, context->groupIndex, 1542)) {
      // Reached when the name is empty or the sheet has no state. The message quotes the allowed
      // length from the edit's row, or 1 to 8 when the row has no range.
      int32_t low = 0, high = 0;
      LPCWSTR label = UI_CtrlItemValueSet(context->window, nameRow, 0);
      if (!UI_CtrlGetRange(context, nameRow, &low, &high)) {
        low = 1;
        high = static_cast<int32_t>(kNameChars);
      }
      LPWSTR text = nullptr;
      if (UI_FormatResourceString(nullptr, &text, 512, kIdsNoName, label != nullptr ? label : u"",
                                  static_cast<int32_t>(low), static_cast<int32_t>(high)) &&
          text != nullptr) {
        UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
        // The formatted text belongs to this handler and is freed once the box is closed.
        GlobalFree(text);
      }
      SetFocus(GetDlgItem(context->window, 1542));
    }
    SetCursor(previous);
  }
  PAGE_HideUnlessJobFile(context, message, wParam, lParam, row);
  return answer;
}

int32_t PAGE_FontDialogButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    // The flag is set before the row is examined, so it is set even when the dialog turns out not
    // to be available.
    UI_StateSetChangedFlag(UI_WndGetState(context->window), 1);
    // A row without the dialog's action says it cannot open it.
    if (row->kindData == nullptr) {
      MessageBeep(MB_ICONWARNING);
      UTIL_TracePrintf(u"PAGE: the font dialog is not available\n");
      return 0;
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_ExtObjectButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData) {
  // Asks the external object for one answer and stores it in feature 1339. If any step fails the
  // feature keeps its value, and Next is called in either case.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      UTIL_ExtObjectState(nullptr) == UTIL_EXT_OK) {
    UTIL_EXT_RECORD* record = nullptr;
    if (UTIL_ExtObjectCreate(0, context->devmode, context->second, &record) == UTIL_EXT_OK && record != nullptr) {
      UTIL_EXT_RECORD data{};
      const int got = UTIL_ExtObjectGetData(record, &data);
      UTIL_ExtObjectFree(record);
      if (got == 1 && UTIL_ExtObjectState(nullptr) == 2 && data.data != nullptr) {
        DM_VALUE_SLOT slot{};
        // Only the first byte counts and only 1 means yes: a byte of 5 is stored as 0.
        slot.u = *static_cast<const uint8_t*>(data.data) == 1 ? 1 : 0;
        DM_SetValue(1339, context->devmode, context->second, DMT_INT32, 4, &slot);
      }
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"
