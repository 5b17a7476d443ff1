// The passes a page runs as a whole: activation, leaving, apply, reset, the
// refresh after a change, and the one door through which a control's
// choice becomes a new setting.
//
// This is the framework's own part of them: records, reads, broadcasts,
// the apply and reset of the settings sets and the sheet's change
// notification. The change check between related features and its
// questions to the user belong to the item logic, which plugs in at
// UI_ApplyItemChoice.
#pragma once

#include <cstdint>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"

// The sheet's "something changed" message to the frame.
#define UI_PSM_CHANGED 1128

extern "C" {

// PSN_SETACTIVE (and sub-dialogs right after initialisation): rebuilds the
// records after an apply (and takes the paper from the form's name), reads
// every value, picks the current values, evaluates every feature and item
// against the description's rules, broadcasts the message, names the
// labels and disables a read-only sheet's controls. 0.
int32_t UI_ActivatePage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                        const CTRL_DESC* descs, int32_t count);
// PSN_KILLACTIVE: the broadcast result; 1 (a refused value) repeats the
// activation and keeps the user on the page.
int32_t UI_LeavePage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     const CTRL_DESC* descs, int32_t count);
// PSN_APPLY: the first page after an activation commits the settings (an
// Apply, not the OK button) and notifies; every page broadcasts, drops its
// records and sets its group's reload flag. The broadcast result.
int32_t UI_ApplyPage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     UI_DISPATCH_REC* dispatch);
// PSN_RESET and Cancel: reverts the window's settings once, broadcasts 2527
// and the message, drops the records.
int32_t UI_ResetPage(UI_HANDLER_CTX* context, HWND window, int32_t message, WPARAM wParam, LPARAM lParam,
                     const CTRL_DESC* descs, int32_t count, int16_t windowKind);
// After a handler reported a change: PSM_CHANGED to the sheet (pages),
// read pass, the changed features' states evaluated again, 2524 to every
// row, the labels of the changed rows named again. 1 done, 0 failure.
int UI_RefreshAfterChange(UI_HANDLER_CTX* context, const uint16_t* changedIds);
// Fills each row's item records from the window's current settings. 1/0.
int UI_ReadCtrlValues(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count);
// Picks each row's current value and its matched items. 1/0.
int UI_InitGroupSelection(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count);
// Message 2532: the next selectable item of the row's list becomes current.
// 1 when it did (the context then reports the change), 0 otherwise.
int32_t UI_SelectNextItem(UI_HANDLER_CTX* context, const CTRL_DESC* row);
// Disables the page on a read-only sheet.
void UI_ApplyReadOnly(HWND window, int32_t groupIndex, const CTRL_DESC* descs, int32_t count);

// A control's choice: 1 applied, with the output tray derived again and
// the enforced settings put back (*changed: a new zero-ended list the
// caller hands to the context), 2 refused (a change is under way or the
// feature is locked by the administrator's policy), 3 the value equals the
// current one, -1 error. `newValue` points at the value in the width of
// its type, or is the text for type 6.
int32_t UI_ApplyItemChoice(UI_HANDLER_CTX* context, const CTRL_DESC* row, const ITEM_REC* item,
                           uint16_t valueType, const void* newValue, uint16_t** changed);

}  // extern "C"
