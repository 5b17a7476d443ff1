// Control records, evaluation records and the group passes that make and
// drop them.
#include "ui/framework/ctrl_records.h"

#include <cstring>

#include "core/admin_settings.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "window_access.h"
#include "win/heap.h"

namespace {

// Keeps the run-time data behind a settings window's controls: which of a control's features is
// current, which item each feature matched, and the state of features and their items. Control
// records are found by control ID and window, evaluation records by feature alone; both hang on
// the window record. Item lists sit in a separate cache with use counts. UI_BuildGroupRecords
// makes all three for the rows of a group and UI_DropGroupRecords takes them away again. Lookups
// go from a row to its current index, from there to a value entry or feature ID, and then to the
// item list or evaluation record. They hand out pointers into the stored data, so a result must
// not be kept past the drop.
uint64_t WindowKey(HWND window) { return reinterpret_cast<uint64_t>(window); }

KEYED_LIST* CtrlListOf(HWND window) {
  UI_SHEET* record = uifw::RecordOf(window);
  return record != nullptr ? record->ctrlRecords : nullptr;
}

KEYED_LIST* EvalListOf(HWND window) {
  UI_SHEET* record = uifw::RecordOf(window);
  return record != nullptr ? record->evalRecords : nullptr;
}

// Also takes a half-made record whose value array was never allocated. The caller unlinks the
// record from its list, since nothing here touches the list.
void FreeCtrlRecord(CTRL_REC* record) {
  if (record == nullptr) return;
  if (record->values != nullptr) GlobalFree(record->values);
  GlobalFree(record);
}

// Destroys the feature's own set and the first itemCount item sets, so itemCount has to cover each
// set made so far, even while the record is still being filled.
void FreeEvalRecord(FEATURE_EVAL* record) {
  if (record == nullptr) return;
  CST_ValueSetDestroy(record->featureSet);
  if (record->itemSets != nullptr) {
    for (int32_t n = 0; n < record->itemCount; ++n) CST_ValueSetDestroy(record->itemSets[n]);
    GlobalFree(record->itemSets);
  }
  GlobalFree(record);
}

// The bound is the count stored in the record when it was made, which is 0 for a row without
// values. A missing record and an index outside the range, including -1, both give NULL, so
// callers can pass an unchecked index.
CTRL_VALUE_ENTRY* EntryAt(HWND window, const CTRL_DESC* row, int32_t n) {
  CTRL_REC* record = UI_FindCtrlRecord(window, row);
  if (record == nullptr || n < 0 || n >= record->valueCount) return nullptr;
  return &record->values[n];
}

}  // namespace

extern "C" {

// Each out pointer is optional here, while the single getters below fail on a NULL one. The value
// comes back as the address of the slot inside the record, so it is good only while the record
// lives and follows later changes to it.
int UI_ItemRecGet(const ITEM_REC* record, uint16_t* featureId, uint16_t* type, int32_t* size, const void** value) {
  if (record == nullptr) return 0;
  if (featureId != nullptr) *featureId = record->featureId;
  if (type != nullptr) *type = record->valueType;
  if (size != nullptr) *size = record->size;
  if (value != nullptr) *value = &record->value;
  return 1;
}

int UI_ItemRecGetType(const ITEM_REC* record, uint16_t* type) {
  if (record == nullptr || type == nullptr) return 0;
  *type = record->valueType;
  return 1;
}

int UI_ItemRecGetTexts(const ITEM_REC* record, const void** value) {
  if (record == nullptr || value == nullptr) return 0;
  *value = &record->value;
  return 1;
}

int UI_ItemRecGetId(const ITEM_REC* record, uint16_t* featureId) {
  if (record == nullptr || featureId == nullptr) return 0;
  *featureId = record->featureId;
  return 1;
}

// Three results: 0 for a new record, 2 when this control of this window has one already, which
// stays untouched, and -1 for failure. Callers that only need the record to exist test for a
// negative result. A row whose valueCount is -1 gets no record at all.
int UI_CreateCtrlRecord(HWND window, const CTRL_DESC* row, KEYED_LIST* list) {
  if (row == nullptr || row->valueCount == -1 || list == nullptr) return -1;
  // The window is part of the key because pages of a sheet share one window record, and two pages
  // may use the same control ID.
  if (UI_KeyListFind(list, static_cast<uint32_t>(row->ctrlId), WindowKey(window)) != nullptr) return 2;
  auto* record = static_cast<CTRL_REC*>(GlobalAlloc(GPTR, sizeof(CTRL_REC)));
  if (record == nullptr) return -1;
  record->ctrlId = row->ctrlId;
  // No feature is current until UI_CtrlSetCurIndex picks one. Rows with a single value do not
  // depend on this, as UI_CtrlGetCurIndex answers 0 for them.
  record->curIndex = UI_NO_CURRENT;
  record->valueCount = row->valueCount > 0 ? row->valueCount : 0;
  if (record->valueCount > 0) {
    record->values =
        static_cast<CTRL_VALUE_ENTRY*>(GlobalAlloc(GPTR, sizeof(CTRL_VALUE_ENTRY) * record->valueCount));
    if (record->values == nullptr) {
      FreeCtrlRecord(record);
      return -1;
    }
    for (int32_t n = 0; n < record->valueCount; ++n) {
      // The allocation is zeroed, and 0 would mean that the first item matched, so -1 has to be
      // written explicitly.
      record->values[n].matchedItem = -1;
      record->values[n].item.featureId = row->values[n].featureId;
    }
  }
  // The list owns the record only once the push succeeds; until then it must be freed here.
  if (!UI_KeyListPush(list, static_cast<uint32_t>(row->ctrlId), WindowKey(window), record)) {
    FreeCtrlRecord(record);
    return -1;
  }
  return 0;
}

CTRL_REC* UI_FindCtrlRecord(HWND window, const CTRL_DESC* row) {
  if (row == nullptr) return nullptr;
  return static_cast<CTRL_REC*>(UI_KeyListFind(CtrlListOf(window), static_cast<uint32_t>(row->ctrlId),
                                               WindowKey(window)));
}

// The record is looked up first because removal from the list does not free it. Returns 0 when
// there was nothing to destroy.
int UI_DestroyCtrlRecord(HWND window, int32_t ctrlId, KEYED_LIST* list) {
  auto* record = static_cast<CTRL_REC*>(UI_KeyListFind(list, static_cast<uint32_t>(ctrlId), WindowKey(window)));
  if (record == nullptr) return 0;
  UI_KeyListRemove(list, static_cast<uint32_t>(ctrlId), WindowKey(window));
  FreeCtrlRecord(record);
  return 1;
}

// There are two ways to have no current value: -1 for a missing row or record, and UI_NO_CURRENT
// for a record in which nothing was chosen yet. Callers have to allow for both.
int32_t UI_CtrlGetCurIndex(HWND window, const CTRL_DESC* row) {
  if (row == nullptr) return -1;
  // A single value is current by definition, so this holds even when the row has no record. With
  // two or more values the record decides.
  if (row->valueCount == 1) return 0;
  CTRL_REC* record = UI_FindCtrlRecord(window, row);
  return record != nullptr ? record->curIndex : -1;
}

// Refuses an index outside the row's values and keeps the old one. A NULL row is caught by the
// lookup, which finds no record for it, before valueCount is read.
int UI_CtrlSetCurIndex(HWND window, const CTRL_DESC* row, int32_t index) {
  CTRL_REC* record = UI_FindCtrlRecord(window, row);
  if (record == nullptr || index < 0 || index >= row->valueCount) return 0;
  record->curIndex = index;
  return 1;
}

// The result is the index of the matched item in the feature's list. -1 covers both no match and
// no such entry.
int32_t UI_CtrlGetItemState(HWND window, const CTRL_DESC* row, int32_t n) {
  CTRL_VALUE_ENTRY* entry = EntryAt(window, row, n);
  return entry != nullptr ? entry->matchedItem : -1;
}

// Two indexes are chained here: the first picks the feature among the row's values, the second is
// the item matched for that feature. With current index 2 and matchedItem 4 in that entry, the
// result is 4.
int32_t UI_CtrlGetCurItemIndex(HWND window, const CTRL_DESC* row) {
  const int32_t index = UI_CtrlGetCurIndex(window, row);
  if (index == UI_NO_CURRENT || index < 0) return -1;
  return UI_CtrlGetItemState(window, row, index);
}

// 0 stands for no current feature, and callers in this code test for it before they use the ID.
uint32_t UI_CtrlGetCurValueId(HWND window, const CTRL_DESC* row) {
  const int32_t index = UI_CtrlGetCurIndex(window, row);
  const CTRL_VALUE* value = UI_CtrlValueAt(row, index);
  return value != nullptr ? value->featureId : 0;
}

// Makes the row follow another control of the group by feature ID, not by position. If the
// partner's current feature is 11 and this row lists 10, 12 and 11, index 2 becomes current. The
// first match wins; without a match the row keeps its index and the result is 0.
int UI_SyncCtrlFromPartner(HWND window, const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t groupIndex,
                           int32_t ctrlId) {
  (void)context;
  if (row == nullptr) return 0;
  const CTRL_DESC* partner = UI_FindCtrlInGroup(window, groupIndex, ctrlId);
  const uint32_t feature = partner != nullptr ? UI_CtrlGetCurValueId(window, partner) : 0;
  if (feature == 0) return 0;
  for (int32_t v = 0; v < row->valueCount; ++v) {
    if (row->values[v].featureId == feature) return UI_CtrlSetCurIndex(window, row, v);
  }
  return 0;
}

ITEM_REC* UI_CtrlItemRecAt(const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t n) {
  if (context == nullptr) return nullptr;
  CTRL_VALUE_ENTRY* entry = EntryAt(context->window, row, n);
  return entry != nullptr ? &entry->item : nullptr;
}

// The index may still be -1 after the test for UI_NO_CURRENT; EntryAt turns that into NULL. A row
// with one value also needs its record here, because the item is stored there.
ITEM_REC* UI_CtrlCurItemRec(HWND window, const CTRL_DESC* row) {
  const int32_t index = UI_CtrlGetCurIndex(window, row);
  if (index == UI_NO_CURRENT) return nullptr;
  CTRL_VALUE_ENTRY* entry = EntryAt(window, row, index);
  return entry != nullptr ? &entry->item : nullptr;
}

// Gives the feature's item list and counts one more use, which the caller gives back with
// UI_ReleaseItemList. -1 means a missing argument or record or no memory, -2 that no list could be
// made for the feature. UI_BuildGroupRecords treats the two differently, so they must stay
// distinct.
int UI_AcquireItemList(HWND window, HMODULE resources, DDD_MODEL* model, uint16_t featureId, int option,
                       LPCWSTR text, DDD_ITEMS** out) {
  (void)text;
  UI_SHEET* record = uifw::RecordOf(window);
  KEYED_LIST* cache = UI_WndItemListCache(window);
  if (record == nullptr || record->state == nullptr || cache == nullptr || out == nullptr) return -1;
  // The feature is the whole key. On a hit the model, resources and option of this call play no
  // part: the list made by the first caller is shared as it is.
  if (auto* entry = static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(cache, featureId, UI_KEY_ANY))) {
    ++entry->useCount;
    *out = entry->list;
    return 0;
  }
  // The list is built from the window's current settings, not from the saved or applied ones.
  DDD_ITEMS* list = DDD_CreateFeatureItems(record->state->printer, model, featureId, resources, option, nullptr,
                                           record->current.devmode, record->current.second,
                                           record->state->printerName);
  if (list == nullptr) return -2;
  auto* entry = static_cast<ITEM_CACHE_ENTRY*>(GlobalAlloc(GPTR, sizeof(ITEM_CACHE_ENTRY)));
  // The entry goes into the cache before its fields are set, so they are filled in straight after
  // the push succeeds. On failure both the entry and the new list are freed, and no use is
  // counted.
  if (entry == nullptr || !UI_KeyListPush(cache, featureId, UI_KEY_ANY, entry)) {
    if (entry != nullptr) GlobalFree(entry);
    DDD_FreeItems(list);
    return -1;
  }
  entry->featureId = featureId;
  entry->list = list;
  entry->useCount = 1;
  *out = list;
  return 0;
}

// Returns 0 when the feature has no cached list, so releasing a feature whose list could not be
// made does no harm.
int UI_ReleaseItemList(HWND window, uint16_t featureId) {
  KEYED_LIST* cache = UI_WndItemListCache(window);
  auto* entry = static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(cache, featureId, UI_KEY_ANY));
  if (entry == nullptr) return 0;
  // With two rows on the same feature the count is 2: the first release leaves 1 and keeps the
  // list, the second reaches 0 and frees it. Pointers to its items and texts end with it.
  if (--entry->useCount > 0) return 1;
  DDD_FreeItems(entry->list);
  GlobalFree(entry);
  return UI_KeyListRemove(cache, featureId, UI_KEY_ANY);
}

// Only looks, and adds no use: the list remains valid only as long as some other holder keeps it
// in the cache.
DDD_ITEMS* UI_CtxFindItemList(const UI_HANDLER_CTX* context, uint16_t featureId) {
  if (context == nullptr) return nullptr;
  auto* entry =
      static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(UI_WndItemListCache(context->window), featureId, UI_KEY_ANY));
  return entry != nullptr ? entry->list : nullptr;
}

DDD_ITEMS* UI_CtrlItemListAt(HWND window, const CTRL_DESC* row, int32_t n) {
  const CTRL_VALUE* value = UI_CtrlValueAt(row, n);
  if (value == nullptr) return nullptr;
  auto* entry =
      static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(UI_WndItemListCache(window), value->featureId, UI_KEY_ANY));
  return entry != nullptr ? entry->list : nullptr;
}

// Both forms of no current value are sorted out before the index is used to pick a feature.
DDD_ITEMS* UI_CtrlCurItemList(HWND window, const CTRL_DESC* row) {
  const int32_t index = UI_CtrlGetCurIndex(window, row);
  if (index == -1 || index == UI_NO_CURRENT) return nullptr;
  return UI_CtrlItemListAt(window, row, index);
}

// What comes back is the list's caption text, which belongs to the list.
LPCWSTR UI_ItemListValueSet(const DDD_ITEMS* list) { return list != nullptr ? list->caption : nullptr; }

LPCWSTR UI_CtrlItemValueSet(HWND window, const CTRL_DESC* row, int32_t n) {
  return UI_ItemListValueSet(UI_CtrlItemListAt(window, row, n));
}

// `value` is the address of a value slot, in the same form as the items' own slots, not the bare
// value. Returns the first equal item, or -1 for no match or an empty list.
int32_t UI_ItemListFindValue(const DDD_ITEMS* list, const void* value, uint16_t type) {
  if (list == nullptr || value == nullptr || list->items == nullptr) return -1;
  for (LONG n = 0; n < list->count; ++n) {
    if (DM_CompareValues(static_cast<DM_VALUE_TYPE>(type), &list->items[n].value, value) == 0) return n;
  }
  return -1;
}

int UI_CtxGetFeatureValueSet(const UI_HANDLER_CTX* context, uint16_t featureId, LPCWSTR* out) {
  if (context == nullptr || out == nullptr) return 0;
  DDD_ITEMS* list = UI_CtxFindItemList(context, featureId);
  // A lookup through a context builds and keeps the list: it stays cached
  // with no window holding a use until the sheet's group table goes.
  if (list == nullptr && UI_AcquireItemList(context->window, UTIL_GetResourceModule(), context->model, featureId,
                                            0, nullptr, &list) != 0) {
    return 0;
  }
  *out = UI_ItemListValueSet(list);
  return 1;
}

// Finds the item that the context's settings select at present. The item belongs to the cached
// list and must not be freed by the caller.
int UI_CtxGetCurrentItem(const UI_HANDLER_CTX* context, uint16_t featureId, DDD_DISPLAY_ITEM** item) {
  if (context == nullptr || item == nullptr) return 0;
  LPCWSTR caption = nullptr;
  // Called for its side effect: it builds and caches the list when there is none, so that the
  // lookup after it can succeed. The caption itself is not used.
  if (!UI_CtxGetFeatureValueSet(context, featureId, &caption)) return 0;
  DDD_ITEMS* list = UI_CtxFindItemList(context, featureId);
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  // DM_GetValue reports success with 0. The value is read from the context's own buffers, which
  // need not be those the list was built from.
  if (list == nullptr || DM_GetValue(featureId, context->devmode, context->second, &type, &length, &slot) != 0) {
    return 0;
  }
  // Compared by the type of the list, not by the type DM_GetValue reported.
  const int32_t n = UI_ItemListFindValue(list, &slot, static_cast<uint16_t>(list->valueType));
  if (n < 0) return 0;
  *item = &list->items[n];
  return 1;
}

int UI_CtxGetItemListData(const UI_HANDLER_CTX* context, uint16_t featureId, LPCWSTR* text) {
  DDD_DISPLAY_ITEM* item = nullptr;
  if (text == nullptr || !UI_CtxGetCurrentItem(context, featureId, &item)) return 0;
  *text = item->text;
  return 1;
}

// Like control records: 0 for a new one, 2 when the feature has one already, -1 for failure. The
// item sets run parallel to the feature's item list, so index n means the same item in both.
int UI_CreateEvalRecord(HWND window, uint16_t featureId, int32_t itemCount) {
  KEYED_LIST* list = EvalListOf(window);
  if (list == nullptr || itemCount < 0) return -1;
  if (UI_KeyListFind(list, featureId, UI_KEY_ANY) != nullptr) return 2;
  auto* record = static_cast<FEATURE_EVAL*>(GlobalAlloc(GPTR, sizeof(FEATURE_EVAL)));
  if (record == nullptr) return -1;
  record->featureId = featureId;
  record->featureSet = CST_ValueSetCreate();
  bool ok = record->featureSet != nullptr;
  if (ok && itemCount > 0) {
    record->itemSets = static_cast<VALUE_SET**>(GlobalAlloc(GPTR, sizeof(VALUE_SET*) * itemCount));
    ok = record->itemSets != nullptr;
    for (int32_t n = 0; ok && n < itemCount; ++n) {
      record->itemSets[n] = CST_ValueSetCreate();
      ok = record->itemSets[n] != nullptr;
      // The count grows with each set so that a failure part way can be cleaned up. If the third
      // of five sets fails, the count is 3 and FreeEvalRecord does not look at the entries after
      // it.
      record->itemCount = n + 1;
    }
  }
  if (ok) record->itemCount = itemCount;
  if (!ok || !UI_KeyListPush(list, featureId, UI_KEY_ANY, record)) {
    FreeEvalRecord(record);
    return -1;
  }
  return 0;
}

FEATURE_EVAL* UI_FindEvalRecord(HWND window, uint16_t featureId) {
  return static_cast<FEATURE_EVAL*>(UI_KeyListFind(EvalListOf(window), featureId, UI_KEY_ANY));
}

// Checks the index against the record's own count, so an index from a longer item list gives NULL.
VALUE_SET* UI_EvalItemSet(const FEATURE_EVAL* record, int32_t n) {
  if (record == nullptr || record->itemSets == nullptr || n < 0 || n >= record->itemCount) return nullptr;
  return record->itemSets[n];
}

// For callers that already hold the record. It must be the one stored in `list` under this
// feature, because the list entry is removed by key while the memory is freed by pointer.
void UI_DestroyEvalRecord(uint16_t featureId, KEYED_LIST* list, FEATURE_EVAL* record) {
  if (record == nullptr) return;
  UI_KeyListRemove(list, featureId, UI_KEY_ANY);
  FreeEvalRecord(record);
}

// An absent record counts as success, so several rows with the same feature can each ask for the
// drop.
int UI_DropCachedEntry(uint16_t featureId, KEYED_LIST* list) {
  auto* record = static_cast<FEATURE_EVAL*>(UI_KeyListFind(list, featureId, UI_KEY_ANY));
  if (record == nullptr) return 1;
  const int removed = UI_KeyListRemove(list, featureId, UI_KEY_ANY);
  FreeEvalRecord(record);
  return removed;
}

// A policy from the model comes before the evaluated state and works even without an evaluation
// record. In that case `value` is not written, so a caller that reads it should set it beforehand.
int UI_GetFeatureState(HWND window, uint16_t featureId, int16_t* state, int32_t* value) {
  if (state == nullptr) return 0;
  DDD_MODEL* model = UI_WndGetModel(window);
  WORD policy = 0;
  if (model != nullptr && model->special1 != nullptr && POL_FindSpecial1Flags(featureId, model->special1, &policy) == 1) {
    // The order of the tests ranks the bits: hidden beats disabled, and disabled beats normal.
    // Flags 0x18 give disabled, for example. Flags with none of the three bits fall through to the
    // evaluation record.
    if (policy & 0x4) {
      *state = UI_STATE_HIDDEN;
      return 1;
    }
    if (policy & 0x8) {
      *state = UI_STATE_DISABLED;
      return 1;
    }
    if (policy & 0x10) {
      *state = UI_STATE_NORMAL;
      return 1;
    }
  }
  FEATURE_EVAL* record = UI_FindEvalRecord(window, featureId);
  if (record == nullptr || record->featureSet == nullptr) return 0;
  *state = record->featureSet->code;
  if (value != nullptr) *value = static_cast<int32_t>(record->featureSet->reserved);
  return 1;
}

// Changes the evaluation record only. Where a policy bit decides, UI_GetFeatureState goes on
// reporting the policy's state.
int UI_SetFeatureState(HWND window, uint16_t featureId, int16_t state) {
  FEATURE_EVAL* record = UI_FindEvalRecord(window, featureId);
  if (record == nullptr || record->featureSet == nullptr) return 0;
  record->featureSet->code = state;
  return 1;
}

VALUE_SET* UI_GetItemValueSet(HWND window, uint16_t featureId, int32_t n) {
  return UI_EvalItemSet(UI_FindEvalRecord(window, featureId), n);
}

// No policy is consulted for single items; the stored code is the answer.
int UI_GetItemValueState(HWND window, uint16_t featureId, int32_t n, int16_t* state, int32_t* value) {
  VALUE_SET* set = UI_GetItemValueSet(window, featureId, n);
  if (set == nullptr || state == nullptr) return 0;
  *state = set->code;
  if (value != nullptr) *value = static_cast<int32_t>(set->reserved);
  return 1;
}

int UI_SetItemValueState(HWND window, uint16_t featureId, int32_t n, int16_t state) {
  VALUE_SET* set = UI_GetItemValueSet(window, featureId, n);
  if (set == nullptr) return 0;
  set->code = state;
  return 1;
}

int UI_CtrlGetFeatureState(HWND window, const CTRL_DESC* row, int16_t* state, int32_t* value) {
  const uint32_t id = UI_CtrlGetCurValueId(window, row);
  if (id == 0) return 0;
  return UI_GetFeatureState(window, static_cast<uint16_t>(id), state, value);
}

// The ID list is lent from the feature's set, not copied, so it ends with the evaluation record.
int UI_CtrlGetFeatureSetList(HWND window, const CTRL_DESC* row, const WORD** list, int32_t* count) {
  FEATURE_EVAL* record = UI_FindEvalRecord(window, static_cast<uint16_t>(UI_CtrlGetCurValueId(window, row)));
  if (record == nullptr || record->featureSet == nullptr || list == nullptr || count == nullptr) return 0;
  *list = record->featureSet->ids3;
  *count = record->featureSet->count3;
  return 1;
}

// All or nothing as far as the result goes: 1 when the pass ran through, 0 after a failure.
// Repeated features are normal, since the item list gains a use for each mention and the
// evaluation record is made once.
int UI_BuildGroupRecords(HWND window, const CTRL_DESC* descs, int32_t count) {
  KEYED_LIST* ctrlList = CtrlListOf(window);
  if (ctrlList == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    if (UI_CreateCtrlRecord(window, row, ctrlList) < 0) {
      UI_DropGroupRecords(window, descs, count);
      return 0;
    }
    for (int32_t v = 0; v < row->valueCount; ++v) {
      const uint16_t id = row->values[v].featureId;
      DDD_ITEMS* list = nullptr;
      const int acquired = UI_AcquireItemList(window, UTIL_GetResourceModule(), state != nullptr ? state->model : nullptr,
                                              id, 0, nullptr, &list);
      // A feature for which no list can be made is skipped, not treated as an error. It gets no
      // evaluation record from this pass, so its state can be unknown later.
      if (acquired == -2) continue;
      // A negative item count is passed as 0, because UI_CreateEvalRecord refuses negative counts.
      // Its result 2, for a record already there, is accepted.
      if (acquired != 0 || UI_CreateEvalRecord(window, id, list->count > 0 ? list->count : 0) < 0) {
        if (acquired == 0) UI_ReleaseItemList(window, id);
        // Undoes the work in parts, as the current row is only half done. On a failure at row 2,
        // value 1, rows 0 and 1 are dropped whole, then row 2's control record, then the list use
        // and evaluation record of its value 0. The use just taken for value 1 was given back
        // above.
        UI_DropGroupRecords(window, descs, r);
        UI_DestroyCtrlRecord(window, row->ctrlId, ctrlList);
        for (int32_t w = 0; w < v; ++w) {
          UI_ReleaseItemList(window, row->values[w].featureId);
          UI_DropCachedEntry(row->values[w].featureId, EvalListOf(window));
        }
        return 0;
      }
    }
  }
  return 1;
}

// Item lists are counted but evaluation records are not: the first row that names a feature
// removes its evaluation record, while the list stays until its last use is released.
void UI_DropGroupRecords(HWND window, const CTRL_DESC* descs, int32_t count) {
  KEYED_LIST* ctrlList = CtrlListOf(window);
  KEYED_LIST* evalList = EvalListOf(window);
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    UI_DestroyCtrlRecord(window, row->ctrlId, ctrlList);
    for (int32_t v = 0; v < row->valueCount; ++v) {
      UI_ReleaseItemList(window, row->values[v].featureId);
      UI_DropCachedEntry(row->values[v].featureId, evalList);
    }
  }
}

// Empties both lists of the window record but leaves the lists themselves and the item list cache
// alone.
void UI_DropAllCtrlData(UI_SHEET* record) {
  if (record == nullptr) return;
  KEYED_NODE* cursor = nullptr;
  // The data is freed first and the nodes are removed afterwards, because the walk needs the nodes
  // to find its way. Between the two steps the lists hold dangling pointers, so no lookup may come
  // in between.
  for (void* data = UI_KeyListFirst(record->ctrlRecords, &cursor); data != nullptr;
       data = UI_KeyListNext(cursor, &cursor)) {
    FreeCtrlRecord(static_cast<CTRL_REC*>(data));
  }
  for (void* data = UI_KeyListFirst(record->evalRecords, &cursor); data != nullptr;
       data = UI_KeyListNext(cursor, &cursor)) {
    FreeEvalRecord(static_cast<FEATURE_EVAL*>(data));
  }
  while (UI_KeyListCount(record->ctrlRecords) > 0) UI_KeyListRemoveAt(record->ctrlRecords, 0);
  while (UI_KeyListCount(record->evalRecords) > 0) UI_KeyListRemoveAt(record->evalRecords, 0);
}

}  // extern "C"

extern "C" {

// Gives the bounds for the row's current feature. A 0 can come after the outputs were already
// written, so they count only when the result is 1.
int UI_CtrlGetRange(const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* minimum, int32_t* maximum) {
  if (context == nullptr || row == nullptr || minimum == nullptr || maximum == nullptr) return 0;
  HWND window = context->window;
  // Rows of this kind return before the item list is looked up and so work without one. For
  // features other than the three below, both outputs keep what the caller put there and the
  // result is still 1.
  if (row->kind == 1) {
    // Font sizes and similar combo lists have fixed bounds, whatever
    // their item lists hold.
    const uint32_t id = UI_CtrlGetCurValueId(window, row);
    if (id == 306) {
      *minimum = 7;
      *maximum = 600;
    } else if (id == 359) {
      *minimum = 5;
      *maximum = 24;
    } else if (id == 385) {
      *minimum = 50;
      *maximum = 240;
    }
    return 1;
  }
  DDD_ITEMS* list = UI_CtrlCurItemList(window, row);
  if (list == nullptr) return 0;
  switch (list->displayKind) {
    // For a list the range is a position counted from 1, not a value: five items give 1 to 5.
    case DDD_KIND_LIST:
      *minimum = 1;
      *maximum = list->count;
      break;
    case DDD_KIND_RANGE:
    // Range lists carry their bounds as items 0 and 1. The first kind reads them by the list's
    // value type, the other as type 2 whatever the list says.
    case DDD_KIND_RANGE6: {
      const DDD_DISPLAY_ITEM* low = DDD_GetItem(list, 0);
      const DDD_DISPLAY_ITEM* high = DDD_GetItem(list, 1);
      if (low == nullptr || high == nullptr) return 0;
      const DM_VALUE_TYPE type = list->displayKind == DDD_KIND_RANGE ? static_cast<DM_VALUE_TYPE>(list->valueType) : 2;
      *minimum = DM_ReadValueInt(type, &low->value);
      *maximum = DM_ReadValueInt(type, &high->value);
      break;
    }
    default:
      *minimum = 0;
      *maximum = 0;
      break;
  }
  // Only the upper bound is replaced; the lower one stays as the item list gave it. A limit of 0
  // is taken as a failure.
  if (UI_CtrlGetCurValueId(window, row) == 12) {
    // The copies limit of the model for the current settings.
    const DWORD copies = DDD_GetMaxCopies(context->model);
    if (copies == 0) return 0;
    *maximum = static_cast<int32_t>(copies);
  }
  return 1;
}

}  // extern "C"

extern "C" {

uint16_t UI_ItemListKind(const DDD_ITEMS* list) { return list != nullptr ? list->displayKind : 0; }
// -1 tells a missing list from an empty one, which gives 0. The kind and type getters answer 0 for
// a missing list.
int32_t UI_ItemListCount(const DDD_ITEMS* list) { return list != nullptr ? list->count : -1; }
int16_t UI_ItemListType(const DDD_ITEMS* list) { return list != nullptr ? list->valueType : 0; }

const void* UI_ItemListSlot(const DDD_ITEMS* list, int32_t n) {
  const DDD_DISPLAY_ITEM* item = DDD_GetItem(list, n);
  return item != nullptr ? &item->value : nullptr;
}

// For value type 6 the slot holds a pointer, and that pointer is returned; for other types it is
// the address of the slot. UI_ItemListSlot gives the slot's address in both cases, so the two are
// not interchangeable for type 6.
const void* UI_ItemListChoiceValue(const DDD_ITEMS* list, int32_t n) {
  const DDD_DISPLAY_ITEM* item = DDD_GetItem(list, n);
  if (item == nullptr) return nullptr;
  return list->valueType == 6 ? reinterpret_cast<const void*>(item->value) : static_cast<const void*>(&item->value);
}

LPCWSTR UI_ItemListText(const DDD_ITEMS* list, int32_t n) {
  const DDD_DISPLAY_ITEM* item = DDD_GetItem(list, n);
  return item != nullptr ? item->text : nullptr;
}

// A NULL slot reads as 0, which cannot be told from a stored 0; callers that care must test the
// slot first.
int32_t UI_SlotNumber(uint16_t type, const void* slot) {
  return slot != nullptr ? DM_ReadValueInt(static_cast<SHORT>(type), slot) : 0;
}

}  // extern "C"
