// Changes that pull other features along: a paper or layout that cannot
// carry the stamp, an image stamp that cannot go with the prepared job
// header, the prepared header that cannot go with the document monitor;
// the check that the poster tiles still fit the paper; and the finishing
// values that follow the orientation and the pages per sheet.
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "ui/itemlogic/item_messages.h"
#include "win/types.h"

// One extra change a rule adds: a number (type 1) or an empty text (6).
struct PENDING_CHANGE {
  uint16_t featureId;
  uint16_t valueType;
  uint16_t valueSize;
  int32_t number;
};

#define UI_RELATED_MAX 3

// What a related-feature rule hands to the confirmation: the line that
// describes the settings now (added to the conflicts), the line of what OK
// makes of them (added to the changes), and the extra changes themselves.
struct RELATED_CHANGE_SET {
  WCHAR before[UI_LINE_LIST_CHARS];
  WCHAR after[UI_LINE_LIST_CHARS];
  uint16_t count;
  PENDING_CHANGE changes[UI_RELATED_MAX];
};

// Answers of the tile fit check.
#define UI_TILES_NOTHING 0
#define UI_TILES_DO_NOT_FIT 13
#define UI_TILES_ROOM_LEFT 14

// Kinds of the tile fit messages: with the changed feature (16, 17) or
// about the settings as they are (18, 19).
#define UI_TILE_MSG_UNAVAILABLE 16
#define UI_TILE_MSG_NO_FIT 17
#define UI_TILE_MSG_REDUCED 18
#define UI_TILE_MSG_PAGES_NO_FIT 19

extern "C" {

// The rules of the features 8, 296 (without a value), 298, 321 and 1333:
// fills `out` (emptied first) with the extra changes the change brings and
// their texts. 0 nothing to add or `out` filled; 1 a value could not be
// read (or a feature without rules); 2 a text could not be built. `out` is
// empty after 1 and 2.
int32_t UI_CheckRelatedFeatures(HANDLE printer, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                                const UI_TEXT_OPTIONS* options, RELATED_CHANGE_SET* out);

// Sets the extra changes of `set` into `ctx` and adds their features to the
// changed list (CST_ListAdd with room CST_ROOM_ACTIONS). 4 at least one
// set, 3 none, 1 a failure.
int32_t UI_ApplyExtraChanges(const CST_CONTEXT* ctx, const RELATED_CHANGE_SET* set, WORD** list, WORD* count);

// True when the model asks for the document-monitor registration of its
// jobs and the monitor's client is there.
int UI_IsDocMonInUse(DDD_MODEL* model);

// The number feature `wanted` as it will be: the pending change's value
// when the change is of that feature, else the settings' value. 1 read.
int UI_ReadPendingValue(const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t wanted, int64_t* out);

// Whether the poster tiles (feature 296, page layout 321 = 1, scaling 1281
// with percent 263) fit the printable area of the output paper (262, or
// the paper 8 when 262 says "same"). `change` may be NULL. 0 nothing to
// report; 13 the page does not fit; 14 it fits with room to spare; 1 an
// error. With 13 and 14 *ids is a new zero-ended list (GlobalFree) of the
// features concerned, without the changed one.
int32_t UI_CheckTileFit(const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t** ids);

// The text of tile fit message `kind` (16 to 19) over the features `ids`
// (zero-ended), as a new text (GlobalFree), or NULL when there are no lines
// or it does not fit. Kinds 16 and 17 name the change with its new value.
LPWSTR UI_BuildTileFitMessage(HMODULE module, const EVAL_CTX* ctx, int32_t kind, const FEATURE_VALUE* change,
                              const uint16_t* ids, const UI_TEXT_OPTIONS* options);

// Shows the message of `kind` (caption 265; OK with a warning icon). 0
// shown, 1 not.
int UI_ShowTileFitMessage(HWND owner, HMODULE module, const EVAL_CTX* ctx, int32_t kind,
                          const FEATURE_VALUE* change, const uint16_t* ids, const UI_TEXT_OPTIONS* options);

// After a paper or layout change was agreed: tells the user when the
// poster tiles no longer fit or leave room. 9 go on, 3 the box failed, 1
// error.
int32_t UI_ConfirmPaperSizeChange(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                                  const UI_TEXT_OPTIONS* options);

// The tile fit of the settings as loaded: 12 nothing to say; 11 with *text
// a new text (GlobalFree, 1024 characters room) of message 19 or 18; 1 an
// error.
int32_t UI_TileFitNotice(HMODULE module, const EVAL_CTX* ctx, const UI_TEXT_OPTIONS* options, LPWSTR* text);

// After a change of orientation (7) or pages per sheet (295): the finishing
// position 267, staple 320 and punch 341 derived again from their device
// forms 325, 326 and 344, the new value taken from `change`. Each derived
// value that differs is set and added to the list. 0 done, 1 a read or set
// failed. Other features: 0 without doing anything.
int32_t UI_DerivePaperDims(const CST_CONTEXT* ctx, const FEATURE_VALUE* change, WORD** list, WORD* count);

}  // extern "C"
