// Dialog 20 of the basic page: the paper, orientation and feed settings
// with the paper picture and the feed text, and its paper restriction.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_TEMPLATE_DIALOG20 532
#define PAGE_DIALOG20_PAPER_CTRL 1529
#define PAGE_DIALOG20_FEED_STATIC 3620

extern "C" {

// True when `paper` is one of the `count` codes of `allowed`; every paper
// is allowed when the description lists none (`count` 0).
int PAGE_PaperCodeAllowed(const uint16_t* allowed, uint32_t count, int64_t paper);
// Combo 1529 (paper): at activation and when the list drops down, every
// paper the description's list of dialog papers (header field 34) does not
// name is shown disabled. Then the kind handler (and, after a drop-down,
// the marks again, so that its evaluation does not free them).
int32_t PAGE_RestrictPaperChoices(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);
// Picture 1527: at WM_INITDIALOG the static 3620 is made at its place, with
// a sunken edge unless the model's accounting has options. Then the kind
// handler.
int32_t PAGE_CreateFeedStatic(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// Check 1531 ("Print on both sides", feature 343) says what the duplex
// setting (16) says: at activation it is set from the duplex setting, and
// a click that changes it changes the duplex setting with it (both sides
// along the long edge, or one side), through the same change check as a
// choice of the duplex list; a refused duplex change puts the check back.
int32_t PAGE_BothSidesCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// The dialog procedure of group 20 (window kind 4).
INT_PTR PAGE_Dialog20Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of group 20.
const CTRL_GROUP* PAGE_Dialog20Group(void);

}  // extern "C"
