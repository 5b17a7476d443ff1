// List and combo boxes over the framework's item lists: the items of one
// feature (style 1), or one entry per feature of the row (style 2). Entries
// can carry marks (state icons, check marks, colours) that the owner-drawn
// entries show; a combo box can have an edit part read like an edit box.
#include <cstring>
#include <string>

#include "core/dm_defaults.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "kind_apply.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

const LIST_CTRL_DATA kPlainItems = {UI_LIST_STYLE_ITEMS, 0, 0, 0, nullptr, nullptr, nullptr};

// The message of each operation for a list box (selector 0) and a combo
// box (1).
struct Messages {
  UINT selectString, add, setData, getData, getText, current, textLength, reset, select, tabStops, count, del, insert;
  WORD choice, closeUp;
  DWORD sorted;
};
const Messages kMessages[2] = {
    {LB_SELECTSTRING, LB_ADDSTRING, LB_SETITEMDATA, LB_GETITEMDATA, LB_GETTEXT, LB_GETCURSEL, LB_GETTEXTLEN,
     LB_RESETCONTENT, LB_SETCURSEL, LB_SETTABSTOPS, LB_GETCOUNT, LB_DELETESTRING, LB_INSERTSTRING, LBN_SELCHANGE, 0,
     LBS_SORT},
    {CB_SELECTSTRING, CB_ADDSTRING, CB_SETITEMDATA, CB_GETITEMDATA, CB_GETLBTEXT, CB_GETCURSEL, CB_GETLBTEXTLEN,
     CB_RESETCONTENT, CB_SETCURSEL, 0, CB_GETCOUNT, CB_DELETESTRING, CB_INSERTSTRING, CBN_SELENDOK, CBN_CLOSEUP,
     CBS_SORT},
};

const int32_t kMarkIcons[] = {UI_ICON_CONFLICT, UI_ICON_CHANGES, UI_ICON_CHECK_OFF, UI_ICON_CHECK_ON};

constexpr int kPsnKillActive = -201;
constexpr uint16_t kPresetColourFeature = 300;
constexpr uint16_t kOwnColourFeature = 1855;
constexpr int32_t kOwnColourValue = 8;

bool Hidden(int16_t state) { return state == UI_STATE_DISABLED || state == UI_STATE_HIDDEN; }

LRESULT Send(UI_HANDLER_CTX* context, const CTRL_DESC* row, UINT message, WPARAM wParam, LPARAM lParam) {
  return message != 0 ? SendDlgItemMessageW(context->window, row->ctrlId, message, wParam, lParam) : LB_ERR;
}

bool IsError(LRESULT answer) { return answer == LB_ERR || answer == LB_ERRSPACE; }

std::u16string EntryText(UI_HANDLER_CTX* context, const CTRL_DESC* row, const Messages& m, LRESULT position) {
  const LRESULT length = Send(context, row, m.textLength, static_cast<WPARAM>(position), 0);
  if (IsError(length) || length < 0) return std::u16string();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  Send(context, row, m.getText, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(lstrlenW(text.c_str())));
  return text;
}

bool Sorted(UI_HANDLER_CTX* context, const CTRL_DESC* row, const Messages& m) {
  return (static_cast<DWORD>(GetWindowLongW(GetDlgItem(context->window, row->ctrlId), GWL_STYLE)) & m.sorted) != 0;
}

EVAL_CTX EvalOf(UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  return EVAL_CTX{state != nullptr ? state->model : context->model, context->devmode, context->second, nullptr};
}

std::u16string FeatureName(UI_HANDLER_CTX* context, uint16_t featureId) {
  WCHAR caption[UI_VALUE_TEXT_CHARS] = {};
  const EVAL_CTX ctx = EvalOf(context);
  return UI_BuildValueText(0, nullptr, &ctx, caption, featureId, nullptr, nullptr) ? std::u16string(caption)
                                                                                   : std::u16string();
}

// The row's value whose feature the entry names (up to a tab), -1 none.
int32_t ValueOfEntry(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                     const std::u16string& text) {
  const bool both = (data->columns & (UI_LIST_COL_NAME | UI_LIST_COL_VALUE)) == (UI_LIST_COL_NAME | UI_LIST_COL_VALUE);
  const std::u16string name = both ? text.substr(0, text.find(u'\t')) : text;
  for (int32_t v = 0; v < row->valueCount; ++v) {
    if (FeatureName(context, row->values[v].featureId) == name) return v;
  }
  // A page's own fill names its entries by their item lists' captions.
  for (int32_t v = 0; v < row->valueCount; ++v) {
    LPCWSTR caption = UI_ItemListValueSet(UI_CtxFindItemList(context, row->values[v].featureId));
    if (caption != nullptr && caption[0] != 0 && name == caption) return v;
  }
  return -1;
}

// The present item of value v of the row, -1 when it is none of the list.
int32_t PresentItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t v) {
  const ITEM_REC* item = UI_CtrlItemRecAt(context, row, v);
  DDD_ITEMS* list = UI_CtxFindItemList(context, row->values[v].featureId);
  return item != nullptr ? UI_ItemListFindValue(list, &item->value, item->valueType) : -1;
}

// The value a chosen item gives: its own, or for check marks its negation.
int32_t ChooseItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, DDD_ITEMS* list,
                   int32_t n, bool negate) {
  const void* slot = UI_ItemListSlot(list, n);
  if (slot == nullptr) return -1;
  if (negate && (data->flags & UI_LIST_CHECK_MARKS) != 0) {
    return uifw::ApplyNumber(context, row, UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), slot) ? 0 : 1);
  }
  return uifw::ApplyValue(context, row, UI_ItemListChoiceValue(list, n), static_cast<uint16_t>(UI_ItemListType(list)));
}

// ---- fills ----

int FillItems(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
              bool reload) {
  const Messages& m = kMessages[selector];
  HWND control = GetDlgItem(context->window, row->ctrlId);
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (control == nullptr) return 0;
  if (list == nullptr || item == nullptr) {
    EnableWindow(control, FALSE);
    return 1;
  }
  int16_t state = 0;
  UI_SHEET_STATE* sheet = UI_WndGetState(context->window);
  if (sheet == nullptr || sheet->mayChange) UI_UpdateCtrlState(context->window, row, &state);
  const int32_t current = UI_CtrlGetCurItemIndex(context->window, row);
  const int32_t valueIndex = UI_CtrlGetCurIndex(context->window, row);
  if (reload) Send(context, row, m.reset, 0, 0);
  LRESULT selected = -1;
  LRESULT position = 0;
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text == nullptr) continue;
    int16_t itemState = 0;
    if (!UI_GetItemValueState(context->window, item->featureId, n, &itemState, nullptr) || Hidden(itemState)) {
      // An item the constraints rule out is not offered, unless it is the
      // present value, which the control must still be able to show.
      if (n != current) continue;
    }
    LRESULT at = position++;
    if (reload) {
      const std::u16string cut = UI_ShownListText(text);
      at = Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(cut.c_str()));
      if (IsError(at)) return 0;
      const bool unmarked = (data->flags & UI_LIST_STATE_ICONS) != 0 && Hidden(state);
      if (!unmarked && !UI_ListSetItemMark(context, row, data, selector, valueIndex < 0 ? 0 : valueIndex, n,
                                           static_cast<int32_t>(at))) {
        return 0;
      }
    }
    if (n == current) selected = at;
  }
  if (selector == 0 && Hidden(state)) {
    Send(context, row, m.select, static_cast<WPARAM>(-1), 0);
    return 1;
  }
  if (selected < 0) return 1;
  LRESULT answer;
  if (Sorted(context, row, m)) {
    // A sorted control has its own order: the entry is found by its text.
    const std::u16string cut = UI_ShownListText(UI_ItemListText(list, current));
    answer = Send(context, row, m.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(cut.c_str()));
  } else {
    answer = Send(context, row, m.select, static_cast<WPARAM>(selected), 0);
  }
  return IsError(answer) ? 0 : 1;
}

// The text of a style-2 entry: the feature's name and its present value.
std::u16string FeatureEntry(UI_HANDLER_CTX* context, const LIST_CTRL_DATA* data, const CTRL_DESC* row, int32_t v,
                            int16_t state, DDD_ITEMS* list, const ITEM_REC* item) {
  std::u16string first, second;
  if (data->columns & UI_LIST_COL_NAME) first = FeatureName(context, item->featureId);
  if (state == UI_STATE_SHOWN_DISABLED) {
    WCHAR fixed[17] = {};
    LoadStringW(UTIL_GetResourceModule(), UI_IDS_LIST_FIXED, fixed, 17);
    second = fixed;
  } else if (data->columns & UI_LIST_COL_VALUE) {
    if (UI_ItemListKind(list) == UI_LIST_RANGE6 && item->valueType == 6) {
      // A free text as the value texts give it: a secret one masked.
      WCHAR text[UI_VALUE_TEXT_CHARS] = {};
      const EVAL_CTX ctx = EvalOf(context);
      const auto* value = reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(item->value));
      if (value != nullptr && UI_BuildValueText(0, nullptr, &ctx, text, item->featureId, value, nullptr)) second = text;
    } else if (UI_ItemListKind(list) == UI_LIST_RANGE6) {
      WCHAR number[16];
      wsprintfW(number, u"%d", UI_SlotNumber(item->valueType, &item->value));
      second = number;
    } else {
      const int32_t present = PresentItem(context, row, v);
      if (present >= 0) second = UI_ShownListText(UI_ItemListText(list, present));
    }
  }
  const bool both = (data->columns & (UI_LIST_COL_NAME | UI_LIST_COL_VALUE)) == (UI_LIST_COL_NAME | UI_LIST_COL_VALUE);
  return both ? first + u"\t" + second : first + second;
}

int FillFeatures(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                 bool clear) {
  const Messages& m = kMessages[selector];
  const bool both = (data->columns & (UI_LIST_COL_NAME | UI_LIST_COL_VALUE)) == (UI_LIST_COL_NAME | UI_LIST_COL_VALUE);
  if (both) {
    const INT stop = data->tabStop;
    if (IsError(Send(context, row, m.tabStops, 1, reinterpret_cast<LPARAM>(&stop)))) return 0;
  }
  const LRESULT top = selector == 0 ? Send(context, row, LB_GETTOPINDEX, 0, 0) : 0;
  const bool partial = (data->flags & UI_LIST_PARTIAL) != 0 && !clear;
  if (!partial) Send(context, row, m.reset, 0, 0);
  const int32_t current = UI_CtrlGetCurIndex(context->window, row);
  const uint16_t currentFeature = static_cast<uint16_t>(UI_CtrlGetCurValueId(context->window, row));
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
    const std::u16string text = FeatureEntry(context, data, row, v, state, list, item);
    LRESULT at = written;
    if (!partial) {
      at = Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    } else if (v == current || (UI_CtxHasId(context, item->featureId) && item->featureId != currentFeature)) {
      // Only the entries of what changed are replaced, in their place.
      Send(context, row, m.del, static_cast<WPARAM>(at), 0);
      at = Send(context, row, m.insert, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (IsError(at)) return 0;
    if (UI_ItemListKind(list) != UI_LIST_RANGE6 &&
        !UI_ListSetItemMark(context, row, data, selector, v, PresentItem(context, row, v), static_cast<int32_t>(at))) {
      return 0;
    }
    ++written;
    if (v == current) selected = at;
  }
  if (written > 0) {
    if (selector == 0) Send(context, row, LB_SETTOPINDEX, static_cast<WPARAM>(top < 0 ? 0 : top), 0);
    if (selected >= 0 && IsError(Send(context, row, m.select, static_cast<WPARAM>(selected), 0))) return 0;
    return 1;
  }
  // Nothing to show: the list says so, once, and only when it is empty.
  if (Send(context, row, m.count, 0, 0) > 0) return 1;
  WCHAR empty[257] = {};
  if (LoadStringW(UTIL_GetResourceModule(), UI_IDS_LIST_EMPTY, empty, 257) <= 0) return 1;
  return IsError(Send(context, row, m.add, 0, reinterpret_cast<LPARAM>(empty))) ? 0 : 1;
}

// ---- choices ----

// A refused choice of a style-2 list: its previous feature comes back.
void Restore(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
             int32_t previous) {
  if (data->style == UI_LIST_STYLE_FEATURES && previous >= 0) UI_CtrlSetCurIndex(context->window, row, previous);
  UI_ListFill(context, row, data, selector, 0, 0);
}

// The item of a style-1 entry: the one at its position when its full
// text matches, else the first whose list text matches.
int32_t ItemOfEntry(DDD_ITEMS* list, const std::u16string& text, LRESULT position) {
  if (position >= 0 && position < UI_ItemListCount(list) && UI_ItemListText(list, static_cast<int32_t>(position)) &&
      text == UI_ItemListText(list, static_cast<int32_t>(position))) {
    return static_cast<int32_t>(position);
  }
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    if (UI_ItemListText(list, n) != nullptr && text == UI_ShownListText(UI_ItemListText(list, n))) return n;
  }
  return -1;
}

// The choice of the entry at `position` (a click, or Space with
// `negate`): 1 applied, 2 refused, 0 nothing.
int32_t ChooseEntry(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                    LRESULT position, bool negate) {
  const Messages& m = kMessages[selector];
  if (position < 0) return 0;
  const std::u16string text = EntryText(context, row, m, position);
  const int32_t previous = UI_CtrlGetCurIndex(context->window, row);
  DDD_ITEMS* list = nullptr;
  int32_t n = -1;
  if (data->style == UI_LIST_STYLE_FEATURES) {
    const int32_t v = ValueOfEntry(context, row, data, text);
    if (v < 0) return 0;
    UI_CtrlSetCurIndex(context->window, row, v);
    if ((data->flags & UI_LIST_CHECK_MARKS) == 0 || !negate) {
      // The entry's feature becomes the row's current one.
      UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
      return 1;
    }
    list = UI_CtrlCurItemList(context->window, row);
    n = PresentItem(context, row, v);
  } else {
    list = UI_CtrlCurItemList(context->window, row);
    n = ItemOfEntry(list, text, position);
  }
  if (list == nullptr || n < 0) return 0;
  const int32_t answer = ChooseItem(context, row, data, list, n, negate);
  if (answer == 1) return 1;
  if (answer != 3) Restore(context, row, data, selector, previous);
  return answer == 2 ? 2 : 0;
}

// A double click moves the entry's feature to its next selectable item.
void DoubleClick(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector) {
  const Messages& m = kMessages[selector];
  const LRESULT position = Send(context, row, m.current, 0, 0);
  if (position < 0) return;
  int32_t v = UI_CtrlGetCurIndex(context->window, row);
  if (data->style == UI_LIST_STYLE_FEATURES) {
    v = ValueOfEntry(context, row, data, EntryText(context, row, m, position));
    if (v < 0) return;
    UI_CtrlSetCurIndex(context->window, row, v);
  }
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  int16_t state = 0;
  if (list == nullptr || item == nullptr || UI_ItemListKind(list) == UI_LIST_RANGE6) return;
  if (UI_GetFeatureState(context->window, item->featureId, &state, nullptr) &&
      (state == UI_STATE_READONLY_OR_ENABLED || state == UI_STATE_SHOWN_DISABLED)) {
    return;
  }
  const int32_t present = PresentItem(context, row, v < 0 ? 0 : v);
  const int32_t count = UI_ItemListCount(list);
  for (int32_t step = 1; step < count; ++step) {
    const int32_t n = ((present < 0 ? -1 : present) + step) % count;
    int16_t itemState = 0;
    if (UI_ItemListText(list, n) == nullptr) continue;
    if (UI_GetItemValueState(context->window, item->featureId, n, &itemState, nullptr) && Hidden(itemState)) continue;
    if (ChooseItem(context, row, data, list, n, false) == 2) UI_ListFill(context, row, data, selector, 0, 0);
    return;
  }
}

// WM_VKEYTOITEM of a list box: Space chooses the selected entry, the
// arrow and page keys move to another one.
int32_t Keyboard(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                 WPARAM wParam) {
  if (selector == 1) return -2;
  const WORD key = LOWORD(wParam);
  if (key < VK_SPACE || key > VK_DOWN) return -1;
  const Messages& m = kMessages[selector];
  const LRESULT selected = Send(context, row, m.current, 0, 0);
  const LRESULT count = Send(context, row, m.count, 0, 0);
  LRESULT target = selected;
  switch (key) {
    case VK_PRIOR: case VK_HOME: target = 0; break;
    case VK_NEXT: case VK_END: target = count - 1; break;
    case VK_LEFT: case VK_UP: target = selected - 1; break;
    case VK_RIGHT: case VK_DOWN: target = selected + 1; break;
    default: break;
  }
  if (target < 0 || target >= count) return -2;
  if (data->style == UI_LIST_STYLE_FEATURES && key != VK_SPACE) {
    const int32_t v = ValueOfEntry(context, row, data, EntryText(context, row, m, target));
    if (v >= 0) {
      UI_CtrlSetCurIndex(context->window, row, v);
      UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
    }
    return -2;
  }
  if (ChooseEntry(context, row, data, selector, target, key == VK_SPACE) == 1) {
    Send(context, row, m.select, static_cast<WPARAM>(target), 0);
  }
  return -2;
}

// The edit part of a combo box, read and applied as an edit box's value
// within the feature's range: true when the typed value was refused.
bool CheckComboEdit(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                    int32_t selector) {
  if (selector != 1 || (data->flags & UI_LIST_COMBO_EDIT) == 0 || data->edit == nullptr) return false;
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  if (list == nullptr || list->displayKind == 0) return false;
  const WORD kind = list->displayKind;
  list->displayKind = UI_LIST_RANGE6;
  const int32_t answer = UI_EditCheckAndApply(context, message, row, data->edit, 1);
  list->displayKind = kind;
  return answer == 2;
}

void DropIconsAndEdit(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data) {
  UI_ListFreeIcons(context->window);
  if ((data->flags & UI_LIST_COMBO_EDIT) != 0) UI_DropCtrlSavedText(context, row);
}

}  // namespace

extern "C" {

int UI_ListLoadIcons(HWND window) {
  int ok = 1;
  for (int32_t id : kMarkIcons) {
    if (UI_WndLookup(UI_STORE_SUBCLASS_2, window, static_cast<uint64_t>(id), 0) != nullptr) continue;
    HICON icon = LoadIconW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(id));
    if (icon == nullptr) {
      ok = 0;
      continue;
    }
    if (UI_WndStore(UI_STORE_SUBCLASS_2, window, static_cast<uint64_t>(id), 0, icon) != 0) DestroyIcon(icon);
  }
  return ok;
}

void UI_ListFreeIcons(HWND window) {
  for (int32_t id : kMarkIcons) {
    HICON icon = UI_ListIcon(window, id);
    if (icon == nullptr) continue;
    UI_WndRemove(UI_STORE_SUBCLASS_2, window, static_cast<uint64_t>(id), 0);
    // This window system makes each loaded icon anew: the store's is its own.
    DestroyIcon(icon);
  }
}

HICON UI_ListIcon(HWND window, int32_t iconId) {
  return static_cast<HICON>(UI_WndLookup(UI_STORE_SUBCLASS_2, window, static_cast<uint64_t>(iconId), 0));
}

int UI_SetComboMinVisible(HWND dialog, int32_t ctrlId) {
  SendDlgItemMessageW(dialog, ctrlId, CB_SETMINVISIBLE, ctrlId == 1018 ? 16 : 10, 0);
  return 1;
}

int UI_ListSetItemMark(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                       int32_t valueIndex, int32_t itemIndex, int32_t position) {
  if (context == nullptr || row == nullptr || data == nullptr || selector < 0 || selector > 1) return 0;
  const CTRL_VALUE* value = UI_CtrlValueAt(row, valueIndex);
  if (value == nullptr) return 0;
  DDD_ITEMS* list = UI_CtxFindItemList(context, value->featureId);
  const void* slot = UI_ItemListSlot(list, itemIndex);
  bool marked = false;
  ULONG_PTR mark = 0;
  if ((data->flags & UI_LIST_STATE_ICONS) != 0) {
    int16_t state = 0;
    if (UI_GetItemValueState(context->window, value->featureId, itemIndex, &state, nullptr)) {
      if (state == 2 || (state >= 10 && state <= 13)) {
        mark = reinterpret_cast<ULONG_PTR>(UI_ListIcon(context->window, UI_ICON_CONFLICT));
        marked = true;
      } else if (state == 3 || state == 5) {
        mark = reinterpret_cast<ULONG_PTR>(UI_ListIcon(context->window, UI_ICON_CHANGES));
        marked = true;
      }
    }
  }
  if ((data->flags & UI_LIST_CHECK_MARKS) != 0 && slot != nullptr) {
    const int32_t number = UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), slot);
    mark = reinterpret_cast<ULONG_PTR>(UI_ListIcon(context->window, number != 0 ? UI_ICON_CHECK_ON : UI_ICON_CHECK_OFF));
    marked = true;
  }
  if ((data->flags & UI_LIST_COLOURS) != 0) {
    marked = true;
    mark = 0;
    if (slot != nullptr) {
      const int32_t number = UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), slot);
      if (value->featureId == kPresetColourFeature) {
        int64_t own = 0;
        DWORD colour = 0;
        if (number == kOwnColourValue) {
          if (UI_CtxGetFeature(context, kOwnColourFeature, &own)) mark = static_cast<ULONG_PTR>(own & 0xFFFFFF);
        } else if (UTIL_GetPresetColor(static_cast<DWORD>(number), &colour, -1)) {
          mark = colour;
        }
      } else {
        mark = static_cast<ULONG_PTR>(static_cast<uint32_t>(number));
      }
    }
  }
  if (!marked) return 1;
  return IsError(Send(context, row, kMessages[selector].setData, static_cast<WPARAM>(position),
                      static_cast<LPARAM>(mark)))
             ? 0
             : 1;
}

int UI_ListEvaluateItems(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (context == nullptr || row == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  FEATURE_EVAL* record = item != nullptr ? UI_FindEvalRecord(context->window, item->featureId) : nullptr;
  if (state == nullptr || list == nullptr || record == nullptr || context->devmode == nullptr) return 0;
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    VALUE_SET* set = UI_EvalItemSet(record, n);
    if (set == nullptr) return 0;
    CST_ResultReset(set);
    if (CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second,
                                 nullptr, item->featureId, static_cast<DM_VALUE_TYPE>(UI_ItemListType(list)),
                                 UI_ItemListSlot(list, n), set, nullptr, 0) != 0) {
      return 0;
    }
  }
  return 1;
}

int UI_RefillListItems(HWND window, int32_t groupIndex, uint16_t featureId) {
  UI_SHEET* record = UI_WndGetData(window);
  auto* entry = static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(UI_WndItemListCache(window), featureId, UI_KEY_ANY));
  HMODULE resources = UTIL_GetResourceModule();
  if (record == nullptr || record->state == nullptr || record->state->model == nullptr || entry == nullptr ||
      resources == nullptr || UI_GroupAt(window, groupIndex) == nullptr) {
    return 0;
  }
  // The list is rebuilt in its cache entry, so that every row sharing it
  // sees the new items; the items' value sets start empty again.
  DDD_ITEMS* list = DDD_CreateFeatureItems(record->state->printer, record->state->model, featureId, resources, 0,
                                           nullptr, record->current.devmode, record->current.second,
                                           record->state->printerName);
  if (list == nullptr) return 0;
  if (FEATURE_EVAL* eval = UI_FindEvalRecord(window, featureId)) {
    UI_DestroyEvalRecord(featureId, record->evalRecords, eval);
  }
  if (UI_CreateEvalRecord(window, featureId, list->count > 0 ? list->count : 0) != 0) {
    DDD_FreeItems(list);
    return 0;
  }
  DDD_FreeItems(entry->list);
  entry->list = list;
  return 1;
}

int UI_ListFill(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                int32_t reload, int32_t clear) {
  if (context == nullptr || row == nullptr || data == nullptr || selector < 0 || selector > 1) return 0;
  if (!reload && (data->style == UI_LIST_STYLE_FEATURES || (data->flags & UI_LIST_STATE_ICONS) != 0)) reload = 1;
  int ok = 0;
  if (!reload && data->style != UI_LIST_STYLE_FEATURES) {
    ok = FillItems(context, row, data, selector, false);
  } else {
    if ((data->flags & UI_LIST_PARTIAL) == 0) clear = 1;
    if ((data->flags & UI_LIST_FILL_CALLBACK) != 0) {
      // The page fills the control itself.
      auto fill = reinterpret_cast<UI_LIST_FILL_PROC>(const_cast<void*>(data->callback));
      return fill != nullptr ? fill(context, row, data, selector) : 0;
    }
    if (data->style == UI_LIST_STYLE_FEATURES) {
      ok = FillFeatures(context, row, data, selector, clear != 0);
    } else {
      ok = FillItems(context, row, data, selector, true);
    }
  }
  // Selecting the entry puts its name into the edit part; a reselection
  // too (the combo's own change, its close-up) must leave the value there
  // as a number, or the next read of the edit part finds no number in it.
  if (ok && selector == 1 && (data->flags & UI_LIST_COMBO_EDIT) != 0 && data->edit != nullptr) {
    UI_EditShowValue(context, row, data->edit);
  }
  return ok;
}

int32_t UI_ListCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector) {
  if (context == nullptr || row == nullptr || selector < 0 || selector > 1) return 0;
  if (data == nullptr) data = &kPlainItems;
  const Messages& m = kMessages[selector];
  const int code = uifw::NotifyCodeOf(message, lParam);
  if (message == WM_DRAWITEM) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if ((data->flags & UI_LIST_DRAW_CALLBACK) == 0) {
      return UI_DrawListCtrlItem(context, draw, row, data, selector, nullptr);
    }
    auto proc = reinterpret_cast<UI_LIST_DRAW_PROC>(const_cast<void*>(data->callback));
    return proc != nullptr ? proc(context, draw, row, data, selector) : 0;
  }
  if (message == WM_VKEYTOITEM) return Keyboard(context, row, data, selector, wParam);
  if (message == WM_NOTIFY || message == WM_INITDIALOG) {
    int32_t result = 0;
    if (code == static_cast<int>(PSN_SETACTIVE)) {
      UI_ListLoadIcons(context->window);
      // State marks need the items' states of the present settings.
      if ((data->flags & UI_LIST_STATE_ICONS) != 0) UI_ListEvaluateItems(context, row);
      // The activation that follows a refused leave keeps the list as is.
      if (static_cast<int>(static_cast<intptr_t>(wParam)) != kPsnKillActive) UI_ListFill(context, row, data, selector, 1, 1);
      if (selector == 1 && (data->flags & UI_LIST_COMBO_EDIT) != 0 && data->edit != nullptr) {
        UI_EditActivate(context->window, context, row, data->edit);
      }
    } else if (code == static_cast<int>(PSN_KILLACTIVE) || code == static_cast<int>(PSN_RESET)) {
      result = code == static_cast<int>(PSN_KILLACTIVE) && CheckComboEdit(context, message, row, data, selector) ? 1 : 0;
      DropIconsAndEdit(context, row, data);
    } else if (code == static_cast<int>(PSN_APPLY)) {
      DropIconsAndEdit(context, row, data);
    }
    if (selector == 1) UI_SetComboMinVisible(context->window, row->ctrlId);
    return result;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    // A refresh from another control reloads; the control's own change
    // only reselects a list box that keeps its entries.
    const bool fromOther = context->resultCtrl == nullptr || context->resultCtrl->ctrlId != row->ctrlId;
    if (selector == 0) UI_ListEvaluateItems(context, row);
    const bool reload =
        selector == 1 ? fromOther : fromOther && (data->flags & UI_LIST_KEEP_ENTRIES) == 0;
    UI_ListFill(context, row, data, selector, reload ? 1 : 0, 0);
    return 1;
  }
  if (message == UI_MSG_QUERY) return CheckComboEdit(context, message, row, data, selector) ? 1 : 0;
  // A dialog that closes gets no PSN_APPLY: the icons and the edit part's
  // record go with the window.
  if (message == WM_DESTROY) {
    DropIconsAndEdit(context, row, data);
    return 0;
  }
  if (message == UI_MSG_BEFORE_RESET) return UI_ListFill(context, row, data, selector, 0, 0);
  if (message != WM_COMMAND) return 0;
  const WORD notification = HIWORD(wParam);
  if (notification == LBN_DBLCLK) {
    if ((data->flags & UI_LIST_DOUBLE_CLICK_NEXT) != 0) DoubleClick(context, row, data, selector);
  } else if (notification == m.choice) {
    ChooseEntry(context, row, data, selector, Send(context, row, m.current, 0, 0), false);
  } else if (selector == 1 && notification == m.closeUp) {
    UI_ListFill(context, row, data, selector, 0, 0);
  } else if (selector == 1 && notification == CBN_DROPDOWN) {
    if (UI_ListEvaluateItems(context, row)) UI_ListFill(context, row, data, selector, 0, 0);
  } else if (selector == 1 && notification == CBN_KILLFOCUS) {
    CheckComboEdit(context, message, row, data, selector);
  } else {
    return 1;
  }
  return 0;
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
