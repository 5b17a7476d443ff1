// Defaults and validity rules of every setting.
//
// Every feature of the device mode and the second settings buffer has a
// default, and many have a validity rule. Most come from the printer's
// description (core/ddd_model.h); for about a hundred features the driver
// fixes the default or the rule itself through the feature entry table
// below, whose entries carry per-feature handlers. On top of the table sit
// the default of one feature, the filling of whole buffers with defaults,
// the check of one value, and the walk that sets every feature to its
// model default while the constraint resolver keeps the settings
// consistent (with its retry list and the "Default Set Err" message).
//
// The display item list of one feature is built here from the table too
// (its header and items); the list type and its accessors belong to the
// item list code (core/item_lists.h).
//
// Ownership: a default handed out by DM_GetEntryDefault/DM_GetDefaultValue
// belongs to the caller until DM_FreeEntryDefault/DM_FreeDefaultValue.
#pragma once

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "win/types.h"

struct DDD_ITEMS;  // the display item list (core/item_lists.h)

// ---- the feature entry table ----

// Handler flags.
#define DM_HF_DEFAULT 1  // the handler gives the default (fixed default, else operation 1)
#define DM_HF_CHECK 2    // the handler checks stored values (operation 2)
#define DM_HF_KIND 4     // the handler gives the display kind and item count (operation 4)
#define DM_HF_ITEMS 8    // the handler gives the item values (operation 8)
#define DM_HF_ALL 15

// Operations of a handler callback.
#define DM_OP_DEFAULT 1      // give the default
#define DM_OP_CHECK 2        // check a stored value
#define DM_OP_ITEM_KIND 4    // give the display kind and item count
#define DM_OP_ITEM 8         // give the value, text and picture of item n
#define DM_OP_CHECK_INPUT 16 // check a value taken over from a caller's device mode

// Flags of a fixed default.
#define DM_FIXED_PRESENT 1  // the fixed value is the default
#define DM_FIXED_KIND 4     // the fixed value's low 16 bits state the display kind

// A fixed default: a value of a type, length -1 meaning the width of the
// type; for type 6 `value` is the address of a text of `length` characters.
struct DM_FIXED_DEFAULT {
  BYTE flags;          // DM_FIXED_*
  DM_VALUE_TYPE type;
  INT length;
  ULONG_PTR value;
};

// The stored stamps of the user, read for the stamp feature's item list.
struct DM_STAMP_BLOCK {
  DWORD count;
  LPWSTR* names;  // count names (GlobalAlloc), the array itself too
};

// A list of texts that the caller of an item list hands to a handler (the
// face names of the font features 305 and 358). Not owned by the list.
struct DM_TEXT_LIST {
  DWORD count;
  const LPCWSTR* texts;
};

// One item as a handler (operation 8) or the model gives it. Nothing here
// is owned by the block: the filler copies the text, the text value and
// the picture into the list.
struct DM_ITEM_FILL {
  DWORD index;                    // n, from 0
  ULONG_PTR value;                // a number, or the address of a text for value type 6
  DM_VALUE_TYPE valueType;
  LPCWSTR text;                   // the item's text
  const DDD_DATA_BLOCK* picture;  // the item's picture, or NULL
  DWORD stringOffset;             // added to the string IDs of DDD_SetItemValueText
  HMODULE resourceModule;         // where those strings are loaded from
};

// The argument block of a handler callback. Each operation reads and writes
// its own members; the others are NULL.
struct DM_HANDLER_ARGS {
  // operation 1
  void* second;              // the second buffer (may be NULL)
  LPCWSTR deviceName;        // the device name for dmDeviceName (may be NULL)
  DM_VALUE_SLOT* value;      // out: the default; texts and blocks are new GlobalAlloc blocks
  DM_VALUE_TYPE* valueType;  // out
  INT* length;               // out: bytes (texts with their terminator; 92 for a font)
  // operations 2 and 16 (also `second`)
  const DM_VALUE_SLOT* slot; // the value to check (texts and blocks by address)
  const void* devmode;
  // operations 4 and 8
  WORD* displayKind;          // out (operation 4)
  LONG* itemCount;            // out (operation 4)
  const DM_STAMP_BLOCK* stamps;  // the stamp feature's stored stamps
  const DM_TEXT_LIST* texts;     // the caller's text list (features 305 and 358)
  DM_ITEM_FILL* item;         // operation 8: index in, the rest out
  HANDLE printer;             // the printer (may be NULL)
};

// Returns 1 for success (for operations 2 and 16: the value is valid), else 0.
typedef int (*DM_HANDLER_CALLBACK)(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args);

struct DM_FEATURE_HANDLER {
  const DM_FIXED_DEFAULT* fixedDefault;  // or NULL
  DM_HANDLER_CALLBACK callback;          // or NULL
  BYTE flags;                            // DM_HF_*
};

struct DM_FEATURE_ENTRY {
  DM_FEATURE_ID id;
  const DM_FEATURE_HANDLER* handler;  // NULL: default and checks from the model
};

// The 13 default groups (numbered apart from the descriptor groups of the
// feature table): the area of their buffer, the range of IDs they cover and
// their entries in walking order.
#define DM_DEFAULT_GROUP_COUNT 13
struct DM_DEFAULT_GROUP {
  DM_AREA area;
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
  const DM_FEATURE_ENTRY* entries;
  DWORD count;
};
extern const DM_DEFAULT_GROUP g_dmDefaultGroups[DM_DEFAULT_GROUP_COUNT];

// Statuses of DM_GetEntryDefault.
#define DM_DEFAULT_OK 0
#define DM_DEFAULT_ERROR 1
#define DM_DEFAULT_NONE 2  // the model has no default (not an error)

// Results of DM_GetDefaultValue.
#define DM_DEFAULT_VALUE_FOUND 1
#define DM_DEFAULT_VALUE_NONE 2
#define DM_DEFAULT_VALUE_ERROR (-1)

// ---- the defaults walk with constraint resolution ----

#define DM_RETRY_ENTRIES 100
// One entry of the retry list: a feature whose default asked twice in a row
// for a new run (0: free), and whether it still conflicts on this run.
struct DM_DEFAULTS_RETRY_ENTRY {
  WORD featureId;
  DWORD marked;
};

// Results of DM_ApplyModelDefaults.
#define DM_APPLY_DONE 1
#define DM_APPLY_AGAIN 2
#define DM_APPLY_FAILED (-1)

// Resource string appended to the message of a default that cannot be set,
// and the message's title and format.
#define DM_IDS_DEFAULT_SET_ERROR 389
#define DM_DEFAULT_SET_ERROR_CHARS 108
#define DM_DEFAULT_SET_ERROR_TITLE u"Default Set Err"
#define DM_DEFAULT_SET_ERROR_FORMAT u"DDMID = 0x%0x%s"

// Units of the paper texts of item lists (the `mode` of the item list
// functions): 0 millimetres, 1 inches with two decimals, 2 inches with one.
#define DDD_ITEMS_MM 0
#define DDD_ITEMS_INCH 1
#define DDD_ITEMS_INCH_ONE_DECIMAL 2

extern "C" {

// Writes a value with DM_SetValue; a length of -1 is replaced by the
// value's length for its type (a text's bytes with its terminator; 92 for
// a block). 1 on success, 0 on failure or without a value slot.
int DM_PutValue(DM_FEATURE_ID id, void* devmode, void* second, INT length, DM_VALUE_TYPE type,
                const DM_VALUE_SLOT* slot);

// The feature's entry (found through the default group whose range holds
// the ID), or NULL.
const DM_FEATURE_ENTRY* DM_FindFeatureEntry(DM_FEATURE_ID id);
// The entries, count and area of default group 0-12. FALSE (outputs
// cleared) for another group.
BOOL DM_GetDefaultGroup(DWORD group, const DM_FEATURE_ENTRY** entries, DWORD* count, DM_AREA* area);

// The default of one entry: from its handler (flag 1) or the model, then
// the administrator's Special1 value when it has one. 1 with *status 0;
// else 0 with *status DM_DEFAULT_ERROR or DM_DEFAULT_NONE. A text or block
// is a new allocation freed with DM_FreeEntryDefault.
int DM_GetEntryDefault(DDD_MODEL* model, void* second, LPCWSTR deviceName, const DM_FEATURE_ENTRY* entry,
                       DM_VALUE_SLOT* value, DM_VALUE_TYPE* type, INT* length, int* status);
// Frees what DM_GetEntryDefault handed out. 1; 0 without an entry or slot.
int DM_FreeEntryDefault(const DM_FEATURE_ENTRY* entry, DM_VALUE_SLOT* value, DM_VALUE_TYPE type);

// The default of a feature by ID (no second buffer, no device name).
// DM_DEFAULT_VALUE_FOUND, DM_DEFAULT_VALUE_NONE, or DM_DEFAULT_VALUE_ERROR
// (no entry or an error). Freed with DM_FreeDefaultValue.
int DM_GetDefaultValue(DDD_MODEL* model, DM_FEATURE_ID id, DM_VALUE_TYPE* type, INT* length, DM_VALUE_SLOT* value);
int DM_FreeDefaultValue(DM_FEATURE_ID id, DM_VALUE_SLOT* value, DM_VALUE_TYPE type);

// Writes the feature's default. 1, also when it has none; 0 when the
// default cannot be had or the write fails.
int DM_ResetToDefault(DDD_MODEL* model, void* devmode, DM_FEATURE_ID id, void* second);

// Zero-fills the full device mode (5,872 bytes) and the second buffer
// (5,452 bytes), each when given, and writes the default of every feature
// of the buffers given, group by group. A group whose default or write
// fails is left at zero from there on; later groups still run. The result
// is that of the last feature handled: 1, or 0.
int DM_FillDefaults(DDD_MODEL* model, void* devmode, void* second, LPCWSTR deviceName);

// Checks the stored value of a feature (operation DM_OP_CHECK or
// DM_OP_CHECK_INPUT): by its handler, else by the model (the value must be
// one of the feature's options). 1 valid, 0 not valid or unreadable.
int DM_ValidateValue(DDD_MODEL* model, DM_FEATURE_ID id, const void* devmode, const void* second, int operation);
// DM_ValidateValue (operation 2) on 2, 4, 5, 257 and 259: whether the
// device mode is the driver's own. 1 when all hold; 0 at the first that
// does not, and without a device mode.
int DM_ValidateIdentity(DDD_MODEL* model, const void* devmode, const void* second);

// One pass of the defaults walk: every feature whose item list can be made
// is resolved against the constraints with its present value. On the first
// conflict of a feature (or when it is the feature that asked last time,
// which then enters the retry list) the IDs to change are handed back in
// *changedIds (a new zero-terminated array, GlobalFree) and the result is
// DM_APPLY_AGAIN: the caller applies them and calls again with the same
// retry list and last-feature word. A feature of the retry list that still
// conflicts is marked and passed over. DM_APPLY_DONE at the end of the walk;
// DM_APPLY_FAILED on failure, or when a retry entry is still marked at the
// end (then the "Default Set Err" message box names it to the owner
// window). `retry` holds DM_RETRY_ENTRIES entries.
int DM_ApplyModelDefaults(HMODULE resourceModule, HANDLE printer, DDD_MODEL* model, void* devmode, void* second,
                          DM_FEATURE_ID** changedIds, HWND owner, DM_DEFAULTS_RETRY_ENTRY* retry, WORD* lastFeature);

// ---- display item lists ----

// A new item list of the feature without its items: the display kind and
// count from the handler (flag 4) or the model, and the caption. For the
// stamp feature 298 the user's stored stamps are read first and handed back
// in *stamps (the caller frees them with DM_FreeStampBlock; NULL outputs are
// fine). *entry receives the feature's entry. NULL on failure or without an
// entry.
DDD_ITEMS* DDD_CreateFeatureItemHeader(HANDLE printer, DDD_MODEL* model, DM_FEATURE_ID id, HMODULE resourceModule,
                                       int mode, void* devmode, void* second, const DM_FEATURE_ENTRY** entry,
                                       DM_STAMP_BLOCK** stamps);
// The header and its items (DDD_FillFeatureItems); `texts` is the list of
// texts the font features 305 and 358 offer (may be NULL). NULL on failure
// (the partial list is freed).
DDD_ITEMS* DDD_CreateFeatureItems(HANDLE printer, DDD_MODEL* model, DM_FEATURE_ID id, HMODULE resourceModule,
                                  int mode, const DM_TEXT_LIST* texts, void* devmode, void* second,
                                  LPCWSTR printerName);
// Fills items 0 to count - 1 of a header from the handler (flag 8) or the
// model's options, then completes the paper texts of the paper and tray
// features. 1, or 0 on the first failure.
int DDD_FillFeatureItems(HANDLE printer, DDD_MODEL* model, DDD_ITEMS* list, const DM_FEATURE_ENTRY* entry,
                         HMODULE resourceModule, int mode, const DM_STAMP_BLOCK* stamps, const DM_TEXT_LIST* texts,
                         void* devmode, void* second, LPCWSTR printerName);
// Replaces the text of every item (at most 20) whose value is a custom
// paper code held by a slot with the slot's name and size. 1, 0 on failure.
int DDD_SetCustomSlotItemTexts(HMODULE resourceModule, int mode, DDD_ITEMS* list, void* devmode, void* second,
                               LPCWSTR printerName);

// Frees a stamp block (NULL is fine).
void DM_FreeStampBlock(DM_STAMP_BLOCK* stamps);

}  // extern "C"
