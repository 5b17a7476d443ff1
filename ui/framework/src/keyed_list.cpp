/*
 * Keeps data pointers in a singly linked list under a two-part key. New entries are pushed at the
 * head, so key searches and cursor walks meet the newest first, while indexes count from the other
 * end, with 0 as the oldest. The stored count translates an index into steps from the head, so
 * every change to the chain must update it too. The list owns its nodes but not the data, which
 * the caller frees before dropping the list.
 */
#include "ui/framework/keyed_list.h"

#include "win/heap.h"

namespace {

KEYED_NODE* NewNode(uint64_t key, uint64_t subKey, void* data) {
  auto* node = static_cast<KEYED_NODE*>(GlobalAlloc(GPTR, sizeof(KEYED_NODE)));
  if (node == nullptr) return nullptr;
  node->key = key;
  node->subKey = subKey;
  node->data = data;
  return node;
}

// The node at the index and the node before it in list order (nearer the
// head); the caller has checked 0 <= index < count.
KEYED_NODE* NodeAt(const KEYED_LIST* list, int32_t index, KEYED_NODE** previous) {
  KEYED_NODE* before = nullptr;
  KEYED_NODE* node = list->head;
  // Turns the index into steps from the head. After pushing A, B and C the chain is C, B, A with
  // count 3: index 0 takes 2 steps to A, and index 2 takes none and gives C.
  for (int32_t steps = list->count - 1 - index; steps > 0 && node != nullptr; --steps) {
    before = node;
    node = node->next;
  }
  if (previous != nullptr) *previous = before;
  return node;
}

// A null previous means that the node is the head. The caller must pass the node's real
// predecessor, as found by the same search. The node is freed, but its data is left alone.
void Unlink(KEYED_LIST* list, KEYED_NODE* node, KEYED_NODE* previous) {
  if (previous == nullptr) {
    list->head = node->next;
  } else {
    previous->next = node->next;
  }
  GlobalFree(node);
  --list->count;
}

bool ValidIndex(const KEYED_LIST* list, int32_t index) {
  return list != nullptr && index >= 0 && index < list->count;
}

}  // namespace

extern "C" {

KEYED_LIST* UI_KeyListCreate(void) {
  return static_cast<KEYED_LIST*>(GlobalAlloc(GPTR, sizeof(KEYED_LIST)));
}

// Clears the caller's pointer, so calling it again is harmless and returns 1. The data pointers
// are lost with the nodes, so whatever they own must be released beforehand.
int UI_KeyListDestroy(KEYED_LIST** list) {
  if (list == nullptr) return 0;
  if (*list == nullptr) return 1;
  KEYED_NODE* node = (*list)->head;
  while (node != nullptr) {
    KEYED_NODE* next = node->next;
    GlobalFree(node);
    node = next;
  }
  GlobalFree(*list);
  *list = nullptr;
  return 1;
}

// Null data is refused because the walking functions return null to mark the end; a null entry
// would cut a walk short.
int UI_KeyListPush(KEYED_LIST* list, uint64_t key, uint64_t subKey, void* data) {
  if (list == nullptr || data == nullptr) return 0;
  KEYED_NODE* node = NewNode(key, subKey, data);
  if (node == nullptr) return 0;
  node->next = list->head;
  list->head = node;
  ++list->count;
  return 1;
}

// Starts at the head, so among duplicate keys the newest entry is found. UI_KEY_ANY as the sub key
// accepts any sub key. The node before the match is handed out for Unlink(), and is null when the
// match is the head.
KEYED_NODE* UI_KeyListFindNode(const KEYED_LIST* list, uint64_t key, uint64_t subKey, KEYED_NODE** previous) {
  if (previous != nullptr) *previous = nullptr;
  if (list == nullptr) return nullptr;
  KEYED_NODE* before = nullptr;
  for (KEYED_NODE* node = list->head; node != nullptr; before = node, node = node->next) {
    if (node->key == key && (subKey == UI_KEY_ANY || node->subKey == subKey)) {
      if (previous != nullptr) *previous = before;
      return node;
    }
  }
  return nullptr;
}

void* UI_KeyListFind(const KEYED_LIST* list, uint64_t key, uint64_t subKey) {
  KEYED_NODE* node = UI_KeyListFindNode(list, key, subKey, nullptr);
  return node != nullptr ? node->data : nullptr;
}

// Removes one entry, the newest match; older duplicates stay and become visible to the next
// search. The data is not returned, so a caller that must free it has to fetch it first.
int UI_KeyListRemove(KEYED_LIST* list, uint64_t key, uint64_t subKey) {
  KEYED_NODE* previous = nullptr;
  KEYED_NODE* node = UI_KeyListFindNode(list, key, subKey, &previous);
  if (node == nullptr) return 0;
  Unlink(list, node, previous);
  return 1;
}

int32_t UI_KeyListCount(const KEYED_LIST* list) { return list != nullptr ? list->count : -1; }

// On an empty list the cursor is not written, so the caller should initialise it.
void* UI_KeyListFirst(const KEYED_LIST* list, KEYED_NODE** cursor) {
  if (list == nullptr || list->head == nullptr) return nullptr;
  return UI_KeyListNext(list->head, cursor);
}

// Moves the cursor on before returning the data, so the current node may be removed during the
// walk. Removing the node the cursor points to would break it.
void* UI_KeyListNext(KEYED_NODE* node, KEYED_NODE** cursor) {
  if (node == nullptr) return nullptr;
  if (cursor != nullptr) *cursor = node->next;
  return node->data;
}

void* UI_KeyListAt(const KEYED_LIST* list, int32_t index) {
  if (!ValidIndex(list, index)) return nullptr;
  KEYED_NODE* node = NodeAt(list, index, nullptr);
  return node != nullptr ? node->data : nullptr;
}

int UI_KeyListRemoveAt(KEYED_LIST* list, int32_t index) {
  if (!ValidIndex(list, index)) return 0;
  KEYED_NODE* previous = nullptr;
  KEYED_NODE* node = NodeAt(list, index, &previous);
  if (node == nullptr) return 0;
  Unlink(list, node, previous);
  return 1;
}

// The index must already exist, so an empty list refuses the call and a new newest entry needs
// UI_KeyListPush(). With the chain C, B, A, inserting X at 1 gives C, B, X, A: X now has index 1
// and B moves to 2.
int UI_KeyListInsertAt(KEYED_LIST* list, int32_t index, uint64_t key, uint64_t subKey, void* data) {
  if (!ValidIndex(list, index)) return 0;
  KEYED_NODE* at = NodeAt(list, index, nullptr);
  if (at == nullptr) return 0;
  KEYED_NODE* node = NewNode(key, subKey, data);
  if (node == nullptr) return 0;
  // Between the node at the index and the next older one: the new node
  // then counts `index` from the far end and the one it displaced moves up.
  node->next = at->next;
  // Must follow the line that sets node->next; in the reverse order the older part of the chain
  // would be lost.
  at->next = node;
  ++list->count;
  return 1;
}

}  // extern "C"
