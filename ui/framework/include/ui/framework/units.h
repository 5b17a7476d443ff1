// Units of the settings pages and the up-down control (kind 9).
//
// Lengths are stored in tenths of a millimetre and shown in the unit the
// user chose for the sheet: the first unit as stored, the second in
// hundredths of an inch. The decimals a value is shown with follow the
// unit; they are written into a working copy of the edit description, so
// that the shared tables stay read-only and two sheets in different units
// never see each other's decimals.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/edit_box.h"
#include "win/types.h"

struct UI_HANDLER_CTX;

// Directions of a conversion.
#define UI_SHOWN_TO_STORED 1
#define UI_STORED_TO_SHOWN 2

// Kind data of an up-down row.
struct SPIN_CTRL_DATA {
  uint32_t modelConversion;  // 1: range and position go through UI_ConvertItemValue
};

// A description with its own number format, both writable.
struct UI_EDIT_WORK {
  EDIT_DESC desc;
  EDIT_NUMBER_FORMAT format;
};

extern "C" {

// Copies `edit` (and its number format, when it has one) into `work`; the
// copy's format points at work->format. 1, or 0 for a NULL argument.
int UI_EditWorkCopy(const EDIT_DESC* edit, UI_EDIT_WORK* work);

// Converts `in` (a number of `valueType`, read from a value slot) between
// the stored and the shown form by the window's unit setting. Writes the
// feature's decimals (and for the adjustment features 268, 269, 324 and
// 482 the fixed-point flag) into `work` when it is given. 1 for a feature
// the unit converts (in either unit), 0 for any other feature (*out = in)
// or a missing argument.
int UI_ConvertDisplayUnits(UI_HANDLER_CTX* context, const CTRL_DESC* row, HWND window, int32_t direction,
                           uint16_t featureId, uint16_t valueType, const void* in, int32_t* out,
                           UI_EDIT_WORK* work);

// 1 with the value of the row's current item as a signed number, taken to
// the shown form of the model's conversion when `convert` is set; 0
// without a current item.
int UI_GetCtrlNumber(HWND window, const CTRL_DESC* row, int32_t convert, int32_t* value);

// *out := half the longer side of the selected paper minus `in`, in tenths
// of a millimetre. 1, or 0 when the paper's size cannot be had.
int UI_CtxModelQuery(const UI_HANDLER_CTX* context, int32_t in, int32_t* out);

// The value an up-down click asks for, in stored form and within the
// row's range: 1 with *value, 2 nothing to step (*value is the current
// value), 0 failure. `unitFlag`: the buddy follows the sheet's unit.
int UI_SpinComputeValue(HWND window, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam,
                        const CTRL_DESC* row, const SPIN_CTRL_DATA* data, int32_t unitFlag, int32_t* value);

// Computes and applies an up-down click. A refused step shows the stored
// position and the buddy's stored text again. 1 done (also when nothing
// was to step), 0 failure.
int UI_SpinStep(HWND window, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                const SPIN_CTRL_DATA* data, int32_t unitFlag);

}  // extern "C"
