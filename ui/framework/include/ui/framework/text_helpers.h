// Text services of item texts and number captions: the removal of an
// item text's bracketed suffix, numbers as texts with or without
// decimals, and the warning about a chosen path that breaks a rule.
#pragma once

#include <cstdint>

#include "win/types.h"

struct UI_HANDLER_CTX;

// Modes of UI_StripItemTextSuffix.
#define UI_SUFFIX_CUT 0        // cut at the last "(", then at the last "["
#define UI_SUFFIX_CUT_SEP 1    // the same, then a trailing list separator
#define UI_SUFFIX_BRACKETED 2  // take out the last "(" ... ")" and keep what follows

// The list separator's resource string (its first character is cut).
#define UI_IDS_LIST_SEPARATOR 2009
// The path-rule message with the name and folder limits.
#define UI_IDS_PATH_LIMITS 448
// The path-rule message naming the path.
#define UI_IDS_PATH_TEXT 4716

extern "C" {

// Changes the text in place by the mode. 1, 0 for a NULL text.
int UI_StripItemTextSuffix(LPWSTR text, int32_t mode);
// Removes every character of `chars` from `text` in place. 1, 0 for NULL.
int UI_RemoveChars(LPWSTR text, LPCWSTR chars);
// Holds the edit box's text to `bytes` bytes of the system code page (a
// longer text is cut at a character boundary). 1 when it was cut.
int UI_LimitEditText(HWND edit, int32_t bytes);
// A new text of the value (GlobalFree): with decimals the fixed-point
// text of UI_FormatDecimal, else the plain number. 1, or 0.
int UI_FormatNumberText(LPWSTR* out, int32_t decimals, int32_t isSigned, uint16_t valueType, const void* value);
// Shows the path message `stringId` (caption 265, warning icon) on the
// context's window: 448 filled with the limits, 4716 with `text`, any
// other ID as it stands. 0 without a message (UI_NO_ID), else 1.
int UI_ShowPathError(const UI_HANDLER_CTX* context, int32_t stringId, int32_t nameLimit, int32_t folderLimit,
                     LPCWSTR text);

}  // extern "C"
