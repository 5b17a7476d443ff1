// The conflict and confirmation messages of the item logic: texts that
// list the features a change concerns, one "caption: value" line each,
// and the boxes that show them on the page or dialog window (caption 265).
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "ui/itemlogic/item_texts.h"
#include "win/types.h"

// A change under test: the feature, its type and the new value (NULL: the
// change carries no value) in the width of its type; for a text the
// address of the text's pointer.
struct FEATURE_VALUE {
  uint16_t featureId;
  uint16_t valueType;
  const void* value;
};

// What a range check hands to its message.
struct CHANGE_CHECK_INFO {
  WCHAR text[UI_VALUE_TEXT_CHARS];  // empty: the feature's caption
  int32_t lower;
  int32_t upper;
  uint16_t valueType;
  int32_t whole;      // 1: bounds without decimals
  uint16_t divisor;   // bounds shown divided by it
  uint16_t ctrlFlags; // UI_CHK_FLAG_*
  int32_t unit;       // 1: the second unit
  int32_t decimals;
};
#define UI_CHK_FLAG_CONVERTS 0x1
#define UI_CHK_FLAG_UNIT 0x2
#define UI_CHK_FLAG_NO_RANGE 0x4

// A list of lines being built: the text (UI_LINE_LIST_CHARS) and the
// features already listed (zero-ended, UI_LISTED_IDS).
struct UI_LINE_LIST {
  WCHAR text[UI_LINE_LIST_CHARS];
  uint16_t listed[UI_LISTED_IDS + 1];
  int32_t lines;
};

extern "C" {

// One line "caption: value" (resource string 706) of the feature with
// `value` (NULL: its current value) into `out` (UI_VALUE_TEXT_CHARS * 2).
// A caption beginning with "!" gives an empty line. True when made.
int UI_BuildFeatureLine(HMODULE module, const EVAL_CTX* ctx, uint16_t featureId, const void* value,
                        const UI_TEXT_OPTIONS* options, LPWSTR out, int32_t outChars);

// Appends the lines of the features (count 0: up to a terminating 0) with
// their current values, each once; features never shown in lists are left
// out. A line that no longer fits ends the list. The lines added.
int32_t UI_AppendFeatureLines(UI_LINE_LIST* list, HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids,
                              int32_t count, const UI_TEXT_OPTIONS* options);
// The same for lines whose values are read from other settings (the values
// a set of rules would give), with the rule lines' exclusions, at most
// UI_LISTED_IDS features.
int32_t UI_AppendRuleLines(UI_LINE_LIST* list, HMODULE module, const EVAL_CTX* ctx, const EVAL_CTX* after,
                           const uint16_t* ids, int32_t count, const UI_TEXT_OPTIONS* options);

// The range message (resource string 700) as a new text (GlobalFree), or
// NULL: the check info's text or else the feature's caption, then both
// bounds formatted with the info's divisor, whole-number flag and type.
LPWSTR UI_BuildRangeMessage(HMODULE module, const EVAL_CTX* ctx, uint16_t featureId, const CHANGE_CHECK_INFO* info,
                            const UI_TEXT_OPTIONS* options);

// The boxes. Each answers as its caller's table says: 0 shown or OK,
// 1 Cancel or a failure (nothing shown). `change` is the changed feature
// with its new value.
int UI_ShowRangeMessage(HWND owner, HMODULE module, const EVAL_CTX* ctx, uint16_t featureId,
                        const CHANGE_CHECK_INFO* info, const UI_TEXT_OPTIONS* options);
// Conflict kind 2: the conflicts, OK only.
int UI_ShowConflictWarning(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                           const UI_LINE_LIST* conflicts, const UI_TEXT_OPTIONS* options);
// Conflict kinds 3 and 8: the conflicts and what will change, OK and Cancel.
int UI_AskConflictConfirm(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                          const UI_LINE_LIST* conflicts, const UI_LINE_LIST* rules, const UI_TEXT_OPTIONS* options);
// Conflict kind 5: the features the rules will set (`setIds`), asked with
// OK and Cancel when they set the finishing position (267) or the staple
// (320), which the text names with the value `after` (the settings as the
// rules leave them; NULL: `ctx`) gives it; 1 without a box otherwise.
int UI_AskRuleListConfirm(HWND owner, HMODULE module, const EVAL_CTX* ctx, const EVAL_CTX* after,
                          const FEATURE_VALUE* change, const uint16_t* setIds, int32_t setCount,
                          const UI_LINE_LIST* rules, const UI_TEXT_OPTIONS* options);
// Conflict kind 7: the conflicting features, OK only.
int UI_ShowWarningList(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                       const UI_LINE_LIST* conflicts, const UI_TEXT_OPTIONS* options);
// Conflict kinds 10 to 13: the feature and its value, OK only.
int UI_ShowKindWarning(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change, int32_t kind,
                       const UI_TEXT_OPTIONS* options);
// After a change that set other features by itself: what it set, OK only;
// nothing (0) for an empty list.
int UI_ShowAutoChangeInfo(HWND owner, HMODULE module, const UI_LINE_LIST* rules);
// Before a sub-dialog's values are taken over: 0 OK or nothing to list,
// 8 Cancel, 1 failure.
int UI_AskChangedList(HWND owner, HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids,
                      const UI_TEXT_OPTIONS* options);

}  // extern "C"
