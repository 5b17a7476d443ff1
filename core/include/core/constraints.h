// Constraint resolution: does a setting clash with the other settings?
//
// When a setting changes, the driver decides whether the new value clashes
// with the rest of the device mode and the second settings buffer, and which
// other features are concerned. The rules are the constraint records of the
// device description (types 7 and 8, core/ddd_reader.h), attached to feature
// and option records, and a few built-in per-feature rules
// (core/feature_rules.h). One resolution fills a VALUE_SET: a conflict code
// ranked by a fixed priority, the IDs of the records that fired, the
// features involved and, for paper conflicts, reason bits
// (core/paper_constraints.h). The same evaluator can instead apply the
// actions of the records that fire.
//
// Values. A value pointer addresses the value in the width of its type
// (4 bytes for types 1, 4, 5 and 10, 2 for 2 and 3, 1 for 8); a value slot
// of DM_GetValue (8 bytes, low-order first) works for every number type.
// For a text (type 6) the pointer addresses the text pointer. NULL means "no
// value": the value that the settings hold now is tested.
//
// ID lists. Lists of 16-bit IDs keep their first entries in room that the
// owner provides (the "inside room") and grow on the global heap beyond it
// in steps of 5 (CST_ListAdd). A list is passed as the address of its
// current storage pointer and the address of its count; once it has grown,
// the storage is a heap block that the list's owner frees with GlobalFree
// (the VALUE_SET frees its own).
//
// Statuses (CST_STATUS) unless a function says otherwise: 0 success, 1 a bad
// argument or a value or record that cannot be read, 2 out of memory, 6 no
// rule applies. Nothing here keeps state between calls or locks anything.
#pragma once

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/feature_table.h"
#include "win/types.h"

typedef WORD CST_STATUS;
#define CST_OK 0
#define CST_ERR_ARGUMENT 1
#define CST_ERR_MEMORY 2
#define CST_NO_RULE 6

// Modes of the resolver and the record checks.
#define CST_MODE_ALL 0       // every record
#define CST_MODE_DEFAULTS 1  // the defaults builder: skips 0x200 and 0x4000 records, checks pending groups
#define CST_MODE_ACTIONS 2   // the action pass of the pages: skips 0x100 and 0x4000 records
#define CST_MODE_ONLY_4000 3 // only records with 0x4000

// Bits of a constraint record's flags word.
#define CST_FLAGS_CODE_MASK 0x00FF    // the record's conflict code
#define CST_FLAGS_SKIP_MODE2 0x0100
#define CST_FLAGS_SKIP_MODE1 0x0200
#define CST_FLAGS_KIND_MASK 0x3C00    // paper-fit kind (core/paper_constraints.h)
#define CST_FLAGS_MODE3_ONLY 0x4000

// Results of CST_TestOperator.
#define CST_TEST_HOLDS 9
#define CST_TEST_FAILS 10
#define CST_TEST_UNSUPPORTED 11   // the operator is not supported for the type
#define CST_TEST_NO_POINTER 6     // a value pointer is missing
#define CST_TEST_TYPE_MISMATCH 7  // the two value types differ
#define CST_TEST_NOT_COMPARABLE 8 // the type cannot be compared

// Comparison operators of constraint items (s: the setting, r: the rule).
#define CST_OP_ANY 0         // s equals r (a trigger without values: always one pass)
#define CST_OP_EQUAL 1       // s equals r
#define CST_OP_NOT_EQUAL 2   // s differs from r (from every value)
#define CST_OP_LESS 3        // s < r
#define CST_OP_LESS_EQUAL 4  // s <= r
#define CST_OP_GREATER 5     // s > r
#define CST_OP_GREATER_EQUAL 6
#define CST_OP_TRAY 7        // equal, then the paper must fit the tray upright
#define CST_OP_BIN 8         // equal, then the paper must fit the output bin
#define CST_OP_SIZE_262 9    // the user paper of feature 262 against a size range
#define CST_OP_TRAY_UPRIGHT 10
#define CST_OP_TRAY_TURNED 11
#define CST_OP_TRAY_EITHER 12
#define CST_OP_SIZE_8 13     // the user paper of feature 8 against a size range

// Connectors of conditions (the flag of a flagged item).
#define CST_CONNECT_OR 2       // or with the next condition
#define CST_CONNECT_END 3      // ends a group
#define CST_CONNECT_END2 4     // ends a group
// Any other value: and with the next condition.

// Inside room of the lists.
#define CST_ROOM_FIRED 8     // lists 1 and 2 of a VALUE_SET
#define CST_ROOM_RELATED 20  // list 3 of a VALUE_SET
#define CST_ROOM_OUT 10      // the resolver's out list and a group's features
#define CST_ROOM_ACTIONS 5   // the changed-feature list of the actions
#define CST_LIST_STEP 5      // growth beyond the inside room

// Placeholder values of actions (types 2 and 3).
#define CST_PLACEHOLDER_DEFAULT 0x8000        // the feature's model default
#define CST_PLACEHOLDER_PAPER_DEFAULT 0x8001  // the model default of feature 8

// What the checks read and write: the model and the two settings buffers
// (the full device mode and the second settings buffer), not owned. Values
// are read and written only through DM_GetValue / DM_SetValue.
struct CST_CONTEXT {
  DDD_MODEL* model;
  void* devmode;
  void* second;
};

// A change under test, or any {feature, type, value} triple: see "Values"
// above for the value pointer.
struct CST_CHANGE {
  DM_FEATURE_ID featureId;
  DM_VALUE_TYPE valueType;
  const void* value;  // NULL: the value that the settings hold now
};

// The result of one resolution; made by CST_ValueSetCreate, which points
// each list at its inside room. The caller owns it.
struct VALUE_SET {
  DWORD reserved;  // stays 0
  SHORT code;      // 0 none, else the highest-priority code seen
  WORD reasons;    // which settings a paper conflict involves
  // list 1: the type-7 records that fired
  WORD count1;
  WORD room1[CST_ROOM_FIRED];
  WORD* ids1;  // room1 until the list outgrows it
  // list 2: the type-8 records that fired
  WORD count2;
  WORD room2[CST_ROOM_FIRED];
  WORD* ids2;
  // list 3: related feature IDs
  WORD count3;
  WORD room3[CST_ROOM_RELATED];
  WORD* ids3;
};

extern "C" {

// ---- the resolver ----

// Evaluates the change of feature `featureId` to `value` (NULL: its present
// value) against the built-in rules and the description's constraint
// records and fills `set` (cleared first). watchList: none, or a
// zero-terminated list of feature IDs; when not empty, the records are
// checked only for a change of a listed feature or when a related feature
// of the set's former contents is listed. useFeatureRecord 1 checks the
// feature's own record even when a value is given. When outIds is given it
// receives a new zero-terminated global-heap array of the features involved
// (the caller frees it with GlobalFree), or NULL when none is involved.
// Conflicts found are in the set; the status is 0 for them too.
CST_STATUS CST_ResolveFeatureChange(int mode, HANDLE printer, DDD_MODEL* model, void* devmode, void* second,
                                    const WORD* watchList, DM_FEATURE_ID featureId, DM_VALUE_TYPE valueType,
                                    const void* value, VALUE_SET* set, WORD** outIds, int useFeatureRecord);

// ---- value sets and ID lists ----

// A new zero-filled set with its lists at their inside room; NULL when
// memory runs out.
VALUE_SET* CST_ValueSetCreate(void);
// Frees the grown blocks and the set: 1, or 0 for NULL.
WORD CST_ValueSetDestroy(VALUE_SET* set);
// Frees the grown blocks and clears the set (lists back at their inside
// room). 0; 1 for NULL.
CST_STATUS CST_ResultReset(VALUE_SET* set);
// Makes `destination` a deep copy of `source` (destination's grown blocks
// are freed first). 0; 1 for a NULL set; 2 when a block cannot be allocated
// (destination then cleared).
CST_STATUS CST_ResultCopy(VALUE_SET* destination, const VALUE_SET* source);

// Adds `id` to the list (*list, *count) with inside room `room`: 0 added or
// already present, 1 no list or count, 2 out of memory (the list stays as
// it was). Growing moves the entries into a new heap block and frees the
// old one when it was a heap block.
CST_STATUS CST_ListAdd(WORD id, WORD room, WORD** list, WORD* count);
// Adds `number` IDs in order; 0 (also for none), else the first failure.
CST_STATUS CST_ListAddAll(WORD room, WORD** list, WORD* count, const WORD* ids, WORD number);
// Adds a record ID to list 1 (which = 0) or list 2 (any other) of the set.
CST_STATUS CST_ResultAddFeature(int which, VALUE_SET* set, WORD id);
// Appends `id` to the zero-terminated list of `capacity` entries when it is
// absent and fewer than capacity - 1 entries are in use, keeping the
// terminating 0. 0 appended or present; 1 a bad argument (list, capacity
// or an ID of 0); 2 no room.
CST_STATUS CST_AddUniqueId(WORD id, WORD* list, DWORD capacity);

// ---- record checks ----

// Evaluates the records of the first (which = 0, type-7 records) or the
// second (which = 1, type-8 records) constraint list of `record` (a
// feature or option record, types 3, 4, 13, 14) for the change. collect 1:
// what fires is recorded in `set` (record IDs, code by priority, related
// features, reason bits) and the features involved are added to the out
// list (room CST_ROOM_OUT). collect 0: the actions of what fires are applied
// to the settings; the out list is then the changed-feature list of the
// actions (room CST_ROOM_ACTIONS). 0 done; 1 a bad argument, a record that
// cannot be read or an action that cannot be applied; 2 out of memory.
CST_STATUS CST_CheckFeature(int mode, int collect, int which, HANDLE printer, const CST_CONTEXT* context,
                            const CST_CHANGE* change, VALUE_SET* set, const DDD_RECORD* record, WORD** outList,
                            WORD* count);

// Replaces *code by newCode when newCode ranks strictly higher (codes not in
// the priority table rank 0 as current codes and never replace anything).
void CST_KeepHigherPriority(SHORT* code, SHORT newCode);
// The priority of a code, 0 for one not in the table.
int CST_CodePriority(SHORT code);

// Compares the setting s with the rule value r by the operator: 9 holds,
// 10 does not hold, 11 operator not supported for the type, 6 a pointer
// is missing, 7 the two types differ, 8 the type cannot be compared.
WORD CST_TestOperator(BYTE op, DM_VALUE_TYPE ruleType, const void* ruleValue, DM_VALUE_TYPE settingType,
                      const void* settingValue);
// Reads the feature's value from the settings and compares it with the
// given value for equality: 9, 10 or another CST_TestOperator answer; 1 when
// the value cannot be read.
WORD CST_TestValueCondition(const CST_CONTEXT* context, const CST_CHANGE* featureValue);
// One condition item against the settings: 1 holds, 0 does not hold, 2 an
// error. record: the feature or option record of the change, or NULL.
// *reasons (set to 0 first) receives the paper reason bits of a condition
// that holds by a paper test.
WORD CST_EvaluateCondition(const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_ITEM* condition,
                           const DDD_RECORD* record, WORD* reasons);

// Writes a value into the settings: width 4 for types 1, 4, 5, 10; 2 for
// 2, 3; 1 for 8; the text's bytes with its terminator for 6. 0 written;
// 1 for another type, a missing argument or a failed write.
CST_STATUS CST_SetFeatureValue(const CST_CONTEXT* context, const CST_CHANGE* featureValue);
// For types 2 and 3, replaces the value 0x8000 at `value` by the model
// default of the feature and 0x8001 by the model default of feature 8.
// 0 (other values and types are left alone); 1 when that default cannot be
// read or an argument is missing.
CST_STATUS CST_ResolveDefaultPlaceholder(const CST_CONTEXT* context, DM_FEATURE_ID featureId,
                                         DM_VALUE_TYPE valueType, void* value);

// Writes the value as text into `out` (outChars characters with the NUL;
// a text value that does not fit is cut, a number that does not fit leaves
// `out` empty and answers 0). scale 1: type 2 "%d", 3 and 8 "%u",
// 4 "%ld", 5 "%lu", 10 "%d", 6 the text. Another scale (the pages pass
// 10): the value divided by the scale, "q" with wholeUnits, else "q.r";
// negative values of signed types with a leading minus. 1 written; 0 for a
// type not handled (type 1 among them) or a bad argument.
WORD CST_FormatValueText(BOOL wholeUnits, LPWSTR out, DWORD outChars, DWORD scale, DM_VALUE_TYPE valueType,
                         const void* value);

}  // extern "C"
