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
// The page's dialog procedure: group 13, window kind 1.
INT_PTR PAGE13_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
