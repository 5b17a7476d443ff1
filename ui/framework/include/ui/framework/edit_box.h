// Edit boxes (control kind 4): one feature value shown as a number (whole
// or with decimals) or a text, taken back through the change check when
// the user leaves the field or the page. A refused entry shows the stored
// value again.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

// Flags of an edit description.
#define UI_EDIT_NUMBER 0x0001
#define UI_EDIT_TEXT 0x0002
#define UI_EDIT_SIGNED 0x0010
#define UI_EDIT_UNSIGNED 0x0020
#define UI_EDIT_FIXED_POINT 0x0040
#define UI_EDIT_DROP_ZERO_FRACTION 0x0100  // texts: blanks only are refused
#define UI_EDIT_CUT_SURPLUS 0x0200         // texts: an empty text is valid
#define UI_EDIT_UNIT 0x0400
#define UI_EDIT_HALVES 0x1000
#define UI_EDIT_SCRAMBLED 0x2000

// Occasions of the full check.
#define UI_EDIT_CHECK_LEAVE_PAGE 0x04
#define UI_EDIT_CHECK_FOCUS 0x08
#define UI_EDIT_CHECK_QUERY 0x10

struct UI_HANDLER_CTX;

struct EDIT_TEXT_RULES {
  const int32_t* singleRanges;  // zero-ended lists of resource string IDs, or NULL
  const int32_t* doubleRanges;
  const int32_t* singleExcluded;
  const int32_t* doubleExcluded;
  int32_t warningId;  // UI_NO_ID: no warning box
};

struct EDIT_NUMBER_FORMAT {
  uint16_t decimals;
  uint16_t reserved;
  uint32_t modelConversion;  // 1: values go through UI_ConvertItemValue
};

struct EDIT_DESC;
// (context, message, row, description, full check, new value) -> 1 go on,
// 2 refused, other stop.
typedef int32_t (*UI_EDIT_CHECK)(UI_HANDLER_CTX*, int32_t, const CTRL_DESC*, const EDIT_DESC*, int32_t,
                                 const void*);

struct EDIT_DESC {
  uint16_t flags;
  int32_t maxLength;  // characters, and the ANSI byte limit of a text (0: the stored field's)
  const EDIT_TEXT_RULES* rules;
  const EDIT_NUMBER_FORMAT* format;
  uint8_t checkBits;
  UI_EDIT_CHECK check;
};

// The kind data of a kind-4 row.
struct UI_EDIT_KIND_DATA {
  const EDIT_DESC* edit;
};

// What an edit control last accepted, while its page is active (the
// window's store of edit texts, keyed by control ID). Number edits keep a
// record with both texts NULL.
struct EDIT_SAVED_TEXT {
  LPWSTR stored;  // the value as the feature stores it (scrambled where the description says)
  LPWSTR typed;   // the plain text as last accepted
  int32_t busy;   // 1 while an up-down step of the buddy is applied, or a warning is shown
};

extern "C" {

// The edit description of a row; a row without kind data is a plain
// whole-number edit, or for a text feature (type 6) a text edit as long
// as the stored field.
const EDIT_DESC* UI_EditDescOf(const CTRL_DESC* row, uint16_t valueType);

// Writes the stored value into the control: 1, or 0 when it cannot be read.
int UI_EditShowValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit);

// Reads the control: 0 valid, -2 the text breaks the field's rules, -3 a
// number that is none where no range is known, -1 failure. Numbers come in the shown form (unit and model conversion
// still to undo); an unreadable number still yields the value just above
// the shown range, for the change check's range rule to answer. A text
// (at most 1023 characters) is copied into `text`.
int UI_EditReadValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* value, LPWSTR text,
                     const EDIT_DESC* edit, int32_t fullCheck);

// Reads and applies the typed value: 1 applied, 2 refused and the stored
// value shown again, 3 nothing to do, -1 failure.
int32_t UI_EditCheckAndApply(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                             int32_t fullCheck);

// The row's saved-text record, or NULL.
EDIT_SAVED_TEXT* UI_EditSavedText(HWND window, int32_t ctrlId);
// PSN_SETACTIVE of an edit (or a combo box's edit part): limits the text,
// shows the value and makes the saved-text record. 1, or 0 on failure.
int UI_EditActivate(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit);
// Frees the row's saved-text record, if any.
void UI_DropCtrlSavedText(UI_HANDLER_CTX* context, const CTRL_DESC* row);
// Reads the typed value and takes it to the stored form: 1 with *value
// (numbers) or `text` (the stored form of a text), 2 refused with the
// warning of the field's rules and shown again, 3 the control is
// disabled, -1 failure.
int32_t UI_EditTakeValue(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                         int32_t fullCheck, int32_t* value, LPWSTR text);
// The warning box of a text that breaks the field's rules (caption 265),
// naming the feature and its limits. 1 when the box was shown.
int UI_ShowTextRuleWarning(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t ctrlId,
                           const EDIT_DESC* edit);

// What the group's edit row of the feature tells a range check: the
// control flags (bit 0 converts for display, bit 1 follows the unit,
// 4 when the group has no such row) and its decimal count.
void UI_EditRangeInfo(const UI_HANDLER_CTX* context, uint16_t featureId, uint16_t* ctrlFlags, int32_t* decimals);

}  // extern "C"
