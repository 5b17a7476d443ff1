// The rules that make one change bring others: the stamp goes off for
// papers and layouts that cannot carry it, the prepared job header goes
// off for an image stamp, the document-monitor registration goes off for
// the prepared header.
#include "ui/itemlogic/related_rules.h"

#include <cstring>

#include "core/item_lists.h"
#include "core/margins_stamps.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "core/value_access.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// The stamp's features, emptied when the stamp goes off.
const uint16_t kStampFeatures[] = {297, 299, 1857};

// Succeeds only for a value of type 6, whose 64-bit slot holds the address of the text. The
// address is handed on without a copy and can be null, so Rules tests the pointer before it reads
// a character.
bool ReadText(const EVAL_CTX* ctx, uint16_t id, LPCWSTR* text) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, ctx->devmode, ctx->second, &type, &length, &slot) != 0 || type != 6) return false;
  *text = reinterpret_cast<LPCWSTR>(slot);
  return true;
}

// A missing string and an empty one both count as failure, because LoadStringW answers 0 for each.
// The buffer is emptied first, so it is a valid text even then.
bool Load(HMODULE module, int32_t id, LPWSTR out, int chars) {
  out[0] = 0;
  return LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), static_cast<UINT>(id), out, chars) > 0;
}

// "caption: value" by string 706 into `out` (UI_LINE_LIST_CHARS).
bool Line(HMODULE module, LPCWSTR caption, LPCWSTR value, LPWSTR out) {
  // The formatter allocates the line, so it is copied into the fixed buffer and released here,
  // whether or not it fits.
  LPWSTR made = nullptr;
  if (!UI_FormatResourceAlloc(module, &made, UI_LINE_LIST_CHARS, 706, caption, value) || made == nullptr) return false;
  const int length = lstrlenW(made);
  const bool fits = length < UI_LINE_LIST_CHARS;
  // The extra character copied is the terminator, which is why the length has to stay below the
  // buffer size and may not equal it.
  if (fits) std::memcpy(out, made, sizeof(WCHAR) * (length + 1));
  GlobalFree(made);
  return fits;
}

// A text change (type 6) is stored with size 0 and any other type with 4. The number of a text
// change is not used later: UI_ApplyExtraChanges sets an empty text for it. Once the set is full,
// further changes are dropped.
void Add(RELATED_CHANGE_SET* out, uint16_t id, uint16_t type, int32_t number) {
  if (out->count >= UI_RELATED_MAX) return;
  out->changes[out->count++] = PENDING_CHANGE{id, type, static_cast<uint16_t>(type == 6 ? 0 : 4), number};
}

// The stamp off: the stamp text now, "(No stamp)" after.
int32_t StampOff(HMODULE module, LPCWSTR stamp, RELATED_CHANGE_SET* out) {
  // Answers 2 when a text cannot be loaded or built. The features are added last, so a set with
  // changes in it also has both of its lines.
  WCHAR name[UI_VALUE_TEXT_CHARS], none[UI_VALUE_TEXT_CHARS];
  if (!Load(module, 302, name, UI_VALUE_TEXT_CHARS) || !Load(module, 426, none, UI_VALUE_TEXT_CHARS)) return 2;
  if (!Line(module, name, stamp, out->before) || !Line(module, name, none, out->after)) return 2;
  for (uint16_t id : kStampFeatures) Add(out, id, 6, 0);
  return 0;
}

// The document-monitor registration (1321) off.
int32_t DocMonOff(HMODULE module, RELATED_CHANGE_SET* out) {
  // Same pattern as StampOff, with the captions for on and off taken from strings 2017 and 2018.
  // The change itself is the number 0 for feature 1321.
  WCHAR name[UI_VALUE_TEXT_CHARS], on[UI_VALUE_TEXT_CHARS], off[UI_VALUE_TEXT_CHARS];
  if (!Load(module, 2016, name, UI_VALUE_TEXT_CHARS) || !Load(module, 2017, on, UI_VALUE_TEXT_CHARS) ||
      !Load(module, 2018, off, UI_VALUE_TEXT_CHARS)) {
    return 2;
  }
  if (!Line(module, name, on, out->before) || !Line(module, name, off, out->after)) return 2;
  Add(out, 1321, 1, 0);
  return 0;
}

// The prepared job header (1333) off: its caption with the texts of its
// values 1 and 0.
int32_t HeaderOff(HMODULE module, const EVAL_CTX* ctx, const UI_TEXT_OPTIONS* options, RELATED_CHANGE_SET* out) {
  // The two numbers are locals because UI_BuildFeatureLine takes the address of a value, so each
  // line is made from the number behind that address.
  const int32_t on = 1, off = 0;
  if (!UI_BuildFeatureLine(module, ctx, 1333, &on, options, out->before, UI_LINE_LIST_CHARS) ||
      !UI_BuildFeatureLine(module, ctx, 1333, &off, options, out->after, UI_LINE_LIST_CHARS)) {
    return 2;
  }
  Add(out, 1333, 1, 0);
  return 0;
}

// Needs a non-null value of a numeric type. Rules meets this by testing `numeric` first in the
// same condition.
int64_t NewNumber(const FEATURE_VALUE* change) {
  return DM_ReadValueInt(static_cast<SHORT>(change->valueType), change->value);
}

// Answers 0 when the rules were evaluated, even if no further change follows, 1 for an unreadable
// value or a feature without a rule, and 2 when a text could not be made. An answer of 0 with an
// empty set therefore means that the change stands alone.
int32_t Rules(HANDLE printer, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
              const UI_TEXT_OPTIONS* options, RELATED_CHANGE_SET* out) {
  LPCWSTR stamp = nullptr;
  // Types 6 and 9 are kept away from NewNumber; a null value counts as not numeric too.
  const bool numeric = change->value != nullptr && change->valueType != 6 && change->valueType != 9;
  switch (change->featureId) {
    case 8:
    case 296:
    case 321: {
      // The stamp comes from the current settings, since the pending change concerns another
      // feature. It must be readable even if the new value would not turn it off.
      if (!ReadText(ctx, 297, &stamp)) return 1;
      const bool stamped = stamp != nullptr && stamp[0] != 0;
      bool off = false;
      // Both ends belong to the range: a change to 310 turns the stamp off, one to 311 leaves it.
      if (change->featureId == 8) off = numeric && NewNumber(change) >= 307 && NewNumber(change) <= 310;
      // For feature 296 the trigger is a change without a value, not a particular number.
      if (change->featureId == 296) off = change->value == nullptr;
      if (change->featureId == 321) off = numeric && NewNumber(change) == 1;
      return off && stamped ? StampOff(module, stamp, out) : 0;
    }
    case 298: {
      // An image stamp cannot go with the prepared header.
      if (change->value == nullptr || change->valueType != 6) return 0;
      const int64_t header = DM_GetIntValue(ctx->devmode, ctx->second, 1333, 0);
      if (header == DM_INT_VALUE_UNREADABLE) return 1;
      // A type 6 change holds the address of a text pointer, so one more dereference leads to the
      // characters.
      LPCWSTR name = *static_cast<LPCWSTR const*>(change->value);
      if (header == 0 || printer == nullptr || name == nullptr) return 0;
      STAMP_RECORD record = {};
      // A stamp that cannot be found, or whose record names no image, does not conflict with the
      // header and brings no change.
      if (STORE_GetStamp(printer, name, &record, FALSE, ctx->model) != STAMP_OK || record.image[0] == 0) return 0;
      return HeaderOff(module, ctx, options, out);
    }
    case 1333: {
      if (!numeric || NewNumber(change) == 0) return 0;
      const int64_t docmon = DM_GetIntValue(ctx->devmode, ctx->second, 1321, 0);
      LPCWSTR image = nullptr;
      // All three values are read before any decision, so one unreadable value gives 1 whichever
      // rule would have applied. If the stamp text is null, the image name stands in for it in the
      // message.
      if (docmon == DM_INT_VALUE_UNREADABLE || !ReadText(ctx, 1857, &image) || !ReadText(ctx, 297, &stamp)) return 1;
      // An image stamp goes off in place of the registration.
      if (image != nullptr && image[0] != 0) return StampOff(module, stamp != nullptr ? stamp : image, out);
      // The registration is turned off only when it is set and also enabled for the model;
      // otherwise the header change goes through alone.
      if (docmon != 0 && UI_IsDocMonInUse(ctx->model)) return DocMonOff(module, out);
      return 0;
    }
    default:
      return 1;
  }
}

}  // namespace

extern "C" {

// The set is cleared at the start and again after any non-zero answer, so a caller finds changes
// or lines in it only together with 0.
int32_t UI_CheckRelatedFeatures(HANDLE printer, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                                const UI_TEXT_OPTIONS* options, RELATED_CHANGE_SET* out) {
  if (out == nullptr) return 1;
  std::memset(out, 0, sizeof(*out));
  if (ctx == nullptr || change == nullptr || ctx->devmode == nullptr) return 1;
  const int32_t answer = Rules(printer, module, ctx, change, options, out);
  // Needed because a helper may already have written the `before` line when making the `after`
  // line failed.
  if (answer != 0) std::memset(out, 0, sizeof(*out));
  return answer;
}

// Answers 4 when changes were made, 3 for an empty set and 1 on failure. A failure ends the loop
// at once, and changes handled before it stay set and listed.
int32_t UI_ApplyExtraChanges(const CST_CONTEXT* ctx, const RELATED_CHANGE_SET* set, WORD** list, WORD* count) {
  if (ctx == nullptr || set == nullptr || list == nullptr || count == nullptr) return 1;
  static const WCHAR kEmpty[] = {0};
  for (uint16_t n = 0; n < set->count; ++n) {
    const PENDING_CHANGE& extra = set->changes[n];
    // A text value is passed as the address of a pointer, the same form that Rules reads for
    // feature 298, so the pointer needs a variable of its own.
    const WCHAR* empty = kEmpty;
    const CST_CHANGE change{extra.featureId, extra.valueType,
                            extra.valueType == 6 ? static_cast<const void*>(&empty) : &extra.number};
    // The value is set before the feature joins the list, so a feature whose value was refused is
    // not listed by this step.
    if (CST_SetFeatureValue(ctx, &change) != CST_OK) return 1;
    if (CST_ListAdd(extra.featureId, CST_ROOM_ACTIONS, list, count) != CST_OK) return 1;
  }
  return set->count > 0 ? 4 : 3;
}

// A null model counts as not in use, which lets Rules pass ctx->model without a test.
int UI_IsDocMonInUse(DDD_MODEL* model) { return model != nullptr && UI_IsDocMonJobEnabled(model) ? 1 : 0; }

}  // extern "C"
