// List and combo boxes over the framework's item lists.
#include <cstring>
#include <string>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/passes.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/winuser.h"
#include "core/util.h"

namespace {

const LIST_CTRL_DATA kPlainItems = {UI_LIST_STYLE_ITEMS, 0, 0, 0, nullptr, nullptr, nullptr};

// The message of a list box (selector 0) or a combo box (1).
struct Messages {
  UINT reset, add, select, current, count, text, textLength;
};
const Messages kMessages[2] = {
    {LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN},
    {CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL, CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN},
};

bool Hidden(int16_t state) { return state == 1 || state == 6; }

LRESULT Send(UI_HANDLER_CTX* context, const CTRL_DESC* row, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendDlgItemMessageW(context->window, row->ctrlId, message, wParam, lParam);
}

bool IsError(LRESULT answer) { return answer == LB_ERR || answer == LB_ERRSPACE; }

std::u16string EntryText(UI_HANDLER_CTX* context, const CTRL_DESC* row, const Messages& m, LRESULT position) {
  const LRESULT length = Send(context, row, m.textLength, static_cast<WPARAM>(position), 0);
  if (IsError(length) || length < 0) return std::u16string();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  Send(context, row, m.text, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(lstrlenW(text.c_str())));
  return text;
}

int FillItems(UI_HANDLER_CTX* context, const CTRL_DESC* row, const Messages& m, int32_t selector) {
  HWND control = GetDlgItem(context->window, row->ctrlId);
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (list == nullptr || item == nullptr) {
    EnableWindow(control, FALSE);
    return 1;
  }
  int16_t state = 0;
  UI_SHEET_STATE* sheet = UI_WndGetState(context->window);
  if (sheet == nullptr || sheet->mayChange) UI_UpdateCtrlState(context->window, row, &state);
  const int32_t current = UI_CtrlGetCurItemIndex(context->window, row);
  Send(context, row, m.reset, 0, 0);
  LRESULT selected = -1;
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text == nullptr) continue;
    int16_t itemState = 0;
    if (!UI_GetItemValueState(context->window, item->featureId, n, &itemState, nullptr) || Hidden(itemState)) {
      // An item the constraints rule out is not offered, unless it is the
      // present value, which the control must still be able to show.
      if (n != current) continue;
    }
    const LRESULT at = Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(text));
    if (IsError(at)) return 0;
    if (n == current) selected = at;
  }
  if (selector == 0 && Hidden(state)) return 1;
  if (selected >= 0 && IsError(Send(context, row, m.select, static_cast<WPARAM>(selected), 0))) return 0;
  return 1;
}

int FillFeatures(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, const Messages& m) {
  Send(context, row, m.reset, 0, 0);
  const int32_t current = UI_CtrlGetCurIndex(context->window, row);
  LRESULT selected = -1;
  int32_t written = 0;
  for (int32_t v = 0; v < row->valueCount; ++v) {
    const ITEM_REC* item = UI_CtrlItemRecAt(context, row, v);
    DDD_ITEMS* list = UI_CtxFindItemList(context, row->values[v].featureId);
    int16_t state = 0;
    if (item == nullptr || list == nullptr || !UI_GetFeatureState(context->window, item->featureId, &state, nullptr) ||
        Hidden(state)) {
      continue;
    }
    std::u16string text;
    WCHAR part[UI_VALUE_TEXT_CHARS] = {};
    if (data->columns & UI_LIST_COL_NAME) {
      const EVAL_CTX ctx{UI_WndGetState(context->window)->model, context->devmode, context->second, nullptr};
      if (UI_BuildValueText(0, nullptr, &ctx, part, item->featureId, nullptr, nullptr)) text = part;
    }
    if (data->columns & UI_LIST_COL_VALUE) {
      if ((data->columns & UI_LIST_COL_NAME) != 0) text += u"\t";
      int32_t shown = -1;
      for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
        if (UI_ItemListChoiceValue(list, n) != nullptr &&
            std::memcmp(UI_ItemListChoiceValue(list, n), &item->value, item->valueType == 8 ? 1 : 2) == 0) {
          shown = n;
          break;
        }
      }
      if (shown >= 0 && UI_ItemListText(list, shown) != nullptr) text += UI_ItemListText(list, shown);
    }
    const LRESULT at = Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (IsError(at)) return 0;
    ++written;
    if (v == current) selected = at;
  }
  if (written == 0) {
    // Nothing to show: the list says so, once, rather than showing nothing.
    WCHAR empty[257] = {};
    if (LoadStringW(UTIL_GetResourceModule(), UI_IDS_LIST_EMPTY, empty, 257) <= 0) return 1;
    return IsError(Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(empty))) ? 0 : 1;
  }
  if (selected >= 0 && IsError(Send(context, row, m.select, static_cast<WPARAM>(selected), 0))) return 0;
  return 1;
}

// The choice of the entry at `position`.
int32_t Choose(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
               LRESULT position) {
  const Messages& m = kMessages[selector];
  if (position < 0) return 0;
  const std::u16string text = EntryText(context, row, m, position);
  if (data->style == UI_LIST_STYLE_FEATURES) {
    // The entry names its feature (up to a tab).
    const std::u16string name = text.substr(0, text.find(u'\t'));
    const EVAL_CTX ctx{UI_WndGetState(context->window)->model, context->devmode, context->second, nullptr};
    for (int32_t v = 0; v < row->valueCount; ++v) {
      WCHAR caption[UI_VALUE_TEXT_CHARS] = {};
      if (!UI_BuildValueText(0, nullptr, &ctx, caption, row->values[v].featureId, nullptr, nullptr)) continue;
      if (name != caption) continue;
      UI_CtrlSetCurIndex(context->window, row, v);
      UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
      return 0;
    }
    return 0;
  }
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (list == nullptr || item == nullptr) return 0;
  int32_t found = -1;
  if (position < UI_ItemListCount(list) && UI_ItemListText(list, static_cast<int32_t>(position)) != nullptr &&
      text == UI_ItemListText(list, static_cast<int32_t>(position))) {
    found = static_cast<int32_t>(position);
  }
  for (int32_t n = 0; found < 0 && n < UI_ItemListCount(list); ++n) {
    if (UI_ItemListText(list, n) != nullptr && text == UI_ItemListText(list, n)) found = n;
  }
  const void* value = found >= 0 ? UI_ItemListChoiceValue(list, found) : nullptr;
  if (value == nullptr) return 0;
  uint16_t* changed = nullptr;
  const int32_t answer =
      UI_ApplyItemChoice(context, row, item, static_cast<uint16_t>(UI_ItemListType(list)), value, &changed);
  if (answer == 1) {
    UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
  } else if (answer != 3) {
    // Refused: the control shows what is stored.
    UI_ListFill(context, row, data, selector);
  }
  return 0;
}

bool IsSetActive(int32_t message, LPARAM lParam) {
  return message == WM_NOTIFY && lParam != 0 &&
         static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_SETACTIVE);
}

}  // namespace

extern "C" {

int UI_ListFill(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector) {
  if (context == nullptr || row == nullptr || data == nullptr || selector < 0 || selector > 1) return 0;
  if (data->style == UI_LIST_STYLE_FEATURES) return FillFeatures(context, row, data, kMessages[selector]);
  return FillItems(context, row, kMessages[selector], selector);
}

int32_t UI_ListCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector) {
  if (context == nullptr || row == nullptr || selector < 0 || selector > 1) return 0;
  if (data == nullptr) data = &kPlainItems;
  if (IsSetActive(message, lParam) || message == UI_MSG_AFTER_CHANGE || message == UI_MSG_BEFORE_RESET) {
    UI_ListFill(context, row, data, selector);
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const WORD code = HIWORD(wParam);
  const bool choice = selector == 1 ? (code == CBN_SELCHANGE || code == CBN_SELENDOK) : code == LBN_SELCHANGE;
  if (!choice) return 1;
  return Choose(context, row, data, selector, Send(context, row, kMessages[selector].current, 0, 0));
}

int32_t UI_ComboCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  return UI_ListCtrlHandler(context, message, wParam, lParam, row, static_cast<const LIST_CTRL_DATA*>(kindData), 1);
}

int32_t UI_ListBoxCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  return UI_ListCtrlHandler(context, message, wParam, lParam, row, static_cast<const LIST_CTRL_DATA*>(kindData), 0);
}

}  // extern "C"
