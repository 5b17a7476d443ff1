// The page passes: activation, leaving, apply, reset and the refresh after
// a change.
#include "ui/framework/passes.h"

#include <cstring>

#include "core/admin_settings.h"
#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/ddd_model.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/change_env.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/page_refresh.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/change_check.h"
#include "ui/itemlogic/loaded_settings.h"
#include "ui/framework/window_record.h"
#include "win/prsht.h"
#include "win/compstui.h"
#include "win/heap.h"

namespace {

bool SelectableState(int16_t state) { return state == 0 || state == 14 || state == 15; }

bool IsPageLocal(uint16_t featureId) { return featureId >= 0x9000; }

// Tells the common UI that the sheet's settings are to be taken.
void TellCommonUiOk(UI_SHEET_STATE* state) {
  if (state == nullptr || state->compstuiCallback == nullptr || state->pageHandles == nullptr ||
      state->pageHandleCount == 0) {
    return;
  }
  auto callback = reinterpret_cast<PFNCOMPROPSHEET>(state->compstuiCallback);
  callback(state->compstuiHandle, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(state->pageHandles[0]), CPSUI_OK);
}

void SetNotifyCode(LPARAM lParam, int code) {
  if (lParam != 0) reinterpret_cast<NMHDR*>(lParam)->code = static_cast<UINT>(code);
}

bool PolicyLocks(DDD_MODEL* model, uint16_t featureId) {
  if (model == nullptr || model->special1 == nullptr) return false;
  return POL_IsSpecial1Enforced(featureId, model->special1) != FALSE;
}

// The zero-ended list with `id` added when missing; NULL (the list freed)
// when memory runs out.
uint16_t* WithFeature(uint16_t* list, uint16_t id) {
  size_t n = 0;
  for (; list[n] != 0; ++n) {
    if (list[n] == id) return list;
  }
  auto* grown = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * (n + 2)));
  if (grown != nullptr) {
    std::memcpy(grown, list, sizeof(uint16_t) * n);
    grown[n] = id;
  }
  GlobalFree(list);
  return grown;
}

}  // namespace

extern "C" {

int UI_ReadCtrlValues(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count) {
  if (context == nullptr || context->devmode == nullptr) return 0;
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    for (int32_t v = 0; v < row->valueCount; ++v) {
      if (IsPageLocal(row->values[v].featureId)) continue;
      ITEM_REC* item = UI_CtrlItemRecAt(context, row, v);
      if (item == nullptr) return 0;
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      uint64_t slot = 0;
      if (DM_GetValue(item->featureId, context->devmode, context->second, &type, &length, &slot) != 0) return 0;
      item->valueType = static_cast<uint16_t>(type);
      item->size = static_cast<int32_t>(length);
      item->value = slot;
    }
  }
  return 1;
}

int UI_InitGroupSelection(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count) {
  if (context == nullptr) return 0;
  HWND window = context->window;
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    CTRL_REC* record = UI_FindCtrlRecord(window, row);
    if (record == nullptr) continue;
    if (record->curIndex != UI_NO_CURRENT) {
      const CTRL_VALUE* value = UI_CtrlValueAt(row, record->curIndex);
      int16_t state = 0;
      const bool listed = value != nullptr && UI_CtrlItemListAt(window, row, record->curIndex) != nullptr;
      if (!listed) {
        record->curIndex = UI_NO_CURRENT;
      } else if (!UI_GetFeatureState(window, value->featureId, &state, nullptr)) {
        return 0;
      } else if (!SelectableState(state)) {
        record->curIndex = UI_NO_CURRENT;
      }
    }
    for (int32_t v = 0; v < record->valueCount; ++v) {
      ITEM_REC* item = &record->values[v].item;
      DDD_ITEMS* list = UI_CtrlItemListAt(window, row, v);
      if (list == nullptr) continue;
      int16_t state = 0;
      if (record->curIndex == UI_NO_CURRENT && UI_GetFeatureState(window, item->featureId, &state, nullptr) &&
          SelectableState(state)) {
        record->curIndex = v;
      }
      if (UI_ItemListKind(list) == UI_LIST_SWITCH || UI_ItemListKind(list) == UI_LIST_LIST) {
        record->values[v].matchedItem = UI_ItemListFindValue(list, &item->value, item->valueType);
      }
    }
    if (row->valueCount == 1 && record->curIndex == UI_NO_CURRENT) record->curIndex = 0;
  }
  return 1;
}

void UI_ApplyReadOnly(HWND window, int32_t groupIndex, const CTRL_DESC* descs, int32_t count) {
  auto applyRow = [&](const CTRL_DESC* row) {
    if (row->ctrlId == UI_NO_ID) return;
    HWND control = GetDlgItem(window, row->ctrlId);
    const int16_t flags = row->flags != nullptr ? *row->flags : 0;
    if (flags & UI_ROW_KEEP_ENABLED) {
      if (control != nullptr) EnableWindow(control, TRUE);
      return;
    }
    if (flags & UI_ROW_UNTOUCHED_RO) return;
    if (control == nullptr || !IsWindowEnabled(control)) return;
    int16_t state = 0;
    const bool hidden = UI_CtrlGetFeatureState(window, row, &state, nullptr) && state == UI_STATE_HIDDEN;
    UI_ApplyCtrlState(control, hidden ? UI_STATE_HIDDEN : UI_STATE_DISABLED);
  };
  for (const CTRL_DESC& row : UI_COMMON_ROWS) applyRow(&row);
  for (int32_t r = 0; r < count; ++r) applyRow(&descs[r]);
  CTRL_GROUP* group = UI_GroupAt(window, groupIndex);
  if (group == nullptr || group->readOnlyList == nullptr) return;
  for (const int32_t* id = group->readOnlyList; *id != UI_NO_ID; ++id) {
    HWND control = GetDlgItem(window, *id);
    if (control != nullptr && IsWindowEnabled(control)) UI_ApplyCtrlState(control, UI_STATE_DISABLED);
  }
}

int32_t UI_ActivatePage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                        const CTRL_DESC* descs, int32_t count) {
  UI_SHEET* record = UI_WndGetData(window);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  if (context == nullptr || state == nullptr || state->model == nullptr || context->devmode == nullptr ||
      context->second == nullptr || context->groupIndex == UI_GROUP_NONE) {
    return 0;
  }
  state->activeGroup = context->groupIndex;
  // A refused leave repeats the activation; the unit then stays as the
  // user had it.
  if (static_cast<int32_t>(wParam) != static_cast<int32_t>(PSN_KILLACTIVE)) UI_StateUseDisplayUnit(state);
  state->changedFlag = 0;
  CTRL_GROUP* group = UI_GroupAt(window, context->groupIndex);
  if (group != nullptr && group->reload) {
    if (descs != nullptr && !UI_BuildGroupRecords(window, descs, count)) return 0;
    // The paper as the form the settings name (an applied form may have
    // changed meanwhile).
    const EVAL_CTX settings{state->model, context->devmode, context->second, nullptr};
    UI_SelectFormByName(state->printer, &settings);
  }
  if (group != nullptr) group->reload = 0;
  state->appliedFlag = 0;
  if (descs == nullptr) return 0;
  if (!UI_ReadCtrlValues(context, descs, count) || !UI_InitGroupSelection(context, descs, count) ||
      !UI_EvaluateGroupItems(context, descs, count, UI_PASS_ACTIVATE, nullptr) ||
      !UI_InitGroupSelection(context, descs, count)) {
    return 0;
  }
  UI_GroupBroadcast(context, message, wParam, lParam, descs, count, 0);
  UI_RefreshLabels(context, descs, count, 0, nullptr);
  if (context->mayChange == 0) UI_ApplyReadOnly(window, context->groupIndex, descs, count);
  return 0;
}

int32_t UI_LeavePage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     const CTRL_DESC* descs, int32_t count) {
  if (context == nullptr || descs == nullptr) return 0;
  // An edit that refused its value as the focus left it (for the OK button
  // or another page) has said so and shows the stored value again: the
  // user stays on the page to correct it, rather than the sheet going on
  // with the value the user did not type.
  const int32_t result =
      UI_TakeFocusRefusal(window) ? 1 : UI_GroupBroadcast(context, message, wParam, lParam, descs, count, 0);
  if (result != 1) return result;
  NMHDR header = {};
  header.hwndFrom = window;
  header.code = static_cast<UINT>(PSN_SETACTIVE);
  UI_ActivatePage(context, window, WM_NOTIFY, static_cast<WPARAM>(static_cast<intptr_t>(PSN_KILLACTIVE)),
                  reinterpret_cast<LPARAM>(&header), descs, count);
  return 1;
}

namespace {

// The form of a paper chosen from the lists, by its code: the form
// table's entry when the sheet offers the table's papers (a code of 512
// or more names a spooler form the description lacks), else the spooler's
// own name of a built-in form, else the description's paper. false when
// the code names none of them.
bool FormOfPaper(UI_SHEET_STATE* state, void* second, WORD code, WCHAR (&name)[POL_FORM_NAME_UNITS + 1],
                 LONG* width, LONG* length) {
  DDD_MODEL* model = state->model;
  DWORD key = code;
  POL_FORM_SIZE size{};
  if (model != nullptr && POL_GetFormDbMode(model, second) != 0 &&
      POL_FindForm(model, POL_KEY_PAPER_CODE, &key, POL_RESULT_NAME, name) == POL_OK &&
      POL_FindForm(model, POL_KEY_PAPER_CODE, &key, POL_RESULT_SIZE, &size) == POL_OK) {
    name[POL_FORM_NAME_UNITS] = 0;
    *width = size.width;
    *length = size.height;
    return name[0] != 0;
  }
  if (model == nullptr) return false;
  std::memset(name, 0, sizeof(name));
  PAPER_MATCH byCode{};
  byCode.paperCode = code;
  PAPER_MATCH found{};
  const bool have = DDD_FindPaper(model, 8, DDD_FIND_BY_CODE, &byCode, &found, nullptr) != FALSE;
  if (have) {
    *width = found.width;
    *length = found.length;
    LPWSTR spooler = DM_IsBuiltinForm(state->printer, code) ? DM_GetFormNameAlloc(state->printer, code) : nullptr;
    LPCWSTR from = spooler != nullptr ? spooler : found.name;
    for (int i = 0; from != nullptr && i < POL_FORM_NAME_UNITS && from[i] != 0; ++i) name[i] = from[i];
    if (spooler != nullptr) GlobalFree(spooler);
  }
  DDD_FreePaperMatch(&found);
  return have && name[0] != 0;
}

// The public device-mode fields that applications and the graphics library
// read, brought in line with the features the sheet hands back: the user
// size, the TrueType option, which adjustment sets hold
// values (273), the paper source from the tray, the ICM method, collation,
// colour and scale, and the paper dimension bits unless the paper is the
// user size. Each is its own rule: one that cannot be made leaves the
// others to be made. The form name goes with the paper chosen: the
// graphics library prints on the form the device mode names, so a name
// left from the paper before would print the job on that one. It is set
// from the paper's code, never matched by size: a user size would be taken
// for the form of the same size.
void SyncPublicFields(UI_SHEET_STATE* state, void* devmode, void* second) {
  constexpr DM_FEATURE_ID kPaper = 8;
  constexpr int64_t kUserSize = 256;
  const int64_t paper = static_cast<int16_t>(DM_GetValueOfType(devmode, second, kPaper, DMT_INT16));
  const bool userSize = paper == kUserSize;
  if (userSize) DM_SyncCustomSize(DM_CUSTOM_TO_PUBLIC, devmode, second);
  // A custom size slot has no form of the paper lists: its own form (its
  // slot's name and size) is the paper the job is printed on, not the form
  // that was chosen before it.
  DM_CUSTOM_PAPER custom{};
  if (paper > 0 && DM_IsCustomPaperCode(static_cast<DWORD>(paper)) &&
      DM_GetCustomPaperSize(devmode, second, static_cast<DWORD>(paper), DMT_UINT16, &custom, nullptr, 0)) {
    constexpr DM_FEATURE_ID kLength = 9, kWidth = 10, kFormName = 19;
    DM_SetValueTyped(devmode, second, kFormName, DMT_TEXT, custom.name);
    DM_SetValueTyped(devmode, second, kLength, DMT_INT16, static_cast<int>(custom.length));
    DM_SetValueTyped(devmode, second, kWidth, DMT_INT16, static_cast<int>(custom.width));
  } else if (paper > 0 && !userSize) {
    WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
    LONG width = 0, length = 0;
    if (FormOfPaper(state, second, static_cast<WORD>(paper), name, &width, &length)) {
      constexpr DM_FEATURE_ID kLength = 9, kWidth = 10, kFormName = 19;
      DM_SetValueTyped(devmode, second, kFormName, DMT_TEXT, name);
      DM_SetValueTyped(devmode, second, kLength, DMT_INT16, static_cast<int>(length));
      DM_SetValueTyped(devmode, second, kWidth, DMT_INT16, static_cast<int>(width));
    }
  }
  DM_SyncTrueTypeOption(devmode, second, 0);
  DM_SummarizeTripleFlags(devmode, second);
  DM_SyncDefaultSource(devmode, second);
  DM_SyncIcmMethodField(devmode, second);
  if (state->model != nullptr) DM_UpdateCollateField(devmode, second, state->model);
  DM_SyncColorField(devmode, second);
  DM_SyncScaleField(devmode);
  if (!userSize) DM_SyncPaperDimFields(devmode);
}

}  // namespace

int32_t UI_ApplyPage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     UI_DISPATCH_REC* dispatch) {
  UI_SHEET* record = UI_WndGetData(window);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  if (context == nullptr || state == nullptr || dispatch == nullptr) return 0;
  if (context->windowKind != UI_WND_PAGE) UI_StateSetTooltipWnd(state, context->windowKind, nullptr);
  if (state->appliedFlag == 0) {
    if (context->windowKind == UI_WND_PAGE) {
      if (context->devmode != nullptr && context->second != nullptr) {
        SyncPublicFields(state, context->devmode, context->second);
      }
      state->resultFlag = 1;
      TellCommonUiOk(state);
      // The Apply button (not OK) keeps what was applied for a later
      // Cancel to go back to.
      const auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
      if (notify != nullptr && notify->lParam == 0) {
        if (!UI_WndCommitSettings(record)) return 0;
        state->resultFlag = 1;
      }
    } else {
      SendMessageW(GetParent(context->owner), UI_PSM_CHANGED, reinterpret_cast<WPARAM>(context->owner), 0);
    }
    state->appliedFlag = 1;
  }
  CTRL_GROUP* group = UI_GroupAt(window, context->groupIndex);
  if (group == nullptr || dispatch->descs == nullptr) return 0;
  SetNotifyCode(lParam, PSN_APPLY);
  const int32_t result = UI_GroupBroadcast(context, message, wParam, lParam, dispatch->descs, dispatch->count, 0);
  UI_DropGroupRecords(window, dispatch->descs, dispatch->count);
  group->reload = 1;
  return result;
}

int32_t UI_ResetPage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     const CTRL_DESC* descs, int32_t count, int16_t windowKind) {
  UI_SHEET* record = UI_WndGetData(window);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  if (context == nullptr || state == nullptr) return 0;
  UI_StateSetTooltipWnd(state, windowKind, nullptr);
  if (state->appliedFlag == 0) {
    UI_WndRevertSettings(record, 0);
    state->appliedFlag = 1;
    if (windowKind == UI_WND_PAGE && state->resultFlag == 1) TellCommonUiOk(state);
  }
  if (UI_GroupAt(window, context->groupIndex) == nullptr || descs == nullptr) return 0;
  UI_GroupBroadcast(context, UI_MSG_BEFORE_RESET, 0, 0, descs, count, 0);
  SetNotifyCode(lParam, PSN_RESET);
  const int32_t result = UI_GroupBroadcast(context, message, wParam, lParam, descs, count, 0);
  UI_DropGroupRecords(window, descs, count);
  return result;
}

int UI_RefreshAfterChange(UI_HANDLER_CTX* context, const uint16_t* changedIds) {
  if (context == nullptr) return 0;
  context->message = UI_MSG_AFTER_CHANGE;
  HWND window = context->window;
  if (context->windowKind == UI_WND_PAGE) {
    SendMessageW(GetParent(window), UI_PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
  }
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(window, context->groupIndex, &descs, &count) || descs == nullptr) return 0;
  if (!UI_ReadCtrlValues(context, descs, count) || !UI_InitGroupSelection(context, descs, count) ||
      !UI_EvaluateGroupItems(context, descs, count, UI_PASS_CHANGE, changedIds) ||
      !UI_InitGroupSelection(context, descs, count)) {
    return 0;
  }
  UI_GroupBroadcast(context, UI_MSG_AFTER_CHANGE, 0, reinterpret_cast<LPARAM>(changedIds), descs, count, 0);
  UI_RefreshLabels(context, descs, count, 1, changedIds);
  return 1;
}

int32_t UI_SelectNextItem(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (context == nullptr || row == nullptr) return 0;
  HWND window = context->window;
  DDD_ITEMS* list = UI_CtrlCurItemList(window, row);
  ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  const int32_t count = UI_ItemListCount(list);
  if (list == nullptr || item == nullptr || count <= 0) return 0;
  if (UI_ItemListKind(list) != UI_LIST_SWITCH && UI_ItemListKind(list) != UI_LIST_LIST) return 0;
  int16_t state = 0;
  if (!UI_GetFeatureState(window, item->featureId, &state, nullptr) || state != 0) return 0;
  const int32_t current = UI_CtrlGetCurItemIndex(window, row);
  for (int32_t step = 1; step <= count; ++step) {
    const int32_t n = ((current < 0 ? -1 : current) + step) % count;
    int16_t itemState = 0;
    if (UI_GetItemValueState(window, item->featureId, n, &itemState, nullptr) && itemState != 0 &&
        itemState != 4 && itemState != 9) {
      continue;
    }
    if (n == current) return 1;
    uint16_t* changed = nullptr;
    if (UI_ApplyItemChoice(context, row, item, static_cast<uint16_t>(UI_ItemListType(list)),
                           UI_ItemListChoiceValue(list, n), &changed) != 1) {
      return 0;
    }
    UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
    return 1;
  }
  return 0;
}

int32_t UI_ApplyItemChoice(UI_HANDLER_CTX* context, const CTRL_DESC* row, const ITEM_REC* item,
                           uint16_t valueType, const void* newValue, uint16_t** changed) {
  if (changed != nullptr) *changed = nullptr;
  if (context == nullptr || row == nullptr || item == nullptr || newValue == nullptr || changed == nullptr) return -1;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr || context->devmode == nullptr) return -1;
  if (state->changeBusy) return 2;
  state->changeBusy = 1;
  int32_t result = -1;
  do {
    if (PolicyLocks(state->model, item->featureId)) {
      result = 2;
      break;
    }
    // Both values as slots: numbers in their width, texts by address.
    uint64_t slot = 0;
    if (valueType == 6) {
      slot = reinterpret_cast<uint64_t>(newValue);
    } else {
      std::memcpy(&slot, newValue, valueType == 2 || valueType == 3 ? 2 : valueType == 8 ? 1 : 4);
    }
    if (DM_CompareValues(valueType, &item->value, &slot) == 0) {
      result = 3;
      break;
    }
    // The change check decides, asks where it must and sets the value with
    // whatever the description's rules change along with it.
    UI_CHANGE_ENV env = uifw::ChangeEnvOf(context, state);
    UI_EditRangeInfo(context, item->featureId, &env.rangeCtrlFlags, &env.decimals);
    env.unit = state->unit == 1 ? 1 : 0;
    const FEATURE_VALUE change{item->featureId, valueType, valueType == 6 ? static_cast<const void*>(&newValue)
                                                                          : newValue};
    uint16_t* list = nullptr;
    const int32_t checked = UI_CheckChange(&env, &change, &list);
    if (checked != UI_CHG_CHANGED) {
      result = checked == UI_CHG_ERROR ? -1 : 2;
      break;
    }
    // What follows from the change as a whole: the output tray of the
    // finishing settings, and nothing past what the administrator enforces.
    const int64_t trayBefore = DM_GetIntValue(context->devmode, context->second, 266, 0);
    if (!UI_DeriveAndCheckOutputTray(state->model, context->devmode, context->second)) {
      GlobalFree(list);
      break;
    }
    if (state->model->special1 != nullptr) {
      POL_ApplySpecial1(state->model->special1, context->devmode, context->second, SPECIAL1_APPLY_ENFORCED);
    }
    if (DM_GetIntValue(context->devmode, context->second, 266, 0) != trayBefore) list = WithFeature(list, 266);
    if (list == nullptr) break;
    *changed = list;
    state->changedFlag = 1;
    result = 1;
  } while (false);
  state->changeBusy = 0;
  return result;
}

}  // extern "C"
