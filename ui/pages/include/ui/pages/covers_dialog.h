// Covers and inserts (template 3670, group 48), which the output button
// 1004 opens while the printer has covers of its own (sheet flags 27 and
// 38): the front cover (404) printed on or blank (1340) from its tray
// (407), the back cover (405) from its tray (408), the inserts (406) from
// their tray (409) before the sheets listed in edit 1632 (1834 to 1853,
// kept in ascending order), and the cover summary in the read-only text
// 3854, written as the dialog opens and after every change.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_CTRL_COVER_SUMMARY 3854
// The heading of the document's own line, and the printed cover's text.
#define PAGE_IDS_COVER_DOCUMENT 5321
#define PAGE_IDS_COVER_PRINTED 5320

extern "C" {

// The rows of group 48.
const CTRL_DESC* PAGE_CoversRows(void);
int32_t PAGE_CoversRowCount(void);

// The cover summary: the document's line (its paper and tray), then with
// sheet flag mask 0x8000000 a line for the front cover, the back cover and
// the inserts that are set (404, 405, 406 = 1), without it a line for the
// separator sheet (332 not 0); lines end with "\r\n" between them, and the
// document's line has its heading only when another line follows. TRUE
// after writing it into control 3854; FALSE, the control unchanged, when
// a piece cannot be read or the context has no window.
BOOL PAGE_CoverSummaryText(UI_HANDLER_CTX* context);

// Control 3854 of group 48: the cover summary at activation and after a
// change, then the next handler.
int32_t PAGE_CoverSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);

}  // extern "C"
