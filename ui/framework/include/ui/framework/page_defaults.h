// The defaults of a page: every setting its controls show goes back to
// the description's default, the description's default rules then settle
// what those defaults conflict with, and the user is told (and may refuse)
// what that changes beyond the page. Also the value comparison of two
// settings that these and other steps use to tell what really changed.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct SETTINGS_SET;

// Modes the restore leaves in the context.
#define UI_DEFAULTS_DONE 1       // the defaults stand
#define UI_DEFAULTS_CANCELLED 2  // the user refused what they change: nothing changed

extern "C" {

// The settings evaluation of the item logic after settings change as a
// whole (the output tray the finishing settings give): 1 done or not
// needed, 0 failure. Until the item logic provides it, a stand-in answers 1.
int UI_DeriveAndCheckOutputTray(DDD_MODEL* model, void* devmode, void* second);

// 1 with *differ telling whether the feature's values in the two settings
// differ (texts and blocks by their contents); 0 when either cannot be
// read.
int UI_FeatureValuesDiffer(uint16_t featureId, const void* devmodeA, const void* secondA, const void* devmodeB,
                           const void* secondB, int* differ);

// Writes the feature's model default; a feature without one becomes what
// a new device mode holds (an empty text or 0; a font block stays). 1
// done, 0 when the default cannot be had or written.
int UI_ResetFeatureToDefault(HWND window, DDD_MODEL* model, void* devmode, uint16_t featureId, void* second);
// The values of the rows that have a control and values (page-local items
// left out).
int32_t UI_CountPageValues(const CTRL_DESC* descs, int32_t count);
// Resets every feature of those rows; 1 with a new zero-ended list of them
// in *list (GlobalFree; NULL when there are none) and their number, 0 at
// the first failure (nothing is handed back; what was reset stays).
int UI_ResetPageToDefaults(UI_HANDLER_CTX* context, void* devmode, void* second, int32_t* count, uint16_t** list);

// The defaults step of a page's Defaults button (`row`): 1 when the page
// was reset (or the user refused what that changes, which leaves every
// setting as it was; the context's mode says which) and the change is
// reported for the refresh; 0 on failure, with the settings as before.
int UI_RestorePageDefaults(UI_HANDLER_CTX* context, const CTRL_DESC* row);

}  // extern "C"
