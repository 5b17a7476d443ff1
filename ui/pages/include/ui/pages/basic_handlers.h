// Page handlers of document page 1 (group 1): the control sets that follow
// the finisher, the job type button with its checks on leaving, the
// summaries, the copies edit and the status link that starts the status
// program.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

// Job type values of feature 334 and the rows of button 3833's kind data.
#define PAGE_JOB_TYPE_ROWS 5

// The status icon's timer.
#define PAGE_STATUS_TIMER 1
#define PAGE_STATUS_TIMER_MS 5000

extern "C" {

// Enabling touches only controls whose row has no feature, and only
// outside activation (`notAtActivation`) and while the control is hidden:
// it enables and shows it. Disabling disables and hides it and, for a row
// with a feature, sets that feature's display state to 6.
void PAGE_ShowPageCtrl(HWND window, int32_t ctrlId, int32_t group, int32_t enable, int32_t notAtActivation);
// Moves button 1003 and the ten controls below the finishing block for the
// finisher status (1: 1003 at the top of 1019; 2: the block starts at
// 3859). The distances are measured once per sheet (in `layout`, two values
// that start at -1).
void PAGE_ArrangeBasicPage(HWND window, int32_t layout[2], uint32_t status);
// The group-level row 1189: shows control set A, B or C for the finisher
// status at PSN_SETACTIVE and 2524, and arranges the page at PSN_SETACTIVE.
int32_t PAGE_LayoutByFinisher(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);

// True when the job type asks for a user ID the settings lack and the
// administrator wants the dialog opened at once.
int PAGE_JobTypeNeedsPrompt(UI_HANDLER_CTX* context);
// Warns (caption 265) about the first value the job type lacks; true when
// it warned.
int PAGE_CheckJobTypeValues(UI_HANDLER_CTX* context);
// The row of the job type dialog for a value of feature 334, NULL for a
// value outside 0..4 or rows the kind data lacks.
const CTRL_DESC* PAGE_JobTypeRow(const void* kindData, int64_t jobType);
// Button 3833: opens the detail dialog of the current job type (its kind
// data is a PAGE_ALT_ROWS of five rows, one per job type).
int32_t PAGE_JobTypeButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);

// The settings summary of page 1: the sheet's summary texts, one line per
// setting, into `text` of `capacity` characters. 1, or 0 when they cannot
// be read.
int PAGE_BuildSettingsSummary(UI_HANDLER_CTX* context, LPWSTR text, int32_t capacity);
// Summary 3854: shows the settings summary at activation and never keeps
// the focus. Finishing summary 3858 and button
// 3859 follow the job type (disabled for 3 and 5).
int32_t PAGE_SummaryTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
int32_t PAGE_FinishingSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData);
int32_t PAGE_JobTypeEnableHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);
// Button 1003 (the paper feed dialog): at activation its caption is the
// description's name of its feature with the access key of string 9106
// and the suffix 477; a click notes the user's change as 3855 does.
#define PAGE_IDS_MODEL_LABEL_KEY 9106
#define PAGE_IDS_MODEL_LABEL_SUFFIX 477
int32_t PAGE_ModelLabelButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData);
int32_t PAGE_NoteChangeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
// Copies edit 1011: at PSN_SETACTIVE its text limit is the number of
// decimal digits of its maximum.
int32_t PAGE_CopiesEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
// The decimal digits of a maximum (1 below 10).
int32_t PAGE_DigitsOf(int32_t maximum);

// The status link: icon 3856 shown while the status program reports the
// link ("BidiLink" 1); a click on it or on picture 1187 opens the status
// window.
int32_t PAGE_StatusLinkIconHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
void PAGE_UpdateStatusLinkIcon(HWND window, int32_t ctrlId);
// True when feature 5199 of the window's settings is set and sheet flag 50
// is clear.
int PAGE_IsStatusMonitorEnabled(HWND window);
// Reads a DWORD value of the printer's status settings: 1 read, 2 without
// a key path, 3 when the value is missing.
int PAGE_ReadStatmonValue(HANDLE printer, DWORD* value, LPCWSTR name);
// Starts the status program beside this library with the printer's name as
// one argument (and "-u" for the status window), never through a shell.
// 1 when it started; else message 5327 to the owner and 0.
int PAGE_StartStatusMonitor(HANDLE printer, HWND owner, int32_t windowMode);
// The argument vector the status program gets (without the program's own
// name): the printer name as one argument, then "-u" in window mode.
int PAGE_StatusMonitorArgs(LPCWSTR printerName, int32_t windowMode, LPCWSTR* argv, int32_t capacity);

}  // extern "C"
