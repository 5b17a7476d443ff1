// The static tables of every page, nested page and sub-dialog: control
// descriptors (one row per dialog control), control groups, page records
// and page information, the per-sheet copy of the groups, and their
// accessors.
//
// A page is a PAGE_DESC; it names a CTRL_GROUP whose rows (CTRL_DESC) say
// which dialog control each is, which features it shows, which control kind
// handles it and which page handler runs in place of the kind handler. The
// rows are shared, read-only data; each sheet keeps its own copy of the
// groups so that a group's reload flag can change per sheet.
#pragma once

#include <cstdint>

#include "ui/framework/keyed_list.h"
#include "win/types.h"

// No control or no string, in any control-ID or string-ID field.
#define UI_NO_ID (-3)
// No group, where a group index is expected: every operation ignores it.
#define UI_GROUP_NONE (-4)
// Group indexes 0..58; the group index of a page is its page number.
#define UI_GROUP_COUNT 59

// Window kinds: what each dialog procedure hands to the dispatcher.
#define UI_WND_PAGE 1
#define UI_WND_NESTED_PAGE 3
#define UI_WND_DIALOG 4

// Pass mask bits of a control value.
#define UI_PASS_ACTIVATE 1  // items evaluated against the constraints on activation
#define UI_PASS_CHANGE 2    // current item re-evaluated after a change

// Row flags.
#define UI_ROW_KEEP_ENABLED 1   // stays enabled on a read-only sheet, label untouched
#define UI_ROW_UNTOUCHED_RO 4   // not touched on a read-only sheet, label follows it

struct UI_HANDLER_CTX;
struct CTRL_DESC;

// Page handlers of rows and kind handlers: (context, message, wParam,
// lParam, row, the row's kind data) -> 0 handled, non-zero refused or not
// theirs.
typedef int32_t (*UI_CTRL_HANDLER)(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// A dialog procedure (the platform's DLGPROC shape).
typedef INT_PTR (*UI_DLGPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct CTRL_VALUE {
  uint16_t featureId;  // device-mode feature, or a page-local item (0x9000 and above)
  uint16_t passMask;   // UI_PASS_*
};

struct CTRL_DESC {
  int32_t ctrlId;      // dialog item ID, UI_NO_ID for a row without a window
  int32_t valueCount;  // entries of `values`
  const CTRL_VALUE* values;
  int16_t kind;                 // control kind 0..15
  UI_CTRL_HANDLER pageHandler;  // runs in place of the kind handler, or NULL
  const void* kindData;         // layout belongs to the kind, or NULL
  int32_t labelId;              // static control with the label, UI_NO_ID none
  int32_t labelTextId;          // resource string of the label, UI_NO_ID none
  const int16_t* flags;         // UI_ROW_* word, or NULL
};

struct CTRL_GROUP {
  const CTRL_DESC* descs;
  int32_t count;
  int32_t helpTopic;           // help context of the page's Help button
  const int32_t* helpMap;      // (control ID, help context) pairs ended by control ID 0
  const int32_t* readOnlyList;  // control IDs ended by UI_NO_ID, or NULL
  int32_t reload;               // per-sheet: set after an apply, cleared on activation
};

struct PAGE_INFO;

struct PAGE_DESC {
  int32_t pageNumber;  // 1..58, also the group index
  const CTRL_GROUP* group;
  const PAGE_INFO* info;  // NULL for nested pages and sub-dialogs
};

struct PAGE_INFO {
  int32_t templateId;  // dialog template in the resource module
  UI_DLGPROC proc;
  int32_t pageNumber;
  int32_t titleStringId;  // UI_NO_ID: the title comes from the template or the title feature
  int32_t titleFeature;   // 0 none, else the description's text of this feature is the tab title
  const PAGE_DESC* const* subPages;
  int32_t subPageCount;
};

// The per-sheet group table: a private copy of each group by index (NULL
// where no page has the number) and the sheet's item-list cache.
struct UI_SHEET_GROUPS {
  CTRL_GROUP* groups[UI_GROUP_COUNT];
  KEYED_LIST* itemCache;  // ITEM_CACHE_ENTRY by feature ID, sub-key UI_KEY_ANY
};

// The five built-in rows searched after a group's own rows.
#define UI_COMMON_ROW_COUNT 5
extern const CTRL_DESC UI_COMMON_ROWS[UI_COMMON_ROW_COUNT];

extern "C" {

// ---- group access (any window whose sheet record is attached) ----

// The sheet's copy of the group, NULL for an index above 58 (compared
// unsigned, so negative ones fail too) or without a group table.
CTRL_GROUP* UI_GroupAt(HWND window, int32_t index);
// 1 with the rows and count; 0 when `count` is NULL or the group is missing.
int UI_GetCtrlGroup(HWND window, int32_t index, const CTRL_DESC** descs, int32_t* count);
const CTRL_DESC* UI_GetCtrlGroupDescs(HWND window, int32_t index);
// The row count; -1 for an index above 58 or a missing group.
int32_t UI_GetCtrlGroupCount(HWND window, int32_t index);
// The first row with the control ID, or NULL (also for a count of 0 or less).
const CTRL_DESC* UI_FindCtrlInGroup(HWND window, int32_t index, int32_t ctrlId);
// The first row of the context's group with the same values pointer as
// `row` and the given kind (a spin control's buddy edit), or NULL.
const CTRL_DESC* UI_FindPartnerCtrl(const UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, int16_t kind);
// Row n of an array (NULL for a NULL array).
const CTRL_DESC* UI_CtrlAt(const CTRL_DESC* descs, int32_t n);
// Nested-page entry n of a row's kind data (NULL for a NULL array).
const PAGE_DESC* UI_NestedPageAt(const PAGE_DESC* const* pages, int32_t n);

// The same lookups over a group table itself, without a window.
CTRL_GROUP* UI_GroupTableAt(const UI_SHEET_GROUPS* table, int32_t index);
const CTRL_DESC* UI_FindCtrlInRows(const CTRL_DESC* descs, int32_t count, int32_t ctrlId);

// ---- row access ----

// 1 with the control ID, 0 when either pointer is NULL.
int UI_CtrlGetId(const CTRL_DESC* row, int32_t* id);
// The value count, -1 for a NULL row.
int32_t UI_CtrlGetValueCount(const CTRL_DESC* row);
// The kind data (NULL for a NULL row).
const void* UI_CtrlGetHandlerRec(const CTRL_DESC* row);
// 1 with the kind, 0 for NULL pointers.
int UI_CtrlGetKind(const CTRL_DESC* row, int16_t* kind);
// Value pair n, NULL outside 0..count-1.
const CTRL_VALUE* UI_CtrlValueAt(const CTRL_DESC* row, int32_t n);
// 1 with the index of the value pair whose feature ID equals `featureId`
// (compared as signed 16 bits); 0 with index 0 when none, 0 also for a
// count of -1 or a NULL out pointer.
int UI_CtrlFindValueIndex(const CTRL_DESC* row, uint16_t featureId, int32_t* index);

// ---- group table (the sheet builder) ----

// A new table: per index 0..58 a copy of the group of the first page record
// with that number, and an empty item-list cache. NULL when an allocation
// fails (what was made is freed).
UI_SHEET_GROUPS* UI_CreateGroupTable(const PAGE_DESC* const* pages, int32_t count);
// Frees the copies, then every cached item list with its node, and the
// cache. A NULL table is fine.
void UI_DestroyGroupTable(UI_SHEET_GROUPS* table);

}  // extern "C"
