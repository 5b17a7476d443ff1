// The keyed list: the one small container behind every per-sheet and
// per-window collection of the user-interface library (cached item lists,
// control records, the control kinds' stores, the favorites lists).
//
// A singly linked list of (key, sub-key, data) nodes; new nodes go to the
// front. Positions count from the far end: index 0 is the oldest node when
// only UI_KeyListPush added nodes, index count - 1 is the head. A lookup
// sub-key of UI_KEY_ANY matches any sub-key. The list never owns the data
// its nodes point to. Records come zero-filled from the global heap.
#pragma once

#include <cstdint>

#include "win/types.h"

// A requested sub-key that matches every sub-key.
#define UI_KEY_ANY 0xFFFFull

struct KEYED_NODE {
  uint64_t key;
  uint64_t subKey;
  KEYED_NODE* next;  // the node added before this one
  void* data;        // not owned
};

struct KEYED_LIST {
  int32_t count;
  KEYED_NODE* head;  // the newest node
};

extern "C" {

// A new empty list, or NULL when memory runs out.
KEYED_LIST* UI_KeyListCreate(void);
// Frees every node and the list (not the data) and nulls *list. 1; a NULL
// *list is 1 without effect; a NULL address 0.
int UI_KeyListDestroy(KEYED_LIST** list);
// A new head node; no check for an existing key. 1; 0 for a NULL list,
// NULL data or no memory.
int UI_KeyListPush(KEYED_LIST* list, uint64_t key, uint64_t subKey, void* data);
// The first node from the head with the key and the sub-key (or any with
// UI_KEY_ANY), NULL when none; *previous (optional) receives the node
// before it in list order (NULL for the head).
KEYED_NODE* UI_KeyListFindNode(const KEYED_LIST* list, uint64_t key, uint64_t subKey, KEYED_NODE** previous);
// The data of that node, or NULL.
void* UI_KeyListFind(const KEYED_LIST* list, uint64_t key, uint64_t subKey);
// 1 after unlinking and freeing the node found (not its data), else 0.
int UI_KeyListRemove(KEYED_LIST* list, uint64_t key, uint64_t subKey);
// The node count; -1 for a NULL list.
int32_t UI_KeyListCount(const KEYED_LIST* list);
// The head's data with *cursor at the node after it; NULL for a NULL or
// empty list (the cursor is then not written).
void* UI_KeyListFirst(const KEYED_LIST* list, KEYED_NODE** cursor);
// The node's data with *cursor at the node after it; NULL for a NULL node.
// First and Next visit the nodes from the newest to the oldest.
void* UI_KeyListNext(KEYED_NODE* node, KEYED_NODE** cursor);
// The data at the index, or NULL when the list is NULL or the index is not
// below the count.
void* UI_KeyListAt(const KEYED_LIST* list, int32_t index);
// 1 after freeing the node at the index; 0 for a NULL list or an index not
// below the count.
int UI_KeyListRemoveAt(KEYED_LIST* list, int32_t index);
// 1 after inserting a new node that takes the index (the nodes from the
// index on move up by one); 0 for a NULL list, an index not below the
// count or no memory. A new newest node is UI_KeyListPush.
int UI_KeyListInsertAt(KEYED_LIST* list, int32_t index, uint64_t key, uint64_t subKey, void* data);

}  // extern "C"
