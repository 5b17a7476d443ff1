// Small steps the page handlers of the paper, basic and device pages share:
// reading and writing one setting of the handler's window, sheet flags by
// bit, and showing or hiding one control. Internal to the pages.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "core/feature_table.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace pages {

// The setting as a number; false when the window has no settings or the
// feature cannot be read.
inline bool Feature(const UI_HANDLER_CTX* context, uint16_t id, int64_t* value) {
  return context != nullptr && UI_CtxGetFeature(context, id, value) != 0;
}

// The setting as a number, `fallback` when it cannot be read.
inline int64_t FeatureOr(const UI_HANDLER_CTX* context, uint16_t id, int64_t fallback) {
  int64_t value = 0;
  return Feature(context, id, &value) ? value : fallback;
}

// Writes a number in the feature's own type and width. true on success.
inline bool SetNumber(const UI_HANDLER_CTX* context, uint16_t id, uint64_t value) {
  if (context == nullptr || context->devmode == nullptr) return false;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != 0) return false;
  if (type == DMT_TEXT || type == DMT_BLOCK) return false;
  slot = value;
  return DM_SetValue(id, context->devmode, context->second, type, length, &slot) == 0;
}

// Empties a text setting. true on success.
inline bool SetEmptyText(const UI_HANDLER_CTX* context, uint16_t id) {
  if (context == nullptr || context->devmode == nullptr) return false;
  static const char16_t kEmpty[1] = {0};
  uint64_t slot = 0;
  const void* address = kEmpty;
  std::memcpy(&slot, &address, sizeof(address));
  return DM_SetValue(id, context->devmode, context->second, DMT_TEXT, 2, &slot) == 0;
}

// True when the text setting is empty or cannot be read.
inline bool TextEmpty(const UI_HANDLER_CTX* context, uint16_t id) {
  if (context == nullptr || context->devmode == nullptr) return true;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != 0 || type != DMT_TEXT) return true;
  const auto* text = static_cast<const char16_t*>(slot.p);
  return text == nullptr || text[0] == 0;
}

inline UI_SHEET_STATE* State(const UI_HANDLER_CTX* context) {
  return context != nullptr ? UI_WndGetState(context->window) : nullptr;
}

// Bit `bit` of the sheet flags.
inline bool SheetFlag(const UI_HANDLER_CTX* context, uint32_t bit) {
  return UI_TestSheetFlag(State(context), 0xFFFF0000u + bit) != 0;
}

// The notification code of a WM_NOTIFY, 0 for other messages.
inline int32_t NotifyCode(int32_t message, LPARAM lParam) {
  if (message != WM_NOTIFY || lParam == 0) return 0;
  return static_cast<int32_t>(reinterpret_cast<const NMHDR*>(lParam)->code);
}

// True for a WM_NOTIFY with notification code `code`.
inline bool IsNotify(int32_t message, LPARAM lParam, UINT code) {
  return NotifyCode(message, lParam) == static_cast<int32_t>(code);
}

inline bool IsSetActive(int32_t message, LPARAM lParam) {
  return NotifyCode(message, lParam) == static_cast<int32_t>(PSN_SETACTIVE);
}
inline bool IsKillActive(int32_t message, LPARAM lParam) {
  return NotifyCode(message, lParam) == static_cast<int32_t>(PSN_KILLACTIVE);
}
// Activation: PSN_SETACTIVE or the refresh after a change.
inline bool IsActivation(int32_t message, LPARAM lParam) {
  return message == UI_MSG_AFTER_CHANGE || IsSetActive(message, lParam);
}

// The next handler of the chain: the row's kind handler (0 without one).
inline int32_t Next(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                    const void* kindData) {
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  return hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
}
// The same with the row's own kind data.
inline int32_t Next(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  return Next(context, message, wParam, lParam, row, row != nullptr ? row->kindData : nullptr);
}

// Adds one feature to the context's changed IDs.
inline void AppendId(UI_HANDLER_CTX* context, uint16_t id) { UI_CtxAppendIds(context, &id, 1); }

// Runs the next handler; *changed tells whether this message made the
// window's change (its result turned to changed here, not before).
inline int32_t NextNoting(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                          const CTRL_DESC* row, const void* kindData, bool* changed) {
  const int32_t before = UI_CtxGetResult(context);
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  *changed = UI_CtxGetResult(context) == UI_RESULT_CHANGED && before != UI_RESULT_CHANGED;
  return answer;
}

// True for the refresh after a change that left the row's own feature
// alone (or a row without a current item): the row has nothing to follow.
inline bool NotMine(const UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row) {
  if (message != UI_MSG_AFTER_CHANGE) return false;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  return item == nullptr || !UI_CtxHasId(context, item->featureId);
}

// A text setting of the context's window (empty when it cannot be read).
inline std::u16string ReadText(const UI_HANDLER_CTX* context, uint16_t id) {
  if (context == nullptr || context->devmode == nullptr) return std::u16string();
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != DMR_OK || slot.p == nullptr) {
    return std::u16string();
  }
  const auto* text = static_cast<const char16_t*>(slot.p);
  std::u16string out;
  for (uint32_t n = 0; n < length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}

// The display text of a setting's current item, without the description
// an item may carry after a carriage return; false when it has none.
inline bool ItemDisplayText(const UI_HANDLER_CTX* context, uint16_t featureId, std::u16string* out) {
  LPCWSTR value = nullptr;
  if (!UI_CtxGetItemListData(context, featureId, &value) || value == nullptr) return false;
  std::u16string text(value);
  const size_t cr = text.find(u'\r');
  if (cr != std::u16string::npos) text.resize(cr);
  *out = text;
  return true;
}

// A string of the resource module, at most 127 characters.
inline std::u16string ResourceText(int32_t id) {
  WCHAR text[128] = {};
  LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 128);
  return text;
}

// Writes a text setting with its terminator. true on success.
inline bool WriteText(UI_HANDLER_CTX* context, uint16_t id, const std::u16string& text) {
  if (context == nullptr || context->devmode == nullptr) return false;
  DM_VALUE_SLOT slot{};
  slot.p = text.c_str();
  return DM_SetValue(id, context->devmode, context->second, DMT_TEXT,
                     static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t)), &slot) == DMR_OK;
}

// Moves control `id` of `parent` down by `dy` (up when negative), keeping
// its size; `repaint` as MoveWindow takes it.
inline void MoveCtrlBy(HWND parent, int32_t id, int32_t dy, BOOL repaint = TRUE) {
  HWND control = GetDlgItem(parent, id);
  RECT rect = {};
  if (control == nullptr || !GetWindowRect(control, &rect)) return;
  POINT origin = {rect.left, rect.top};
  ScreenToClient(parent, &origin);
  MoveWindow(control, origin.x, origin.y + dy, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

// The text of control `id`, at most `limit` characters.
inline std::u16string ControlText(HWND window, int32_t id, int32_t limit) {
  std::u16string text(static_cast<size_t>(limit) + 1, u'\0');
  GetDlgItemTextW(window, id, &text[0], limit + 1);
  text.resize(static_cast<size_t>(lstrlenW(text.c_str())));
  return text;
}

// Resource string `stringId` formatted with up to three texts; empty when
// it cannot be made.
inline std::u16string FormatTexts(int32_t stringId, LPCWSTR a, LPCWSTR b = u"", LPCWSTR c = u"") {
  LPWSTR text = nullptr;
  if (!UI_FormatResourceString(nullptr, &text, 1024, stringId, a, b, c) || text == nullptr) return std::u16string();
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// A warning box with `text` under caption string `captionId`; none for an
// empty text.
inline void WarnText(HWND window, int32_t captionId, const std::u16string& text) {
  if (!text.empty()) UI_ResourceMessageBox(window, captionId, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text.c_str());
}

// Shows resource string `stringId` formatted with `name` in a message box
// captioned by string `captionId`; the answer, or -1 when the text cannot
// be made.
inline int NamedMessage(HWND window, int32_t captionId, UINT type, int32_t stringId, LPCWSTR name) {
  LPWSTR text = nullptr;
  if (!UI_FormatResourceString(nullptr, &text, 512, stringId, name) || text == nullptr) return -1;
  const int answer = UI_ResourceMessageBox(window, captionId, nullptr, type, UI_NO_ID, text);
  GlobalFree(text);
  return answer;
}

// Shows and enables, or disables and hides, control `id` of the window.
inline void ShowCtrl(HWND window, int32_t id, bool show) {
  HWND control = GetDlgItem(window, id);
  if (control != nullptr) UI_ApplyCtrlState(control, show ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
}

// Reads one row's values from the settings again and picks its current
// value, so that its item record follows a value set by a handler.
inline bool RefreshRow(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  return row != nullptr && UI_ReadCtrlValues(context, row, 1) != 0 && UI_InitGroupSelection(context, row, 1) != 0;
}

}  // namespace pages
