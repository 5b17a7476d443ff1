// The kind table, the display-state mapping, and the two kinds that only
// follow their feature's state (generic and state-only).
#include "ui/framework/kinds.h"

#include <cstring>

#include "core/constraints.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/passes.h"
#include "ui/framework/window_record.h"
#include "win/prsht.h"
#include "win/heap.h"

namespace {

// UI_GetKindHandler walks this table until it meets a null handler, so the empty entry must stay
// last and a new kind goes above it. A kind that is not listed gets no handler.
const UI_KIND_ENTRY kKindTable[] = {
    {UI_KIND_COMBO, UI_ComboCtrlHandler},
    {UI_KIND_LISTBOX, UI_ListBoxCtrlHandler},
    {UI_KIND_EDIT, UI_EditCtrlHandler},
    {UI_KIND_CHECK_GROUP, UI_CheckGroupCtrlHandler},
    {UI_KIND_GENERIC, UI_GenericCtrlHandler},
    {UI_KIND_CHECKBOX, UI_CheckBoxCtrlHandler},
    {UI_KIND_SCROLLBAR, UI_ScrollBarCtrlHandler},
    {UI_KIND_SPIN, UI_SpinCtrlHandler},
    {UI_KIND_VALUE_TEXT, UI_ValueTextCtrlHandler},
    {UI_KIND_DESCRIPTION, UI_DescriptionCtrlHandler},
    {UI_KIND_TRACKBAR, UI_SliderCtrlHandler},
    {UI_KIND_ICON, UI_IconCtrlHandler},
    {UI_KIND_BITMAP_TABLE, UI_BitmapTableHandler},
    {UI_KIND_STATE_ONLY, UI_StateOnlyCtrlHandler},
    {0, nullptr},
};

void Show(HWND window, bool shown) { ShowWindow(window, shown ? SW_SHOW : SW_HIDE); }

// lParam points to an NMHDR only for WM_NOTIFY, so the message and null tests must come before the
// cast. PSN codes are negative while the field is unsigned, hence both sides are compared as int.
bool IsSetActive(int32_t message, LPARAM lParam) {
  if (message != WM_NOTIFY || lParam == 0) return false;
  return static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_SETACTIVE);
}

// The state refresh: the feature's present state resolved against the
// constraints and shown on the row's control.
int32_t StateRefresh(UI_HANDLER_CTX* context, int32_t message, LPARAM lParam, const CTRL_DESC* row) {
  if (!IsSetActive(message, lParam) && message != UI_MSG_AFTER_CHANGE) return 0;
  if (context == nullptr || row == nullptr) return 0;
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr || context->devmode == nullptr || context->second == nullptr) return 0;
  // The set is owned by this function. From here on there is no early return, so the destroy call
  // below is reached whether or not the feature resolves.
  VALUE_SET* set = CST_ValueSetCreate();
  if (set == nullptr) return 0;
  int32_t result = 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  // CST_ResolveFeatureChange must answer 0 for its code to be used. With no current item, a
  // feature id of 0 or another answer, the control keeps its present look and the result stays 0.
  if (item != nullptr && item->featureId != 0 &&
      CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second,
                               nullptr, item->featureId, item->valueType, nullptr, set, nullptr, 0) == 0) {
    int16_t shown = set->code;
    // When mayChange is 0, states other than normal and hidden turn into disabled. The
    // read-only-or-enabled state, which ShowState would leave enabled for a generic control, is
    // then greyed.
    if (state->mayChange == 0 && shown != UI_STATE_NORMAL && shown != UI_STATE_HIDDEN) shown = UI_STATE_DISABLED;
    result = UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId), shown);
  }
  CST_ValueSetDestroy(set);
  return result;
}

// Generic controls and combo boxes differ only in state 14, in which an
// item may still be current: a combo box is then disabled, others not.
int ShowState(HWND window, int16_t state, bool combo) {
  if (window == nullptr) return 0;
  const bool disabled = state == UI_STATE_DISABLED || state == UI_STATE_SHOWN_DISABLED ||
                        (combo && state == UI_STATE_READONLY_OR_ENABLED);
  // Hiding a window does not disable it, so both are done; the other branch shows it again and
  // sets the enabled flag afresh, which lets a control leave the hidden state.
  if (state == UI_STATE_HIDDEN) {
    EnableWindow(window, FALSE);
    Show(window, false);
  } else {
    Show(window, true);
    EnableWindow(window, disabled ? FALSE : TRUE);
  }
  return 1;
}

}  // namespace

extern "C" {

// Only the low 16 bits of the kind are compared, so 0x10008 finds the same handler as 8. The first
// match wins.
UI_CTRL_HANDLER UI_GetKindHandler(int32_t kind) {
  for (const UI_KIND_ENTRY* entry = kKindTable; entry->handler != nullptr; ++entry) {
    if (static_cast<uint16_t>(entry->kind) == static_cast<uint16_t>(kind)) return entry->handler;
  }
  return nullptr;
}

int UI_ApplyCtrlState(HWND window, int16_t state) { return ShowState(window, state, false); }

int UI_ApplyComboState(HWND window, int16_t state) { return ShowState(window, state, true); }

// Visibility, the enabled flag and the read-only style are independent of each other, so each case
// sets all three. Leaving one out would let it carry over from the state shown before. The
// read-only message goes through the parent, so ctrlId must be the id of this edit.
int UI_ApplyEditState(HWND edit, int32_t ctrlId, int16_t state) {
  if (edit == nullptr) return 0;
  HWND dialog = GetParent(edit);
  auto readOnly = [&](BOOL on) { SendDlgItemMessageW(dialog, ctrlId, EM_SETREADONLY, on, 0); };
  switch (state) {
    case UI_STATE_DISABLED:
      Show(edit, true);
      readOnly(FALSE);
      EnableWindow(edit, FALSE);
      break;
    case UI_STATE_HIDDEN:
      readOnly(FALSE);
      EnableWindow(edit, FALSE);
      Show(edit, false);
      break;
    // The edit stays enabled here, so its text can still be selected and copied but not typed
    // over.
    case UI_STATE_READONLY_OR_ENABLED:
      Show(edit, true);
      EnableWindow(edit, TRUE);
      readOnly(TRUE);
      break;
    default:
      Show(edit, true);
      EnableWindow(edit, TRUE);
      readOnly(FALSE);
      break;
  }
  return 1;
}

// Reads the feature's state into *state and shows it in the way the row's kind needs. The scroll
// bar, trackbar and spin code call this before or after setting a position, and the first two use
// *state to decide whether to set it. A result of 0 means that nothing was shown.
int UI_UpdateCtrlState(HWND dialog, const CTRL_DESC* row, int16_t* state) {
  if (row == nullptr || row->ctrlId == UI_NO_ID || state == nullptr) return 0;
  if (!UI_CtrlGetFeatureState(dialog, row, state, nullptr)) return 0;
  HWND control = GetDlgItem(dialog, row->ctrlId);
  if (row->kind == UI_KIND_EDIT) return UI_ApplyEditState(control, row->ctrlId, *state);
  if (row->kind == UI_KIND_COMBO) return UI_ApplyComboState(control, *state);
  return UI_ApplyCtrlState(control, *state);
}

// The list ends at the first 0, so an id of 0 among the new ones would cut it short. Ids already
// present are added again. If the allocation fails, the old list stays in place.
int UI_CtxAppendIds(UI_HANDLER_CTX* context, const uint16_t* ids, int32_t count) {
  if (context == nullptr || (ids == nullptr && count > 0) || count < 0) return 0;
  int32_t old = 0;
  if (context->changedIds != nullptr) {
    while (context->changedIds[old] != 0) ++old;
  }
  // GPTR clears the block, and the one extra entry is the closing 0. Adding 9 to a list of 5 and 7
  // allocates four entries: 5, 7, 9, 0.
  auto* list = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * (old + count + 1)));
  if (list == nullptr) return 0;
  if (old > 0) std::memcpy(list, context->changedIds, sizeof(uint16_t) * old);
  if (count > 0) std::memcpy(list + old, ids, sizeof(uint16_t) * count);
  // Freed only after its ids have been copied. The context owns the list, which must come from
  // GlobalAlloc.
  if (context->changedIds != nullptr) GlobalFree(context->changedIds);
  context->changedIds = list;
  return 1;
}

// Both outputs are optional and are cleared first, so they are null after a failure. The order is
// crossed: slot 1 goes to first and slot 0 to second. One filled slot is enough for a result of 1,
// so a caller must test each pointer.
int UI_CtxGetRangeItems(const UI_HANDLER_CTX* context, uint16_t featureId, const void** first, const void** second) {
  if (first != nullptr) *first = nullptr;
  if (second != nullptr) *second = nullptr;
  DDD_ITEMS* list = UI_CtxFindItemList(context, featureId);
  const uint16_t kind = UI_ItemListKind(list);
  if (kind != UI_LIST_RANGE && kind != UI_LIST_RANGE6) return 0;
  const void* one = UI_ItemListSlot(list, 1);
  const void* zero = UI_ItemListSlot(list, 0);
  if (first != nullptr) *first = one;
  if (second != nullptr) *second = zero;
  return (one != nullptr || zero != nullptr) ? 1 : 0;
}

int32_t UI_RefreshGenericCtrlState(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row) {
  (void)wParam;
  return StateRefresh(context, message, lParam, row);
}

// For WM_COMMAND, kindData must be null or point to a UI_COMMAND_ACTION. The result of the refresh
// is dropped, whereas UI_StateOnlyCtrlHandler passes it on.
int32_t UI_GenericCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND) {
    return UI_CommandAction(context, message, wParam, lParam, row, static_cast<const UI_COMMAND_ACTION*>(kindData));
  }
  if (IsSetActive(message, lParam) || message == UI_MSG_AFTER_CHANGE) StateRefresh(context, message, lParam, row);
  return 0;
}

int32_t UI_StateOnlyCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)kindData;
  if (message == WM_NOTIFY && lParam != 0 &&
      static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_APPLY)) {
    return 0;
  }
  return StateRefresh(context, message, lParam, row);
}

}  // extern "C"
