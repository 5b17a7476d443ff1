// The feature list page (document page 13, group 13): the settings that have
// no place on the other pages, in one list of features with their values,
// the selected one edited in the combo box beside it.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE13_CTRL_LIST 3300
#define PAGE13_CTRL_VALUE 3303
#define PAGE13_FEATURE_COUNT 45

extern "C" {

// The 45 features of the list, in list order (the last is the empty value
// 36918).
extern const CTRL_VALUE PAGE13_FEATURES[PAGE13_FEATURE_COUNT];

// 1 with the feature of the current item of list 3300, 0 without one.
int PAGE13_GetSelectedFeature(UI_HANDLER_CTX* context, uint16_t* featureId);
// The value the combo box shows for a selected feature: 36918 for 1854,
// else the feature itself.
uint16_t PAGE13_ShownValue(uint16_t selected);

// List 3300: on a read-only sheet a double-click changes nothing; feature
// 1321 is hidden without the document monitor; then the kind handler.
int32_t PAGE13_FeatureListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);
// Combo 3303: at activation it edits the feature selected in the list,
// shown disabled on a read-only sheet; then the kind handler.
int32_t PAGE13_FeatureValueHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// The controls that follow the feature selected in the list: the zoom
// with the zoom switch (1324), the note of the document monitor (1321),
// and the two shift values with the shift mode (474). 1, or 0 without a
// window or a selected feature.
int PAGE13_UpdateDependentCtrls(UI_HANDLER_CTX* context);
// 0 only when edit 3294 is enabled and empty.
int PAGE13_UserCodeGiven(UI_HANDLER_CTX* context);
// The warning that the user code is missing. 1.
int PAGE13_WarnUserCodeMissing(UI_HANDLER_CTX* context);
// Edit 3294 (the user code): leaving the page with the code asked for and
// none typed warns and keeps the page, unless a dialog button of the page
// was pressed just before.
int32_t PAGE13_UserCodeEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// Buttons 3311 and 3313: their dialog needs the user code when it is asked for.
int32_t PAGE13_CodeCheckedButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                        const CTRL_DESC* row, const void* kindData);
// Button 3312: marks the sheet changed, so that leaving for its dialog
// skips the user code check once.
int32_t PAGE13_ChangeMarkButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* row, const void* kindData);
// 0 when the text of the row's edit is a number equal to its current
// value (stored in *value), 1 otherwise.
int PAGE13_ReadEditNumber(HWND dialog, const CTRL_DESC* row, const struct EDIT_DESC* edit, int32_t* value);
// Edit 1010 (the zoom, dmScale): a stored zoom outside the range keeps the
// page when it is left from the edit, and is named when the edit is left.
int32_t PAGE13_ZoomEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
// The page's dialog procedure: group 13, window kind 1.
INT_PTR PAGE13_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
