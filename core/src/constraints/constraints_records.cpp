// Evaluation of the description's constraint records: the constraint lists
// of a feature or option record, one record with its trigger and passes,
// the condition groups, single conditions, and the actions of a record.
#include <cstring>

#include "constraints_internal.h"
#include "core/paper_constraints.h"
#include "win/heap.h"

namespace cst {

namespace {

// CST_EvaluateCondition relies on this before it asks for a size range, because a lookup by
// feature ID can return a record of another type.
bool IsFeatureOrOption(WORD type) {
  return type == DDD_REC_FEATURE2 || type == DDD_REC_FEATURE || type == DDD_REC_OPTION2 ||
         type == DDD_REC_OPTION;
}

// Two connector values close a group, so the group scan must test for both. A test for one of them
// would run two groups together.
bool IsGroupEnd(BYTE connector) { return connector == CST_CONNECT_END || connector == CST_CONNECT_END2; }

// The size range reference of a feature or option record, 0 for others.
WORD SizeRangeOf(const DDD_RECORD* record) {
  // 0 stands for "no size range", both for a null record and for a record of another type.
  // CST_EvaluateCondition then treats the size condition as not met.
  if (!record) return 0;
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      return reinterpret_cast<const DDD_FEATURE_RECORD*>(record)->sizeRange;
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      return reinterpret_cast<const DDD_OPTION_RECORD*>(record)->sizeRange;
    default:
      return 0;
  }
}

// `which` picks the same list here as in CST_CheckFeature: 0 gives the list read as
// DDD_REC_CONSTRAINT1 records, other values the one read as DDD_REC_CONSTRAINT2. The result points
// into `record` and is valid as long as the record is. A null result makes CST_CheckFeature return
// CST_ERR_ARGUMENT.
const DDD_NUMBER_LIST* ConstraintListOf(const DDD_RECORD* record, int which) {
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE: {
      const DDD_FEATURE_RECORD* f = reinterpret_cast<const DDD_FEATURE_RECORD*>(record);
      return which == 0 ? &f->constraints1 : &f->constraints2;
    }
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION: {
      const DDD_OPTION_RECORD* o = reinterpret_cast<const DDD_OPTION_RECORD*>(record);
      return which == 0 ? &o->constraints1 : &o->constraints2;
    }
    default:
      return nullptr;
  }
}

// The value that a test of the change compares: the change's, or the
// setting's when the change carries none.
bool ChangeOrSetting(const CST_CONTEXT* context, const CST_CHANGE* change, DM_VALUE_TYPE* type,
                     DM_VALUE_SLOT* slot) {
  // A change without a value means "test what is set now", so the setting of the same feature
  // takes its place. A value of a type that LoadValue does not know gives false, with no fallback
  // to the setting.
  if (change->value) {
    *type = change->valueType;
    return LoadValue(change->valueType, change->value, slot);
  }
  Value v;
  if (ReadSetting(context, change->featureId, &v) != DMR_OK) return false;
  *type = v.type;
  *slot = v.slot;
  return true;
}

// A number or a text in the form the model's lookups take: numbers in a
// 32-bit slot, a text by its own address.
const void* LookupKey(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot, DM_VALUE_SLOT* key) {
  // The result for a number points into `key`, so the caller's slot must live as long as the key
  // is used. Signed values are widened first: a type 2 value of -1 becomes 0xFFFFFFFF, a type 3
  // value of 65535 becomes 0x0000FFFF.
  if (type == DMT_TEXT) return slot.p;
  key->u = 0;
  const int64_t n = SlotNumber(type, slot);
  const uint32_t low = static_cast<uint32_t>(n);
  std::memcpy(key->b, &low, 4);
  return key->b;
}

// Is the kind of a fired record one that CST_CheckKindFit decides?
bool IsListKind(WORD kind) {
  switch (kind) {
    case CST_KIND_TRAY:
    case CST_KIND_BIN:
    case CST_KIND_SELECTION:
    case CST_KIND_PAPER2_LIST4:
    case CST_KIND_PAPER3_LIST264:
    case CST_KIND_PAPER3_SELECTION:
    case CST_KIND_PAPER2_SELECTION:
    case CST_KIND_FOURTH:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Adds to the set's third list the features the record depends on. That list outlives the
// evaluation: CheckChange reads it from the previous set to decide whether a watch list touches
// the change. With `which` 0 the features come from the conditions, else from the record's own
// item.
CST_STATUS CollectRelatedFeatures(int which, const DDD_CONSTRAINT_RECORD* record, VALUE_SET* set) {
  if (!record || !set) return CST_ERR_ARGUMENT;
  CST_STATUS s = CST_OK;
  if (which != 0) {
    s = CST_ListAdd(record->condition.featureId, CST_ROOM_RELATED, &set->ids3, &set->count3);
  } else {
    for (WORD i = 0; i < record->flaggedItems.count && s == CST_OK; ++i)
      s = CST_ListAdd(record->flaggedItems.items[i].item.featureId, CST_ROOM_RELATED, &set->ids3, &set->count3);
  }
  // After a failed add the entries made so far stay in the set; the caller has to discard them.
  if (s != CST_OK) return s;
  return CST_AddKindFeatures(record->actionFlags & CST_FLAGS_KIND_MASK, set);
}

// Evaluates one record for one trigger value. 0 means it does not fire, 1 that its conditions
// hold, 3 that it has no conditions, 2 that it cannot be decided. CST_CheckFeature counts 1 and 3
// as fired, and drops 0 and 2 alike.
WORD EvaluateRecord(int mode, int collect, int which, HANDLE printer, const CST_CONTEXT* context,
                    const CST_CHANGE* change, VALUE_SET* set, const DDD_CONSTRAINT_RECORD* record,
                    const DDD_RECORD* featureRecord, const DM_VALUE_SLOT* passValue, DM_VALUE_TYPE passType,
                    WORD** outList, WORD* count, WORD* reasons) {
  if (!context || !change || !record || !featureRecord) return 2;
  // Without conditions the record fires whenever it is evaluated.
  if (record->flaggedItems.count == 0) return 3;
  // Collected before the trigger is tested, so the related features are known even when the record
  // does not fire now. Several passes over one record add nothing twice, as CST_ListAdd skips an
  // ID already listed.
  if (collect == 1 && set) {
    if (CollectRelatedFeatures(which, record, set) != CST_OK) return 2;
  }
  // A null pass value comes from a trigger without values and skips the comparison, leaving the
  // decision to the conditions.
  if (passValue) {
    if (change->featureId != record->condition.featureId) return 2;
    DM_VALUE_TYPE type = 0;
    DM_VALUE_SLOT slot{};
    if (!ChangeOrSetting(context, change, &type, &slot)) return 2;
    // The trigger is the rule side and the change the setting side. With a trigger of 100, a
    // change to 80 and CST_OP_LESS, 80 < 100 holds and the conditions are looked at next.
    // Differing value types end in 2, not 0.
    const WORD t = CST_TestOperator(record->condition.code, passType, passValue->b, type, slot.b);
    if (t == CST_TEST_FAILS) return 0;
    if (t != CST_TEST_HOLDS) return 2;
  }
  return EvaluateRecordConditions(mode, which, printer, context, change, featureRecord, record, outList, count,
                                  reasons);
}

// Decides the conditions of a record: 1 when it fires, 0 when not, 2 on failure. Conditions form
// groups closed by an end connector, and one complete group is enough. Inside a group, members
// joined by CST_CONNECT_OR are alternatives, and the rest must all hold. With A(or) B(and) C(end)
// the group is complete when A or B holds and C holds too.
WORD EvaluateRecordConditions(int mode, int which, HANDLE printer, const CST_CONTEXT* context,
                              const CST_CHANGE* change, const DDD_RECORD* featureRecord,
                              const DDD_CONSTRAINT_RECORD* record, WORD** outList, WORD* count, WORD* reasons) {
  if (!context || !change || !featureRecord || !record || !reasons || (outList && !count)) return 2;
  // A record filtered out by the mode counts as not firing, not as a failure, so the scan of the
  // other records goes on.
  if (!PassesModeFilter(mode, record->actionFlags)) return 0;

  if (which != 0) {
    // A type-8 record fires when its own item does not hold.
    WORD bits = 0;
    const WORD held = CST_EvaluateCondition(context, change, &record->condition, featureRecord, &bits);
    if (held == 2) return 2;
    // The feature is listed whether or not the record fires. The reason bits of this single test
    // stay local and do not reach `reasons`.
    if (outList && CST_ListAdd(record->condition.featureId, CST_ROOM_OUT, outList, count) != CST_OK) return 2;
    return held == 1 ? 0 : 1;
  }

  const WORD n = record->flaggedItems.count;
  const DDD_FLAGGED_ITEM* items = record->flaggedItems.items;
  // Features and reason bits are gathered per group and handed on when the group counts. A group
  // that fails halfway therefore leaves no trace in the caller's list or bits.
  LocalList<CST_ROOM_OUT> group;
  WORD groupBits = 0;
  bool counted = false;
  for (WORD i = 0; i < n; ++i) {
    const BYTE connector = items[i].flag;
    WORD bits = 0;
    const WORD held = CST_EvaluateCondition(context, change, &items[i].item, featureRecord, &bits);
    // One undecidable condition ends the whole record with 2, even after an earlier group was
    // complete.
    if (held == 2) return 2;
    bool complete = false;
    if (held == 1) {
      groupBits |= bits;
      if (CST_ListAdd(items[i].item.featureId, CST_ROOM_OUT, &group.ids, &group.count) != CST_OK) return 2;
      if (IsGroupEnd(connector)) {
        complete = true;
      } else if (connector == CST_CONNECT_OR) {
        // The rest of the or-chain is skipped: the members with connector 2
        // and the first one after them, never past the last condition.
        WORD last = static_cast<WORD>(i + 1);
        while (last < n && items[last].flag == CST_CONNECT_OR) ++last;
        // A chain whose last condition still carries the or-connector runs past the array.
        // Stepping back to the last entry keeps the index valid, and since that entry is no group
        // end, the group stays incomplete.
        if (last >= n) last = static_cast<WORD>(n - 1);
        if (IsGroupEnd(items[last].flag)) complete = true;
        // The loop's increment then moves to the condition after the chain. For A(or) B(and)
        // C(end) with A holding, i becomes 1 and C is tested next, without B being evaluated.
        i = last;
      }
    } else if (connector != CST_CONNECT_OR) {
      // The group fails: on to the end of this group.
      WORD end = i;
      while (end < n && !IsGroupEnd(items[end].flag)) ++end;
      // Standing on the end marker lets the increment start the next group. If no marker follows,
      // i stays; the remaining members are still evaluated but cannot complete a group.
      if (end < n) i = end;
      group.Clear();
      groupBits = 0;
    }
    if (!complete) continue;

    // While defaults are built, a complete group counts only if none of its features is itself in
    // conflict (code 1) with the present settings. Such a group is dropped and the scan goes on
    // with the next one.
    if (mode == CST_MODE_DEFAULTS) {
      const WORD pending = CheckPendingFeatures(printer, context, group.ids, group.count);
      if (pending == 2) return 2;
      if (pending == 1) {
        group.Clear();
        groupBits = 0;
        continue;
      }
    }
    *reasons |= groupBits;
    counted = true;
    // Without an out list the first complete group settles the answer. With one, the scan
    // continues so that the features of the later complete groups are listed too.
    if (!outList) return 1;
    if (CST_ListAddAll(CST_ROOM_OUT, outList, count, group.ids, group.count) != CST_OK) return 2;
    group.Clear();
    groupBits = 0;
  }
  return counted ? 1 : 0;
}

// Writes the record's actions into the settings, in record order. Returns 4 when done, 3 when
// there are no actions, 1 when an action cannot be carried out and 2 when the list cannot grow.
// Actions before a failing one stay written.
WORD ApplyRuleActions(const CST_CONTEXT* context, const DDD_CONSTRAINT_RECORD* record, WORD** changed,
                      WORD* changedCount) {
  if (!context || !record) return 1;
  if (record->items.count == 0) return 3;
  LocalList<CST_ROOM_ACTIONS> local;
  // Without a caller's list a local one takes over, so the repeat check below then sees just the
  // features set by this record.
  WORD** list = changed ? changed : &local.ids;
  WORD* count = changed ? changedCount : &local.count;
  if (!count) return 1;
  for (WORD i = 0; i < record->items.count; ++i) {
    const DDD_ITEM& action = record->items.items[i];
    bool already = false;
    for (WORD k = 0; k < *count; ++k) already = already || (*list)[k] == action.featureId;
    // With actionFlags 3 a feature that was already changed keeps its value: the first action
    // wins. With other flags the later action overwrites it.
    if (already && record->actionFlags == 3) continue;
    if (!action.hasValue || !action.value.data) return 1;

    // The action's value is copied so that the record's own stays as it is.
    const DM_VALUE_TYPE type = action.value.type;
    // The block has at least 8 zeroed bytes, so LoadValue can read a number or a pointer from it
    // even if the record's value is shorter. A 2-byte value fills the first two bytes and leaves
    // six zeros.
    SIZE_T bytes = 8;
    if (type == DDD_VT_TEXT) {
      const WCHAR* text = static_cast<const WCHAR*>(action.value.data);
      size_t chars = 0;
      while (text[chars] != 0) ++chars;
      bytes = (chars + 1) * sizeof(WCHAR);
    } else if (action.value.size > bytes) {
      bytes = action.value.size;
    }
    BYTE* copy = static_cast<BYTE*>(GlobalAlloc(GPTR, bytes));
    if (!copy) return 1;
    std::memcpy(copy, action.value.data, type == DDD_VT_TEXT ? bytes : action.value.size);
    const WCHAR* textPointer = reinterpret_cast<const WCHAR*>(copy);
    // Must come before the write: a 16-bit placeholder in the copy is replaced there by the real
    // default. Texts pass through unchanged.
    if (CST_ResolveDefaultPlaceholder(context, action.featureId, type, copy) != CST_OK) {
      GlobalFree(copy);
      return 1;
    }
    // A text change carries the address of a pointer to the text, not of the text itself, as
    // LoadValue reads a pointer from it. `textPointer` must therefore stay in scope until the
    // value is set.
    CST_CHANGE target{action.featureId, type, type == DDD_VT_TEXT ? static_cast<const void*>(&textPointer) : copy};
    const CST_STATUS set = CST_SetFeatureValue(context, &target);
    GlobalFree(copy);
    if (set != CST_OK) return 1;
    if (CST_ListAdd(action.featureId, CST_ROOM_ACTIONS, list, count) != CST_OK) return 2;
  }
  return 4;
}

}  // namespace cst

using namespace cst;

extern "C" {

// Tests one condition against the settings: 1 when it holds, 0 when not, 2 when it cannot be
// decided. Ordinary operators compare the feature's setting with the condition's values; the two
// size operators look up a size range and leave the decision to CST_TestSizeLimits. `reasons` is
// cleared first and receives bits from tray and size tests that hold.
WORD CST_EvaluateCondition(const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_ITEM* condition,
                           const DDD_RECORD* record, WORD* reasons) {
  WORD scratch = 0;
  WORD* bits = reasons ? reasons : &scratch;
  *bits = 0;
  if (!context || !change || !condition || !context->model) return 2;
  DDD_READER* mainReader = context->model->mainReader;
  DDD_READER* linkedReader = context->model->linkedReader;
  const BYTE op = condition->code;

  if (op != CST_OP_SIZE_262 && op != CST_OP_SIZE_8) {
    Value setting;
    const DMRESULT r = ReadSetting(context, condition->featureId, &setting);
    // DMR_NO_RANGE makes the condition false instead of undecidable, so other groups of the record
    // can still fire.
    if (r == DMR_NO_RANGE) return 0;
    if (r != DMR_OK) return 2;
    ResolvedValue values;
    if (!values.Resolve(mainReader, *condition)) return 2;
    const WORD n = values.count();
    bool holds = false;
    // Nothing equals an empty set of values, and everything differs from it. For the other
    // operators an empty set has no meaning and gives 2.
    if (n == 0) {
      if (op == CST_OP_EQUAL) return 0;
      if (op != CST_OP_NOT_EQUAL) return 2;
      holds = true;
    } else {
      // "Not equal" has to hold against all the values, the other operators against one. With
      // values 1 and 9 and a setting of 9, equality holds at the second value, and "not equal"
      // fails there.
      holds = op == CST_OP_NOT_EQUAL;
      for (WORD i = 0; i < n; ++i) {
        DM_VALUE_SLOT rule{};
        if (!ElementSlot(values.value(), i, &rule)) return 2;
        const WORD t = CST_TestOperator(op, values.value().type, rule.b, setting.type, setting.slot.b);
        if (t != CST_TEST_HOLDS && t != CST_TEST_FAILS) return 2;
        if (op == CST_OP_NOT_EQUAL) {
          if (t == CST_TEST_FAILS) {
            holds = false;
            break;
          }
        } else if (t == CST_TEST_HOLDS) {
          holds = true;
          break;
        }
      }
    }
    if (!holds) return 0;
    // For the tray and bin operators a matching value is just the first half: the condition holds
    // if CST_TestTrayFit agrees as well.
    switch (op) {
      case CST_OP_TRAY:
      case CST_OP_BIN:
      case CST_OP_TRAY_UPRIGHT:
      case CST_OP_TRAY_TURNED:
      case CST_OP_TRAY_EITHER: {
        WORD fitBits = 0;
        const WORD fit = CST_TestTrayFit(context, change, condition, &fitBits);
        if (fit == CST_TEST_HOLDS) {
          *bits = fitBits;
          return 1;
        }
        return fit == CST_TEST_FAILS ? 0 : 2;
      }
      default:
        return 1;
    }
  }

  // Size limits: the size range of the changed feature's own record when
  // the condition is about it, else of the condition's feature or option.
  WORD sizeId = 0;
  bool fromChange = false;
  if (record && condition->featureId == change->featureId) {
    const bool noValues = ElementCount(*condition) == 0;
    // A condition without values speaks of the feature as a whole, so it matches when the change
    // was looked up as a feature record.
    if (noValues && (record->type == DDD_REC_FEATURE2 || record->type == DDD_REC_FEATURE)) {
      sizeId = SizeRangeOf(record);
      // Set even when the size range is 0. The record is then known to have no limits, and the
      // lookup below is skipped.
      fromChange = true;
    } else if (!noValues && (record->type == DDD_REC_OPTION2 || record->type == DDD_REC_OPTION) && change->value) {
      // An option record belongs to the change's value, so its size range applies only if the
      // condition names that same value.
      ResolvedValue values;
      if (values.Resolve(mainReader, *condition)) {
        DM_VALUE_SLOT changeSlot{};
        LoadValue(change->valueType, change->value, &changeSlot);
        for (WORD i = 0; i < values.count() && !fromChange; ++i) {
          DM_VALUE_SLOT rule{};
          if (ElementSlot(values.value(), i, &rule) &&
              CST_TestOperator(CST_OP_EQUAL, values.value().type, rule.b, change->valueType, changeSlot.b) ==
                  CST_TEST_HOLDS) {
            sizeId = SizeRangeOf(record);
            fromChange = true;
          }
        }
      }
    }
  }
  // Otherwise the record is read by the condition's feature and its first value; further values
  // are not looked at. Without a usable value the key stays null.
  if (!fromChange) {
    ResolvedValue values;
    const void* key = nullptr;
    DM_VALUE_SLOT keySlot{};
    DM_VALUE_SLOT element{};
    if (values.Resolve(mainReader, *condition) && values.count() > 0 && ElementSlot(values.value(), 0, &element))
      key = LookupKey(values.value().type, element, &keySlot);
    DWORD type = 0;
    DDD_RECORD* own = nullptr;
    if (DDD_ReadFeatureRecord(DDD_MODE_FULL, mainReader, linkedReader, condition->featureId, key, &type, &own) !=
        DDD_OK)
      return 0;
    // The ID is copied out before the record is freed.
    sizeId = IsFeatureOrOption(own->type) ? SizeRangeOf(own) : 0;
    DDD_FreeRecord(&own, -1);
  }
  // No size range means no limit that could be met, so the condition does not hold.
  if (sizeId == 0) return 0;
  WORD limitBits = 0;
  const WORD t = CST_TestSizeLimits(context, change, sizeId, &limitBits, op);
  if (t == CST_TEST_HOLDS) {
    *bits = limitBits;
    return 1;
  }
  return t == CST_TEST_FAILS ? 0 : 2;
}

// Goes through one constraint list of the record and handles the records that fire. With `collect`
// 1 it notes their IDs, conflict code and reasons in `set`; otherwise it carries out their
// actions, which changes the settings the next records are tested against. An unreadable
// constraint record ends the walk with an error.
CST_STATUS CST_CheckFeature(int mode, int collect, int which, HANDLE printer, const CST_CONTEXT* context,
                            const CST_CHANGE* change, VALUE_SET* set, const DDD_RECORD* record, WORD** outList,
                            WORD* count) {
  if (!context || !context->model || !change || !record || (outList && !count)) return CST_ERR_ARGUMENT;
  if (collect == 1 && !set) return CST_ERR_ARGUMENT;
  const DDD_NUMBER_LIST* list = ConstraintListOf(record, which);
  if (!list) return CST_ERR_ARGUMENT;
  DDD_READER* mainReader = context->model->mainReader;
  DDD_READER* linkedReader = context->model->linkedReader;
  const DWORD recordType = which == 0 ? DDD_REC_CONSTRAINT1 : DDD_REC_CONSTRAINT2;
  WORD scratchReasons = 0;
  WORD* reasons = set ? &set->reasons : &scratchReasons;
  // Condition features join the out list only while recording; when the
  // actions are applied the list is the changed-feature list of the actions.
  WORD** conditionList = collect == 1 ? outList : nullptr;

  for (WORD k = 0; k < list->count; ++k) {
    const WORD recordId = list->items[k];
    DDD_RECORD* raw = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, mainReader, linkedReader, recordType, recordId, &raw) != DDD_OK)
      return CST_ERR_ARGUMENT;
    if (raw->type != recordType) {
      DDD_FreeRecord(&raw, -1);
      return CST_ERR_ARGUMENT;
    }
    const DDD_CONSTRAINT_RECORD* rec = reinterpret_cast<const DDD_CONSTRAINT_RECORD*>(raw);
    ResolvedValue trigger;
    // A trigger that cannot be resolved skips this record alone.
    if (!trigger.Resolve(mainReader, rec->condition)) {
      DDD_FreeRecord(&raw, -1);
      continue;
    }
    const WORD n = trigger.count();
    const BYTE op = rec->condition.code;
    const DM_VALUE_TYPE triggerType = trigger.value().type;

    // The passes: one per trigger value; without values one for operators
    // 0 and 2 only; a 16-bit equality over several values looks the
    // change's value up and evaluates once.
    bool fired = false;
    // One attempt to fire the record. Conditions that hold are not enough for the list kinds and
    // the paper record kind, which need their fit check to return 1 too.
    auto pass = [&](const DM_VALUE_SLOT* value) {
      const WORD r = EvaluateRecord(mode, collect, which, printer, context, change, set, rec, record, value,
                                    triggerType, conditionList, count, reasons);
      if (r != 1 && r != 3) return false;
      const WORD kind = rec->actionFlags & CST_FLAGS_KIND_MASK;
      if (IsListKind(kind))
        return CST_CheckKindFit(mode, context, change, raw, set, record, outList, count, reasons) == 1;
      if (kind == CST_KIND_PAPER_RECORD) return CST_CheckPaperRecordFit(mode, context, change, raw) == 1;
      return true;
    };
    if (n == 0) {
      // Without trigger values there is nothing to compare, so the pass gets null and
      // EvaluateRecord goes straight to the conditions.
      if (op == CST_OP_ANY || op == CST_OP_NOT_EQUAL) fired = pass(nullptr);
    } else if (n > 1 && trigger.value().size == 2 && op == CST_OP_EQUAL) {
      DM_VALUE_TYPE type = 0;
      DM_VALUE_SLOT current{};
      if (ChangeOrSetting(context, change, &type, &current)) {
        WORD wanted = 0;
        std::memcpy(&wanted, current.b, 2);
        for (WORD i = 0; i < n; ++i) {
          DM_VALUE_SLOT element{};
          if (!ElementSlot(trigger.value(), i, &element)) break;
          WORD candidate = 0;
          std::memcpy(&candidate, element.b, 2);
          // With triggers 1, 5 and 9 and a change to 5, only the 5 is passed on. Where the record
          // has conditions, EvaluateRecord still compares types, so a 32-bit 5 found here does not
          // fire a 16-bit trigger.
          if (candidate == wanted) {
            fired = pass(&element);
            break;
          }
        }
      }
    } else {
      // Stops at the first value that fires, so a record is noted or applied at most once.
      for (WORD i = 0; i < n && !fired; ++i) {
        DM_VALUE_SLOT element{};
        if (!ElementSlot(trigger.value(), i, &element)) break;
        fired = pass(&element);
      }
    }

    if (fired) {
      if (collect == 1) {
        const CST_STATUS s = CST_ResultAddFeature(which, set, recordId);
        if (s != CST_OK) {
          DDD_FreeRecord(&raw, -1);
          return s;
        }
        // `code` keeps the highest-ranked conflict of the records fired so far, whatever their
        // order in the list.
        CST_KeepHigherPriority(&set->code, static_cast<SHORT>(rec->actionFlags & CST_FLAGS_CODE_MASK));
      } else if (ApplyRuleActions(context, rec, outList, count) == 1) {
        DDD_FreeRecord(&raw, -1);
        return CST_ERR_ARGUMENT;
      }
    }
    DDD_FreeRecord(&raw, -1);
  }
  return CST_OK;
}

}  // extern "C"
