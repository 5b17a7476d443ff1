// Texts of feature values and the messages built from them: a feature's
// caption, an option's name, a number in the user's unit, a paper with its
// size, a tray with its size limits; and the message boxes that list the
// features a change concerns, one "caption: value" line each.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"

struct UI_SHEET_STATE;

// What a value text is read against: the model and the settings of the
// window being edited (the finisher information may be NULL).
struct EVAL_CTX {
  DDD_MODEL* model;
  void* devmode;
  void* second;
  const void* tmbInfo;
};

// The display options of a value text, as UI_GetSheetOptions gives them.
struct UI_TEXT_OPTIONS {
  int32_t secondUnit;  // hundredths of an inch in place of millimetres
  int32_t rounding;    // tenths of an inch
};

// Buffers of value texts, in characters with the terminator.
#define UI_VALUE_TEXT_CHARS 128
// Messages of the item logic: default size of a formatted message, room of
// a list of lines and of the IDs it has listed.
#define UI_MESSAGE_CHARS 1024
#define UI_LINE_LIST_CHARS 512
#define UI_LISTED_IDS 20

// The caption of every box of the item logic.
#define UI_IDS_ITEM_CAPTION 265

extern "C" {

// True for the features that hold pass codes and other secrets: their
// values are never shown or traced in the clear.
int UI_IsSecretFeature(uint16_t featureId);

// The text of a feature value into `out` (UI_VALUE_TEXT_CHARS): with
// `value` NULL the feature's caption, else the value's text. `value` points
// at a number in the width of the feature's type (a value slot works), or
// is the wide text itself for text features. `withLimits` adds the custom
// size limits of trays and bins. A long name is shortened so that its size
// or limits suffix still fits. Module NULL: the driver's resource module.
// True when a text was made; false empties `out`.
int UI_BuildValueText(int withLimits, HMODULE module, const EVAL_CTX* ctx, LPWSTR out, uint16_t featureId,
                      const void* value, const UI_TEXT_OPTIONS* options);

// A number of `valueType` at `value` divided by `divisor` into `out`
// (UI_VALUE_TEXT_CHARS): whole part with the sign, the decimal separator
// and the remainder with its leading zeros; `whole` shows the quotient
// alone. Type 6 copies the text. True, false for an unknown type.
int UI_FormatScaledValue(int whole, LPWSTR out, uint32_t divisor, uint16_t valueType, const void* value);

// A new text of the zeros standing between the decimal separator and the
// remainder (digits of the divisor - digits of the remainder - 1); the
// caller frees it with GlobalFree. NULL when no memory.
LPWSTR UI_FractionZeros(uint32_t remainder, uint32_t divisor);

// The size suffix of a custom or user-defined paper code into `out`
// (UI_VALUE_TEXT_CHARS). True when a suffix was made; false (empty) for
// other codes or an unreadable size.
int UI_FormatPaperSizeText(HMODULE module, const EVAL_CTX* ctx, uint16_t paperCode, LPWSTR out,
                           const UI_TEXT_OPTIONS* options);

// The custom-size limits of input tray (listType 5) or output bin (6)
// `option` into `out` (UI_VALUE_TEXT_CHARS). True when made; false empties
// `out` (also for a tray that offers no custom size).
int UI_FormatTrayLimitsText(HMODULE module, DDD_MODEL* model, uint16_t listType, uint16_t option, LPWSTR out);

// Resource string `stringId` used as a positional format (arguments are
// wide texts for %s and 32-bit numbers for %d) into a new text of `chars`
// characters (0 or less: UI_MESSAGE_CHARS), freed by the caller with
// GlobalFree. True when the string exists and the result fits; otherwise
// *out is NULL.
int UI_FormatResourceAlloc(HMODULE module, LPWSTR* out, int32_t chars, int32_t stringId, ...);

}  // extern "C"
