// The command actions of generic rows: dialog buttons, defaults, sub-
// dialogs and nested sheets over a copy of the settings, help, file
// dialogs and documents.
#include "ui/framework/command_actions.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_reader.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/change_env.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/device_address.h"
#include "ui/framework/file_actions.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/help.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/change_check.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/shellapi.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

// Counts the terminator, as LoadStringW does, so a caption taken from a string resource holds at
// most 127 characters.
constexpr int kCaptionChars = 128;
// Leaves out the terminator: the buffer has one character more, 260 in all.
constexpr int kDocumentChars = 259;

// Builds a notification like those a property sheet sends to its pages, so that the page handlers
// can be called directly with WM_NOTIFY. The caller passes a pointer to a local, so the header is
// good only for the length of that call.
NMHDR Header(HWND window, UINT code) {
  NMHDR header = {};
  header.hwndFrom = window;
  header.code = code;
  return header;
}

// The check of action 4's feature before the dialog opens: 10 ends the
// action as handled, 1 (or a failed evaluation) ends it, anything else
// goes on.
int32_t PreCheck(UI_HANDLER_CTX* context, UI_SHEET_STATE* state, uint16_t featureId) {
  // The set has to exist for CST_ResolveFeatureChange to fill, but the answer comes from
  // UI_CheckChange alone. It is destroyed on the single way out below.
  VALUE_SET* set = CST_ValueSetCreate();
  if (set == nullptr) return UI_CHG_ERROR;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  // Stays an error unless both calls in the condition return 0, so a feature that can't be read or
  // resolved keeps the dialog closed.
  int32_t answer = UI_CHG_ERROR;
  if (DM_GetValue(featureId, context->devmode, context->second, &type, &length, &slot) == 0 &&
      CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second, nullptr,
                               featureId, type, nullptr, set, nullptr, 0) == 0) {
    UI_CHANGE_ENV env = uifw::ChangeEnvOf(context, state);
    // The change names the feature and its type but carries no value.
    const FEATURE_VALUE change{featureId, static_cast<uint16_t>(type), nullptr};
    uint16_t* changed = nullptr;
    answer = UI_CheckChange(&env, &change, &changed);
    // The list of changed ids is not used here, but it belongs to this function once
    // UI_CheckChange has set it.
    if (changed != nullptr) GlobalFree(changed);
    // Runs whatever the check answered, and a result other than 1 replaces that answer, even a
    // refusal already shown to the user.
    if (UI_DeriveAndCheckOutputTray(state->model, context->devmode, context->second) != 1) answer = UI_CHG_ERROR;
  }
  CST_ValueSetDestroy(set);
  return answer;
}

// Gives the folder of the driver's main file without a trailing backslash, or an empty string on
// any failure. Callers must treat empty as "no folder" and not join a name to it.
std::u16string DriverFolder(HANDLE printer) {
  DWORD needed = 0;
  // The first call is expected to fail and only reports the size. The strings of DRIVER_INFO_3W
  // lie in the same buffer behind the structure, so the path is copied into a string before the
  // buffer goes.
  GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
  if (needed == 0) return std::u16string();
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 3, buffer.data(), needed, &needed)) return std::u16string();
  const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
  if (info->pDriverPath == nullptr) return std::u16string();
  const std::u16string path = info->pDriverPath;
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

// Works on its own copy, so the caller's text keeps its case. It serves comparisons only; the path
// that is opened is the unchanged one.
std::u16string Upper(std::u16string text) {
  if (!text.empty()) CharUpperW(&text[0]);
  return text;
}

}  // namespace

extern "C" {

int UI_OpenDeviceAddress(HWND window, LPCWSTR address) {
  (void)window;
  // The check lets through just a host with an optional port, so no path, query, user name or
  // space can get into the URL built below. A null address ends here too.
  if (!UI_IsDeviceAddress(address)) return 0;
  const std::u16string url = u"http://" + std::u16string(address) + u"/";
  const HINSTANCE answer = ShellExecuteW(nullptr, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW returns a number dressed as a handle: values above 32 mean success, the others
  // are error codes.
  return reinterpret_cast<INT_PTR>(answer) > 32 ? 1 : 0;
}

// Returns 1 once the file has been found and handed to the shell, which doesn't say that a program
// opened it, and 0 in every other case. UI_NO_ID takes the name from the model's data, any other
// id from the string resources.
int32_t UI_OpenDriverDocument(UI_HANDLER_CTX* context, int32_t stringId) {
  if (context == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr) return 0;
  std::u16string name;
  if (stringId == UI_NO_ID) {
    if (state->model == nullptr) return 0;
    LPWSTR text = nullptr;
    if (DDD_ReadHeaderFieldText(state->model->mainReader, 29, 0, &text) != 0 || text == nullptr) return 0;
    name = text;
    // The text is copied into the string first, because the reader's buffer is released here.
    GlobalFree(text);
  } else {
    WCHAR text[kDocumentChars + 1] = {};
    if (LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(stringId), text, kDocumentChars + 1) <= 0) return 0;
    name = text;
  }
  if (name.empty()) return 0;
  // Only a document that ships with the driver opens: the name is taken in
  // the driver's folder, and what it resolves to must stay there.
  const std::u16string folder = DriverFolder(state->printer);
  if (folder.empty()) return 0;
  // A drive letter or a leading backslash marks a name that is not joined to the folder. It gets
  // no exemption: it goes through the same folder test as the others.
  const bool absolute = name.size() > 1 && (name[1] == u':' || name[0] == u'\\');
  const std::u16string joined = absolute ? name : folder + u"\\" + name;
  WCHAR full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameW(joined.c_str(), MAX_PATH, full, nullptr);
  // On success the length excludes the terminator; when the buffer is too small it is the size
  // needed. MAX_PATH or more therefore means that nothing usable was written.
  if (length == 0 || length >= MAX_PATH) return 0;
  const std::u16string resolved = full;
  // The backslash at the end matters: without it, a folder ending in "\drv" would also match a
  // neighbour "\drv2". Both sides are upper-cased since Windows paths ignore case, and the size
  // test below demands at least one character after the folder.
  const std::u16string prefix = Upper(folder) + u"\\";
  if (resolved.size() <= prefix.size() || Upper(resolved).compare(0, prefix.size(), prefix) != 0) return 0;
  // GetFullPathNameW has already folded parent steps, so this mostly meets file names with two
  // dots in a row, such as "a..pdf", which are refused.
  if (resolved.find(u"..") != std::u16string::npos) return 0;
  const DWORD attributes = GetFileAttributesW(resolved.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  ShellExecuteW(nullptr, u"open", resolved.c_str(), u"", u"", SW_SHOW);
  return 1;
}

// Shows the pages as one modal property sheet and returns 1 for OK, 2 for Cancel (the values of
// IDOK and IDCANCEL) and -1 for any failure. The caller creates subRecord and destroys it after
// the return.
int32_t UI_RunNestedSheet(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action,
                          UI_SHEET* subRecord) {
  (void)row;
  if (context == nullptr || action == nullptr || action->data == nullptr || subRecord == nullptr) return -1;
  HMODULE module = UTIL_GetResourceModule();
  if (module == nullptr) return -1;
  const auto* data = static_cast<const NESTED_SHEET_DATA*>(action->data);
  if (data->pages == nullptr || data->pageCount == 0) return -1;
  // The title: the caption feature's name when it is set, else the
  // caption string; with neither the sheet is not shown.
  std::u16string caption;
  if (data->captionFeature != 0) {
    LPCWSTR name = nullptr;
    if (UI_CtxGetFeatureValueSet(context, static_cast<uint16_t>(data->captionFeature), &name) && name != nullptr) {
      caption = name;
    }
  }
  if (caption.empty() && data->captionStringId != UI_NO_ID) {
    WCHAR text[kCaptionChars] = {};
    if (LoadStringW(module, static_cast<UINT>(data->captionStringId), text, kCaptionChars) > 0) caption = text;
  }
  if (caption.empty()) return -1;
  std::vector<PROPSHEETPAGEW> pages(data->pageCount);
  UINT start = 0;
  for (uint16_t n = 0; n < data->pageCount; ++n) {
    const PAGE_INFO& info = data->pages[n];
    // One unusable page gives up the whole sheet, before anything is shown.
    if (info.templateId == -1 || info.proc == nullptr) return -1;
    PROPSHEETPAGEW& page = pages[n];
    page.dwSize = sizeof(PROPSHEETPAGEW);
    page.dwFlags = PSP_HASHELP;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEW(info.templateId);
    page.pfnDlgProc = reinterpret_cast<DLGPROC>(info.proc);
    // All pages get the same record, so they edit one shared copy of the settings.
    page.lParam = reinterpret_cast<LPARAM>(subRecord);
    // When no page has the wanted template, start stays 0 and the sheet opens on its first page.
    if (data->startPage != UI_NO_ID && info.templateId == data->startPage && start == 0) start = n;
  }
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof(PROPSHEETHEADERW);
  // There is no Apply button, so edits are agreed to only by closing the sheet with OK.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  header.hwndParent = window;
  header.hInstance = module;
  header.pszCaption = caption.c_str();
  header.nPages = data->pageCount;
  header.nStartPage = start;
  header.ppsp = pages.data();
  // The call is modal, so caption and pages, which the header only points to, outlive the sheet.
  const INT_PTR answer = PropertySheetW(&header);
  return answer == 1 ? 1 : answer == 0 ? 2 : -1;
}

// Opens a sub-dialog or nested sheet on its own window record, then copies that record's settings
// back to the page. Returns 0 on failure and 1 when the action was dealt with, which includes a
// refusal and a Cancel.
int32_t UI_RunSubWindow(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action) {
  if (context == nullptr || action == nullptr || action->data == nullptr) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  UI_SHEET* pageRecord = UI_WndGetData(window);
  UI_SHEET_STATE* state = pageRecord != nullptr ? pageRecord->state : nullptr;
  if (!UI_GetCtrlGroup(window, context->groupIndex, &descs, &count) || descs == nullptr || state == nullptr) return 0;
  // Both data records begin alike: the pre-check fields are read at the
  // same place for either.
  const PAGE_INFO* page = nullptr;
  if (action->action == UI_ACTION_SUB_DIALOG) {
    const auto* data = static_cast<const SUB_DIALOG_DATA*>(action->data);
    if (data->preCheck == 1) {
      // Runs before the record is created and the page is left, so stopping here leaves nothing to
      // undo.
      const int32_t answer = PreCheck(context, state, static_cast<uint16_t>(data->preCheckFeature));
      if (answer == UI_CHG_REFUSED_SHOWN) return 1;
      if (answer == UI_CHG_ERROR) return 0;
    }
    page = data->page;
  } else if (action->action == UI_ACTION_NESTED_SHEET) {
    const auto* data = static_cast<const NESTED_SHEET_DATA*>(action->data);
    page = data->pageCount > 0 ? data->pages : nullptr;
  }
  if (page == nullptr || page->templateId == -1) return 0;

  // From here on, every way out must destroy this record.
  UI_SHEET* sub = UI_CreateWindowRecord(window, state, &pageRecord->current, nullptr);
  if (sub == nullptr) return 0;
  if (page->titleFeature != 0) UI_StateSetCaptionFeature(state, static_cast<uint16_t>(page->titleFeature));
  // The property sheet sends no notification when a sub-window opens over a page, so the page is
  // told by hand that it loses activity, and further down that it is active again.
  NMHDR leave = Header(window, PSN_KILLACTIVE);
  if (UI_LeavePage(context, window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&leave), descs, count) == 1) {
    // A control of the page refused its value and kept the focus.
    UI_DestroyWindowRecord(&sub);
    return 1;
  }
  INT_PTR result = -1;
  if (action->action == UI_ACTION_SUB_DIALOG) {
    result = DialogBoxParamW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(page->templateId), window,
                             reinterpret_cast<DLGPROC>(page->proc), reinterpret_cast<LPARAM>(sub));
  } else {
    result = UI_RunNestedSheet(window, context, row, action, sub);
  }
  UI_CtxSetAppliedFlag(context, 0);
  // What the sub-window holds now is what the user agreed to: a Cancel has
  // put its copy back already.
  bool copied = UI_SettingsCopy(&pageRecord->current, &sub->current) != 0;
  // An applied copy that isn't valid is skipped without counting as a failure, and the page keeps
  // its own.
  if (copied && UI_SettingsValid(&sub->applied)) copied = UI_SettingsCopy(&pageRecord->applied, &sub->applied) != 0;
  UI_DestroyWindowRecord(&sub);
  if (!copied) return 0;
  NMHDR activate = Header(window, PSN_SETACTIVE);
  UI_ActivatePage(context, window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate), descs, count);
  // The result is looked at last: even when the window could not be shown, the page was left above
  // and must be activated again first.
  return result == -1 ? 0 : 1;
}

// Returns 1 only when there is no row; otherwise 0, whether or not the action succeeded, so
// callers can't tell a failed action from this value.
int32_t UI_CommandAction(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                         const UI_COMMAND_ACTION* action) {
  (void)message;
  (void)wParam;
  (void)lParam;
  if (action == nullptr || context == nullptr) return 0;
  if (row == nullptr) return 1;
  // The kind is set only while the action runs. Each case leaves by break, not by return, so that
  // the reset to 0 at the end is reached; a new case must do the same.
  UI_CtxSetActionKind(context, action->action);
  HWND window = context->window;
  auto focusBack = [&]() {
    if (row->ctrlId != UI_NO_ID) SetFocus(GetDlgItem(window, row->ctrlId));
  };
  switch (action->action) {
    case UI_ACTION_OK:
      UI_DialogOk(window, context, action);
      break;
    case UI_ACTION_CANCEL:
      UI_DialogCancel(window, context, action);
      break;
    case UI_ACTION_FOCUS_DEFAULTS:
      // The focus moves before the defaults are restored: SetFocus sends WM_KILLFOCUS at once, so
      // the control being left has finished handling it by then.
      focusBack();
      UI_RestorePageDefaults(context, row);
      break;
    case UI_ACTION_SUB_DIALOG:
    case UI_ACTION_NESTED_SHEET:
      UI_RunSubWindow(window, context, row, action);
      focusBack();
      break;
    case UI_ACTION_PAGE_HELP: {
      NMHDR header = Header(window, PSN_HELP);
      UI_ShowContextHelp(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), context->groupIndex);
      break;
    }
    case UI_ACTION_OPEN_FILE:
    case UI_ACTION_SAVE_FILE: {
      const CTRL_DESC* descs = nullptr;
      int32_t count = 0;
      // Checked before the dialog opens, because the first row of the group is needed to report
      // the result.
      if (!UI_GetCtrlGroup(window, context->groupIndex, &descs, &count) || descs == nullptr) break;
      const int answer = UI_RunFileDialog(window, context, row, action);
      UI_CtxSetMode(context, static_cast<uint32_t>(answer));
      const auto* data = static_cast<const FILE_ACTION_DATA*>(action->data);
      if (answer == 1 && data != nullptr) {
        uint16_t ids[2] = {};
        int32_t n = 0;
        // Features with id 0 are left out and the rest close up: with no folder feature and a file
        // name feature 57, ids starts with 57 and n is 1.
        if (data->folderFeature != 0) ids[n++] = data->folderFeature;
        if (data->fileNameFeature != 0) ids[n++] = data->fileNameFeature;
        UI_CtxAppendIds(context, ids, n);
        // The change is reported for the group as a whole: its first row
        // stands as the control that caused it.
        UI_CtxSetResult(context, 1, UI_CtxGetIdList(context), &descs[0]);
      }
      focusBack();
      break;
    }
    case UI_ACTION_OPEN_DOCUMENT: {
      const auto* data = static_cast<const OPEN_DOCUMENT_DATA*>(action->data);
      // Without data the name comes from the model's data, just as with an explicit UI_NO_ID.
      UI_OpenDriverDocument(context, data != nullptr ? data->stringId : UI_NO_ID);
      break;
    }
    default:
      break;
  }
  UI_CtxSetActionKind(context, 0);
  return 0;
}

}  // extern "C"
