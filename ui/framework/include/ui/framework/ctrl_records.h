// What changes while a window is open: control records (which value of a
// control is current and what each value holds), feature evaluation
// records (the constraint state of a feature and of each of its items) and
// the sheet-wide cache of item lists, shared by all windows of the sheet
// with a use count.
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/keyed_list.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_SHEET;
// The description's item lists (core/item_lists.h); only this part of the
// framework looks inside them, the rest asks through the accessors below.
struct DDD_ITEMS;
struct DDD_DISPLAY_ITEM;

// Display kinds of item lists the framework tests.
#define UI_LIST_SWITCH 1
#define UI_LIST_LIST 2
#define UI_LIST_RANGE 4
#define UI_LIST_RANGE6 6

// No current value.
#define UI_NO_CURRENT (-6)

// Display states the framework tests itself.
#define UI_STATE_NORMAL 0
#define UI_STATE_DISABLED 1
#define UI_STATE_HIDDEN 6

// The value of one control value.
struct ITEM_REC {
  uint16_t featureId;
  uint16_t valueType;
  int32_t size;
  uint64_t value;  // the number, or for texts and blobs a pointer into the settings
};

struct CTRL_VALUE_ENTRY {
  int32_t matchedItem;  // position of the current setting in the item list, -1 none
  ITEM_REC item;
};

struct CTRL_REC {
  int32_t ctrlId;
  int32_t curIndex;  // UI_NO_CURRENT: none
  int32_t valueCount;
  CTRL_VALUE_ENTRY* values;
};

struct FEATURE_EVAL {
  uint16_t featureId;
  VALUE_SET* featureSet;
  VALUE_SET** itemSets;
  int32_t itemCount;
};

struct ITEM_CACHE_ENTRY {
  uint16_t featureId;
  DDD_ITEMS* list;
  int32_t useCount;
};

extern "C" {

// ---- item records ----

// 1 with each field asked for (the value pointer points at the record's
// value); 0 for a NULL record.
int UI_ItemRecGet(const ITEM_REC* record, uint16_t* featureId, uint16_t* type, int32_t* size, const void** value);
int UI_ItemRecGetType(const ITEM_REC* record, uint16_t* type);
int UI_ItemRecGetTexts(const ITEM_REC* record, const void** value);
int UI_ItemRecGetId(const ITEM_REC* record, uint16_t* featureId);

// ---- control records (list: the window record's control-record list) ----

// 0 created (current index UI_NO_CURRENT, one entry per value with its
// feature ID); 2 when the control has a record for the window; -1 for a
// NULL row, a value count of -1 or no memory.
int UI_CreateCtrlRecord(HWND window, const CTRL_DESC* row, KEYED_LIST* list);
CTRL_REC* UI_FindCtrlRecord(HWND window, const CTRL_DESC* row);
// Frees and removes the record: 1, or 0 when absent.
int UI_DestroyCtrlRecord(HWND window, int32_t ctrlId, KEYED_LIST* list);
// 0 for a one-value row (no lookup), else the current index; -1 for a NULL
// row or a missing record.
int32_t UI_CtrlGetCurIndex(HWND window, const CTRL_DESC* row);
// 1 when 0 <= index < value count and a record exists, else 0.
int UI_CtrlSetCurIndex(HWND window, const CTRL_DESC* row, int32_t index);
// The matched item of value n, -1 when n is out of range or no record.
int32_t UI_CtrlGetItemState(HWND window, const CTRL_DESC* row, int32_t n);
// The matched item of the current value, -1 without one.
int32_t UI_CtrlGetCurItemIndex(HWND window, const CTRL_DESC* row);
// The current value's feature ID in the low 16 bits, 0 without one.
uint32_t UI_CtrlGetCurValueId(HWND window, const CTRL_DESC* row);
// Makes the row's current value the one whose feature is the current
// feature of control `ctrlId` of group `groupIndex`: 1, or 0 when that
// control, its current value or a value of that feature in the row is
// missing (the row's current value stays).
int UI_SyncCtrlFromPartner(HWND window, const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t groupIndex,
                           int32_t ctrlId);
ITEM_REC* UI_CtrlItemRecAt(const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t n);
ITEM_REC* UI_CtrlCurItemRec(HWND window, const CTRL_DESC* row);

// ---- item lists ----

// The list's display kind (0 without a list), item count (-1), value type.
uint16_t UI_ItemListKind(const DDD_ITEMS* list);
int32_t UI_ItemListCount(const DDD_ITEMS* list);
int16_t UI_ItemListType(const DDD_ITEMS* list);
// Item n's value as the change door takes it (its slot, or for texts the
// text itself), its slot, its text; NULL outside the list.
const void* UI_ItemListChoiceValue(const DDD_ITEMS* list, int32_t n);
const void* UI_ItemListSlot(const DDD_ITEMS* list, int32_t n);
LPCWSTR UI_ItemListText(const DDD_ITEMS* list, int32_t n);
// A number of value slot `slot` of `type`, as the settings reader reads it.
int32_t UI_SlotNumber(uint16_t type, const void* slot);

// ---- item-list cache ----

// 0 with the list (cached: one more use; else built and cached with one
// use); -1 without record, state, cache or out pointer, or no memory; -2
// when the description gives the feature no item list.
int UI_AcquireItemList(HWND window, HMODULE resources, DDD_MODEL* model, uint16_t featureId, int option,
                       LPCWSTR text, DDD_ITEMS** out);
// 1 while a use remains; the last use frees the list and its entry (the
// removal's result); 0 without record or entry.
int UI_ReleaseItemList(HWND window, uint16_t featureId);
DDD_ITEMS* UI_CtxFindItemList(const UI_HANDLER_CTX* context, uint16_t featureId);
DDD_ITEMS* UI_CtrlItemListAt(HWND window, const CTRL_DESC* row, int32_t n);
DDD_ITEMS* UI_CtrlCurItemList(HWND window, const CTRL_DESC* row);
// The caption text of an item list.
LPCWSTR UI_ItemListValueSet(const DDD_ITEMS* list);
LPCWSTR UI_CtrlItemValueSet(HWND window, const CTRL_DESC* row, int32_t n);
// The index of the first item whose value equals *value, -1 when none.
int32_t UI_ItemListFindValue(const DDD_ITEMS* list, const void* value, uint16_t type);
// 1 with the caption text of the feature's item list (built and cached
// when absent).
int UI_CtxGetFeatureValueSet(const UI_HANDLER_CTX* context, uint16_t featureId, LPCWSTR* out);
// 1 with the item that equals the feature's current value.
int UI_CtxGetCurrentItem(const UI_HANDLER_CTX* context, uint16_t featureId, DDD_DISPLAY_ITEM** item);
int UI_CtxGetItemListData(const UI_HANDLER_CTX* context, uint16_t featureId, LPCWSTR* text);

// ---- evaluation records (list: the window record's evaluation list) ----

// 0 created, 2 when present, -1 on failure (nothing is left).
int UI_CreateEvalRecord(HWND window, uint16_t featureId, int32_t itemCount);
FEATURE_EVAL* UI_FindEvalRecord(HWND window, uint16_t featureId);
VALUE_SET* UI_EvalItemSet(const FEATURE_EVAL* record, int32_t n);
void UI_DestroyEvalRecord(uint16_t featureId, KEYED_LIST* list, FEATURE_EVAL* record);
// 1 when absent, else the removal's result.
int UI_DropCachedEntry(uint16_t featureId, KEYED_LIST* list);
// 1 with the display state: policy bit 2 -> 6, bit 3 -> 1, bit 4 -> 0
// (value untouched), else the feature set's state and value; 0 without
// record or set.
int UI_GetFeatureState(HWND window, uint16_t featureId, int16_t* state, int32_t* value);
int UI_SetFeatureState(HWND window, uint16_t featureId, int16_t state);
VALUE_SET* UI_GetItemValueSet(HWND window, uint16_t featureId, int32_t n);
int UI_GetItemValueState(HWND window, uint16_t featureId, int32_t n, int16_t* state, int32_t* value);
int UI_SetItemValueState(HWND window, uint16_t featureId, int32_t n, int16_t state);
int UI_CtrlGetFeatureState(HWND window, const CTRL_DESC* row, int16_t* state, int32_t* value);
int UI_CtrlGetFeatureSetList(HWND window, const CTRL_DESC* row, const WORD** list, int32_t* count);

// ---- ranges ----

// 1 with the bounds of the row's current value, 0 on failure.
int UI_CtrlGetRange(const UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* minimum, int32_t* maximum);

// ---- group records ----

// For every row and value: the control record, the item list and the
// feature's evaluation record. 0 (and nothing left) on a failure other
// than a feature without a list.
int UI_BuildGroupRecords(HWND window, const CTRL_DESC* descs, int32_t count);
// Destroys the control records, releases each list once, destroys the
// evaluation records.
void UI_DropGroupRecords(HWND window, const CTRL_DESC* descs, int32_t count);
// Frees every control and evaluation record a window record still holds.
void UI_DropAllCtrlData(UI_SHEET* record);

}  // extern "C"
