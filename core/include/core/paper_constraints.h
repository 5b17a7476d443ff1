// Paper tests of the constraint evaluation (core/constraints.h).
//
// Many constraints are about paper: a user-defined size must fit the limits
// of a feature or option, the tray or output bin that the settings select
// must take it, or a second or third paper of the settings must fit a list.
// These are the size-limit conditions (operators 9 and 13), the tray and bin
// fit conditions (operators 7, 8, 10, 11, 12), the re-checks of a fired
// record by its paper-fit kind (bits 10-13 of its flags word) and the paper
// size functions they use.
//
// Paper codes: a user paper code is a custom slot code (262-266, 287-301) or
// the user-defined size 256; the value 267 of feature 262 stands for the
// paper of feature 8 (dmPaperSize). Sizes are in tenths of a millimetre.
//
// Results of the tests: 9 the test holds (the paper does not fit: a
// conflict), 10 it does not hold; other values are errors as each function
// says. Records read are freed before each call returns.
#pragma once

#include "core/constraints.h"
#include "win/types.h"

// Bits of the paper context: which feature each field was read from. They
// are also the reason bits of a VALUE_SET.
#define CST_PAPER_BIT_8 0x0001     // paper code from dmPaperSize (262 held 267)
#define CST_PAPER_BIT_262 0x0002   // paper code from feature 262
#define CST_PAPER_BIT_13 0x0004    // tray from dmDefaultSource
#define CST_PAPER_BIT_265 0x0008   // tray from feature 265
#define CST_PAPER_BIT_389 0x0010   // output bin
#define CST_PAPER_BIT_266 0x0020   // second list selection
#define CST_PAPER_BIT_410 0x0040   // second paper code
#define CST_PAPER_BIT_411 0x0080   // third paper code
#define CST_PAPER_BIT_407 0x0100   // kinds 0x1400 / 0x1800: feature 407 holds the kind's list
#define CST_PAPER_BIT_408 0x0200
#define CST_PAPER_BIT_409 0x0400
#define CST_PAPER_BIT_333 0x0800   // fourth selection

// Paper-fit kinds (flags & CST_FLAGS_KIND_MASK).
#define CST_KIND_TRAY 0x0400           // paper in the tray's list (type 5)
#define CST_KIND_BIN 0x0800            // paper in the output bin's list (type 5), when 1313 is on
#define CST_KIND_SELECTION 0x0C00      // paper in the list of selection 266 (type 6)
#define CST_KIND_PAPER_RECORD 0x1000   // a user paper within its own paper record
#define CST_KIND_PAPER2_LIST4 0x1400   // second paper in list 4 (type 5)
#define CST_KIND_PAPER3_LIST264 0x1800 // third paper in list 264 (type 5)
#define CST_KIND_PAPER3_SELECTION 0x1C00
#define CST_KIND_PAPER2_SELECTION 0x2000
#define CST_KIND_FOURTH 0x2400         // paper in the list of selection 333 (type 5), when 332 is on

// Paper code values.
#define CST_PAPER_USER 256          // the user-defined size (features 1863, 1864)
#define CST_PAPER_CUSTOM_FIRST 262  // custom paper code a list must offer to take custom sizes
#define CST_PAPER_AS_FEATURE_8 267  // feature 262: the paper of dmPaperSize
#define CST_TRAY_FORM_SOURCE 258    // feature 265: the tray of dmDefaultSource

// Results of CST_GetCustomSizeLimits.
#define CST_LIMITS_FOUND 0
#define CST_LIMITS_ERROR 1
#define CST_LIMITS_NO_CUSTOM 7  // the list does not offer the custom paper code 262

// The paper settings the tests look at.
struct CST_PAPER_CONTEXT {
  WORD paperCode;    // feature 262, or feature 8 when 262 holds 267
  WORD tray;         // feature 265, or feature 13 when 265 holds 258 and device flag 4 is clear
  WORD selection;    // feature 266: the second list (type 6) selection
  WORD outputBin;    // feature 389
  DWORD binCheck;    // feature 1313: the output bin is checked when non-zero
  WORD paper2;       // feature 410
  WORD paper3;       // feature 411
  WORD selection4;   // feature 333
  DWORD check4;      // feature 332: selection 333 is checked when non-zero
};

extern "C" {

// Fills the paper context, each field from the change when the change is
// that feature, else from the settings; *bits gets the CST_PAPER_BIT_* of
// the features read. 1; 0 when a feature cannot be read (the bits of the
// features read so far are kept).
int CST_GetPaperContext(const CST_CONTEXT* context, const CST_CHANGE* change, CST_PAPER_CONTEXT* paper,
                        WORD* bits);

// The size held by the custom slot of a custom paper code (width feature
// 5889 + n, length 5909 + n). 1; 0 when the code is no custom slot code or a
// slot feature cannot be read.
int CST_GetCustomSlotSize(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length);
// The size of a paper code: custom slot codes from their slot, 256 from
// the user-defined size (features 1863 and 1864), any other code from the
// first pair of slot 1 of its paper record. TRUE when found.
BOOL CST_GetPaperSize(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length);
// The custom size bounds of list record `listId` of type 5 or 6: its first
// size pair as the smallest, its second as the largest size. 0 found;
// 7 when its paper codes do not offer 262 (outputs untouched); 1 on error.
WORD CST_GetCustomSizeLimits(DDD_MODEL* model, WORD listType, WORD listId, LONG* minWidth, LONG* minLength,
                             LONG* maxWidth, LONG* maxLength);
// The printable area of a paper code: for a user paper code its size less
// both margin pairs (slot 2) of its paper record, kept within the smallest
// and largest area of slot 3 (never below 0 before that); for another code
// the first pair of slot 3. 0; 1 on error.
WORD CST_GetPrintableArea(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length);

// 1 when the user paper size of the settings lies outside the size range
// named by the feature or option record of the condition item (operator
// 9); 0 when inside, when the paper is not a user paper code or the size
// range record cannot be read; 2 when the operator is not 9, the record of
// the item cannot be read or names no size range, or the paper's size
// cannot be read. The paper is feature 262, or for 267 the model paper code
// of the form in feature 8 (forms of `printer`).
WORD CST_PaperExceedsLimits(HANDLE printer, const CST_CONTEXT* context, const DDD_ITEM* condition);

// The size-limit condition (op 9: the paper of feature 262, op 13: the
// paper of feature 8) against size range record `sizeId`: 9 outside (with
// its reason bit in *reasons), 10 inside or not a user paper, 1 on error.
WORD CST_TestSizeLimits(const CST_CONTEXT* context, const CST_CHANGE* change, WORD sizeId, WORD* reasons,
                        BYTE op);
// The tray and bin fit condition (operators 7, 8, 10, 11, 12) after its
// value test held: 9 the user paper does not fit (reason bits in
// *reasons), 10 it fits or is no user paper, 1 on error.
WORD CST_TestTrayFit(const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_ITEM* condition,
                     WORD* reasons);

// Re-check of a fired record by its paper-fit kind (any kind but 0x1000):
// 1 the record stays fired (reason bits joined into *reasons), 0 it does not
// (the set's reason bits and *reasons cleared), 2 an error. The mode filter
// of the record's flags applies first.
WORD CST_CheckKindFit(int mode, const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_RECORD* constraint,
                      VALUE_SET* set, const DDD_RECORD* featureRecord, WORD** outList, WORD* count,
                      WORD* reasons);
// Re-check of kind 0x1000: 1 the user paper lies outside the sizes of its
// own paper record (slot 1: first pair smallest, second largest), 0 inside
// or not applicable, 2 an error.
WORD CST_CheckPaperRecordFit(int mode, const CST_CONTEXT* context, const CST_CHANGE* change,
                             const DDD_RECORD* constraint);
// Adds the related features of a paper-fit kind to list 3 of the set: 0;
// 2 out of memory; 1 without a set.
CST_STATUS CST_AddKindFeatures(WORD kind, VALUE_SET* set);

}  // extern "C"
