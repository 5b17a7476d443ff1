// The resolver of one change: the built-in rules, then the constraint
// records of the change's feature or option record; and the pending check
// of the defaults builder.
#include <cstring>

#include "constraints_internal.h"
#include "core/feature_rules.h"
#include "win/heap.h"

namespace cst {

namespace {

// A VALUE_SET on the stack.
struct LocalSet {
  // The set's list pointers lead into its own rooms after InitSet. A plain copy would point into
  // the other object, hence the deleted copy operations; CST_ResultCopy does it properly. The
  // destructor frees just the lists that moved to the heap.
  VALUE_SET set;
  LocalSet() { InitSet(&set); }
  LocalSet(const LocalSet&) = delete;
  LocalSet& operator=(const LocalSet&) = delete;
  ~LocalSet() { FreeSetBlocks(&set); }
};

// The list must not be null and must end with 0, so 0 itself cannot be found.
bool InList(const WORD* zeroTerminated, WORD id) {
  for (const WORD* p = zeroTerminated; *p != 0; ++p) {
    if (*p == id) return true;
  }
  return false;
}

bool IsConflictToKeep(SHORT code) { return code == 1 || code == 6 || code == 7 || code == 8; }

}  // namespace

// Evaluates the constraint records for one change and adds the result to `set`. CST_NO_RULE means
// nothing was evaluated, which the caller must tell apart from CST_OK with nothing fired.
CST_STATUS CheckChange(int mode, HANDLE printer, const CST_CONTEXT* context, const CST_CHANGE* change,
                       const WORD* watchList, const VALUE_SET* previous, VALUE_SET* set, WORD** outList,
                       WORD* count, int useFeatureRecord) {
  if (!context || !context->model || !change || !set || !previous || (outList && !count)) return CST_ERR_ARGUMENT;

  // A null or empty watch list lets each change through. Otherwise the change or a related feature
  // of the previous result must be on it.
  if (watchList && watchList[0] != 0) {
    bool watched = InList(watchList, change->featureId);
    for (WORD i = 0; i < previous->count3 && !watched; ++i) watched = InList(watchList, previous->ids3[i]);
    if (!watched) return CST_NO_RULE;
  }

  const void* key = nullptr;
  DM_VALUE_SLOT slot{};
  DM_VALUE_SLOT keySlot{};
  // A value selects the option record; without one, or with useFeatureRecord 1, the lookup runs
  // with a null key. Numbers are reduced to 32 bits, as in LookupKey.
  if (change->value && useFeatureRecord != 1) {
    if (!LoadValue(change->valueType, change->value, &slot)) return CST_NO_RULE;
    if (change->valueType == DMT_TEXT) {
      key = slot.p;
    } else {
      const uint32_t low = static_cast<uint32_t>(SlotNumber(change->valueType, slot));
      std::memcpy(keySlot.b, &low, 4);
      key = keySlot.b;
    }
  }
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadFeatureRecord(DDD_MODE_FULL, context->model->mainReader, context->model->linkedReader,
                            change->featureId, key, &type, &record) != DDD_OK)
    return CST_NO_RULE;

  CST_STATUS s = CST_OK;
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      // `collect` is 1 in both calls, so records are noted but no action is applied. The second
      // list is read only if the first went through.
      s = CST_CheckFeature(mode, 1, 0, printer, context, change, set, record, outList, count);
      if (s == CST_OK) s = CST_CheckFeature(mode, 1, 1, printer, context, change, set, record, outList, count);
      break;
    default:
      break;
  }
  DDD_FreeRecord(&record, -1);
  return s;
}

// Tells whether one of the features is in conflict as currently set: 1 for a conflict with code 1,
// 0 for none, 2 on failure. It stops at the first feature that decides.
WORD CheckPendingFeatures(HANDLE printer, const CST_CONTEXT* context, const WORD* ids, WORD count) {
  if (count == 0) return 0;
  if (!context || !ids) return 2;
  VALUE_SET* scratch = CST_ValueSetCreate();
  if (!scratch) return 2;
  WORD result = 0;
  for (WORD i = 0; i < count; ++i) {
    // The null value tests the present setting. CST_MODE_ALL also ends the recursion, as
    // EvaluateRecordConditions calls this function in the defaults mode alone.
    const CST_STATUS s = CST_ResolveFeatureChange(CST_MODE_ALL, printer, context->model, context->devmode,
                                                  context->second, nullptr, ids[i], 0, nullptr, scratch, nullptr,
                                                  0);
    if (s != CST_OK) {
      result = 2;
      break;
    }
    if (scratch->code == 1) {
      result = 1;
      break;
    }
    // The resolver takes the set's content as the previous result, so leftovers of one feature
    // would leak into the next.
    CST_ResultReset(scratch);
  }
  CST_ValueSetDestroy(scratch);
  return result;
}

}  // namespace cst

using namespace cst;

extern "C" {

// `set` goes in as the previous result and comes out as the new one. *outIds is null or a
// zero-terminated list that the caller frees with GlobalFree.
CST_STATUS CST_ResolveFeatureChange(int mode, HANDLE printer, DDD_MODEL* model, void* devmode, void* second,
                                    const WORD* watchList, DM_FEATURE_ID featureId, DM_VALUE_TYPE valueType,
                                    const void* value, VALUE_SET* set, WORD** outIds, int useFeatureRecord) {
  if (outIds) *outIds = nullptr;
  if (!devmode || !model || !second || !set) return CST_ERR_ARGUMENT;
  const CST_CONTEXT context{model, devmode, second};

  // The defaults builder: a present value that is already in conflict is
  // not made worse by testing a new one; its evaluation stands, without a
  // code.
  if (mode == CST_MODE_DEFAULTS && value) {
    // Works on a copy, so that the caller's set is untouched if the present value turns out to be
    // free of conflict. The inner call has no value and so does not enter this branch again.
    LocalSet present;
    if (CST_ResultCopy(&present.set, set) != CST_OK) return CST_ERR_MEMORY;
    const CST_STATUS s = CST_ResolveFeatureChange(CST_MODE_DEFAULTS, printer, model, devmode, second, watchList,
                                                  featureId, valueType, nullptr, &present.set, outIds,
                                                  useFeatureRecord);
    if (outIds && *outIds) {
      GlobalFree(*outIds);
      *outIds = nullptr;
    }
    if (s == CST_OK && IsConflictToKeep(present.set.code)) {
      if (CST_ResultCopy(set, &present.set) != CST_OK) return CST_ERR_MEMORY;
      set->code = 0;
      return CST_OK;
    }
  }

  LocalList<CST_ROOM_OUT> out;
  LocalSet previous;
  // The previous result must be saved before the reset, since the rules and the watch list check
  // both read it.
  if (CST_ResultCopy(&previous.set, set) != CST_OK) return CST_ERR_MEMORY;
  CST_ResultReset(set);
  if (!printer) return CST_ERR_ARGUMENT;

  const CST_CHANGE change{featureId, valueType, value};
  const CST_STATUS rules = CST_ApplyFeatureRules(printer, &context, &change, &previous.set, set, &out.ids, &out.count);
  if (rules != CST_OK && rules != CST_NO_RULE) {
    CST_ResultReset(set);
    return rules;
  }
  CST_STATUS status =
      CheckChange(mode, printer, &context, &change, watchList, &previous.set, set, &out.ids, &out.count,
                  useFeatureRecord);
  if (status == CST_NO_RULE) {
    status = CST_OK;
    // When neither the rules nor the records had anything to say, the previous result is put back.
    // If the rules did apply, what they wrote stays.
    if (rules == CST_NO_RULE && CST_ResultCopy(set, &previous.set) != CST_OK) return CST_ERR_MEMORY;
  } else if (status != CST_OK) {
    CST_ResultReset(set);
    return status;
  }

  if (out.count == 0 || !outIds) return status;
  // The changed feature joins its own list unless already there. A list of 7 and 12 for a change
  // of feature 3 becomes 7, 12, 3, 0.
  if (CST_ListAdd(featureId, CST_ROOM_OUT, &out.ids, &out.count) != CST_OK) return CST_ERR_MEMORY;
  // The caller's copy carries the terminating 0.
  WORD* result = static_cast<WORD*>(GlobalAlloc(GPTR, (out.count + 1u) * sizeof(WORD)));
  if (!result) return CST_ERR_MEMORY;
  std::memcpy(result, out.ids, out.count * sizeof(WORD));
  result[out.count] = 0;
  *outIds = result;
  return status;
}

}  // extern "C"
