// The job file controls of page 17: a prepared print file kept in a folder
// under a name of at most 8 characters, sent to the printer from the page;
// shown only on sheets with sheet flag bit 9.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

extern "C" {

// At activation and refresh on a sheet without flag bit 9: the row's
// control hidden and disabled, its feature's display state 6. Always 1.
int32_t PAGE_HideUnlessJobFile(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row);
// True when the name part (after the last backslash, or the whole text)
// has 1 to 8 characters (any length up to 8 without a backslash).
int PAGE_JobFileNameFits(LPCWSTR text);
// folder + "\" (unless it ends with one) + name + "." + extension, cut to
// 127 characters, into `out`; 0 when it does not fit `capacity`.
int PAGE_JobFilePath(LPCWSTR folder, LPCWSTR name, LPCWSTR extension, LPWSTR out, int32_t capacity);

// Page handlers of the rows.
int32_t PAGE_JobFileCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t PAGE_JobFileNameHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t PAGE_SendJobFileHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t PAGE_FontDialogButtonHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t PAGE_ExtObjectButtonHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

}  // extern "C"
