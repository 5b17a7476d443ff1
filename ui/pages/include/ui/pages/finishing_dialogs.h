// The finishing dialog of page 1 (template 3771, group 54), opened by
// button 3859 where the finisher has a saddle-stitch unit: staple, punch
// and fold with their pictures, the paper feed button and button 2833 that
// opens the fold position dialog (template 3880, group 57: the fold's place
// from the paper's leading edge in edit 3884 with its up-down 3885 and range
// caption 3888).
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_TEMPLATE_FINISHING 3771
#define PAGE_TEMPLATE_FOLD_POSITION 3880
#define PAGE_GROUP_FINISHING 54
#define PAGE_GROUP_FOLD_POSITION 57
#define PAGE_CTRL_FINISHING_DIALOG_BUTTON 3859
#define PAGE_CTRL_FOLD_POSITION_BUTTON 2833
#define PAGE_CTRL_FOLD_KIND 1020
#define PAGE_CTRL_FOLD_POSITION 3884
#define PAGE_CTRL_FOLD_POSITION_SPIN 3885
#define PAGE_CTRL_FOLD_POSITION_RANGE 3888
// The layout dialog's booklet form (template 1817, group 58), opened by
// button 1518 while the page layout is the booklet: the booklet's fold
// position in edit 1504 with its up-down 1512 and range caption 3989.
#define PAGE_TEMPLATE_BOOKLET_FORM 1817
#define PAGE_GROUP_BOOKLET_FORM 58
#define PAGE_CTRL_BOOKLET_FORM_BUTTON 1518
#define PAGE_CTRL_BOOKLET_FOLD_POSITION 1504
#define PAGE_CTRL_BOOKLET_FOLD_SPIN 1512
#define PAGE_CTRL_BOOKLET_FOLD_RANGE 3989
// Its checks of the cover (1363), the back cover (1292) and the creep
// (1291), where the front cover comes from (480) and its tray (481).
#define PAGE_CTRL_BOOKLET_COVER 1513
#define PAGE_CTRL_BOOKLET_BACK_COVER 1514
#define PAGE_CTRL_BOOKLET_CREEP 1515
#define PAGE_CTRL_BOOKLET_COVER_FROM 1516
#define PAGE_CTRL_BOOKLET_COVER_TRAY 1519
// The access key of button 2833's caption.
#define PAGE_IDS_FOLD_POSITION_KEY 9330

extern const UI_COMMAND_ACTION PAGE_OPEN_FINISHING_DIALOG;
extern const UI_COMMAND_ACTION PAGE_OPEN_FOLD_POSITION_DIALOG;
// The paper feed dialog (template 532, group 20), opened by button 1003 of
// page 1 and of the finishing dialog.
extern const UI_COMMAND_ACTION PAGE_OPEN_PAPER_FEED_DIALOG;
extern const UI_COMMAND_ACTION PAGE_OPEN_BOOKLET_FORM;

extern "C" {

const CTRL_DESC* PAGE_FinishingRows(void);
int32_t PAGE_FinishingRowCount(void);
const CTRL_DESC* PAGE_FoldPositionRows(void);
int32_t PAGE_FoldPositionRowCount(void);

const CTRL_DESC* PAGE_BookletFormRows(void);
int32_t PAGE_BookletFormRowCount(void);
// Button 1518 of the layout dialog: enabled only while the page layout
// (321) is the booklet; then the kind handler (which opens the form).
int32_t PAGE_BookletFormButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData);

// Checks 1513-1515 of the booklet form: after the kind handler, as the
// form paints, the booklet's controls (3981, 3988, 1504, 1512, 3990, 3621,
// 3982, 3991, 3622, 3989, 3985) are hidden and disabled unless the page
// layout (321) is the booklet.
int32_t PAGE_LayoutCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
// Edit 1519 (feature 481): after the edit's kind handler, at activation and
// after a change, the tray that feature 480 picks (0: 4370, 1: 4371) is
// copied into 481 in its own type and width and shown; with any other
// value of 480 the edit keeps 481 as typed.
int32_t PAGE_ShiftEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);

// Group handler of the finishing dialog: at activation, when the punch
// (feature 341) is hidden, the controls below it (1003, 3772, 1189, 1020,
// 1765-1768) move up by the distance from the punch label 2831 to 1003, so
// no gap is left; once moved the distance is 0 and nothing moves again.
int32_t PAGE_ShiftPaperControls(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
// Button 2833: its caption is the description's name of its feature with
// access key 9330 and "...", set as the dialog starts; then the kind handler.
int32_t PAGE_ModelLabelInitHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// Up-down 3885 (and 1512): after the kind handler, at activation, its range
// is one step wider at each end than the control's range, so that an arrow
// at a bound reaches the value check that keeps it there.
int32_t PAGE_SpinRangeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);

// The finishing summary: "Collated" or "Uncollated" (9433, 9432), the
// staples, the punch's holes and position, and on a line of its own the
// fold with its print side or binding. TRUE with the text in `out` and
// `budget` (characters, the terminator included) less its length; FALSE,
// nothing written, when a piece cannot be read or does not fit.
BOOL PAGE_PaperSummaryText(UI_HANDLER_CTX* context, LPWSTR out, int32_t* budget);

INT_PTR PAGE_BookletFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_FinishingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_FoldPositionDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
