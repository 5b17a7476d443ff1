// Page handlers that many pages share, put into the page-handler field of
// their rows: range and unit captions, the unit radio buttons, a Defaults
// button that still works on a read-only sheet, the device's web page and
// status monitor buttons, the rows of page 26 that follow feature 391, and
// show conditions that show or hide a control by another's value. Each
// does its own work and calls the row's kind handler (the context's hook),
// so the row keeps its kind's behaviour.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

struct UI_HANDLER_CTX;

// Unit names of the unit captions.
#define UI_IDS_UNIT_FIRST 460
#define UI_IDS_UNIT_SECOND 461
// What follows the name of a range caption.
#define UI_IDS_RANGE_LABEL 466

// A control shown by another control's value.
struct SHOW_CONDITION {
  int32_t ctrlId;      // the condition's row, in the same group
  int16_t featureId;
  uint32_t compare;    // 1: the value must match too
  uint32_t value;
  int32_t partnerId;   // shown and hidden with the row's control; UI_NO_ID none
};

extern "C" {

int32_t UI_RangeCaptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
int32_t UI_UnitCaptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// The unit radio rows: their kind data is the check group's
// (CHECK_GROUP_DATA), two buttons, the first for the first unit.
int32_t UI_UnitRadioHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData);
int32_t UI_GuardedButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
int32_t UI_WebPageButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
int32_t UI_StatusMonitorButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData);
int32_t UI_DeviceLinkButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
int32_t UI_ValueIndexHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);
// The dialog procedure of the nested page of group 26.
INT_PTR UI_NestedPage26Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 1 with *shown: 1 unless the condition's row has a current item whose
// feature (and with compare 1, value) differs from the condition's; 0 when
// the condition's row is not in the group.
int UI_EvalShowCondition(UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, const SHOW_CONDITION* condition,
                         int32_t* shown);
// Enables and shows, or disables and hides, the row's control and the
// partner by the condition. 1, 0 when a lookup fails.
int UI_ApplyShowCondition(UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, const SHOW_CONDITION* condition);
// The range text of the bounds in the unit (0 first, 1 second), as a new
// text (GlobalFree); the decimals used are written back through *unit.
int UI_FormatRangeText(HWND window, uint16_t featureId, int32_t upper, int32_t lower, int32_t* unit, LPWSTR* out);
// The unit's name (460, or 461 for any unit but 0) in every listed control
// (zero-ended). 1, 0 when the name cannot be had.
int UI_SetUnitCaptions(HWND window, uint16_t unit, const int32_t* ctrlIds);
// Opens the web page of the device at the address of feature 8213 of the
// window's settings, after the address is checked. 1 opened, 0 not.
int UI_OpenDeviceWebPage(HWND window);

}  // extern "C"
