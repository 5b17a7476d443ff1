// Conflict and confirmation messages: lists of "caption: value" lines and
// the boxes that show them.
#include <cstring>

#include "core/util.h"
#include "core/value_access.h"
#include "ui/itemlogic/item_messages.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// Turns feature ids into "caption: value" lines and puts them into message boxes that warn or ask.
// A caller first fills a UI_LINE_LIST through UI_AppendFeatureLines or UI_AppendRuleLines, which
// share AddLine and its record of ids already listed, and then hands the list to one of the box
// functions. Those format a resource text and pass it to Box, which shows and frees it. Their
// result is 0 when the user agreed or was informed, or when a list had nothing to show, and
// nonzero otherwise.
size_t Length(LPCWSTR text) {
  size_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  return n;
}

// The list ends at its first 0, so an id of 0 is never found.
bool Contains(const uint16_t* ids, uint16_t id) {
  for (; *ids != 0; ++ids) {
    if (*ids == id) return true;
  }
  return false;
}

// Features that mean nothing to the user in a list.
bool NeverListedAsFeature(const EVAL_CTX* ctx, uint16_t id) {
  // The closing 0 is what stops Contains; new ids go before it.
  static const uint16_t kHidden[] = {346, 348, 8205, 443, 342, 343, 0};
  if (Contains(kHidden, id)) return true;
  if (id == 270) {
    const int64_t f5202 = DM_GetIntValue(ctx->devmode, ctx->second, 5202, 0);
    return f5202 == 1;
  }
  return false;
}

bool NeverListedAsRule(uint16_t id) {
  // Not the same set as for features: 391 and 470 are hidden only here, while 443 and 270 may
  // appear as rules.
  static const uint16_t kHidden[] = {346, 348, 8205, 391, 342, 343, 470, 0};
  return Contains(kHidden, id);
}

// The value of the feature in the settings, as UI_BuildValueText takes it.
const void* ReadValue(const EVAL_CTX* ctx, uint16_t id, uint64_t* slot) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  *slot = 0;
  if (DM_GetValue(id, ctx->devmode, ctx->second, &type, &length, slot) != 0) return nullptr;
  // For type 6 the slot holds a pointer to the characters, and that pointer is returned. For other
  // types the result is the address of the slot itself, so the caller's slot must live as long as
  // the value is used.
  if (type == 6) return reinterpret_cast<LPCWSTR>(*slot);
  return slot;
}

// Adds a line of feature `id` whose value comes from `values`; false when
// the list is full (the feature is then not marked as listed).
bool AddLine(UI_LINE_LIST* list, HMODULE module, const EVAL_CTX* names, const EVAL_CTX* values, uint16_t id,
             const UI_TEXT_OPTIONS* options) {
  // An id already listed counts as done, so the same feature reached through several calls on one
  // list gets one line.
  if (Contains(list->listed, id)) return true;
  int32_t used = 0;
  while (list->listed[used] != 0) ++used;
  // Keeps a place for the closing 0 written at used + 1 below. That index can reach UI_LISTED_IDS,
  // so the array needs one entry more than that.
  if (used >= UI_LISTED_IDS) return false;
  uint64_t slot = 0;
  const void* value = ReadValue(values, id, &slot);
  // A feature that cannot be read or put into words is left out, and true lets the caller go on
  // with the next id.
  if (value == nullptr) return true;
  WCHAR line[UI_LINE_LIST_CHARS];
  if (!UI_BuildFeatureLine(module, names, id, value, options, line, UI_LINE_LIST_CHARS)) return true;
  const size_t at = Length(list->text);
  const size_t length = Length(line);
  // Whole lines only: a list that is full leaves out the lines at its end.
  if (at + length + 1 > UI_LINE_LIST_CHARS) return false;
  std::memcpy(list->text + at, line, sizeof(WCHAR) * (length + 1));
  list->listed[used] = id;
  list->listed[used + 1] = 0;
  ++list->lines;
  return true;
}

// The name and new value of the changed feature.
void ChangeTexts(HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change, const UI_TEXT_OPTIONS* options,
                 LPWSTR name, LPWSTR value) {
  UI_BuildValueText(0, module, ctx, name, change->featureId, nullptr, options);
  value[0] = 0;
  // A null value asks UI_BuildValueText for the caption, as in the call above. Without this return
  // the name would appear again as the value.
  if (change->value == nullptr) return;
  // For type 6 change->value points to a text pointer, which is followed once; other types are
  // passed on by address.
  const void* shown = change->valueType == 6 ? *static_cast<LPCWSTR const*>(change->value) : change->value;
  UI_BuildValueText(0, module, ctx, value, change->featureId, shown, options);
}

// Takes over text and frees it after the box closes, so callers must not use it again. A null
// text, the sign of a failed format, gives -1 without a box; callers test for > 0 or for IDOK, so
// that counts as failure.
int Box(HWND owner, HMODULE module, LPWSTR text, UINT style) {
  if (text == nullptr) return -1;
  WCHAR caption[UI_VALUE_TEXT_CHARS];
  if (LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), UI_IDS_ITEM_CAPTION, caption,
                  UI_VALUE_TEXT_CHARS) <= 0) {
    caption[0] = 0;
  }
  const int answer = MessageBoxW(owner, text, caption, style);
  GlobalFree(text);
  return answer;
}

LPCWSTR Lines(const UI_LINE_LIST* list) { return list != nullptr ? list->text : u""; }

}  // namespace

extern "C" {

int UI_BuildFeatureLine(HMODULE module, const EVAL_CTX* ctx, uint16_t featureId, const void* value,
                        const UI_TEXT_OPTIONS* options, LPWSTR out, int32_t outChars) {
  if (out == nullptr || outChars <= 0) return 0;
  out[0] = 0;
  WCHAR caption[UI_VALUE_TEXT_CHARS], text[UI_VALUE_TEXT_CHARS];
  if (!UI_BuildValueText(0, module, ctx, caption, featureId, nullptr, options)) return 0;
  // A caption that starts with '!' gives success with an empty line, unlike the failures, which
  // return 0.
  if (caption[0] == u'!') return 1;
  uint64_t slot = 0;
  if (value == nullptr) value = ReadValue(ctx, featureId, &slot);
  if (value == nullptr || !UI_BuildValueText(0, module, ctx, text, featureId, value, options)) return 0;
  LPWSTR line = nullptr;
  // The copy below does not measure the line again, so outChars is handed over here.
  if (!UI_FormatResourceAlloc(module, &line, outChars, 706, caption, text)) return 0;
  std::memcpy(out, line, sizeof(WCHAR) * (Length(line) + 1));
  GlobalFree(line);
  return 1;
}

int32_t UI_AppendFeatureLines(UI_LINE_LIST* list, HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids,
                              int32_t count, const UI_TEXT_OPTIONS* options) {
  if (list == nullptr || ctx == nullptr || ids == nullptr) return 0;
  const int32_t before = list->lines;
  // A positive count walks exactly that many entries and skips zeros among them; otherwise the
  // list runs to its first 0. {267, 0, 320} offers both ids with count 3, but only 267 with count
  // 0.
  for (int32_t n = 0; count > 0 ? n < count : ids[n] != 0; ++n) {
    if (ids[n] == 0 || NeverListedAsFeature(ctx, ids[n])) continue;
    if (!AddLine(list, module, ctx, ctx, ids[n], options)) break;
  }
  return list->lines - before;
}

// Captions come from ctx and values from after, so a line shows what the rules would set, not what
// is set now.
int32_t UI_AppendRuleLines(UI_LINE_LIST* list, HMODULE module, const EVAL_CTX* ctx, const EVAL_CTX* after,
                           const uint16_t* ids, int32_t count, const UI_TEXT_OPTIONS* options) {
  if (list == nullptr || ctx == nullptr || after == nullptr || ids == nullptr) return 0;
  const int32_t before = list->lines;
  bool annotationSeen = false;
  for (int32_t n = 0; count > 0 ? n < count : ids[n] != 0; ++n) {
    const uint16_t id = ids[n];
    if (id == 0 || NeverListedAsRule(id)) continue;
    // The annotation switches read as one setting: only the first is named.
    if (id >= 1296 && id <= 1301) {
      if (annotationSeen) continue;
      // Lasts for this call only. From {1298, 1296, 267} the ids 1298 and 267 go on to AddLine,
      // and 1296 is dropped.
      annotationSeen = true;
    }
    if (!AddLine(list, module, ctx, after, id, options)) break;
  }
  return list->lines - before;
}

LPWSTR UI_BuildRangeMessage(HMODULE module, const EVAL_CTX* ctx, uint16_t featureId, const CHANGE_CHECK_INFO* info,
                            const UI_TEXT_OPTIONS* options) {
  if (info == nullptr) return nullptr;
  WCHAR name[UI_VALUE_TEXT_CHARS], lower[UI_VALUE_TEXT_CHARS], upper[UI_VALUE_TEXT_CHARS];
  if (info->text[0] != 0) {
    std::memcpy(name, info->text, sizeof(name));
    // The copy takes a full buffer of characters, which may hold no terminator, so the last place
    // is forced to 0.
    name[UI_VALUE_TEXT_CHARS - 1] = 0;
  } else if (!UI_BuildValueText(0, module, ctx, name, featureId, nullptr, options) &&
             LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), 300, name, UI_VALUE_TEXT_CHARS) <= 0) {
    // A feature the description does not name is "the value".
    return nullptr;
  }
  // A divisor of 0 means unscaled; both limits use the same one.
  const uint16_t divisor = info->divisor != 0 ? info->divisor : 1;
  if (!UI_FormatScaledValue(info->whole, lower, divisor, info->valueType, &info->lower) ||
      !UI_FormatScaledValue(info->whole, upper, divisor, info->valueType, &info->upper)) {
    return nullptr;
  }
  LPWSTR text = nullptr;
  UI_FormatResourceAlloc(module, &text, 0, 700, name, lower, upper);
  return text;
}

int UI_ShowRangeMessage(HWND owner, HMODULE module, const EVAL_CTX* ctx, uint16_t featureId,
                        const CHANGE_CHECK_INFO* info, const UI_TEXT_OPTIONS* options) {
  LPWSTR text = UI_BuildRangeMessage(module, ctx, featureId, info, options);
  return Box(owner, module, text, MB_OK | MB_ICONWARNING) > 0 ? 0 : 1;
}

int UI_ShowConflictWarning(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                           const UI_LINE_LIST* conflicts, const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || change == nullptr) return 1;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS];
  ChangeTexts(module, ctx, change, options, name, value);
  LPWSTR text = nullptr;
  // Each resource text has its own arguments: 701 takes name, value and lines, 724 has no value. A
  // changed text must keep to the order given here.
  if (change->value != nullptr) {
    UI_FormatResourceAlloc(module, &text, 0, 701, name, value, Lines(conflicts));
  } else {
    UI_FormatResourceAlloc(module, &text, 0, 724, name, Lines(conflicts));
  }
  return Box(owner, module, text, MB_OK | MB_ICONWARNING) > 0 ? 0 : 1;
}

int UI_AskConflictConfirm(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                          const UI_LINE_LIST* conflicts, const UI_LINE_LIST* rules, const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || change == nullptr) return 1;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS];
  ChangeTexts(module, ctx, change, options, name, value);
  LPWSTR text = nullptr;
  // This feature has a question of its own that shows just the two lists, without name or value.
  if (change->featureId == 1333) {
    UI_FormatResourceAlloc(module, &text, 0, 2000, Lines(conflicts), Lines(rules));
  } else if (change->value != nullptr) {
    UI_FormatResourceAlloc(module, &text, 0, 705, name, value, Lines(conflicts), Lines(rules));
  } else {
    UI_FormatResourceAlloc(module, &text, 0, 725, name, Lines(conflicts), Lines(rules));
  }
  // Only OK gives 0. Cancel and a box that could not be shown both give 1, so a failure never
  // passes for consent.
  return Box(owner, module, text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK ? 0 : 1;
}

int UI_AskRuleListConfirm(HWND owner, HMODULE module, const EVAL_CTX* ctx, const EVAL_CTX* after,
                          const FEATURE_VALUE* change, const uint16_t* setIds, int32_t setCount,
                          const UI_LINE_LIST* rules, const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || change == nullptr || setIds == nullptr) return 1;
  // The question names the staple or output choice the rules turn to; a
  // rule list that sets neither is refused without a box.
  uint16_t named = 0;
  for (int32_t n = 0; n < setCount && named == 0; ++n) {
    // The first match in list order wins: {320, 267} names 320.
    if (setIds[n] == 267 || setIds[n] == 320) named = setIds[n];
  }
  if (named == 0) return 1;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS], option[UI_VALUE_TEXT_CHARS];
  ChangeTexts(module, ctx, change, options, name, value);
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  // The choice is named as the rules leave it (the settings before them
  // when those are not given).
  const EVAL_CTX* source = after != nullptr ? after : ctx;
  // The value comes from source, but its wording is built with ctx.
  if (DM_GetValue(named, source->devmode, source->tmbInfo, &type, &length, &slot) != DMR_OK ||
      !UI_BuildValueText(0, module, ctx, option, named, &slot, options)) {
    return 1;
  }
  LPWSTR text = nullptr;
  UI_FormatResourceAlloc(module, &text, 0, 709, name, value, option, Lines(rules));
  return Box(owner, module, text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK ? 0 : 1;
}

int UI_ShowWarningList(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                       const UI_LINE_LIST* conflicts, const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || change == nullptr) return 1;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS];
  ChangeTexts(module, ctx, change, options, name, value);
  LPWSTR text = nullptr;
  UI_FormatResourceAlloc(module, &text, 0, 710, name, Lines(conflicts));
  return Box(owner, module, text, MB_OK | MB_ICONWARNING) > 0 ? 0 : 1;
}

int UI_ShowKindWarning(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change, int32_t kind,
                       const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || change == nullptr || kind < 10 || kind > 13) return 1;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS];
  ChangeTexts(module, ctx, change, options, name, value);
  LPWSTR text = nullptr;
  // Kinds 10 and 11 share text 708, kinds 12 and 13 text 4733; others were turned away above
  // without a box.
  UI_FormatResourceAlloc(module, &text, 0, kind <= 11 ? 708 : 4733, name, value);
  return Box(owner, module, text, MB_OK | MB_ICONWARNING) > 0 ? 0 : 1;
}

int UI_ShowAutoChangeInfo(HWND owner, HMODULE module, const UI_LINE_LIST* rules) {
  // Nothing to report gives 0, the same answer as a box the user has closed.
  if (rules == nullptr || rules->lines == 0) return 0;
  LPWSTR text = nullptr;
  UI_FormatResourceAlloc(module, &text, 0, 711, rules->text);
  return Box(owner, module, text, MB_OK | MB_ICONWARNING) > 0 ? 0 : 1;
}

int UI_AskChangedList(HWND owner, HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids,
                      const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || ids == nullptr) return 1;
  UI_LINE_LIST list = {};
  // The count of 0 means that ids must end with a 0. When no line results, the user is not asked
  // and the answer is as for OK.
  if (UI_AppendFeatureLines(&list, module, ctx, ids, 0, options) == 0) return 0;
  LPWSTR text = nullptr;
  UI_FormatResourceAlloc(module, &text, 0, 712, list.text);
  const int answer = Box(owner, module, text, MB_OKCANCEL | MB_ICONINFORMATION);
  // Cancel has its own code here: 0 for OK, 8 for Cancel and 1 when the box failed.
  return answer == IDOK ? 0 : answer == IDCANCEL ? 8 : 1;
}

}  // extern "C"
