// The change check: the feature's check kind, the range check, the
// reaction to constraint conflicts, and the change itself with what the
// description's rules set by themselves.
//
// The rules' own changes are worked out on a copy of the settings first:
// the question to the user lists exactly what an OK will set, and a
// refusal leaves the window's settings as they were.
#include <cstring>
#include <initializer_list>

#include "core/ddd_reader.h"
#include "core/devmode_buffers.h"
#include "core/dm_rules.h"
#include "core/margins_stamps.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/change_check.h"
#include "ui/itemlogic/related_rules.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

// Decides whether a requested feature value may enter the window's settings, and puts it there
// together with what the description's rules set. UI_CheckChange drops a request that already
// holds, resolves the constraints into a VALUE_SET and hands both to UI_CheckAndResolveChange.
// That one takes the check kind from the table below, tries the change on a Scratch copy, asks or
// warns the user as the set's code demands, and copies the scratch back only after agreement. The
// UI_CHG_* result steers each step: GO_ON needs no further question, CONFIRM still needs one, and
// the rest end the change.
const UI_CHECK_KIND_ROW UI_CHECK_KIND_TABLE[67] = {
    {11, 12, 2},   {12, 12, 2},   {1814, 12, 2}, {1801, 12, 2}, {1802, 12, 2},  {1812, 12, 2},  {8210, 12, 2},
    {323, 12, 2},  {475, 12, 2},  {477, 12, 2},  {472, 12, 2},  {451, 8, 2},    {452, 8, 2},    {268, 8, 2},
    {269, 8, 2},   {460, 8, 2},   {461, 8, 2},   {274, 8, 2},   {275, 8, 2},    {276, 8, 2},    {277, 8, 2},
    {278, 8, 2},   {279, 8, 2},   {280, 8, 2},   {281, 8, 2},   {282, 8, 2},    {283, 8, 2},    {284, 8, 2},
    {285, 8, 2},   {324, 8, 2},   {401, 8, 2},   {392, 8, 2},   {395, 8, 2},    {398, 8, 2},    {393, 8, 2},
    {402, 8, 2},   {396, 8, 2},   {399, 8, 2},   {403, 8, 2},   {394, 8, 2},    {397, 8, 2},    {400, 8, 2},
    {263, 8, 2},   {306, 8, 2},   {359, 8, 2},   {385, 8, 2},   {311, 8, 2},    {309, 8, 2},    {310, 8, 2},
    {1863, 8, 2},  {1864, 8, 2},  {470, 8, 2},   {478, 8, 2},   {481, 8, 2},    {482, 8, 2},    {1856, 8, 2},
    {36865, 16, 2}, {272, 16, 2}, {296, 36, 68}, {321, 100, 2}, {8, 100, 2},    {262, 68, 2},   {295, 1, 132},
    {7, 1, 132},   {1333, 36, 2}, {298, 36, 2},  {0, 0, 0},
};

namespace {

// One mode serves both the resolving in UI_CheckChange and the applying in ApplyRuleActions. If
// the two differed, the user could be asked about other rules than the ones that then set values.
constexpr int kResolveMode = CST_MODE_ALL;

// A scratch copy of a window's settings.
struct Scratch {
  // Zeroed first, because the destructor also runs when Make was never called or failed.
  SETTINGS_SET set = {};
  ~Scratch() { UI_SettingsFree(&set); }
  bool Make(const EVAL_CTX* from) {
    if (!UI_SettingsInit(&set)) return false;
    // Both blocks are needed: features are read and set through the devmode and the second block
    // together, so copying one alone would mix two states.
    DM_CopyDevmode(set.devmode, from->devmode, DM_KIND_FULL);
    std::memcpy(set.second, from->second, DM_SECOND_SIZE);
    return true;
  }
};

// A growing zero-ended list of feature IDs on the global heap.
struct IdList {
  // The list starts in this inside room; CST_ListAdd gets the address of ids and may point it at a
  // heap block instead. Since ids can point into the object itself, an IdList must not be copied.
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* ids = room;
  WORD count = 0;
  ~IdList() {
    // Only a list that left the inside room is a heap block.
    if (ids != room) GlobalFree(ids);
  }
  bool Add(WORD id) { return CST_ListAdd(id, CST_ROOM_ACTIONS, &ids, &count) == CST_OK; }
  // Gives the caller a heap copy of its own, to be freed with GlobalFree; the list itself stays
  // usable and is still freed by its destructor. GPTR zero-fills, so the one extra element is the
  // ending zero: 3 IDs take 8 bytes, of which 6 are copied. Null when the allocation fails.
  uint16_t* Release() {
    auto* out = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * (count + 1u)));
    if (out != nullptr) std::memcpy(out, ids, sizeof(uint16_t) * count);
    return out;
  }
};

// Widens a stored number by its type code. Signedness matters: the bytes FF FF give -1 as type 2
// but 65535 as type 3, and the 64-bit result keeps a large type 5 value positive. Other codes read
// four bytes, so a caller must keep text values (type 6) away from here.
int64_t ReadInt(uint16_t type, const void* value) {
  switch (type) {
    case 2: { int16_t v; std::memcpy(&v, value, 2); return v; }
    case 3: { uint16_t v; std::memcpy(&v, value, 2); return v; }
    case 8: { uint8_t v; std::memcpy(&v, value, 1); return v; }
    case 5: { uint32_t v; std::memcpy(&v, value, 4); return v; }
    default: { int32_t v; std::memcpy(&v, value, 4); return v; }
  }
}

// The lower and upper bound the description gives a number feature: the
// values of its first two options.
bool DescriptionBounds(const EVAL_CTX* ctx, uint16_t featureId, int64_t* lower, int64_t* upper) {
  // Options are counted from 1, hence n + 1 below. The outputs are written only when both options
  // could be read.
  int64_t bounds[2] = {};
  for (DWORD n = 0; n < 2; ++n) {
    LPWSTR name = nullptr;
    DDD_VALUE value = {};
    const DDD_STATUS s =
        DDD_GetOptionNameAndValue(ctx->model->mainReader, ctx->model->linkedReader, featureId, n + 1, &name, &value);
    // The name is not used, but the call hands it over on the heap.
    if (name != nullptr) GlobalFree(name);
    const bool ok = s == DDD_OK && value.data != nullptr && value.size >= 2;
    if (ok) {
      // A value of two or three bytes is read as signed 16-bit, a longer one as signed 32-bit. The
      // number has to be taken before the value is freed below.
      bounds[n] = value.size >= 4 ? ReadInt(4, value.data) : ReadInt(2, value.data);
    }
    DDD_FreeValue(&value);
    if (!ok) return false;
  }
  *lower = bounds[0] < bounds[1] ? bounds[0] : bounds[1];
  *upper = bounds[0] < bounds[1] ? bounds[1] : bounds[0];
  // The options may stand in either order: values 600 and 7 still give lower 7 and upper 600.
  return true;
}

// A range that is built in instead of read from the description. The comparison uses lower and
// upper as stored; the two divisors touch only the message. For 385 the bounds 50 to 240 with
// shownDivisor 10 are reported as 5 to 24, while 309 reports -900 to 900 along with divisor 10,
// that is -90.0 to 90.0.
struct FixedRange {
  uint16_t featureId;
  int32_t lower, upper;
  int32_t textId;
  int32_t shownDivisor;  // the stored bounds divided by it for the message
  uint16_t divisor;      // the bounds shown with decimals of it
};
const FixedRange kFixedRanges[] = {
    {306, 7, 600, 301, 1, 1},  {359, 5, 24, 301, 1, 1},    {385, 50, 240, 301, 10, 1},
    {309, -900, 900, 300, 1, 10}, {310, -900, 900, 300, 1, 10}, {311, -900, 900, 300, 1, 10},
    {1856, 0, 10000, 300, 1, 10},
};

// A string that cannot be loaded becomes an empty text, so callers need no check; `out` must have
// room for at least one character.
void LoadInto(HMODULE module, int32_t id, LPWSTR out, int chars) {
  if (LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), static_cast<UINT>(id), out, chars) <= 0) {
    out[0] = 0;
  }
}

// Reads the record that the change's constraint lists hang on and applies
// the actions of the records that fire to the settings of `ctx`, adding
// the features they set to `changed`.
bool ApplyRuleActions(HANDLE printer, const CST_CONTEXT* ctx, const CST_CHANGE* change, IdList* changed) {
  // The key chooses the record: with a value it is that option's record, without one (null key)
  // the feature's own.
  const void* key = nullptr;
  uint32_t number = 0;
  if (change->value != nullptr) {
    if (change->valueType == 6) {
      // For a text value, `value` points to the string pointer, so one level is taken off to get
      // the string itself.
      key = *static_cast<LPCWSTR const*>(change->value);
    } else {
      // `number` is declared outside the block because key keeps pointing to it until the record
      // is read.
      number = static_cast<uint32_t>(ReadInt(change->valueType, change->value));
      key = &number;
    }
  }
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadFeatureRecord(DDD_MODE_FULL, ctx->model->mainReader, ctx->model->linkedReader, change->featureId, key,
                            &type, &record) != DDD_OK) {
    return true;  // nothing hangs on it
  }
  bool ok = true;
  // Other record types are passed over and count as success.
  if (record->type == DDD_REC_FEATURE || record->type == DDD_REC_FEATURE2 || record->type == DDD_REC_OPTION ||
      record->type == DDD_REC_OPTION2) {
    VALUE_SET* set = CST_ValueSetCreate();
    // Two passes over the record's lists, both on the same settings and the same value set, so the
    // second pass sees what the first one set.
    for (int which = 0; ok && which < 2 && set != nullptr; ++which) {
      WORD room[CST_ROOM_ACTIONS] = {};
      WORD* list = room;
      WORD count = 0;
      ok = CST_CheckFeature(kResolveMode, 0, which, printer, ctx, change, set, record, &list, &count) == CST_OK;
      for (WORD n = 0; ok && n < count; ++n) ok = changed->Add(list[n]);
      // Freed on failure too, when the call had moved the list out of its inside room.
      if (list != room) GlobalFree(list);
    }
    if (set == nullptr) ok = false;
    CST_ValueSetDestroy(set);
  }
  DDD_FreeRecord(&record, -1);
  return ok;
}

// Appends `text` to the list's text when it fits whole.
void AppendText(UI_LINE_LIST* list, LPCWSTR text) {
  // The 1 is the ending zero, which is copied along. A text that does not fit is dropped whole, so
  // the list never ends in half a line.
  const int at = lstrlenW(list->text), length = lstrlenW(text);
  if (length == 0 || at + length + 1 > UI_LINE_LIST_CHARS) return;
  std::memcpy(list->text + at, text, sizeof(WCHAR) * (length + 1));
}

}  // namespace

extern "C" {

uint16_t UI_CheckKindOf(uint16_t featureId, int hasValue) {
  // The zero row ends the search, so feature 0 is never matched and gets the default kind 4, like
  // a feature that is not in the table.
  for (const UI_CHECK_KIND_ROW* row = UI_CHECK_KIND_TABLE; row->featureId != 0; ++row) {
    if (row->featureId != featureId) continue;
    // kindB counts only for a change that carries a value, and only without bit 0x2. A kindB of 2
    // therefore leaves kindA in force either way, while a kindB of 132 is used with a value and
    // kindA without one.
    return (row->kindB & 0x2) == 0 && hasValue ? row->kindB : row->kindA;
  }
  return 4;
}

// GO_ON means in range. CONFIRM means out of range, with *confirmKind and the bounds in `info`
// filled for the range message; on other results *confirmKind is left as it was.
int32_t UI_CheckValueRange(const EVAL_CTX* ctx, const FEATURE_VALUE* change, int32_t* confirmKind,
                           CHANGE_CHECK_INFO* info) {
  if (ctx == nullptr || change == nullptr || confirmKind == nullptr || info == nullptr) return UI_CHG_ERROR;
  if (change->value == nullptr) return UI_CHG_NOTHING;
  // Types 6 and 9 are no numbers that ReadInt could widen.
  if (change->valueType == 6 || change->valueType == 9) return UI_CHG_ERROR;
  const int64_t value = ReadInt(change->valueType, change->value);
  // With this flag the description is not consulted at all: a feature missing from kFixedRanges is
  // an error, not unlimited.
  if ((info->ctrlFlags & UI_CHK_FLAG_NO_RANGE) != 0) {
    for (const FixedRange& range : kFixedRanges) {
      if (range.featureId != change->featureId) continue;
      // Ranges with divisor 1 compare the low 16 bits without sign, so -1 counts as 65535 and is
      // above the bound. The ranges with divisor 10 allow negative values and keep the sign.
      const int64_t compared = range.divisor == 1 ? static_cast<uint16_t>(value) : value;
      if (compared >= range.lower && compared <= range.upper) return UI_CHG_GO_ON;
      info->lower = range.lower / range.shownDivisor;
      info->upper = range.upper / range.shownDivisor;
      info->divisor = range.divisor;
      info->whole = 1;
      info->valueType = 4;
      info->text[0] = 0;
      WCHAR text[UI_VALUE_TEXT_CHARS];
      LoadInto(nullptr, range.textId, text, UI_VALUE_TEXT_CHARS);
      std::memcpy(info->text, text, sizeof(text));
      *confirmKind = UI_CONFIRM_RANGE;
      return UI_CHG_CONFIRM;
    }
    return UI_CHG_ERROR;
  }
  // While 1281 is 0, feature 263 is accepted without bounds.
  if (change->featureId == 263 && DM_GetIntValue(ctx->devmode, ctx->second, 1281, 0) == 0) return UI_CHG_GO_ON;
  int64_t lower = 0, upper = 0;
  const bool described = ctx->model != nullptr && DescriptionBounds(ctx, change->featureId, &lower, &upper);
  if (change->featureId == 12 && ctx->model != nullptr) {
    // Copies are bounded by the model's most copies, lowered for old
    // firmware; a description without its own copies record still starts
    // them at one.
    if (!described) lower = 1;
    DWORD limit = DDD_GetMaxCopies(ctx->model) & 0xFFFF;
    // Without a firmware version to compare, the model's limit stands.
    DM_GetCopiesLimit(ctx->devmode, ctx->second, ctx->model->mainReader, ctx->model->linkedReader, &limit);
    // Replaces an upper bound from the description too; only its lower bound is kept for copies.
    upper = limit;
  } else if (!described) {
    return UI_CHG_ERROR;
  }
  if (value >= lower && value <= upper) return UI_CHG_GO_ON;
  info->divisor = 1;
  info->whole = 1;
  const bool scaled = (info->ctrlFlags & (UI_CHK_FLAG_CONVERTS | UI_CHK_FLAG_UNIT)) != 0 && info->decimals > 0;
  if (scaled) {
    uint32_t divisor = 1;
    // Stops at four decimals, because 10000 still fits the 16-bit divisor and 100000 would not.
    // Two decimals give 100.
    for (int32_t n = 0; n < info->decimals && n < 4; ++n) divisor *= 10;
    info->divisor = static_cast<uint16_t>(divisor);
    info->whole = 0;
  }
  if ((info->ctrlFlags & UI_CHK_FLAG_UNIT) != 0 && info->unit == 1) {
    // The clamp converts to the second unit itself.
    lower = UI_ClampAdjustValue(static_cast<int32_t>(lower), change->featureId);
    upper = UI_ClampAdjustValue(static_cast<int32_t>(upper), change->featureId);
  }
  info->text[0] = 0;
  // Ordered once more, since the conversion above works on each bound by itself.
  info->lower = static_cast<int32_t>(lower < upper ? lower : upper);
  info->upper = static_cast<int32_t>(lower < upper ? upper : lower);
  info->valueType = 4;
  *confirmKind = UI_CONFIRM_RANGE;
  return UI_CHG_CONFIRM;
}

int32_t UI_CheckChangeByKind(HANDLE printer, const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t checkKind,
                             int32_t* confirmKind, CHANGE_CHECK_INFO* info) {
  // Set before the other arguments are tested, so a caller finds a valid kind even after an error.
  if (confirmKind == nullptr) return UI_CHG_ERROR;
  *confirmKind = UI_CONFIRM_CONFLICT;
  if (ctx == nullptr || change == nullptr) return UI_CHG_ERROR;
  switch (checkKind) {
    case 1:
      return UI_CHG_NOTHING;
    case 8:
      return UI_CheckValueRange(ctx, change, confirmKind, info);
    case 12: {
      // Unlike kind 8, a value in range still has to pass the conflict question; one out of range
      // ends with the range message instead.
      const int32_t range = UI_CheckValueRange(ctx, change, confirmKind, info);
      if (range != UI_CHG_GO_ON) return range;
      *confirmKind = UI_CONFIRM_CONFLICT;
      return UI_CHG_CONFIRM;
    }
    case 4:
    case 36:
    case 132:
      return UI_CHG_CONFIRM;
    case 16: {
      // The mode list goes on at once; adding a stamp needs room in the
      // user's stamp store, which holds 32.
      if (change->featureId == 272) return UI_CHG_GO_ON;
      DWORD stamps = 0;
      if (change->featureId != 36865 || printer == nullptr ||
          STORE_CountStamps(printer, &stamps, ctx->model) != STAMP_OK) {
        return UI_CHG_ERROR;
      }
      // With room left the result is NOTHING, so no setting is changed here. At 32 stamps the user
      // gets the message that the store is full.
      if (stamps < 32) return UI_CHG_NOTHING;
      *confirmKind = UI_CONFIRM_STAMPS_FULL;
      return UI_CHG_CONFIRM;
    }
    case 68:
    case 100:
      *confirmKind = UI_CONFIRM_CONFLICT_THEN_TILES;
      return UI_CHG_CONFIRM;
    default:
      return UI_CHG_ERROR;
  }
}

// Turns the code of the resolved set into a dialog and its answer. The two question functions
// return 0 for agreement. GO_ON lets the caller take over the scratch copy; every other result
// keeps the old settings. `after` is passed on only for code 5, whose question lists the coming
// values.
int32_t UI_ConfirmByConflictKind(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, const VALUE_SET* set,
                                 const UI_LINE_LIST* conflicts, const UI_LINE_LIST* rules, const uint16_t* setIds,
                                 int32_t setCount, const EVAL_CTX* after) {
  if (env == nullptr || change == nullptr || set == nullptr) return UI_CHG_ERROR;
  const EVAL_CTX* ctx = &env->ctx;
  switch (set->code) {
    case 0:
    // Code 9 goes on without a question; the caller reports the automatic changes once they are
    // made.
    case 4:
    case 9:
      return UI_CHG_GO_ON;
    case 2:
      // deviceFlag48 silences the warning only; the change is dropped in both cases.
      if (!env->deviceFlag48) UI_ShowConflictWarning(env->window, env->module, ctx, change, conflicts, &env->options);
      return UI_CHG_NOTHING;
    // Code 1 is the description's plain "these settings cannot be
    // combined" with the settings that resolve it: asked like kind 3, so
    // that the user sees why and can keep the old value.
    case 5:
      return UI_AskRuleListConfirm(env->window, env->module, ctx, after, change, setIds, setCount, rules,
                                   &env->options) == 0
                 ? UI_CHG_GO_ON
                 : UI_CHG_NOTHING;
    case 1:
    case 3:
      return UI_AskConflictConfirm(env->window, env->module, ctx, change, conflicts, rules, &env->options) == 0
                 ? UI_CHG_GO_ON
                 : UI_CHG_NOTHING;
    case 7:
      UI_ShowWarningList(env->window, env->module, ctx, change, conflicts, &env->options);
      return UI_CHG_REFUSED_SHOWN;
    case 8:
      // The same question as for kind 3, but a refusal is reported as REFUSED_SHOWN instead of
      // NOTHING.
      return UI_AskConflictConfirm(env->window, env->module, ctx, change, conflicts, rules, &env->options) == 0
                 ? UI_CHG_GO_ON
                 : UI_CHG_REFUSED_SHOWN;
    case 10:
    case 11:
    case 12:
    case 13:
      UI_ShowKindWarning(env->window, env->module, ctx, change, set->code, &env->options);
      return UI_CHG_NOTHING;
    default:
      return UI_CHG_ERROR;
  }
}

// On UI_CHG_CHANGED, *changed is a zero-ended heap list that the caller frees with GlobalFree;
// otherwise it is null.
int32_t UI_CheckChange(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, uint16_t** changed) {
  if (changed != nullptr) *changed = nullptr;
  if (env == nullptr || change == nullptr || changed == nullptr || change->featureId == 0) return UI_CHG_ERROR;
  const EVAL_CTX* ctx = &env->ctx;
  if (ctx->model == nullptr || ctx->devmode == nullptr || ctx->second == nullptr || env->window == nullptr) {
    return UI_CHG_ERROR;
  }
  const CST_CONTEXT live{ctx->model, ctx->devmode, ctx->second};
  const CST_CHANGE cstChange{change->featureId, change->valueType, change->value};
  // Asking for the value already set ends here. Features 263 and 266 skip this test and are
  // checked in full even when the value is the same.
  if (change->value != nullptr && change->featureId != 263 && change->featureId != 266) {
    const WORD same = CST_TestValueCondition(&live, &cstChange);
    if (same == CST_TEST_HOLDS) return UI_CHG_NOTHING;
    if (same != CST_TEST_FAILS) return UI_CHG_ERROR;
  }

  // What the description says of the change.
  VALUE_SET* set = CST_ValueSetCreate();
  if (set == nullptr) return UI_CHG_ERROR;
  WORD* involved = nullptr;
  if (CST_ResolveFeatureChange(kResolveMode, env->printer, ctx->model, ctx->devmode, ctx->second, nullptr,
                               change->featureId, change->valueType, change->value, set, &involved, 0) != CST_OK) {
    CST_ValueSetDestroy(set);
    return UI_CHG_ERROR;
  }

  const int32_t result = UI_CheckAndResolveChange(env, change, set, involved, changed);
  // The set and the list belong to this function; UI_CheckAndResolveChange only reads them, so
  // they are freed here whatever it returned.
  if (involved != nullptr) GlobalFree(involved);
  CST_ValueSetDestroy(set);
  return result;
}

int32_t UI_CheckAndResolveChange(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, const VALUE_SET* set,
                                 const WORD* involved, uint16_t** changed) {
  if (changed != nullptr) *changed = nullptr;
  if (env == nullptr || change == nullptr || set == nullptr || changed == nullptr || change->featureId == 0) {
    return UI_CHG_ERROR;
  }
  const EVAL_CTX* ctx = &env->ctx;
  if (ctx->model == nullptr || ctx->devmode == nullptr || ctx->second == nullptr || env->window == nullptr) {
    return UI_CHG_ERROR;
  }
  const CST_CHANGE cstChange{change->featureId, change->valueType, change->value};
  const uint16_t kind = UI_CheckKindOf(change->featureId, change->value != nullptr);
  CHANGE_CHECK_INFO info = {};
  info.ctrlFlags = env->rangeCtrlFlags;
  info.unit = env->unit;
  info.decimals = env->decimals;
  int32_t confirmKind = UI_CONFIRM_CONFLICT;
  int32_t result = UI_CheckChangeByKind(env->printer, ctx, change, kind, &confirmKind, &info);

  // Stays zeroed when the related check below is not run, and is then still passed to
  // UI_ApplyExtraChanges and AppendText.
  RELATED_CHANGE_SET related = {};
  if (result == UI_CHG_CONFIRM && (kind & UI_CHECK_RELATED) != 0 &&
      UI_CheckRelatedFeatures(env->printer, env->module, ctx, change, &env->options, &related) != 0) {
    result = UI_CHG_ERROR;
  }

  // The change on a copy: the new value, the rules' actions and the extra
  // changes; what differs there is what an OK sets.
  Scratch scratch;
  IdList changes;
  // GO_ON is tried on the copy as well: a change that needs no question can still fire rules.
  bool ok = result == UI_CHG_CONFIRM || result == UI_CHG_GO_ON;
  if (ok) {
    ok = scratch.Make(ctx);
    const CST_CONTEXT made{ctx->model, scratch.set.devmode, scratch.set.second};
    // The value goes in before the rules run, so that they are evaluated against the new state.
    if (ok && change->value != nullptr) ok = CST_SetFeatureValue(&made, &cstChange) == CST_OK;
    // Has to be the first entry: the lists shown below leave out the changed feature by skipping
    // index 0.
    if (ok) ok = changes.Add(change->featureId);
    if (ok && set->code != 0) ok = ApplyRuleActions(env->printer, &made, &cstChange, &changes);
    if (ok) ok = UI_ApplyExtraChanges(&made, &related, &changes.ids, &changes.count) != UI_CHG_ERROR;
    // The finishing selections follow the way the sheet now lies.
    if (ok && (kind & UI_CHECK_PAPER_DIMS) != 0) ok = UI_DerivePaperDims(&made, change, &changes.ids, &changes.count) == 0;
    if (!ok) result = UI_CHG_ERROR;
  }
  // Borrows the scratch buffers. They are filled whenever result is still CONFIRM or GO_ON, the
  // only cases that use them below.
  const EVAL_CTX after{ctx->model, scratch.set.devmode, scratch.set.second, ctx->tmbInfo};

  UI_LINE_LIST conflicts = {}, rules = {};
  if (result == UI_CHG_CONFIRM) {
    // The conflicting settings as they are now, then what the rules change.
    if (involved != nullptr) {
      // These features are left out of the conflict lines even when the resolver names them.
      static const uint16_t kNotConflicts[] = {342, 343, 470};
      for (const WORD* id = involved; *id != 0; ++id) {
        bool skip = *id == change->featureId;
        for (uint16_t other : kNotConflicts) skip = skip || *id == other;
        if (!skip) UI_AppendFeatureLines(&conflicts, env->module, ctx, id, 1, &env->options);
      }
    }
    AppendText(&conflicts, related.before);
    // The changed feature itself is named only when a rule gives it
    // another value than the one asked for.
    const CST_CONTEXT trial{ctx->model, scratch.set.devmode, scratch.set.second};
    // Tested on the copy after the rules ran. If the asked value still holds, index 0 is skipped,
    // so three changes give two lines and a lone change gives none.
    const bool kept = change->value == nullptr || CST_TestValueCondition(&trial, &cstChange) == CST_TEST_HOLDS;
    const WORD skip = kept ? 1 : 0;
    if (changes.count > skip) {
      UI_AppendRuleLines(&rules, env->module, ctx, &after, changes.ids + skip, changes.count - skip, &env->options);
    }
    AppendText(&rules, related.after);
    switch (confirmKind) {
      case UI_CONFIRM_CONFLICT:
        result = UI_ConfirmByConflictKind(env, change, set, &conflicts, &rules, changes.ids, changes.count, &after);
        break;
      case UI_CONFIRM_CONFLICT_THEN_TILES:
        result = UI_ConfirmByConflictKind(env, change, set, &conflicts, &rules, changes.ids, changes.count, &after);
        // The second question comes only after the conflicts were accepted, and its answer decides
        // the result.
        if (result == UI_CHG_GO_ON) result = UI_ConfirmPaperSizeChange(env->window, env->module, ctx, change, &env->options);
        break;
      case UI_CONFIRM_RANGE:
        UI_ShowRangeMessage(env->window, env->module, ctx, change->featureId, &info, &env->options);
        result = UI_CHG_REFUSED_SHOWN;
        break;
      case UI_CONFIRM_STAMPS_FULL: {
        LPWSTR text = nullptr;
        UI_FormatResourceAlloc(env->module, &text, 0, 427);
        WCHAR caption[UI_VALUE_TEXT_CHARS];
        LoadInto(env->module, UI_IDS_ITEM_CAPTION, caption, UI_VALUE_TEXT_CHARS);
        if (text != nullptr) {
          MessageBoxW(env->window, text, caption, MB_OK | MB_ICONWARNING);
          GlobalFree(text);
        }
        result = UI_CHG_REFUSED_SHOWN;
        break;
      }
      default:
        result = UI_CHG_ERROR;
    }
  }

  if (result == UI_CHG_GO_ON) {
    // Agreed: the copy becomes the window's settings.
    DM_CopyDevmode(ctx->devmode, scratch.set.devmode, DM_KIND_FULL);
    std::memcpy(ctx->second, scratch.set.second, DM_SECOND_SIZE);
    *changed = changes.Release();
    result = *changed != nullptr ? UI_CHG_CHANGED : UI_CHG_ERROR;
    if (result == UI_CHG_CHANGED && set->code == 9 && changes.count > 1) {
      UI_LINE_LIST info9 = {};
      // ctx serves as both before and after, because the window's settings already hold the new
      // values.
      UI_AppendRuleLines(&info9, env->module, ctx, ctx, changes.ids + 1, changes.count - 1, &env->options);
      UI_ShowAutoChangeInfo(env->window, env->module, &info9);
    }
  }
  return result;
}

}  // extern "C"
