// The job type dialogs opened by page 1's job type button: the details a
// held, timed or identified job needs (user ID and pass code, user number
// and password, a time of day, a free text), with their length limits, the
// checks when a field is left or the dialog closed, and the job type's
// fallback when a required value is missing.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

// Groups and templates by job type (feature 334).
#define JOBTYPE_GROUP_1 22
#define JOBTYPE_GROUP_2 42
#define JOBTYPE_GROUP_4 43
#define JOBTYPE_GROUP_3 44
#define JOBTYPE_TEMPLATE_1 533
#define JOBTYPE_TEMPLATE_2 3340
#define JOBTYPE_TEMPLATE_4 3377
#define JOBTYPE_TEMPLATE_3 3400

extern "C" {

// The click of page 1's job type button (3833), run by the button's page
// handler (ui/pages/basic_handlers.h) with the job type's own row, whose
// action opens the dialog over a copy of the page's settings; the page
// takes the copy over and reports the job type's features as changed. 0.
int32_t PAGE_JobTypeDialogCommand(struct UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);

// The group of a job type dialog (22, 42, 43, 44), NULL for another number.
const CTRL_GROUP* PAGE_JobTypeGroup(int32_t number);

// The dialog procedures, one per group.
INT_PTR PAGE_JobType1DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_JobType2DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_JobType3DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_JobType4DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The limit of a job type field in characters, by the sheet's flags: 1549
// user ID, 1550 pass code, 1552 free text, 1558 password; 0 for another
// control.
int32_t PAGE_JobTypeFieldLimit(int32_t ctrlId, uint64_t sheetFlags, int32_t jobType);

}  // extern "C"
