// Custom papers whose stored margins no longer fit them: a proposed margin
// or size checked before it is taken, the papers found, their margins set
// back to the default, and the text that tells the user which papers.
#pragma once

#include <cstdint>

#include "core/margins_stamps.h"
#include "ui/itemlogic/item_texts.h"
#include "win/types.h"

struct UI_HANDLER_CTX;

// A list of paper codes: up to 20 custom slots and the user-defined size,
// 0 for an empty entry.
#define UI_MARGIN_PAPERS 21

// UI_BuildBadMarginText: the lines copied plainly into a new buffer.
#define UI_MARGIN_TEXT_PLAIN (-3)
#define UI_MARGIN_TEXT_PLAIN_CHARS 1024  // 2048 bytes

extern "C" {

// Whether a margin or size proposed on a page still leaves room on paper
// `paperCode`, as UI_CheckMarginFit answers (1 room, -1 covered, 0 error).
// Without `sizeFlag`: `current` with value `index` (0..3; 4 all four)
// replaced by `value`, tested against the paper's size on both axes the
// change touches. With it: `value` is a proposed width (index 0) or length
// (index 1) tested against the paper's stored margin. Stores nothing.
int UI_SetPaperMarginValue(UI_HANDLER_CTX* context, const PAPER_MARGIN* current, uint16_t paperCode, int32_t index,
                           int32_t value, int32_t sizeFlag);

// The model's custom papers and user-defined size (in record order, at
// most 21) whose stored margins cover them on either axis, each at its
// position in `codes` (UI_MARGIN_PAPERS entries, the others 0). 1 none,
// -1 some, 0 an error.
int UI_ListPapersWithBadMargins(HANDLE printer, const EVAL_CTX* ctx, int32_t perUser, uint16_t* codes);

// The listed papers' margins set to the default: per user (`perUser`
// non-zero) or in the printer-wide array, which is saved; then feature 463
// takes the new mode. True on success; margins written for earlier papers
// stay written when a later one fails.
int UI_ResetPaperMargins(HANDLE printer, const EVAL_CTX* ctx, int32_t perUser, const uint16_t* codes);

// The default margin as "4.6 mm" into `out` (UI_VALUE_TEXT_CHARS). True
// when made.
int UI_FormatDefaultMarginText(HMODULE module, LPWSTR out);
// A paper's name with its size and the reset note into `out`
// (UI_VALUE_TEXT_CHARS): the user-defined size by its record's name, a
// custom slot as "name (210 x 297 mm)". True when made.
int UI_PaperNameWithSize(HMODULE module, const EVAL_CTX* ctx, uint16_t paperCode, LPWSTR out);

// One "paper: default margin" line per listed paper, appended to *text
// (`append`: a text of UI_MARGIN_TEXT_PLAIN_CHARS the caller owns), or as
// a new text (GlobalFree) copied plainly (UI_MARGIN_TEXT_PLAIN) or
// formatted with resource string `stringId`. True when made; true without
// a text for an empty list. Lines that do not fit are left out whole.
int UI_BuildBadMarginText(HMODULE module, const EVAL_CTX* ctx, int32_t stringId, const uint16_t* codes, LPWSTR* text,
                          int32_t append);

}  // extern "C"
