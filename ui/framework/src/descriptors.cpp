// Group access, row access and the per-sheet group table.
#include "ui/framework/descriptors.h"

#include <cstring>

#include "core/item_lists.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"

namespace {

// The rows below store the address of this constant, so it needs static storage that lasts as long
// as they do; a temporary or a local would leave them with a dangling pointer.
const int16_t kKeepEnabled = UI_ROW_KEEP_ENABLED;

const UI_COMMAND_ACTION kActionOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kActionCancel = {UI_ACTION_CANCEL, nullptr};
const UI_COMMAND_ACTION kActionDefaults = {UI_ACTION_FOCUS_DEFAULTS, nullptr};
const UI_COMMAND_ACTION kActionHelp = {UI_ACTION_PAGE_HELP, nullptr};

}  // namespace

// UI_FindCtrlForMessage() searches these rows after the group's own rows, so a group that lists
// one of these ids itself takes precedence. Ids 1091 and 2 share the cancel action; 2 is IDCANCEL,
// the id Windows sends for Esc, and UI_SlotPageCommand() holds it back on sheet pages.
const CTRL_DESC UI_COMMON_ROWS[UI_COMMON_ROW_COUNT] = {
    {1092, 0, nullptr, 6, nullptr, &kActionOk, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {1091, 0, nullptr, 6, nullptr, &kActionCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {2, 0, nullptr, 6, nullptr, &kActionCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {1090, 0, nullptr, 6, nullptr, &kActionDefaults, UI_NO_ID, UI_NO_ID, nullptr},
    {1341, 0, nullptr, 6, nullptr, &kActionHelp, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
};

extern "C" {

// The cast to unsigned folds both range checks into one: index -1 becomes 4294967295 and fails the
// same test as an index that is too large. A valid index can still give null, because a number
// without a page leaves its entry empty.
CTRL_GROUP* UI_GroupTableAt(const UI_SHEET_GROUPS* table, int32_t index) {
  if (table == nullptr || static_cast<uint32_t>(index) >= UI_GROUP_COUNT) return nullptr;
  return table->groups[index];
}

CTRL_GROUP* UI_GroupAt(HWND window, int32_t index) { return UI_GroupTableAt(UI_WndGroupTable(window), index); }

// The count is required and the rows are optional. Both outputs stay untouched on failure, so a
// caller must test the return value or preset them, as UI_DispatchToSlot() does.
int UI_GetCtrlGroup(HWND window, int32_t index, const CTRL_DESC** descs, int32_t* count) {
  if (count == nullptr) return 0;
  CTRL_GROUP* group = UI_GroupAt(window, index);
  if (group == nullptr) return 0;
  if (descs != nullptr) *descs = group->descs;
  *count = group->count;
  return 1;
}

const CTRL_DESC* UI_GetCtrlGroupDescs(HWND window, int32_t index) {
  CTRL_GROUP* group = UI_GroupAt(window, index);
  return group != nullptr ? group->descs : nullptr;
}

// Returns -1 for a missing group, which keeps it apart from a group that exists with 0 rows.
int32_t UI_GetCtrlGroupCount(HWND window, int32_t index) {
  CTRL_GROUP* group = UI_GroupAt(window, index);
  return group != nullptr ? group->count : -1;
}

// Linear search in array order: with a duplicate id the first row wins. A zero or negative count
// simply finds nothing.
const CTRL_DESC* UI_FindCtrlInRows(const CTRL_DESC* descs, int32_t count, int32_t ctrlId) {
  if (descs == nullptr) return nullptr;
  for (int32_t n = 0; n < count; ++n) {
    if (descs[n].ctrlId == ctrlId) return &descs[n];
  }
  return nullptr;
}

const CTRL_DESC* UI_FindCtrlInGroup(HWND window, int32_t index, int32_t ctrlId) {
  CTRL_GROUP* group = UI_GroupAt(window, index);
  return group != nullptr ? UI_FindCtrlInRows(group->descs, group->count, ctrlId) : nullptr;
}

// Two rows are partners when they point to the same value array and the other one has the wanted
// kind. The arrays are compared by address, so equal contents at different addresses do not match.
// The row itself is not excluded: asking for its own kind can return it.
const CTRL_DESC* UI_FindPartnerCtrl(const UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, int16_t kind) {
  if (context == nullptr || row == nullptr) return nullptr;
  CTRL_GROUP* group = UI_GroupAt(window, context->groupIndex);
  if (group == nullptr) return nullptr;
  for (int32_t n = 0; n < group->count; ++n) {
    const CTRL_DESC* other = &group->descs[n];
    if (other->values == row->values && other->kind == kind) return other;
  }
  return nullptr;
}

// The index is not checked against any length; the caller must keep it inside the array. The same
// holds for UI_NestedPageAt().
const CTRL_DESC* UI_CtrlAt(const CTRL_DESC* descs, int32_t n) { return descs != nullptr ? &descs[n] : nullptr; }

const PAGE_DESC* UI_NestedPageAt(const PAGE_DESC* const* pages, int32_t n) {
  return pages != nullptr ? pages[n] : nullptr;
}

int UI_CtrlGetId(const CTRL_DESC* row, int32_t* id) {
  if (row == nullptr || id == nullptr) return 0;
  *id = row->ctrlId;
  return 1;
}

int32_t UI_CtrlGetValueCount(const CTRL_DESC* row) { return row != nullptr ? row->valueCount : -1; }

const void* UI_CtrlGetHandlerRec(const CTRL_DESC* row) { return row != nullptr ? row->kindData : nullptr; }

int UI_CtrlGetKind(const CTRL_DESC* row, int16_t* kind) {
  if (row == nullptr || kind == nullptr) return 0;
  *kind = row->kind;
  return 1;
}

const CTRL_VALUE* UI_CtrlValueAt(const CTRL_DESC* row, int32_t n) {
  if (row == nullptr || row->values == nullptr || n < 0 || n >= row->valueCount) return nullptr;
  return &row->values[n];
}

// The index is set to 0 before the search, so 0 means "first value" only when the function returns
// 1. Both ids are cut to signed 16 bits before comparing, which makes 65535 and -1 the same id
// whichever way the field is declared.
int UI_CtrlFindValueIndex(const CTRL_DESC* row, uint16_t featureId, int32_t* index) {
  if (index == nullptr) return 0;
  *index = 0;
  if (row == nullptr || row->valueCount == -1) return 0;
  for (int32_t n = 0; n < row->valueCount && row->values != nullptr; ++n) {
    if (static_cast<int16_t>(row->values[n].featureId) == static_cast<int16_t>(featureId)) {
      *index = n;
      return 1;
    }
  }
  return 0;
}

// Builds the table indexed by page number: for each number it looks for a page that carries it and
// has a group, then copies that group record. Numbers without such a page stay null, since GPTR
// memory starts zeroed. The caller owns the result and releases it with UI_DestroyGroupTable().
UI_SHEET_GROUPS* UI_CreateGroupTable(const PAGE_DESC* const* pages, int32_t count) {
  auto* table = static_cast<UI_SHEET_GROUPS*>(GlobalAlloc(GPTR, sizeof(UI_SHEET_GROUPS)));
  if (table == nullptr) return nullptr;
  for (int32_t index = 0; index < UI_GROUP_COUNT; ++index) {
    for (int32_t n = 0; n < count; ++n) {
      const PAGE_DESC* page = pages[n];
      if (page == nullptr || page->pageNumber != index || page->group == nullptr) continue;
      table->groups[index] = static_cast<CTRL_GROUP*>(GlobalAlloc(GPTR, sizeof(CTRL_GROUP)));
      if (table->groups[index] == nullptr) {
        // The half-built table can go through the normal teardown: unused entries are null and
        // itemCache is still null, which the list functions accept.
        UI_DestroyGroupTable(table);
        // A copy by value gives the table its own record, so clearing reload through UI_GroupAt()
        // does not touch the page's group.
        return nullptr;
      }
      *table->groups[index] = *page->group;
      break;  // the first record with the number wins
    }
  }
  table->itemCache = UI_KeyListCreate();
  if (table->itemCache == nullptr) {
    UI_DestroyGroupTable(table);
    return nullptr;
  }
  return table;
}

// Frees the group copies, then the cache entries, then the list and the table. The entries must go
// before UI_KeyListDestroy(), which frees the nodes but not the data they point to.
void UI_DestroyGroupTable(UI_SHEET_GROUPS* table) {
  if (table == nullptr) return;
  for (CTRL_GROUP*& group : table->groups) {
    if (group != nullptr) GlobalFree(group);
    group = nullptr;
  }
  KEYED_NODE* cursor = nullptr;
  // The cursor already holds the following node when the data is returned, so freeing the entry in
  // the body does not disturb the walk.
  for (void* data = UI_KeyListFirst(table->itemCache, &cursor); data != nullptr;
       data = UI_KeyListNext(cursor, &cursor)) {
    auto* entry = static_cast<ITEM_CACHE_ENTRY*>(data);
    DDD_FreeItems(entry->list);
    GlobalFree(entry);
  }
  UI_KeyListDestroy(&table->itemCache);
  GlobalFree(table);
}

}  // extern "C"
