// The stamp dialogs (text stamps: template 525 as groups 18 and 19; image
// stamps: template 526 as groups 50 and 51) and the stamp buttons of page
// 17: their start values, the name that follows the text, the colour, the
// image path, reset, the name rules when OK stores the stamp, and delete.
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/text_rules.h"
#include "ui/pages/font_dialog.h"
#include "ui/pages/job_file.h"
#include "ui/pages/stamp_preview.h"
#include "ui/pages/stamps.h"
#include "win/commctrl.h"
#include "win/commdlg.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

using pages::ControlText;
using pages::IsActivation;
using pages::IsNotify;
using pages::AppendId;
using pages::Next;
using pages::NextNoting;
using pages::NotMine;
using pages::ReadText;
using pages::WriteText;

constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsNewTextTitle = 423;
constexpr int32_t kIdsStoreFull = 427;
constexpr int32_t kIdsReplace = 428;
constexpr int32_t kIdsDelete = 484;
constexpr int32_t kIdsImageName = 1791;
constexpr int32_t kIdsNameIsText = 9360;
constexpr int32_t kIdsNameIsImage = 9361;
constexpr int32_t kIdsNoImagePath = 9362;
constexpr int32_t kIdsNewImageTitle = 9376;

constexpr int32_t kStampNameBytes = 32;  // ANSI bytes of a name made from the text
constexpr int32_t kImagePathChars = 260;
// The browse dialog of the picture file: its filter's name and pattern,
// default extension and first folder, and the warning of a path that
// cannot be kept.
constexpr int32_t kBrowseFilterName = 2005;
constexpr int32_t kBrowseFilterPattern = 2006;
constexpr int32_t kBrowseExtension = 2007;
constexpr int32_t kBrowseFolder = 2008;
constexpr int32_t kBrowseFileChars = 524;
constexpr int32_t kPictureRefused = 9364;
constexpr int32_t kPictureCaption = 9365;
// The colour last chosen in the colour dialog, and the colour list's
// choice that stands for it.
constexpr uint16_t kLastCustomColour = 1855;
constexpr uint64_t kCustomColourChoice = 8;

// The stamp name each sheet's open dialog started with: kept from a "new"
// dialog's start until the page button that opened it returns.
std::mutex g_startMutex;
std::map<const UI_SHEET_STATE*, std::u16string> g_startNames;

void KeepStartName(const UI_SHEET_STATE* state, LPCWSTR name) {
  std::lock_guard<std::mutex> lock(g_startMutex);
  g_startNames[state] = std::u16string(name != nullptr ? name : u"").substr(0, STAMP_NAME_CHARS - 1);
}
bool StartName(const UI_SHEET_STATE* state, std::u16string* name) {
  std::lock_guard<std::mutex> lock(g_startMutex);
  auto it = g_startNames.find(state);
  if (it == g_startNames.end()) return false;
  *name = it->second;
  return true;
}
void DropStartName(const UI_SHEET_STATE* state) {
  std::lock_guard<std::mutex> lock(g_startMutex);
  g_startNames.erase(state);
}

// The sheet's model (a sub-dialog's context may carry none).
DDD_MODEL* ModelOf(const UI_HANDLER_CTX* context) {
  DDD_MODEL* model = UI_CtxGetModel(context);
  return model != nullptr ? model : UI_WndGetModel(context->window);
}

bool IsImageGroup(int32_t group) { return group == STAMP_GROUP_NEW_IMAGE || group == STAMP_GROUP_EDIT_IMAGE; }
bool IsEditGroup(int32_t group) { return group == STAMP_GROUP_EDIT_TEXT || group == STAMP_GROUP_EDIT_IMAGE; }
int32_t NameEditOf(int32_t group) { return IsImageGroup(group) ? 1472 : 1369; }

int StampMessage(HWND window, UINT type, int32_t stringId, const std::u16string& name) {
  return pages::NamedMessage(window, kIdsCaption, type, stringId, name.c_str());
}

// ---- the dialogs' handlers ----

int32_t DialogHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC*,
                      const void*) {
  if (context == nullptr) return 0;
  const int32_t group = context->groupIndex;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  // The bold and italic check boxes show their captions in sample fonts
  // while the dialog is active.
  if (IsNotify(message, lParam, PSN_SETACTIVE) && !IsImageGroup(group)) {
    FONTDLG_SetSampleFonts(context->window, state, 1435, 1436);
  } else if (IsNotify(message, lParam, PSN_KILLACTIVE) || IsNotify(message, lParam, PSN_APPLY) ||
             IsNotify(message, lParam, PSN_RESET)) {
    FONTDLG_FreeSampleFonts(context->window);
  }
  if (message != WM_INITDIALOG) return 0;
  if (group == STAMP_GROUP_NEW_TEXT || group == STAMP_GROUP_NEW_IMAGE) {
    WCHAR title[256] = {};
    if (LoadStringW(UTIL_GetResourceModule(), group == STAMP_GROUP_NEW_TEXT ? kIdsNewTextTitle : kIdsNewImageTitle,
                    title, 256) > 0) {
      SetWindowTextW(context->window, title);
    }
    if (STAMP_LoadIntoSettings(nullptr, context->window, STAMP_LOAD_BUILTIN, ModelOf(context), context->devmode,
                               context->second) == STAMP_LOAD_OK) {
      if (group == STAMP_GROUP_NEW_IMAGE) WriteText(context, 299, u"");
      KeepStartName(state, ReadText(context, 297).c_str());
    }
  }
  if (group == STAMP_GROUP_NEW_IMAGE) {
    // A new image stamp starts with the name of resource string 1791 and
    // neither a text nor a picture.
    WCHAR name[STAMP_NAME_CHARS] = {};
    LoadStringW(UTIL_GetResourceModule(), kIdsImageName, name, STAMP_NAME_CHARS);
    SetDlgItemTextW(context->window, 1472, name);
    WriteText(context, 297, name);
    WriteText(context, 1857, u"");
    WriteText(context, 299, u"");
    KeepStartName(state, name);
  }
  if (!IsImageGroup(group) && !STAMP_FaceIsOffered(context)) {
    // A face none of the offered fonts has: the font is rebuilt around one
    // that stands for it (an image stamp prints no text).
    STAMP_UpdateFont(context);
  }
  return 0;
}

// The text edit 1388: a name the user has not typed follows the text.
int32_t TextEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData) {
  if (NotMine(context, message, row)) return 0;
  bool changed = false;
  const int32_t answer = NextNoting(context, message, wParam, lParam, row, kindData, &changed);
  if (!changed || message != WM_COMMAND || HIWORD(wParam) != EN_KILLFOCUS) return answer;
  if (GetFocus() == GetDlgItem(context->window, 1406)) return answer;
  std::u16string start;
  if (!StartName(UI_WndGetState(context->window), &start) || ReadText(context, 297) != start) return answer;
  std::u16string name = ReadText(context, 299);
  name.resize(name.size());
  WCHAR cut[STAMP_TEXT_CHARS] = {};
  name.substr(0, STAMP_TEXT_CHARS - 1).copy(cut, STAMP_TEXT_CHARS - 1);
  int wasCut = 0;
  if (!UI_TruncateToAnsiBytes(kStampNameBytes, cut, &wasCut)) return answer;
  if (WriteText(context, 297, cut)) {
    // The name made from the text is the new start: the next text change
    // still carries it along, a typed name stops it.
    KeepStartName(UI_WndGetState(context->window), cut);
    AppendId(context, 297);
  }
  return answer;
}

int32_t ColourChoiceHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  bool changed = false;
  const int32_t answer = NextNoting(context, message, wParam, lParam, row, kindData, &changed);
  if (message != WM_COMMAND || !changed) return answer;
  int64_t choice = 0;
  if (!UI_CtxGetFeature(context, 300, &choice)) return answer;
  DWORD colour = 0;
  if (choice == 8) {
    int64_t custom = 0;
    if (!UI_CtxGetFeature(context, 1855, &custom)) return answer;
    colour = static_cast<DWORD>(custom);
  } else if (!UTIL_GetPresetColor(static_cast<DWORD>(choice), &colour, -1)) {  // by the colour's number, 1 to 7
    return answer;
  }
  DM_VALUE_SLOT slot{};
  slot.u = colour;
  if (DM_SetValue(301, context->devmode, context->second, DMT_UINT32, 4, &slot) == DMR_OK) AppendId(context, 301);
  return answer;
}

int32_t PositionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (!IsActivation(message, lParam)) return answer;
  if (UI_CtrlCurItemList(context->window, row) == nullptr) {
    // A description without the positions' list: the buttons have nothing
    // to stand for.
    for (int32_t id = 1437; id <= 1445; ++id) {
      if (HWND button = GetDlgItem(context->window, id)) UI_ApplyCtrlState(button, UI_STATE_DISABLED);
    }
    return answer;
  }
  if (UI_CtxIsEditable(context) != 1) return answer;
  int16_t state = 0;
  if (!UI_UpdateCtrlState(context->window, row, &state)) return answer;
  for (int32_t id : {1385, 1367, 1386, 1387, 1365}) {
    if (HWND control = GetDlgItem(context->window, id)) UI_ApplyCtrlState(control, state);
  }
  return answer;
}

int32_t ImagePathHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                         const void* kindData) {
  (void)row;
  (void)kindData;
  HWND edit = GetDlgItem(context->window, 1474);
  if (edit == nullptr) return 0;
  if (IsActivation(message, lParam)) {
    SendMessageW(edit, EM_LIMITTEXT, kImagePathChars, 0);
    SetWindowTextW(edit, ReadText(context, 1857).c_str());
    return 0;
  }
  const bool leaving = (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ||
                       IsNotify(message, lParam, PSN_KILLACTIVE) || message == UI_MSG_QUERY;
  if (!leaving) return 0;
  const std::u16string path = ControlText(context->window, 1474, kImagePathChars);
  if (path != ReadText(context, 1857) && WriteText(context, 1857, path)) AppendId(context, 1857);
  if (HWND preview = GetDlgItem(context->window, 1470)) {
    InvalidateRect(preview, nullptr, TRUE);
    UpdateWindow(preview);
  }
  return 0;
}

// The browse button of the image path: the picture chosen in the file
// dialog becomes the path. The path goes to the printer in the system's
// code page and into a field of 260 bytes: a path without an exact form
// there, or longer, is refused and the dialog offered again.
int32_t ImageBrowseHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (context == nullptr || row == nullptr || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return answer;
  WCHAR name[128] = {}, pattern[128] = {}, folder[261] = {}, extension[16] = {};
  HMODULE module = UTIL_GetResourceModule();
  if (LoadStringW(module, kBrowseFilterName, name, 128) <= 0 || LoadStringW(module, kBrowseFilterPattern, pattern, 128) <= 0 ||
      LoadStringW(module, kBrowseExtension, extension, 16) <= 0 || LoadStringW(module, kBrowseFolder, folder, 261) <= 0) {
    return answer;
  }
  // The filter: its name, a null, its pattern when both fit, a closing null.
  WCHAR filter[130] = {};
  const int nameChars = lstrlenW(name);
  const int patternChars = lstrlenW(pattern);
  std::memcpy(filter, name, static_cast<size_t>(nameChars) * sizeof(WCHAR));
  if (nameChars + 1 + patternChars < 127) {
    std::memcpy(filter + nameChars + 1, pattern, static_cast<size_t>(patternChars) * sizeof(WCHAR));
  }
  for (;;) {
    WCHAR file[kBrowseFileChars] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = context->window;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = kBrowseFileChars;
    dialog.lpstrInitialDir = folder;
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN | OFN_NONETWORKBUTTON;
    if (!GetOpenFileNameW(&dialog)) return answer;
    if (context->devmode == nullptr) {
      MessageBoxW(nullptr, u"Error", u"Message", MB_OK);
      continue;
    }
    char* ansi = nullptr;
    int32_t bytes = 0;
    const bool exact = UI_WideToAnsiStrict(file, &ansi, &bytes) != 0;
    if (ansi != nullptr) GlobalFree(ansi);
    if (exact && bytes <= kImagePathChars) {
      if (WriteText(context, 1857, file)) {
        SetDlgItemTextW(context->window, 1474, file);
        AppendId(context, 1857);
        UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
      }
      return answer;
    }
    UI_ResourceMessageBox(context->window, kPictureCaption, nullptr, MB_OK | MB_ICONWARNING, kPictureRefused, nullptr);
  }
}

// The colour button of the text stamp dialog: any colour, chosen in the
// colour dialog, becomes the stamp's colour and the custom one kept with
// it; the colour list then says "custom colour".
int32_t ColourButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr || message != WM_COMMAND) {
    return Next(context, message, wParam, lParam, row, kindData);
  }
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &count) || descs == nullptr) return 0;
  // A control that refuses what it holds keeps the focus: no colour dialog
  // over it.
  const int32_t refused = UI_GroupBroadcast(context, UI_MSG_QUERY, 0, 0, descs, count, 0);
  if (context->result == UI_RESULT_CHANGED) {
    context->result = UI_RESULT_NONE;
    UI_RefreshAfterChange(context, context->changedIds);
    if (context->changedIds != nullptr) GlobalFree(context->changedIds);
    context->changedIds = nullptr;
  }
  if (refused == 1 || context->devmode == nullptr) return 0;
  int64_t last = 0;
  if (!UI_CtxGetFeature(context, kLastCustomColour, &last)) return 0;
  DWORD custom[16];
  custom[0] = static_cast<DWORD>(last);
  for (int n = 1; n < 16; ++n) custom[n] = 0xFFFFFF;
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = context->window;
  choose.rgbResult = static_cast<DWORD>(last);
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&choose)) return 0;
  DM_VALUE_SLOT slot{};
  slot.u = choose.rgbResult;
  if (DM_SetValue(kLastCustomColour, context->devmode, context->second, DMT_UINT32, 4, &slot) != DMR_OK ||
      DM_SetValue(301, context->devmode, context->second, DMT_UINT32, 4, &slot) != DMR_OK) {
    return 0;
  }
  AppendId(context, 301);
  if (pages::SetNumber(context, 300, kCustomColourChoice)) AppendId(context, 300);
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

int32_t ResetHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                     const void* kindData) {
  if (message != WM_COMMAND) return Next(context, message, wParam, lParam, row, kindData);
  const int32_t group = context->groupIndex;
  SetFocus(GetDlgItem(context->window, row->ctrlId));
  std::u16string name = ReadText(context, 297).substr(0, STAMP_NAME_CHARS - 1);
  const std::u16string path = IsImageGroup(group) ? ReadText(context, 1857) : std::u16string();
  LPCWSTR from = group == STAMP_GROUP_NEW_TEXT ? nullptr : name.c_str();
  if (STAMP_LoadIntoSettings(from, context->window, STAMP_LOAD_BUILTIN, ModelOf(context), context->devmode,
                             context->second) != STAMP_LOAD_OK) {
    return 0;
  }
  WriteText(context, 297, name);
  STAMP_AppendFeatureIds(context);
  if (IsImageGroup(group)) {
    WriteText(context, 299, u"");
    WriteText(context, 1857, path);
  }
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

// Stores the dialog's stamp; false when the record cannot be made or the
// store refuses it.
bool StoreStamp(UI_HANDLER_CTX* context) {
  STAMP_RECORD record{};
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr || !STAMP_RecordFromSettings(context->window, ModelOf(context), context->devmode,
                                                     context->second, &record)) {
    return false;
  }
  return STORE_SaveStamp(state->printer, &record, ModelOf(context)) == STAMP_OK;
}

// The name of the settings the edit dialog started from.
std::u16string SavedName(HWND window) {
  void* devmode = nullptr;
  void* second = nullptr;
  if (!UI_WndGetSavedDevmodes(window, &devmode, &second)) return std::u16string();
  UI_HANDLER_CTX saved{};
  saved.devmode = devmode;
  saved.second = second;
  return ReadText(&saved, 297);
}

// The validation of OK: 1 keeps the dialog open.
int32_t CheckAndStore(UI_HANDLER_CTX* context) {
  const int32_t group = context->groupIndex;
  HWND window = context->window;
  const std::u16string name = ReadText(context, 297);
  if (IsImageGroup(group) && STAMP_IsBlank(ReadText(context, 1857).c_str())) {
    StampMessage(window, MB_OK | MB_ICONWARNING, kIdsNoImagePath, name);
    SetFocus(GetDlgItem(window, 1474));
    return 1;
  }
  auto keepOpen = [&]() {
    SetFocus(GetDlgItem(window, NameEditOf(group)));
    return 1;
  };
  if (STAMP_IsBlank(name.c_str())) {
    // A stamp is stored under its name: without one there is nothing to
    // store it as.
    MessageBeep(MB_ICONWARNING);
    return keepOpen();
  }
  UI_SHEET_STATE* state = UI_WndGetState(window);
  const int code = STORE_ValidateStampName(state != nullptr ? state->printer : nullptr, name.c_str(), ModelOf(context),
                                           IsImageGroup(group) ? 1 : 2);
  const bool sameAsStart = IsEditGroup(group) && name == SavedName(window);
  switch (code) {
    case STAMP_OK:
      StoreStamp(context);
      return 0;
    case STAMP_FULL:
      StampMessage(window, MB_OK | MB_ICONWARNING, kIdsStoreFull, name);
      return keepOpen();
    case STAMP_EXISTS_EMPTY:
      if (sameAsStart) {
        StoreStamp(context);
        return 0;
      }
      if (StampMessage(window, MB_OKCANCEL | MB_ICONWARNING, kIdsReplace, name) == IDOK) {
        StoreStamp(context);
        return 0;
      }
      return keepOpen();
    case STAMP_EXISTS_TEXT:
    case STAMP_BUILTIN_1:
    case STAMP_EXISTS_EMPTY_2:
      if (sameAsStart) {
        StoreStamp(context);
        return 0;
      }
      StampMessage(window, MB_OK | MB_ICONWARNING, code == STAMP_EXISTS_EMPTY_2 ? kIdsNameIsImage : kIdsNameIsText,
                   name);
      return keepOpen();
    default:
      return 0;
  }
}

int32_t OkHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                  const void* kindData) {
  if (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK) return CheckAndStore(context);
  return Next(context, message, wParam, lParam, row, kindData);
}

// ---- page 17's buttons ----

const CTRL_DESC* StampListRow(HWND window) { return UI_FindCtrlInGroup(window, STAMP_GROUP_PAGE, 1361); }

// After a dialog: the list built again from the store and the page told
// that the stamp may have changed (the page holds what the dialog left:
// its stamp after OK, the one it started from after Cancel).
void AfterDialog(UI_HANDLER_CTX* context) {
  DropStartName(UI_WndGetState(context->window));
  STAMP_AppendFeatureIds(context);
  if (const CTRL_DESC* list = StampListRow(context->window)) STAMP_RefreshList(context->window, context, list);
}

// The button's own action opens its dialog over a copy of the page's
// settings (the row's kind data); the page takes the copy over when it
// closes.
int32_t OpenDialogButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  AfterDialog(context);
  return answer;
}

// A stored stamp of the current settings: its kind (text or image).
bool CurrentIsImage(const UI_HANDLER_CTX* context) {
  return ReadText(context, 299).empty() && !ReadText(context, 1857).empty();
}

int32_t TextDialogButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    UI_StateSetChangedFlag(UI_WndGetState(context->window), 1);
    return OpenDialogButton(context, message, wParam, lParam, row, kindData);
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (row->ctrlId == 1359 && IsActivation(message, lParam)) {
    // Editing needs a text stamp in the settings.
    const bool text = !ReadText(context, 297).empty() && !CurrentIsImage(context);
    EnableWindow(GetDlgItem(context->window, 1359), text ? TRUE : FALSE);
  }
  return answer;
}

int32_t ImageDialogButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    return OpenDialogButton(context, message, wParam, lParam, row, kindData);
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (IsActivation(message, lParam)) {
    int64_t noImages = 0;
    if (row->ctrlId == 1357 && UI_CtxGetFeature(context, 1333, &noImages) && noImages != 0) {
      UI_ApplyCtrlState(GetDlgItem(context->window, 1357), UI_STATE_DISABLED);
    }
    if (row->ctrlId == 1356) {
      EnableWindow(GetDlgItem(context->window, 1356), CurrentIsImage(context) ? TRUE : FALSE);
    }
  }
  return answer;
}

int32_t DeleteHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                      const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  const std::u16string name = ReadText(context, 297);
  // Built-in stamps and the empty choice are not in the store's own list.
  if (state == nullptr || name.empty() || STORE_StampExists(state->printer, name.c_str(), ModelOf(context)) != STAMP_OK) {
    return 0;
  }
  if (StampMessage(context->window, MB_OKCANCEL | MB_ICONWARNING, kIdsDelete, name) != IDOK) return 0;
  if (STORE_DeleteStamp(state->printer, name.c_str(), ModelOf(context)) != STAMP_OK) return 0;
  STAMP_LoadIntoSettings(nullptr, context->window, STAMP_LOAD_EMPTY_DEFAULT, ModelOf(context), context->devmode,
                         context->second);
  HWND window = context->window;
  UI_ApplyCtrlState(GetDlgItem(window, 1356), UI_STATE_HIDDEN);
  ShowWindow(GetDlgItem(window, 1359), SW_SHOW);
  EnableWindow(GetDlgItem(window, 1359), FALSE);
  ShowWindow(GetDlgItem(window, 1451), SW_SHOW);
  EnableWindow(GetDlgItem(window, 1451), TRUE);
  STAMP_AppendFeatureIds(context);
  if (const CTRL_DESC* list = StampListRow(window)) STAMP_RefreshList(window, context, list);
  SetFocus(GetDlgItem(window, 1361));
  return 0;
}

// The stamp list: a stamp picked from it brings the stored stamp's values
// with its name (the empty entry only empties the name).
int32_t StampListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  bool changed = false;
  const int32_t answer = NextNoting(context, message, wParam, lParam, row, kindData, &changed);
  if (message != WM_COMMAND || !changed) return answer;
  const std::u16string name = ReadText(context, 297);
  if (!name.empty() && STAMP_LoadIntoSettings(name.c_str(), context->window, STAMP_LOAD_STORED, ModelOf(context),
                                              context->devmode, context->second) == STAMP_LOAD_OK) {
    STAMP_AppendFeatureIds(context);
  }
  return answer;
}

// ---- the rows ----

#define VALUES(name, ...) const CTRL_VALUE name[] = {__VA_ARGS__};
#define COUNT(values) static_cast<int32_t>(sizeof(values) / sizeof(values[0]))
#define ROW(id, values, kind, handler, data) {id, COUNT(values), values, kind, handler, data, UI_NO_ID, UI_NO_ID, nullptr}
#define BARE(id, kind, handler, data) {id, 0, nullptr, kind, handler, data, UI_NO_ID, UI_NO_ID, nullptr}

const EDIT_DESC kNameEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, STAMP_NAME_CHARS - 1, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kTextEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, STAMP_TEXT_CHARS - 1, nullptr, nullptr, 0, nullptr};
const UI_EDIT_KIND_DATA kNameEditData = {&kNameEdit};
const UI_EDIT_KIND_DATA kTextEditData = {&kTextEdit};
const EDIT_DESC kFolderEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 127, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kJobNameEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 8, nullptr, nullptr, 0, nullptr};
const UI_EDIT_KIND_DATA kFolderEditData = {&kFolderEdit};
const UI_EDIT_KIND_DATA kJobNameEditData = {&kJobNameEdit};
const UI_COMMAND_ACTION kOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kCancel = {UI_ACTION_CANCEL, nullptr};
const UI_COMMAND_ACTION kNone = {0, nullptr};
// The font dialog of the printed texts, over a copy of the page's settings.
const PAGE_INFO kFontDialogPage = {FONTDLG_TEMPLATE, FONTDLG_DialogProc, FONTDLG_GROUP, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kFontDialogData = {&kFontDialogPage, 0, 0};
const UI_COMMAND_ACTION kOpenFontDialog = {UI_ACTION_SUB_DIALOG, &kFontDialogData};
// The four stamp dialogs over their two templates.
const PAGE_INFO kNewTextPage = {STAMP_TEMPLATE_TEXT, STAMP_NewTextDlgProc, STAMP_GROUP_NEW_TEXT, UI_NO_ID, 0, nullptr, 0};
const PAGE_INFO kEditTextPage = {STAMP_TEMPLATE_TEXT, STAMP_EditTextDlgProc, STAMP_GROUP_EDIT_TEXT, UI_NO_ID, 0,
                                 nullptr, 0};
const PAGE_INFO kNewImagePage = {STAMP_TEMPLATE_IMAGE, STAMP_NewImageDlgProc, STAMP_GROUP_NEW_IMAGE, UI_NO_ID, 0,
                                 nullptr, 0};
const PAGE_INFO kEditImagePage = {STAMP_TEMPLATE_IMAGE, STAMP_EditImageDlgProc, STAMP_GROUP_EDIT_IMAGE, UI_NO_ID, 0,
                                  nullptr, 0};
const SUB_DIALOG_DATA kNewTextData = {&kNewTextPage, 0, 0};
const SUB_DIALOG_DATA kEditTextData = {&kEditTextPage, 0, 0};
const SUB_DIALOG_DATA kNewImageData = {&kNewImagePage, 0, 0};
const SUB_DIALOG_DATA kEditImageData = {&kEditImagePage, 0, 0};
const UI_COMMAND_ACTION kOpenNewText = {UI_ACTION_SUB_DIALOG, &kNewTextData};
const UI_COMMAND_ACTION kOpenEditText = {UI_ACTION_SUB_DIALOG, &kEditTextData};
const UI_COMMAND_ACTION kOpenNewImage = {UI_ACTION_SUB_DIALOG, &kNewImageData};
const UI_COMMAND_ACTION kOpenEditImage = {UI_ACTION_SUB_DIALOG, &kEditImageData};

VALUES(kStampList, {298, 3})
VALUES(kJobFileMode, {339, 3})
VALUES(kJobFolder, {1829, 3})
VALUES(kJobFileButton, {336, 3})
VALUES(kJobFileName, {338, 3})
VALUES(kName, {297, 3})
VALUES(kText, {299, 3})
VALUES(kFace, {305, 3})
VALUES(kColourChoice, {300, 3})
VALUES(kPosition, {303, 3})
// The nine position buttons, row by row from the top left: button n stands
// for item n of the position's list.
const int32_t kPositionIds[] = {1437, 1438, 1439, 1440, 1441, 1442, 1443, 1444, 1445};
const CHECK_GROUP_DATA kPositionButtons = {9, kPositionIds};
#define POSITION_BUTTONS                                                           \
  ROW(1437, kPosition, UI_KIND_CHECK_GROUP, PositionHandler, &kPositionButtons), \
      ROW(1438, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1439, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1440, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1441, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1442, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1443, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1444, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons),     \
      ROW(1445, kPosition, UI_KIND_CHECK_GROUP, nullptr, &kPositionButtons)
VALUES(kOutline, {1287, 3})
VALUES(kNoPosition, {1288, 3})

// The job file mode's radio buttons, one per item of feature 339.
const int32_t kJobFileModeIds[] = {1365, 1366, 1367};
const CHECK_GROUP_DATA kJobFileModeButtons = {3, kJobFileModeIds};

const CTRL_DESC kRows17[] = {
    ROW(1361, kStampList, UI_KIND_LISTBOX, StampListHandler, nullptr),
    BARE(1358, UI_KIND_GENERIC, TextDialogButtonHandler, &kOpenNewText),
    BARE(1359, UI_KIND_GENERIC, TextDialogButtonHandler, &kOpenEditText),
    BARE(1357, UI_KIND_GENERIC, ImageDialogButtonHandler, &kOpenNewImage),
    BARE(1356, UI_KIND_GENERIC, ImageDialogButtonHandler, &kOpenEditImage),
    BARE(1360, UI_KIND_GENERIC, DeleteHandler, &kNone),
    BARE(1364, UI_KIND_STATE_ONLY, PAGE_JobFileCtrlHandler, nullptr),
    BARE(1375, UI_KIND_STATE_ONLY, PAGE_JobFileCtrlHandler, nullptr),
    ROW(1365, kJobFileMode, UI_KIND_CHECK_GROUP, PAGE_JobFileCtrlHandler, &kJobFileModeButtons),
    ROW(1366, kJobFileMode, UI_KIND_CHECK_GROUP, PAGE_JobFileCtrlHandler, &kJobFileModeButtons),
    ROW(1367, kJobFileMode, UI_KIND_CHECK_GROUP, PAGE_JobFileCtrlHandler, &kJobFileModeButtons),
    ROW(1539, kJobFolder, UI_KIND_EDIT, PAGE_JobFileNameHandler, &kFolderEditData),
    ROW(1540, kJobFileButton, UI_KIND_GENERIC, PAGE_JobFileCtrlHandler, &kNone),
    BARE(1541, UI_KIND_STATE_ONLY, PAGE_JobFileCtrlHandler, nullptr),
    ROW(1542, kJobFileName, UI_KIND_EDIT, PAGE_JobFileCtrlHandler, &kJobNameEditData),
    BARE(1543, UI_KIND_GENERIC, PAGE_SendJobFileHandler, &kNone),
    BARE(1091, UI_KIND_GENERIC, PAGE_FontDialogButtonHandler, &kOpenFontDialog),
    BARE(1547, UI_KIND_GENERIC, PAGE_ExtObjectButtonHandler, &kNone),
    BARE(PREVIEW_CTRL_PAGE, UI_KIND_NONE, PAGE_StampPreviewHook, nullptr),
};

const CTRL_DESC kRowsText[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, DialogHandler, nullptr),
    ROW(1369, kName, UI_KIND_EDIT, nullptr, &kNameEditData),
    ROW(1388, kText, UI_KIND_EDIT, TextEditHandler, &kTextEditData),
    ROW(1371, kFace, UI_KIND_COMBO, STAMP_FontFaceHandler, nullptr),
    BARE(1370, UI_KIND_NONE, STAMP_FontSizeHandler, nullptr),
    BARE(1383, UI_KIND_NONE, STAMP_FontAngleHandler, nullptr),
    BARE(1397, UI_KIND_NONE, STAMP_FontAngleHandler, nullptr),
    BARE(1399, UI_KIND_NONE, STAMP_FontAngleHandler, nullptr),
    BARE(1435, UI_KIND_NONE, STAMP_FontStyleHandler, nullptr),
    BARE(1436, UI_KIND_NONE, STAMP_FontStyleHandler, nullptr),
    ROW(1372, kColourChoice, UI_KIND_COMBO, ColourChoiceHandler, nullptr),
    BARE(1424, UI_KIND_GENERIC, ColourButtonHandler, &kNone),
    BARE(PREVIEW_CTRL_TEXT_DIALOG, UI_KIND_NONE, PAGE_StampPreviewHook, nullptr),
    POSITION_BUTTONS,
    ROW(1368, kOutline, UI_KIND_CHECKBOX, nullptr, nullptr),
    ROW(1405, kNoPosition, UI_KIND_CHECKBOX, nullptr, nullptr),
    BARE(1406, UI_KIND_GENERIC, ResetHandler, &kNone),
    BARE(1408, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};

const CTRL_DESC kRowsImage[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, DialogHandler, nullptr),
    ROW(1472, kName, UI_KIND_EDIT, nullptr, &kNameEditData),
    BARE(1474, UI_KIND_NONE, ImagePathHandler, nullptr),
    BARE(1475, UI_KIND_GENERIC, ImageBrowseHandler, &kNone),
    BARE(PREVIEW_CTRL_IMAGE_DIALOG, UI_KIND_NONE, PAGE_StampPreviewHook, nullptr),
    POSITION_BUTTONS,
    ROW(1405, kNoPosition, UI_KIND_CHECKBOX, nullptr, nullptr),
    BARE(1487, UI_KIND_GENERIC, ResetHandler, &kNone),
    BARE(1486, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};

const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup17 = {kRows17, COUNT(kRows17), 9999, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroupText = {kRowsText, COUNT(kRowsText), 7250, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroupImage = {kRowsImage, COUNT(kRowsImage), 17120, kNoHelp, nullptr, 0};

}  // namespace

extern "C" {

const CTRL_GROUP* PAGE_StampGroup(int32_t number) {
  switch (number) {
    case STAMP_GROUP_PAGE: return &kGroup17;
    case STAMP_GROUP_NEW_TEXT:
    case STAMP_GROUP_EDIT_TEXT: return &kGroupText;
    case STAMP_GROUP_NEW_IMAGE:
    case STAMP_GROUP_EDIT_IMAGE: return &kGroupImage;
    default: return nullptr;
  }
}

INT_PTR PAGE_StampPageInit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                           UI_DISPATCH_REC* dispatch) {
  const INT_PTR result = UI_SlotInitPage(window, message, wParam, lParam, groupIndex, dispatch);
  STAMP_CheckCurrentStamp(window);
  return result;
}

// Page 17 holds the font face lists while it is the active page: made
// before its controls are shown, freed when the page is left, applied or
// cancelled (a refused leave keeps them).
INT_PTR PAGE_StampPageSetActive(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                                UI_DISPATCH_REC* dispatch) {
  STAMP_BuildFontLists(window);
  return UI_SlotSetActive(window, message, wParam, lParam, groupIndex, dispatch);
}
INT_PTR PAGE_StampPageKillActive(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                                 UI_DISPATCH_REC* dispatch) {
  const INT_PTR result = UI_SlotKillActive(window, message, wParam, lParam, groupIndex, dispatch);
  if (result == 0) STAMP_FreeFontLists(window);
  return result;
}
INT_PTR PAGE_StampPageApply(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                            UI_DISPATCH_REC* dispatch) {
  const INT_PTR result = UI_SlotApply(window, message, wParam, lParam, groupIndex, dispatch);
  if (result == 0) STAMP_FreeFontLists(window);
  return result;
}
INT_PTR PAGE_StampPageReset(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                            UI_DISPATCH_REC* dispatch) {
  const INT_PTR result = UI_SlotReset(window, message, wParam, lParam, groupIndex, dispatch);
  STAMP_FreeFontLists(window);
  return result;
}

INT_PTR PAGE_StampPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  if (!UI_FindMsgSlot(message, wParam, lParam, UI_WND_PAGE, &handler, &slot)) return 0;
  UI_PickSlot(PAGE_StampPageInit, slot, &handler, 1);
  UI_PickSlot(PAGE_StampPageSetActive, slot, &handler, 2);
  UI_PickSlot(PAGE_StampPageKillActive, slot, &handler, 3);
  UI_PickSlot(PAGE_StampPageReset, slot, &handler, 4);
  UI_PickSlot(PAGE_StampPageApply, slot, &handler, 5);
  return UI_DispatchToSlot(window, message, wParam, lParam, STAMP_GROUP_PAGE, UI_WND_PAGE, handler);
}

INT_PTR STAMP_NewTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, STAMP_GROUP_NEW_TEXT, UI_WND_DIALOG);
}
INT_PTR STAMP_EditTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, STAMP_GROUP_EDIT_TEXT, UI_WND_DIALOG);
}
INT_PTR STAMP_NewImageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, STAMP_GROUP_NEW_IMAGE, UI_WND_DIALOG);
}
INT_PTR STAMP_EditImageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, STAMP_GROUP_EDIT_IMAGE, UI_WND_DIALOG);
}

}  // extern "C"
