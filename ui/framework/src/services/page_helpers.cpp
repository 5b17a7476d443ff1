// Font names, static pictures, range captions, sub-dialog buttons and the
// unchanged-feature filter.
#include "ui/framework/page_helpers.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_reader.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/passes.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

using Names = std::vector<std::u16string>;

// The one window whose edit refused as the focus left it, while the click
// that took the focus goes on (one user, one click at a time).
HWND& RefusedIn() {
  static HWND window = nullptr;
  return window;
}

// Places in a device font's data (after its 6-byte head) of the character
// set and of the pitch and family byte.
constexpr DWORD kFontDetailCharSet = 6 + 19;
constexpr DWORD kFontDetailPitch = 6 + 24;

int CALLBACK CollectTrueType(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  if (font != nullptr && (fontType & TRUETYPE_FONTTYPE)) reinterpret_cast<Names*>(data)->push_back(font->lfFaceName);
  return 1;
}

bool SameName(LPCWSTR a, LPCWSTR b) {
  for (;; ++a, ++b) {
    WCHAR x = *a, y = *b;
    if (x >= u'a' && x <= u'z') x = static_cast<WCHAR>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<WCHAR>(y - 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

bool IsNotify(LPARAM lParam, UINT code) {
  return lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == code;
}

// A pass of the group by a sheet notification, as the sheet would send it.
int32_t NotifyPass(UI_HANDLER_CTX* context, HWND dialog, UINT code) {
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(dialog, context->groupIndex, &descs, &count)) return 0;
  PSHNOTIFY notify = {};
  notify.hdr.hwndFrom = dialog;
  notify.hdr.code = code;
  notify.lParam = 1;  // as the OK button: nothing is kept for a later Cancel
  const LPARAM lParam = reinterpret_cast<LPARAM>(&notify);
  switch (code) {
    case PSN_KILLACTIVE:
      return UI_LeavePage(context, dialog, WM_NOTIFY, 0, lParam, descs, count);
    case PSN_APPLY: {
      UI_DISPATCH_REC dispatch = {context, descs, count, context->windowKind};
      return UI_ApplyPage(context, dialog, WM_NOTIFY, 0, lParam, &dispatch);
    }
    default:
      return UI_ResetPage(context, dialog, WM_NOTIFY, 0, lParam, descs, count, context->windowKind);
  }
}

}  // namespace

extern "C" {

UI_FONT_NAME_LIST* UI_BuildFontNameList(DDD_MODEL* model) {
  Names names;
  HDC dc = GetDC(nullptr);
  LOGFONTW query = {};
  query.lfCharSet = DEFAULT_CHARSET;
  if (dc != nullptr) {
    EnumFontFamiliesExW(dc, &query, CollectTrueType, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, dc);
  }
  if (model != nullptr && model->mainReader != nullptr) {
    const DWORD fonts = DDD_GetRecordCount(model->mainReader, DDD_REC_FONT);
    std::u16string previous;
    for (DWORD n = 1; n <= fonts; ++n) {
      DDD_RECORD* record = nullptr;
      if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_FONT, n, &record) !=
          0) {
        continue;
      }
      const auto* font = reinterpret_cast<const DDD_FONT_RECORD*>(record);
      std::u16string name = font->name != nullptr ? std::u16string(font->name) : std::u16string();
      DDD_FreeRecord(&record, -1);
      if (name.size() >= UI_FONT_NAME_CHARS) name.resize(UI_FONT_NAME_CHARS - 1);
      // A font listed on consecutive records (one per size or style) once.
      if (name.empty() || name == previous) continue;
      names.push_back(name);
      previous = name;
    }
  }
  auto* list = static_cast<UI_FONT_NAME_LIST*>(GlobalAlloc(GPTR, sizeof(UI_FONT_NAME_LIST)));
  if (list == nullptr) return nullptr;
  if (!names.empty()) {
    list->names = static_cast<WCHAR(*)[UI_FONT_NAME_CHARS]>(
        GlobalAlloc(GPTR, names.size() * sizeof(WCHAR) * UI_FONT_NAME_CHARS));
    if (list->names == nullptr) {
      GlobalFree(list);
      return nullptr;
    }
  }
  for (const std::u16string& name : names) {
    const size_t n = name.size() < UI_FONT_NAME_CHARS ? name.size() : UI_FONT_NAME_CHARS - 1;
    std::memcpy(list->names[list->count], name.data(), n * sizeof(WCHAR));
    ++list->count;
  }
  return list;
}

void UI_FreeFontNameList(UI_FONT_NAME_LIST* list) {
  if (list == nullptr) return;
  if (list->names != nullptr) GlobalFree(list->names);
  GlobalFree(list);
}

int32_t UI_FindFontName(const UI_FONT_NAME_LIST* list, LPCWSTR name) {
  if (list == nullptr || name == nullptr) return -1;
  for (int32_t n = 0; n < list->count; ++n) {
    if (SameName(list->names[n], name)) return n;
  }
  return -1;
}

int UI_DeviceFontFallbackName(HMODULE module, LPWSTR out, LPCWSTR text, LPCWSTR given) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (given != nullptr && given[0] != 0) {
    lstrcpynW(out, given, UI_FONT_NAME_CHARS);
    return 1;
  }
  if (module == nullptr) module = UTIL_GetResourceModule();
  WCHAR first[UI_FONT_NAME_CHARS] = {};
  WCHAR second[UI_FONT_NAME_CHARS] = {};
  LoadStringW(module, UI_IDS_FONT_DEVICE_1, first, UI_FONT_NAME_CHARS);
  LoadStringW(module, UI_IDS_FONT_DEVICE_2, second, UI_FONT_NAME_CHARS);
  UINT id = UI_IDS_FONT_FALLBACK;
  if (text != nullptr && first[0] != 0 && SameName(text, first)) id = UI_IDS_FONT_SHOWN_1;
  if (text != nullptr && second[0] != 0 && SameName(text, second)) id = UI_IDS_FONT_SHOWN_2;
  return LoadStringW(module, id, out, UI_FONT_NAME_CHARS) > 0 ? 1 : 0;
}

int32_t UI_LookupDeviceFont(HWND window, const UI_FONT_NAME_LIST* list, uint16_t featureId, int32_t* kind,
                            uint8_t* charSet, uint8_t* pitchFamily) {
  if (kind != nullptr) *kind = UI_FONT_NONE;
  void* devmode = nullptr;
  void* second = nullptr;
  DDD_MODEL* model = UI_WndGetModel(window);
  if (list == nullptr || model == nullptr || !UI_WndGetDevmodes(window, &devmode, &second)) return -1;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(featureId, devmode, second, &type, &length, &slot) != 0 || slot.p == nullptr) return -1;
  std::u16string name;
  if (type == 6) {
    name = static_cast<LPCWSTR>(slot.p);
  } else if (type == 9 && length >= sizeof(LOGFONTW)) {
    name = static_cast<const LOGFONTW*>(slot.p)->lfFaceName;
  } else {
    return -1;
  }
  int32_t found = UI_FindFontName(list, name.c_str());
  if (found >= 0) {
    if (kind != nullptr) *kind = UI_FONT_LISTED;
    return found;
  }
  // Not among the names: a device font of that name is shown by its
  // display name, anything else by the fallback face.
  WCHAR shown[UI_FONT_NAME_CHARS] = {};
  int32_t how = UI_FONT_FALLBACK;
  if (charSet != nullptr) *charSet = 0;
  if (pitchFamily != nullptr) *pitchFamily = 0;
  const DWORD fonts = DDD_GetRecordCount(model->mainReader, DDD_REC_FONT);
  for (DWORD n = 1; n <= fonts && how == UI_FONT_FALLBACK; ++n) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_FONT, n, &record) != 0) {
      continue;
    }
    const auto* font = reinterpret_cast<const DDD_FONT_RECORD*>(record);
    if (font->name != nullptr && SameName(font->name, name.c_str())) {
      UI_DeviceFontFallbackName(nullptr, shown, name.c_str(), font->text2);
      how = UI_FONT_DEVICE;
      // The font's detail: its character set (200 stands for 0) and its
      // pitch and family byte, made a face request's.
      if (font->data != nullptr && font->dataSize > kFontDetailPitch) {
        const uint8_t set = font->data[kFontDetailCharSet];
        if (charSet != nullptr) *charSet = set == 200 ? 0 : set;
        const uint8_t pitch = font->data[kFontDetailPitch];
        if (pitchFamily != nullptr) *pitchFamily = static_cast<uint8_t>((pitch & 0xF0) + (pitch & 0x01) + 1);
      }
    }
    DDD_FreeRecord(&record, -1);
  }
  if (how == UI_FONT_FALLBACK) LoadStringW(UTIL_GetResourceModule(), UI_IDS_FONT_FALLBACK, shown, UI_FONT_NAME_CHARS);
  found = UI_FindFontName(list, shown);
  if (found >= 0) {
    if (kind != nullptr) *kind = how;
    return found;
  }
  WCHAR fallback[UI_FONT_NAME_CHARS] = {};
  LoadStringW(UTIL_GetResourceModule(), UI_IDS_FONT_FALLBACK, fallback, UI_FONT_NAME_CHARS);
  found = UI_FindFontName(list, fallback);
  if (kind != nullptr) *kind = found >= 0 ? UI_FONT_FALLBACK_LISTED : UI_FONT_NONE;
  return found;
}

int32_t UI_IconStaticHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, UI_ICON_CALLBACK callback) {
  (void)wParam;
  if (context == nullptr || row == nullptr || callback == nullptr) return 0;
  const bool activation = (message == WM_NOTIFY && IsNotify(lParam, PSN_SETACTIVE)) || message == UI_MSG_AFTER_CHANGE;
  if (!activation) return 0;
  const int32_t iconId = callback(context, row);
  if (iconId == 0) return 0;
  HICON icon = LoadIconW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(iconId));
  if (icon == nullptr) return 0;
  HICON old = reinterpret_cast<HICON>(
      SendDlgItemMessageW(context->window, row->ctrlId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
  if (old != nullptr && old != icon) DestroyIcon(old);
  return 0;
}

int UI_FormatRangeCaption(HMODULE module, int32_t minimum, int32_t maximum, int32_t decimals, int32_t unitIndex,
                          LPWSTR* out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (module == nullptr) module = UTIL_GetResourceModule();
  LPWSTR low = nullptr;
  LPWSTR high = nullptr;
  int ok = UI_FormatNumberText(&low, decimals, 1, 4, &minimum) && UI_FormatNumberText(&high, decimals, 1, 4, &maximum);
  WCHAR unit[33] = {};
  WCHAR format[128] = {};
  if (ok) {
    ok = LoadStringW(module, unitIndex == 1 ? UI_IDS_RANGE_UNIT_SECOND : UI_IDS_RANGE_UNIT_FIRST, unit, 33) > 0 &&
         LoadStringW(module, UI_IDS_RANGE_FORMAT, format, 128) > 0;
  }
  if (ok) {
    LPWSTR text = static_cast<LPWSTR>(GlobalAlloc(GPTR, 256 * sizeof(WCHAR)));
    ok = text != nullptr;
    if (ok) {
      UTIL_FormatPositional(text, 256, format, low, high, unit);
      *out = text;
    }
  }
  if (low != nullptr) GlobalFree(low);
  if (high != nullptr) GlobalFree(high);
  return ok;
}

BOOL UI_CreateStaticAt(HWND dialog, int32_t ctrlId, int32_t placeId, POINT topLeft, POINT bottomRight,
                       DWORD extendedStyle) {
  if (dialog == nullptr) return FALSE;
  RECT place = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  if (placeId != 0) {
    // The place control's rectangle in the dialog's client coordinates.
    HWND control = GetDlgItem(dialog, placeId);
    if (control == nullptr || !GetWindowRect(control, &place)) return FALSE;
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  }
  HWND created = CreateWindowExW(extendedStyle, u"STATIC", u"", UI_PICTURE_STATIC_STYLE, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(ctrlId)), UTIL_GetResourceModule(),
                                 nullptr);
  if (created == nullptr) return FALSE;
  ShowWindow(created, SW_SHOW);
  SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

void UI_NoteFocusRefusal(HWND window) {
  if (window == nullptr) return;
  RefusedIn() = window;
  PostMessageW(window, UI_MSG_REFUSAL_OVER, reinterpret_cast<WPARAM>(window), 0);
}

void UI_EndFocusRefusal(HWND window) {
  if (window != nullptr && RefusedIn() == window) RefusedIn() = nullptr;
}

int UI_TakeFocusRefusal(HWND window) {
  if (window == nullptr || RefusedIn() != window) return 0;
  RefusedIn() = nullptr;
  return 1;
}

int32_t UI_DialogOk(HWND dialog, UI_HANDLER_CTX* context, const UI_COMMAND_ACTION* action) {
  if (context == nullptr || action == nullptr) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(dialog, context->groupIndex, &descs, &count) || descs == nullptr) return 0;
  // The edit that refused has said so and shows the stored value again:
  // nothing more is asked, the dialog stays.
  if (UI_TakeFocusRefusal(dialog)) return 1;
  const int32_t refused = UI_GroupBroadcast(context, UI_MSG_QUERY, 0, 0, descs, count, 0);
  if (refused != 0) {
    // What the refusing control changed back stays on show; the dialog
    // stays open for the user to correct it.
    context->result = UI_RESULT_NONE;
    UI_RefreshAfterChange(context, context->changedIds);
    if (context->changedIds != nullptr) GlobalFree(context->changedIds);
    context->changedIds = nullptr;
    return 1;
  }
  NotifyPass(context, dialog, PSN_KILLACTIVE);
  NotifyPass(context, dialog, PSN_APPLY);
  EndDialog(dialog, action->action);
  return 1;
}

int32_t UI_DialogCancel(HWND dialog, UI_HANDLER_CTX* context, const UI_COMMAND_ACTION* action) {
  if (context == nullptr || action == nullptr) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(dialog, context->groupIndex, &descs, &count) || descs == nullptr) return 0;
  UI_GroupBroadcast(context, UI_MSG_BEFORE_RESET, 0, 0, descs, count, 0);
  NotifyPass(context, dialog, PSN_KILLACTIVE);
  NotifyPass(context, dialog, PSN_RESET);
  EndDialog(dialog, action->action);
  return 1;
}

BOOL UI_DropUnchangedIds(uint16_t* ids, int32_t* count, const uint16_t* watched, const SETTINGS_SET* a,
                         const SETTINGS_SET* b) {
  if (ids == nullptr || count == nullptr || a == nullptr || b == nullptr) return FALSE;
  int32_t kept = 0;
  BOOL ok = TRUE;
  for (int32_t n = 0; n < *count; ++n) {
    bool isWatched = false;
    for (const uint16_t* w = watched; w != nullptr && *w != 0; ++w) isWatched = isWatched || *w == ids[n];
    int differ = 1;
    if (isWatched && !UI_FeatureValuesDiffer(ids[n], a->devmode, a->second, b->devmode, b->second, &differ)) {
      ok = FALSE;
      break;
    }
    if (differ) ids[kept++] = ids[n];
  }
  if (!ok) return FALSE;
  for (int32_t n = kept; n < *count; ++n) ids[n] = 0;
  *count = kept;
  return TRUE;
}

}  // extern "C"
