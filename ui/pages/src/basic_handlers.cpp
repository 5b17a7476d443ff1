// Page handlers of document page 1 (see ui/pages/basic_handlers.h).
#include "ui/pages/basic_handlers.h"

#include "ui/pages/finishing_dialogs.h"

#include <string>

#include "core/admin_settings.h"
#include "core/dm_rules.h"
#include "core/util.h"
#include "page_support.h"
#include "ui/framework/label_text.h"
#include "ui/framework/tooltips.h"
#include "ui/pages/finishing_dialogs.h"
#include "ui/pages/job_types.h"
#include "ui/pages/paper_handlers.h"
#include "win/child_process.h"
#include "win/heap.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

using pages::Feature;
using pages::IsActivation;
using pages::IsSetActive;
using pages::Next;

constexpr uint16_t kJobType = 334;
constexpr uint16_t kUserId = 5129;
constexpr uint16_t kUserNumber = 435;
constexpr uint16_t kBidi = 5199;
constexpr int32_t kCaption = 265;

// The control sets that follow the finisher status.
const int32_t kSetA[] = {3857, 3858, 3859};
const int32_t kSetB[] = {3850, 2830, 1018, 1003, 1031, 3839};
const int32_t kSetC[] = {3851, 2831, 1019, 1763, 1764, 1769, 3840};
// The controls below the finishing block, moved with it.
const int32_t kBelow[] = {1011, 1191, 1214, 1181, 1015, 3849, 1616, 1615, 1327, 1029};

// `group`: the page's group, whose rows say which controls have settings
// (a hidden setting hides its label too as the page's labels are shown).
void ShowSet(HWND window, int32_t group, const int32_t* ids, size_t count, bool show, bool atActivation) {
  for (size_t n = 0; n < count; ++n) PAGE_ShowPageCtrl(window, ids[n], group, show ? 1 : 0, atActivation ? 0 : 1);
}

bool WindowRectIn(HWND parent, int32_t id, RECT* rect) {
  HWND control = GetDlgItem(parent, id);
  if (control == nullptr || !GetWindowRect(control, rect)) return false;
  return true;
}

// The layout values of the sheet, kept per sheet state (a sheet is one
// window thread; the pages of one sheet share them).
struct LayoutValues {
  const UI_SHEET_STATE* state;
  int32_t values[2];
};
int32_t* LayoutOf(const UI_SHEET_STATE* state) {
  static thread_local LayoutValues layout = {nullptr, {-1, -1}};
  if (layout.state != state) layout = LayoutValues{state, {-1, -1}};
  return layout.values;
}

void SetFocusToNextTabStop(HWND window, int32_t ctrlId) {
  HWND control = GetDlgItem(window, ctrlId);
  if (control == nullptr) return;
  HWND next = GetNextDlgTabItem(window, control, FALSE);
  if (next != nullptr && next != control) SetFocus(next);
}

// Feature 334 as the job type; -1 when it cannot be read.
int64_t JobType(const UI_HANDLER_CTX* context) { return pages::FeatureOr(context, kJobType, -1); }

bool FinishingEnabled(const UI_HANDLER_CTX* context) {
  const int64_t type = JobType(context);
  return type != 5 && type != 3;
}

int Warn(HWND owner, int32_t textId, LPCWSTR text) {
  UI_ResourceMessageBox(owner, kCaption, nullptr, MB_OK | MB_ICONWARNING, text != nullptr ? UI_NO_ID : textId, text);
  return 1;
}

// The printer's name (level 1), empty when it cannot be had.
std::u16string PrinterName(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 1, nullptr, 0, &needed);
  if (needed == 0) return std::u16string();
  std::u16string out;
  BYTE* buffer = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (buffer == nullptr) return out;
  if (GetPrinterW(printer, 1, buffer, needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_1W*>(buffer);
    if (info->pName != nullptr) out = info->pName;
  }
  GlobalFree(buffer);
  return out;
}

}  // namespace

extern "C" {

void PAGE_ShowPageCtrl(HWND window, int32_t ctrlId, int32_t group, int32_t enable, int32_t notAtActivation) {
  HWND control = GetDlgItem(window, ctrlId);
  if (control == nullptr) return;
  const CTRL_DESC* row = UI_FindCtrlInGroup(window, group, ctrlId);
  const bool hasFeature = row != nullptr && row->valueCount > 0;
  if (enable) {
    // Controls with features are shown by the framework's own states.
    if (hasFeature || !notAtActivation || IsWindowVisible(control)) return;
    UI_ApplyCtrlState(control, UI_STATE_NORMAL);
    return;
  }
  UI_ApplyCtrlState(control, UI_STATE_HIDDEN);
  if (hasFeature) UI_SetFeatureState(window, row->values[0].featureId, UI_STATE_HIDDEN);
}

void PAGE_ArrangeBasicPage(HWND window, int32_t layout[2], uint32_t status) {
  RECT page = {}, copiesLabel = {}, button = {}, punch = {};
  if (layout == nullptr || !GetWindowRect(window, &page) || !WindowRectIn(window, 1191, &copiesLabel) ||
      !WindowRectIn(window, 1003, &button) || !WindowRectIn(window, 1019, &punch)) {
    return;
  }
  if (layout[0] < 0) {
    layout[0] = button.top - page.top;
    layout[1] = copiesLabel.top - button.top;
  }
  const int32_t buttonTop = status == 1 ? punch.top : page.top + layout[0];
  pages::MoveCtrlBy(window, 1003, buttonTop - button.top);
  RECT anchor = {};
  if (status == 2) {
    if (!WindowRectIn(window, 3859, &anchor)) return;
  } else if (!WindowRectIn(window, 1003, &anchor)) {
    return;
  }
  const int32_t dy = anchor.top + layout[1] - copiesLabel.top;
  if (dy == 0) return;
  for (int32_t id : kBelow) pages::MoveCtrlBy(window, id, dy);
}

int32_t PAGE_LayoutByFinisher(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)row;
  (void)kindData;
  if (context == nullptr || !IsActivation(message, lParam)) return 0;
  UI_SHEET_STATE* state = pages::State(context);
  if (state == nullptr || context->devmode == nullptr) return 0;
  const uint32_t status = UI_GetTmbInfoStatus(1, context->devmode, context->second, state);
  const bool activation = IsSetActive(message, lParam);
  HWND window = context->window;
  switch (status) {
    case 1:
      ShowSet(window, context->groupIndex, kSetA, 3, false, activation);
      ShowSet(window, context->groupIndex, kSetB, 6, true, activation);
      ShowSet(window, context->groupIndex, kSetC, 7, false, activation);
      break;
    case 2:
      ShowSet(window, context->groupIndex, kSetA, 3, true, activation);
      ShowSet(window, context->groupIndex, kSetB, 6, false, activation);
      ShowSet(window, context->groupIndex, kSetC, 7, false, activation);
      break;
    case 4:
      ShowSet(window, context->groupIndex, kSetA, 3, false, activation);
      ShowSet(window, context->groupIndex, kSetB, 6, true, activation);
      ShowSet(window, context->groupIndex, kSetC, 7, true, activation);
      break;
    default:
      return 0;  // status 3 and any other value leave the page as it is
  }
  if (activation) PAGE_ArrangeBasicPage(window, LayoutOf(state), status);
  return 0;
}

int PAGE_JobTypeNeedsPrompt(UI_HANDLER_CTX* context) {
  if (context == nullptr || !pages::TextEmpty(context, kUserId)) return 0;
  const int64_t type = JobType(context);
  if (type != 1 && type != 2) return 0;
  DDD_MODEL* model = UI_CtxGetModel(context);
  WORD flags = 0;
  if (model == nullptr || model->special1 == nullptr || !POL_FindSpecial1Flags(kJobType, model->special1, &flags)) {
    return 0;
  }
  return (flags & 2) != 0 ? 1 : 0;
}

int PAGE_CheckJobTypeValues(UI_HANDLER_CTX* context) {
  if (context == nullptr) return 0;
  HWND owner = context->window;
  const int64_t type = JobType(context);
  if (type == 1 && pages::TextEmpty(context, kUserId)) return Warn(owner, 4727, nullptr);
  if (type == 2 && pages::TextEmpty(context, kUserId)) return Warn(owner, 4728, nullptr);
  if (type == 3 && pages::TextEmpty(context, kUserNumber)) return Warn(owner, 4726, nullptr);
  if (type == 1) {
    DWORD maximum = 0, minimum = 0;
    const BOOL scrambled = pages::SheetFlag(context, 30) ? TRUE : FALSE;
    if (!DM_CheckPasscodeLength(context->devmode, context->second, scrambled, &maximum, &minimum)) {
      LPCWSTR label = nullptr;
      UI_CtxGetFeatureValueSet(context, scrambled ? 5159 : 5130, &label);
      LPWSTR text = nullptr;
      if (UI_FormatResourceString(nullptr, &text, 512, 743, label != nullptr ? label : u"",
                                  static_cast<int32_t>(minimum), static_cast<int32_t>(maximum))) {
        Warn(owner, UI_NO_ID, text);
        GlobalFree(text);
        return 1;
      }
      return Warn(owner, 743, nullptr);
    }
  }
  if (type == 3 && context->mayChange != 0 && pages::FeatureOr(context, 335, -1) == 0 &&
      pages::TextEmpty(context, 1831)) {
    return Warn(owner, 4723, nullptr);
  }
  return 0;
}

const CTRL_DESC* PAGE_JobTypeRow(const void* kindData, int64_t jobType) {
  const auto* alternatives = static_cast<const PAGE_ALT_ROWS*>(kindData);
  // Only the five job types index the rows: any other value opens nothing.
  if (alternatives == nullptr || alternatives->rows == nullptr || jobType < 0 || jobType >= PAGE_JOB_TYPE_ROWS ||
      jobType >= alternatives->count) {
    return nullptr;
  }
  return &alternatives->rows[jobType];
}

int32_t PAGE_JobTypeButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  UI_SHEET_STATE* state = pages::State(context);
  const WPARAM command = MAKEWPARAM(row->ctrlId, BN_CLICKED);
  if (message == WM_COMMAND) {
    if (pages::SheetFlag(context, 46)) UI_StateSetChangedFlag(state, 1);
    // Only the five job types have a row; the row's dialog is the job
    // type's own (none for 0).
    const CTRL_DESC* dialogRow = PAGE_JobTypeRow(kindData, JobType(context));
    if (dialogRow == nullptr) return 0;
    return PAGE_JobTypeDialogCommand(context, message, wParam, lParam, dialogRow, dialogRow->kindData);
  }
  if (IsSetActive(message, lParam)) {
    if (PAGE_JobTypeNeedsPrompt(context)) PostMessageW(window, WM_COMMAND, command, 0);
    return 0;
  }
  if (pages::IsKillActive(message, lParam)) {
    if (!pages::SheetFlag(context, 46)) return 0;
    if (UI_StateGetChangedFlag(state)) {
      UI_StateSetChangedFlag(state, 0);
      return 0;
    }
    if (PAGE_CheckJobTypeValues(context)) {
      PostMessageW(window, WM_COMMAND, command, 0);
      return 1;
    }
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    if (pages::SheetFlag(context, 28) && UI_CtxHasId(context, kJobType)) PostMessageW(window, WM_COMMAND, command, 0);
    return 0;
  }
  return 0;
}

int PAGE_BuildSettingsSummary(UI_HANDLER_CTX* context, LPWSTR text, int32_t capacity) {
  if (context == nullptr || text == nullptr || capacity <= 0) return 0;
  text[0] = 0;
  UI_FIXED_TIPS* tips = static_cast<UI_FIXED_TIPS*>(GlobalAlloc(GPTR, sizeof(UI_FIXED_TIPS)));
  if (tips == nullptr) return 0;
  const int read = UI_ReadSummaryTexts(context, tips);
  if (read) {
    for (const UI_FIXED_TIP& tip : tips->entries) {
      if (!tip.shown || tip.text[0] == 0) continue;
      if (text[0] != 0) UI_AppendText(text, u"\r\n", capacity);
      UI_AppendText(text, tip.text, capacity);
    }
  }
  GlobalFree(tips);
  // The paper, both sides and pages per sheet are what a user checks first;
  // the summary names them whatever the picture's tips say.
  for (uint16_t id : {8, 16, 295}) {
    LPCWSTR name = nullptr;
    LPCWSTR value = nullptr;
    if (!UI_CtxGetFeatureValueSet(context, id, &name) || name == nullptr ||
        !UI_CtxGetItemListData(context, id, &value) || value == nullptr) {
      continue;
    }
    LPWSTR cut = nullptr;
    UI_CutAtLastCr(value, &cut);
    WCHAR separator[8] = {};
    if (LoadStringW(UTIL_GetResourceModule(), 5314, separator, 8) <= 0) lstrcpyW(separator, u": ");
    if (text[0] != 0) UI_AppendText(text, u"\r\n", capacity);
    UI_AppendText(text, name, capacity);
    UI_AppendText(text, separator, capacity);
    UI_AppendText(text, cut != nullptr ? cut : value, capacity);
    if (cut != nullptr) GlobalFree(cut);
  }
  return read;
}

int32_t PAGE_SummaryTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
    SetFocusToNextTabStop(context->window, row->ctrlId);
    return 0;
  }
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    WCHAR text[1024] = {};
    if (PAGE_BuildSettingsSummary(context, text, 1024)) SetDlgItemTextW(context->window, row->ctrlId, text);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_FinishingSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  if (message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
    HWND button = GetDlgItem(window, 3859);
    if (button != nullptr) SetFocus(button);
    return 0;
  }
  if (IsActivation(message, lParam)) {
    WCHAR summary[511] = {};
    int32_t budget = 511;
    if (PAGE_PaperSummaryText(context, summary, &budget)) SetDlgItemTextW(window, row->ctrlId, summary);
    const bool enabled = FinishingEnabled(context);
    for (int32_t id : {3858, 3857}) {
      HWND control = GetDlgItem(window, id);
      if (control == nullptr) continue;
      EnableWindow(control, enabled ? TRUE : FALSE);
      ShowWindow(control, SW_SHOW);
    }
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_JobTypeEnableHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr) {
    if (IsActivation(message, lParam)) {
      HWND button = GetDlgItem(context->window, row->ctrlId);
      if (button != nullptr) EnableWindow(button, FinishingEnabled(context) ? TRUE : FALSE);
    } else if (message == WM_COMMAND && pages::SheetFlag(context, 46)) {
      UI_StateSetChangedFlag(pages::State(context), 1);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_NoteChangeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && message == WM_COMMAND && pages::SheetFlag(context, 46)) {
    UI_StateSetChangedFlag(pages::State(context), 1);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_ModelLabelButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && row->valueCount > 0 && row->values != nullptr &&
      IsActivation(message, lParam)) {
    // The button is named as the description names what it opens.
    WCHAR caption[UI_LABEL_CHARS] = {};
    if (UI_ModelItemLabel(context->window, caption, UI_LABEL_CHARS, row->values[0].featureId, PAGE_IDS_MODEL_LABEL_KEY,
                          PAGE_IDS_MODEL_LABEL_SUFFIX, nullptr)) {
      SetDlgItemTextW(context->window, row->ctrlId, caption);
    }
  }
  if (context != nullptr && message == WM_COMMAND && pages::SheetFlag(context, 46)) {
    UI_StateSetChangedFlag(pages::State(context), 1);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_DigitsOf(int32_t maximum) {
  int32_t digits = 1;
  for (int64_t limit = 10; maximum >= limit && digits < 10; limit *= 10) ++digits;
  return digits;
}

int32_t PAGE_CopiesEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  int32_t minimum = 0, maximum = 0;
  if (context != nullptr && row != nullptr && IsSetActive(message, lParam) &&
      UI_CtrlGetRange(context, row, &minimum, &maximum)) {
    // The limit goes to the edit itself; the row's kind data is shared by
    // every sheet of the process and stays as it is.
    SendDlgItemMessageW(context->window, row->ctrlId, EM_LIMITTEXT, static_cast<WPARAM>(PAGE_DigitsOf(maximum)), 0);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int PAGE_IsStatusMonitorEnabled(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  void* devmode = nullptr;
  void* second = nullptr;
  if (state == nullptr || !UI_WndGetDevmodes(window, &devmode, &second) || devmode == nullptr) return 0;
  if (UI_TestSheetFlag(state, 0xFFFF0000u + 50)) return 0;
  return DM_GetValueOfType(devmode, second, kBidi, DMT_INT32) != 0 ? 1 : 0;
}

int PAGE_ReadStatmonValue(HANDLE printer, DWORD* value, LPCWSTR name) {
  if (printer == nullptr || value == nullptr || name == nullptr) return 0;
  WCHAR key[261] = {};
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(u"UserEntrySubPath"), &type, reinterpret_cast<BYTE*>(key),
                      sizeof(key) - sizeof(WCHAR), &needed) != ERROR_SUCCESS ||
      key[0] == 0) {
    return 2;
  }
  const std::u16string path = std::u16string(key) + u"\\Printer Bidi";
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return 3;
  DWORD data = 0, bytes = sizeof(data);
  const LONG read = RegQueryValueExW(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &bytes);
  RegCloseKey(handle);
  if (read != ERROR_SUCCESS || type != REG_DWORD) return 3;
  *value = data;
  return 1;
}

void PAGE_UpdateStatusLinkIcon(HWND window, int32_t ctrlId) {
  HWND control = GetDlgItem(window, ctrlId);
  if (control == nullptr) return;
  int16_t state = UI_STATE_HIDDEN;
  UI_SHEET_STATE* sheet = UI_WndGetState(window);
  DWORD link = 0;
  if (sheet != nullptr && PAGE_IsStatusMonitorEnabled(window) &&
      PAGE_ReadStatmonValue(sheet->printer, &link, u"BidiLink") == 1) {
    state = link == 1 ? UI_STATE_NORMAL : UI_STATE_HIDDEN;
  }
  UI_ApplyCtrlState(control, state);
}

int32_t PAGE_StatusLinkIconHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  HWND icon = GetDlgItem(window, row->ctrlId);
  const bool timers = !pages::SheetFlag(context, 50);
  if (IsSetActive(message, lParam)) {
    if (timers && icon != nullptr) SetTimer(icon, PAGE_STATUS_TIMER, PAGE_STATUS_TIMER_MS, nullptr);
    PAGE_UpdateStatusLinkIcon(window, row->ctrlId);
    return 0;
  }
  if (pages::IsKillActive(message, lParam)) {
    if (timers && icon != nullptr) KillTimer(icon, PAGE_STATUS_TIMER);
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    PAGE_UpdateStatusLinkIcon(window, row->ctrlId);
    return 0;
  }
  if (message == WM_COMMAND && PAGE_IsStatusMonitorEnabled(window)) {
    UI_SHEET_STATE* state = pages::State(context);
    if (state != nullptr) PAGE_StartStatusMonitor(state->printer, window, 1);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int PAGE_StatusMonitorArgs(LPCWSTR printerName, int32_t windowMode, LPCWSTR* argv, int32_t capacity) {
  if (printerName == nullptr || argv == nullptr || capacity < 3) return 0;
  int32_t n = 0;
  argv[n++] = printerName;
  if (windowMode == 1) argv[n++] = u"-u";
  argv[n] = nullptr;
  return n;
}

int PAGE_StartStatusMonitor(HANDLE printer, HWND owner, int32_t windowMode) {
  WCHAR program[261] = {};
  const int nameLength = LoadStringW(UTIL_GetResourceModule(), 5326, program, 261);
  const std::u16string name = std::u16string(program, static_cast<size_t>(nameLength > 0 ? nameLength : 0));
  WCHAR folder[520] = {};
  const std::u16string printerName = PrinterName(printer);
  bool started = false;
  if (!name.empty() && !printerName.empty() && UTIL_GetModuleFolder(folder, sizeof(folder))) {
    std::u16string path = folder;
    if (!path.empty() && path.back() != u'\\') path += u'\\';
    path += name;
    // The printer name is one argument whatever quotes or blanks it holds.
    LPCWSTR args[4] = {};
    args[0] = path.c_str();
    PAGE_StatusMonitorArgs(printerName.c_str(), windowMode, args + 1, 3);
    PROCESS_INFORMATION info = {};
    if (CreateProcessVectorW(path.c_str(), args, 0, &info)) {
      CloseHandle(info.hProcess);
      started = true;
    }
  }
  if (started) return 1;
  LPWSTR text = nullptr;
  const std::u16string shown = name + u".exe";
  if (UI_FormatResourceString(nullptr, &text, 512, 5327, shown.c_str())) {
    UI_ResourceMessageBox(owner, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
    GlobalFree(text);
  }
  return 0;
}

}  // extern "C"
