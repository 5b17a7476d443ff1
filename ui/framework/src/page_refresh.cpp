// The evaluation and label passes of a page.
#include "ui/framework/page_refresh.h"

#include "core/constraints.h"
#include "core/util.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/window_record.h"
#include "win/winuser.h"

namespace {

// This is 0x9036, the value at which the page-local range ends. The range excludes its end, so
// 0x9035 is the last page-local id and this one has a branch of its own.
constexpr uint16_t kClearsLabel = 36918;
constexpr uint16_t kPageLocalFirst = 0x9000;
constexpr uint16_t kPageLocalEnd = 0x9036;
constexpr int32_t kLabelSuffix = 466;
constexpr int32_t kGenericSuffix = 477;
// This is compared with a row's control id, not used as a suffix: the generic row with this
// control gets its label without one.
constexpr int32_t kNoGenericSuffix = 1353;

// The list ends with a zero, and a null list counts as empty, so nothing is found in it.
bool Listed(const uint16_t* changed, uint16_t id) {
  for (const uint16_t* c = changed; c != nullptr && *c != 0; ++c) {
    if (*c == id) return true;
  }
  return false;
}

// Shows the label as its control is on an editable or read-only sheet.
void ShowLabel(HWND label, const CTRL_DESC* row, int16_t state, bool mayChange) {
  const int16_t flags = row->flags != nullptr ? *row->flags : 0;
  bool shown = state != UI_STATE_HIDDEN;
  bool enabled = false;
  // On an editable sheet the state alone decides. On a read-only sheet a row kept enabled leaves
  // its label exactly as it is, even its visibility, and other labels turn grey unless the row is
  // marked as untouched and is not hidden.
  if (mayChange) {
    enabled = state != UI_STATE_DISABLED && state != UI_STATE_SHOWN_DISABLED && state != UI_STATE_HIDDEN;
  } else if ((flags & UI_ROW_KEEP_ENABLED) != 0) {
    return;
  } else {
    enabled = (flags & UI_ROW_UNTOUCHED_RO) != 0 && shown;
  }
  ShowWindow(label, shown ? SW_SHOW : SW_HIDE);
  EnableWindow(label, enabled ? TRUE : FALSE);
}

}  // namespace

extern "C" {

// Resolves each value in two steps: first the feature as a whole into its feature set, then single
// items into their own sets. The label pass and the selection read these results, so this has to
// run before them. A failed resolution ends the pass with 0 and leaves the later rows unevaluated.
int UI_EvaluateGroupItems(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count, uint16_t passBit,
                          const uint16_t* changed) {
  if (context == nullptr || (descs == nullptr && count > 0)) return 0;
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr || context->devmode == nullptr) return 0;
  // The watch list of the resolution: the changed features after a change.
  WORD* watch = passBit == UI_PASS_CHANGE ? const_cast<WORD*>(changed) : nullptr;
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    CTRL_REC* record = UI_FindCtrlRecord(window, row);
    for (int32_t v = 0; v < row->valueCount; ++v) {
      // A value takes part only in the passes named in its mask.
      if ((row->values[v].passMask & passBit) == 0) continue;
      ITEM_REC* item = UI_CtrlItemRecAt(context, row, v);
      DDD_ITEMS* list = UI_CtrlItemListAt(window, row, v);
      FEATURE_EVAL* eval = item != nullptr ? UI_FindEvalRecord(window, item->featureId) : nullptr;
      if (item == nullptr || list == nullptr || eval == nullptr) continue;
      // The null in place of a value asks about the feature itself; the call further down passes
      // an item's slot to ask about that one choice.
      if (CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second,
                                   watch, item->featureId, item->valueType, nullptr, eval->featureSet, nullptr,
                                   0) != CST_OK) {
        return 0;
      }
      const uint16_t kind = UI_ItemListKind(list);
      if (kind == 0) return 0;
      // A range has no separate choices to judge, so its feature set is all it gets.
      if (kind == UI_LIST_RANGE || kind == UI_LIST_RANGE6) continue;
      const int32_t items = UI_ItemListCount(list);
      // Both counts bound the loop, because the list and the evaluation record each hold a count
      // of their own.
      for (int32_t n = 0; n < items && n < eval->itemCount; ++n) {
        // After a change only the item that matches the stored value is resolved again; with item
        // 2 matched in a list of five, the other four keep their earlier sets. The matched item
        // must therefore be brought up to date before this pass, which UI_RefreshAfterChange does
        // through UI_InitGroupSelection.
        if (passBit == UI_PASS_CHANGE && (record == nullptr || record->values[v].matchedItem != n)) continue;
        VALUE_SET* set = UI_EvalItemSet(eval, n);
        if (set == nullptr) continue;
        if (CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second,
                                     watch, item->featureId, item->valueType, UI_ItemListSlot(list, n), set,
                                     nullptr, 0) != CST_OK) {
          return 0;
        }
      }
    }
  }
  return 1;
}

// Sets text, visibility and enabling of each row's label. With changedOnly set, the zero-ended
// list of changed features limits the work.
int UI_RefreshLabels(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count, int changedOnly,
                     const uint16_t* changed) {
  if (context == nullptr || (descs == nullptr && count > 0)) return 0;
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr) return 0;
  HMODULE module = UTIL_GetResourceModule();
  const bool mayChange = context->mayChange != 0;
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    if (row->labelId == UI_NO_ID || row->valueCount == -1) continue;
    HWND label = GetDlgItem(window, row->labelId);
    const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
    if (label == nullptr || item == nullptr) continue;
    // Only rows with a single value can be skipped this way. A row with several values may have
    // switched to another one, so its label is refreshed even when the current feature is not in
    // the list.
    if (changedOnly && row->valueCount == 1 && !Listed(changed, item->featureId)) continue;
    const bool checkBox = row->kind == UI_KIND_CHECKBOX;
    DDD_ITEMS* list = UI_CtrlCurItemList(window, row);
    int16_t featureState = 0;
    WCHAR text[UI_LABEL_CHARS] = {};
    if (list != nullptr && UI_GetFeatureState(window, item->featureId, &featureState, nullptr)) {
      // After a change, a hidden feature whose row names no label text of its own keeps the old
      // text; the label is hidden below in any case.
      const bool update = !(changedOnly && featureState == UI_STATE_HIDDEN && row->labelTextId == UI_NO_ID);
      // If no text can be composed the label keeps what it shows, rather than being emptied.
      if (update && UI_ComposeLabelText(module, text, UI_LABEL_CHARS, UI_ItemListValueSet(list), row->labelTextId,
                                        checkBox ? UI_NO_ID : kLabelSuffix, nullptr)) {
        SetWindowTextW(label, text);
      }
    } else if (item->featureId == kClearsLabel) {
      featureState = 0;
      SetWindowTextW(label, u"");
    } else if (item->featureId >= kPageLocalFirst && item->featureId < kPageLocalEnd) {
      // A page-local item has no list: its state from the rules alone.
      VALUE_SET* set = CST_ValueSetCreate();
      // State 0 stands unless the rules give another, so a label stays shown when the set cannot
      // be created or the resolution fails.
      featureState = 0;
      if (set != nullptr && context->devmode != nullptr &&
          CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second,
                                   nullptr, item->featureId, item->valueType, nullptr, set, nullptr, 0) == CST_OK) {
        featureState = set->code;
      }
      CST_ValueSetDestroy(set);
      // Check boxes get no suffix and kinds other than generic the usual one. Generic rows take
      // the generic suffix, except for the one control named above.
      const int32_t suffix = checkBox                        ? UI_NO_ID
                             : row->kind != UI_KIND_GENERIC  ? kLabelSuffix
                             : row->ctrlId == kNoGenericSuffix ? UI_NO_ID
                                                               : kGenericSuffix;
      if (featureState != UI_STATE_HIDDEN &&
          UI_ModelItemLabel(window, text, UI_LABEL_CHARS, item->featureId, row->labelTextId, suffix, nullptr)) {
        SetWindowTextW(label, text);
      }
    } else {
      featureState = 0;
    }
    // A control its page has hidden (a page that places its lists by the
    // printer's options) takes its label with it, whatever its setting says.
    HWND control = GetDlgItem(window, row->ctrlId);
    // The style bit is read because IsWindowVisible also answers no while a parent is hidden,
    // which would hide every label of a page that is not on screen yet.
    if (control != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) == 0) featureState = UI_STATE_HIDDEN;
    // This runs for every row that gets this far, even when its text was left alone, so the label
    // follows a change of state without a change of wording.
    ShowLabel(label, row, featureState, mayChange);
  }
  return 1;
}

}  // extern "C"
