// Rows of the paper, layout, binding and basic pages that carry page
// handlers, for the page tables (ui/pages/src/page_tables.cpp).
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/kinds.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/finishing_dialogs.h"
#include "ui/pages/paper_handlers.h"

// The layout dialog (group 16) and the paper page's button that opens it.
#define PAGE_TEMPLATE_LAYOUT 3450
#define PAGE_CTRL_LAYOUT_BUTTON 1505
extern const UI_COMMAND_ACTION PAGE_OPEN_LAYOUT_DIALOG;

// The binding page (group 29), a nested sheet of the paper page: the
// binding margins and the fold with its distances, and the paper page's
// button that opens it.
#define PAGE_TEMPLATE_BINDING 2770
#define PAGE_STRING_BINDING 2770
#define PAGE_CTRL_BINDING_BUTTON 2786
// The paper page's button that opens the special-pages dialog.
#define PAGE_CTRL_SPECIAL_PAGES_BUTTON 1005
#define PAGE_CTRL_FOLD 2780
#define PAGE_CTRL_INNER_MARGIN 2775
#define PAGE_CTRL_OUTER_MARGIN 2777
extern const UI_COMMAND_ACTION PAGE_OPEN_BINDING_PAGE;

// The colour profile page (group 27), a nested sheet of the quality page,
// and the quality page's button that opens it.
#define PAGE_TEMPLATE_COLOUR_PROFILES 3451
#define PAGE_STRING_COLOUR_PROFILES 3451
#define PAGE_CTRL_PROFILES_BUTTON 2450
// The captions of its two lists.
#define PAGE_STRING_FIRST_PROFILE 1076
#define PAGE_STRING_SECOND_PROFILE 1078
extern const UI_COMMAND_ACTION PAGE_OPEN_COLOUR_PROFILES;

// The status icon of page 1: bitmap 5651 with its window hook.
extern const struct BITMAP_TABLE_DESC PAGE_STATUS_ICON;

// The job type dialogs, one row per value of feature 334 (0 opens none).
extern const PAGE_ALT_ROWS PAGE_JOB_TYPE_DIALOGS;

// The rows of page 1 with handlers of their own, before the plain ones:
// the job type button, the summaries and the status link.
#define PAGE_BASIC_ROWS                                                                                       \
      {3833, 0, nullptr, UI_KIND_GENERIC, PAGE_JobTypeButtonHandler, &PAGE_JOB_TYPE_DIALOGS, UI_NO_ID,        \
       UI_NO_ID, nullptr},                                                                                    \
      {3854, 0, nullptr, UI_KIND_NONE, PAGE_SummaryTextHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},        \
      {3858, 0, nullptr, UI_KIND_NONE, PAGE_FinishingSummaryHandler, nullptr, 3857, UI_NO_ID, nullptr},       \
      {PAGE_CTRL_FINISHING_DIALOG_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_JobTypeEnableHandler,             \
       &PAGE_OPEN_FINISHING_DIALOG, UI_NO_ID, UI_NO_ID, nullptr},                                              \
      {3856, 0, nullptr, UI_KIND_BITMAP_TABLE, PAGE_StatusLinkIconHandler, &PAGE_STATUS_ICON, UI_NO_ID, UI_NO_ID,  \
       nullptr},

// The finisher layout (group-level row 1189), after every other row of
// page 1: the lists it hides have shown themselves by their settings'
// states by then.
#define PAGE_BASIC_LAYOUT_ROW \
  {1189, 0, nullptr, UI_KIND_NONE, PAGE_LayoutByFinisher, nullptr, UI_NO_ID, UI_NO_ID, nullptr},

extern "C" {

// The rows of the layout dialog and its page form (groups 16 and 58) and of
// the binding page (group 29).
const CTRL_DESC* PAGE_LayoutRows(void);
int32_t PAGE_LayoutRowCount(void);
const CTRL_DESC* PAGE_BindingRows(void);
int32_t PAGE_BindingRowCount(void);
const CTRL_DESC* PAGE_ColourProfileRows(void);
int32_t PAGE_ColourProfileRowCount(void);
// The colour profile page's procedure: group 27, window kind 3.
INT_PTR PAGE_ColourProfilePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
