// The change check: what happens when a control asks for a new feature
// value. The feature's check kind (a fixed table) selects a range check,
// a confirmation of the constraint conflicts the change causes, or a
// plain pass; once allowed, the value is set together with what the
// description's rules set by themselves, and the list of every feature
// that changed is handed back for the page's refresh.
#pragma once

#include <cstdint>

#include "core/constraints.h"
#include "ui/itemlogic/item_messages.h"
#include "win/types.h"

// Result codes of the change machinery.
#define UI_CHG_ERROR 1
#define UI_CHG_REFUSED 2
#define UI_CHG_NOTHING 3
#define UI_CHG_CHANGED 4
#define UI_CHG_GO_ON 9
#define UI_CHG_REFUSED_SHOWN 10
#define UI_CHG_CONFIRM 11

// Confirmation kinds beside UI_CHG_CONFIRM.
#define UI_CONFIRM_CONFLICT 1
#define UI_CONFIRM_RANGE 2
#define UI_CONFIRM_STAMPS_FULL 3
#define UI_CONFIRM_CONFLICT_THEN_TILES 4

// Bits of a check kind.
#define UI_CHECK_RANGE_INFO 0x08
#define UI_CHECK_RELATED 0x20
#define UI_CHECK_PAPER_DIMS 0x80

struct UI_CHECK_KIND_ROW {
  uint16_t featureId;
  uint16_t kindA;
  uint16_t kindB;
};
// 66 rows and a closing row of feature 0.
extern const UI_CHECK_KIND_ROW UI_CHECK_KIND_TABLE[67];

// What a change is checked against: the window asked, the model and the
// window's settings, and the display options of its sheet.
struct UI_CHANGE_ENV {
  HWND window;
  HANDLE printer;
  HMODULE module;  // NULL: the driver's resource module
  EVAL_CTX ctx;
  UI_TEXT_OPTIONS options;
  int32_t deviceFlag48;  // conflict warnings of kind 2 are not shown
  // What the page's edit control of the feature says about its range.
  uint16_t rangeCtrlFlags;  // UI_CHK_FLAG_*; UI_CHK_FLAG_NO_RANGE without one
  int32_t decimals;
  // The unit the edit shows its number in (1: the second unit), the one a
  // refused number's range is told in.
  int32_t unit;
};

extern "C" {

// The check kind of a change of the feature: kind A of its row, kind B
// when that lacks bit 1 and the change carries a value; 4 for a feature
// not in the table.
uint16_t UI_CheckKindOf(uint16_t featureId, int hasValue);

// The range check: 3 without a value, 9 within the bounds, 11 with
// *confirmKind 2 and `info` filled (bounds as shown, lower first), 1 on
// error. `info->ctrlFlags`, `unit` and `decimals` are the caller's.
int32_t UI_CheckValueRange(const EVAL_CTX* ctx, const FEATURE_VALUE* change, int32_t* confirmKind,
                           CHANGE_CHECK_INFO* info);

// The check selected by the kind: 3, 9, 11 (with *confirmKind) or 1.
int32_t UI_CheckChangeByKind(HANDLE printer, const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t checkKind,
                             int32_t* confirmKind, CHANGE_CHECK_INFO* info);

// The reaction to the conflict kind of `set` (the resolution of the
// change): none (9), a warning (3 or 10) or a question (OK 9, Cancel 3 or
// 10). `conflicts` and `rules` are the lines of the message.
// `setIds` are the features the rules set and `after` the settings as
// they leave them (kind 5 names them).
int32_t UI_ConfirmByConflictKind(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, const VALUE_SET* set,
                                 const UI_LINE_LIST* conflicts, const UI_LINE_LIST* rules,
                                 const uint16_t* setIds = nullptr, int32_t setCount = 0,
                                 const EVAL_CTX* after = nullptr);

// The front door: a value equal to the current one answers 3 (not for
// features 263 and 266); else the check, its questions, and on agreement
// the value with the rules' own changes is set into the settings. 4 with
// *changed a new zero-ended list (GlobalFree) of every feature that
// changed; 3 not applied; 10 refused after a message; 1 error. The
// settings are left untouched by every answer but 4.
int32_t UI_CheckChange(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, uint16_t** changed);

// The check and the application of a change whose resolution is already in
// `set` (CST_ResolveFeatureChange of the change; `involved`, its list of
// the features in conflict, may be NULL): for a page that runs a setting's
// resolution again itself. The same answers as UI_CheckChange, which calls
// it; `set` and `involved` stay the caller's.
int32_t UI_CheckAndResolveChange(const UI_CHANGE_ENV* env, const FEATURE_VALUE* change, const VALUE_SET* set,
                                 const WORD* involved, uint16_t** changed);

}  // extern "C"
