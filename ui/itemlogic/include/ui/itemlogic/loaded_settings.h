// Settings that arrive as a whole (the sheet's settings when it opens, a
// favorite, an imported file) made valid again: the paper, the rules of
// the device options and of the main document features, the secure-print
// job type without its pass code, and the output tray that follows the
// finishing settings; and the text that tells the user what was changed.
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "ui/itemlogic/item_messages.h"
#include "win/types.h"

// A zero-ended list of (first, last) feature ranges.
struct UI_FEATURE_RANGE {
  uint16_t first;
  uint16_t last;
};
// The device options and the main document features, as re-evaluated.
extern const UI_FEATURE_RANGE UI_DEVICE_OPTION_RANGES[];
extern const UI_FEATURE_RANGE UI_DOCUMENT_FEATURE_RANGES[];

// What the output tray is derived from.
struct UI_OUTPUT_TRAY_INPUTS {
  uint8_t finisher;   // 4359
  int64_t f4368;
  int64_t selection;  // 444
  int64_t f4098;
  int64_t f331;
  int64_t staple;     // 320
  int64_t layout;     // 321
  int colour;         // 465 = 2 with device flag 45, else 1328
  int stapling;       // one of the staple pairs offered, or 469 = 264
  int64_t punch;      // 341
  int64_t f448;
  int64_t f4126;
  int flag58;         // device flag 58
};

// The plain line list of UI_BuildFeatureListText.
#define UI_LIST_TEXT_PLAIN (-3)
#define UI_LIST_TEXT_PLAIN_CHARS 1024  // 2048 bytes

extern "C" {

// The lines of `ids` (count 0: up to a terminating 0) with their current
// values, formatted with resource string `stringId`, or copied plainly
// into a new buffer of UI_LIST_TEXT_PLAIN_CHARS for UI_LIST_TEXT_PLAIN.
// A new text (GlobalFree), or NULL when there are no lines or it fails.
LPWSTR UI_BuildFeatureListText(HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids, int32_t count,
                               int32_t stringId, const UI_TEXT_OPTIONS* options);

// The whole check. 3 nothing changed; 4 features changed, with *text the
// list of them (UI_BuildFeatureListText with `stringId`; the caller frees
// it); 1 an error; 0 when the output tray step failed or the job type
// could not be read or reset (what was corrected so far stays). The
// model's enforced administrator values are applied again at the end.
int32_t UI_CheckLoadedSettings(int selectForm, HMODULE module, HANDLE printer, const EVAL_CTX* ctx, LPWSTR* text,
                               int32_t stringId, const UI_TEXT_OPTIONS* options);

// The paper (feature 8): taken from the form's name when asked
// (`selectForm`), and set to the description's default when the model
// does not know it (and listed). 0, or 1 on an error.
int32_t UI_CheckPaperSelection(int selectForm, HANDLE printer, const EVAL_CTX* ctx, WORD** list, WORD* count);

// Feature 8 from the spooler form it names: the model's form table, else
// the model paper whose name is the form's. 0 done or nothing to do; 1 or
// 2 (no form of that number or name) a failure, feature 8 unchanged.
int32_t UI_SelectFormByName(HANDLE printer, const EVAL_CTX* ctx);

// The description's rules of each feature of the ranges evaluated for its
// value; the corrections go into the list. Then the finishing selections
// derived from their device forms. 0, or the first failure.
int32_t UI_RecheckFeatureRanges(HANDLE printer, const EVAL_CTX* ctx, WORD** list, WORD* count,
                                const UI_FEATURE_RANGE* ranges);

// The inputs of the output tray from the settings; false when one cannot
// be read.
int UI_CollectOutputTrayInputs(const EVAL_CTX* ctx, UI_OUTPUT_TRAY_INPUTS* in);
// The output tray (feature 266) the finishing settings lead to.
int64_t UI_DeriveOutputTray(const UI_OUTPUT_TRAY_INPUTS* in);
// Writes the derived tray into feature 266 when it differs. 1 stored or
// already equal (*tray the value), 0 on a failure.
int UI_UpdateOutputTray(const EVAL_CTX* ctx, int64_t* tray);
// With device flag 40 and a finisher kind other than 15: the tray updated
// and its rules applied. 1 done or not applicable, 0 a failure.
int UI_DeriveAndCheckOutputTray(DDD_MODEL* model, void* devmode, void* second);

}  // extern "C"
