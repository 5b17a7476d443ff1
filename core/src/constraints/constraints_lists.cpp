// Value sets and the ID lists of the constraint resolution.
//
// A list keeps its first entries in room its owner provides and moves to a
// heap block when it outgrows that room, growing in steps of CST_LIST_STEP:
// a resolution of a change therefore allocates nothing in the common case.
#include <cstring>

#include "constraints_internal.h"
#include "win/heap.h"

namespace cst {

namespace {

// Capacity of a list of `count` entries with inside room `room`.
DWORD Capacity(WORD room, WORD count) {
  if (count <= room) return room;
  const DWORD beyond = static_cast<DWORD>(count) - room;
  return room + (beyond + CST_LIST_STEP - 1) / CST_LIST_STEP * CST_LIST_STEP;
}

void FreeGrown(WORD*& ids, WORD* room) {
  if (ids && ids != room) GlobalFree(ids);
  ids = room;
}

// Copies one list of a set into another set's list (heap block when it does
// not fit the room).
bool CopyList(WORD** dstIds, WORD* dstCount, WORD* dstRoom, WORD room, const WORD* srcIds, WORD srcCount) {
  *dstCount = 0;
  *dstIds = dstRoom;
  if (srcCount == 0 || !srcIds) return true;
  if (srcCount > room) {
    const DWORD cap = Capacity(room, srcCount);
    WORD* block = static_cast<WORD*>(GlobalAlloc(GPTR, cap * sizeof(WORD)));
    if (!block) return false;
    *dstIds = block;
  }
  std::memcpy(*dstIds, srcIds, srcCount * sizeof(WORD));
  *dstCount = srcCount;
  return true;
}

}  // namespace

void FreeListBlock(WORD* ids, WORD* room) {
  if (ids && ids != room) GlobalFree(ids);
}

void InitSet(VALUE_SET* set) {
  std::memset(set, 0, sizeof(*set));
  set->ids1 = set->room1;
  set->ids2 = set->room2;
  set->ids3 = set->room3;
}

void FreeSetBlocks(VALUE_SET* set) {
  FreeGrown(set->ids1, set->room1);
  FreeGrown(set->ids2, set->room2);
  FreeGrown(set->ids3, set->room3);
}

}  // namespace cst

using namespace cst;

extern "C" {

VALUE_SET* CST_ValueSetCreate(void) {
  VALUE_SET* set = static_cast<VALUE_SET*>(GlobalAlloc(GPTR, sizeof(VALUE_SET)));
  if (set) InitSet(set);
  return set;
}

WORD CST_ValueSetDestroy(VALUE_SET* set) {
  if (!set) return 0;
  FreeSetBlocks(set);
  GlobalFree(set);
  return 1;
}

CST_STATUS CST_ResultReset(VALUE_SET* set) {
  if (!set) return CST_ERR_ARGUMENT;
  FreeSetBlocks(set);
  InitSet(set);
  return CST_OK;
}

CST_STATUS CST_ResultCopy(VALUE_SET* destination, const VALUE_SET* source) {
  if (!destination || !source) return CST_ERR_ARGUMENT;
  if (destination == source) return CST_OK;
  FreeSetBlocks(destination);
  InitSet(destination);
  destination->reserved = source->reserved;
  destination->code = source->code;
  destination->reasons = source->reasons;
  if (!CopyList(&destination->ids1, &destination->count1, destination->room1, CST_ROOM_FIRED, source->ids1,
                source->count1) ||
      !CopyList(&destination->ids2, &destination->count2, destination->room2, CST_ROOM_FIRED, source->ids2,
                source->count2) ||
      !CopyList(&destination->ids3, &destination->count3, destination->room3, CST_ROOM_RELATED, source->ids3,
                source->count3)) {
    FreeSetBlocks(destination);
    InitSet(destination);
    return CST_ERR_MEMORY;
  }
  return CST_OK;
}

CST_STATUS CST_ListAdd(WORD id, WORD room, WORD** list, WORD* count) {
  if (!list || !count || !*list) return CST_ERR_ARGUMENT;
  WORD* ids = *list;
  const WORD n = *count;
  for (WORD i = 0; i < n; ++i) {
    if (ids[i] == id) return CST_OK;
  }
  if (n == 0xFFFF) return CST_ERR_MEMORY;
  const DWORD capacity = Capacity(room, n);
  if (n >= capacity) {
    // Full: a new block of capacity + 5 entries takes the entries over.
    const DWORD grown = capacity + CST_LIST_STEP;
    WORD* block = static_cast<WORD*>(GlobalAlloc(GPTR, grown * sizeof(WORD)));
    if (!block) return CST_ERR_MEMORY;
    if (n > 0) std::memcpy(block, ids, n * sizeof(WORD));
    if (n > room) GlobalFree(ids);
    ids = block;
    *list = block;
  }
  ids[n] = id;
  *count = static_cast<WORD>(n + 1);
  return CST_OK;
}

CST_STATUS CST_ListAddAll(WORD room, WORD** list, WORD* count, const WORD* ids, WORD number) {
  if (number == 0) return CST_OK;
  if (!ids) return CST_ERR_ARGUMENT;
  for (WORD i = 0; i < number; ++i) {
    const CST_STATUS s = CST_ListAdd(ids[i], room, list, count);
    if (s != CST_OK) return s;
  }
  return CST_OK;
}

CST_STATUS CST_ResultAddFeature(int which, VALUE_SET* set, WORD id) {
  if (!set) return CST_ERR_ARGUMENT;
  if (which == 0) return CST_ListAdd(id, CST_ROOM_FIRED, &set->ids1, &set->count1);
  return CST_ListAdd(id, CST_ROOM_FIRED, &set->ids2, &set->count2);
}

CST_STATUS CST_AddUniqueId(WORD id, WORD* list, DWORD capacity) {
  if (!list || capacity == 0 || id == 0) return CST_ERR_ARGUMENT;
  DWORD used = 0;
  while (used < capacity && list[used] != 0) {
    if (list[used] == id) return CST_OK;
    ++used;
  }
  if (used + 1 >= capacity) return CST_ERR_MEMORY;
  list[used] = id;
  list[used + 1] = 0;
  return CST_OK;
}

}  // extern "C"
