// Inside the constraint resolution: value handling shared by the resolver,
// the record checks, the paper tests and the built-in rules, and the steps
// of the evaluation that only the resolution itself calls.
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "core/value_access.h"

namespace cst {

// A value held in a value slot: numbers in the low-order bytes; for a text
// the slot holds the text's address (so &slot addresses the text pointer,
// as the comparisons expect).
struct Value {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
};

// Bytes a value of `type` takes at a value pointer: 4 for 1, 4, 5, 7, 10;
// 2 for 2, 3; 1 for 8; 0 for the pointer types 6 and 9 and anything else.
uint32_t NumberWidth(DM_VALUE_TYPE type);
// TRUE for the types whose value pointer addresses a pointer (6, 9).
bool IsPointerType(DM_VALUE_TYPE type);

// Loads the value at `value` (see "Values" in core/constraints.h) into a
// slot. False for a NULL value or a type without a known width.
bool LoadValue(DM_VALUE_TYPE type, const void* value, DM_VALUE_SLOT* slot);
// The number in a slot by its type: sign-extended for 2, 4, 10, zero-extended
// for 1, 3, 5, 8; 0 for other types.
int64_t SlotNumber(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot);
// The change's value as a number (0 without one).
int64_t ChangeNumber(const CST_CHANGE* change);

// Reads a feature from the context's buffers. The DM_GetValue result.
DMRESULT ReadSetting(const CST_CONTEXT* context, DM_FEATURE_ID id, Value* value);
// Reads a number feature: true with *number (by its reported type).
bool ReadNumber(const CST_CONTEXT* context, DM_FEATURE_ID id, int64_t* number);
// Reads a text feature: true with *text pointing into the buffers.
bool ReadText(const CST_CONTEXT* context, DM_FEATURE_ID id, LPCWSTR* text);
// The value of a feature from the change when the change is that feature
// and carries a value, else from the settings.
bool ReadNumberOrChange(const CST_CONTEXT* context, const CST_CHANGE* change, DM_FEATURE_ID id, int64_t* number);

// Element `index` of a typed value of the description (a plain value or a
// resolved value array) in a slot; a text element gives the text's address.
// False past the count or for an element that cannot be held.
bool ElementSlot(const DDD_VALUE& value, WORD index, DM_VALUE_SLOT* slot);
// Element count of a typed value: 0 without a value.
WORD ElementCount(const DDD_ITEM& item);

// A copy of a typed value that the evaluation may resolve (value array
// references) without touching the record; frees what it comes to own.
class ResolvedValue {
 public:
  ResolvedValue() = default;
  ResolvedValue(const ResolvedValue&) = delete;
  ResolvedValue& operator=(const ResolvedValue&) = delete;
  ~ResolvedValue();
  // Copies the item's value and resolves a value array reference. False
  // when the array cannot be read, or for an array of texts (its elements
  // stay encoded in the file and cannot be compared).
  bool Resolve(DDD_READER* mainReader, const DDD_ITEM& item);
  const DDD_VALUE& value() const { return value_; }
  WORD count() const { return hasValue_ ? value_.count : 0; }

 private:
  DDD_VALUE value_{};
  bool hasValue_ = false;
  bool resolved_ = false;
};

// The mode filter of a record's flags word: true when the record is
// evaluated in `mode`.
bool PassesModeFilter(int mode, WORD flags);

// A VALUE_SET on the stack or inside another block: its lists at their
// inside room. Free* gives back the grown blocks.
void InitSet(VALUE_SET* set);
void FreeSetBlocks(VALUE_SET* set);

// A local ID list with its inside room, freed at the end of its scope.
template <WORD Room>
struct LocalList {
  WORD room[Room] = {};
  WORD* ids = room;
  WORD count = 0;
  LocalList() = default;
  LocalList(const LocalList&) = delete;
  LocalList& operator=(const LocalList&) = delete;
  ~LocalList() { Release(); }
  void Release();
  void Clear() {
    Release();
    count = 0;
  }
};

void FreeListBlock(WORD* ids, WORD* room);

template <WORD Room>
void LocalList<Room>::Release() {
  FreeListBlock(ids, room);
  ids = room;
}

// ---- steps of the evaluation ----

// The record check of one change (Part of the resolver): reads the change's
// feature or option record and evaluates its two constraint lists.
CST_STATUS CheckChange(int mode, HANDLE printer, const CST_CONTEXT* context, const CST_CHANGE* change,
                       const WORD* watchList, const VALUE_SET* previous, VALUE_SET* set, WORD** outList,
                       WORD* count, int useFeatureRecord);

// One pass of one record: 1 fires by its conditions, 3 fires without
// conditions, 0 does not fire, 2 an error. passValue: the trigger value of
// this pass, or NULL for a pass without a value test.
WORD EvaluateRecord(int mode, int collect, int which, HANDLE printer, const CST_CONTEXT* context,
                    const CST_CHANGE* change, VALUE_SET* set, const DDD_CONSTRAINT_RECORD* record,
                    const DDD_RECORD* featureRecord, const DM_VALUE_SLOT* passValue, DM_VALUE_TYPE passType,
                    WORD** outList, WORD* count, WORD* reasons);
// The conditions of a record: 1 a group holds (the record fires), 0 none,
// 2 an error.
WORD EvaluateRecordConditions(int mode, int which, HANDLE printer, const CST_CONTEXT* context,
                              const CST_CHANGE* change, const DDD_RECORD* featureRecord,
                              const DDD_CONSTRAINT_RECORD* record, WORD** outList, WORD* count, WORD* reasons);
// Adds the related features of a record to list 3 of the set.
CST_STATUS CollectRelatedFeatures(int which, const DDD_CONSTRAINT_RECORD* record, VALUE_SET* set);
// Mode 1: the features of a complete group are resolved as they stand; 1 when
// one of them has a code-1 conflict, 0 none, 2 an error.
WORD CheckPendingFeatures(HANDLE printer, const CST_CONTEXT* context, const WORD* ids, WORD count);
// Applies the actions of a record: 4 applied, 3 none to apply, 1 a value
// that cannot be written, 2 out of memory.
WORD ApplyRuleActions(const CST_CONTEXT* context, const DDD_CONSTRAINT_RECORD* record, WORD** changed,
                      WORD* changedCount);

}  // namespace cst
