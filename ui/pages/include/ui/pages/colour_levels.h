// The colour level swatches of the quality page's nested page (group 26),
// the quality page's handlers that follow the colour mode, and the two
// small dialogs of groups 21 and 4.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define SWATCH_GRID_CTRL 2607
#define SWATCH_SWITCH_CTRL 1227
#define PAGE_TEMPLATE_COLOUR_LEVELS 3452
#define PAGE_TEMPLATE_DIALOG21 534
#define PAGE_TEMPLATE_DIALOG4 567

extern "C" {

// Draws one swatch: the swatch control's rectangle, mapped into the grid
// control's client coordinates, filled black, and inside it, inset by one
// pixel, `colour` (0x00BBGGRR). Nothing without both controls or a DC.
void SWATCH_DrawSwatch(HWND dialog, HDC dc, int32_t gridId, int32_t swatchId, uint32_t colour);
// Page handler of the grid (row 2607): at WM_PAINT, PSN_SETACTIVE and the
// refresh after a change draws the three rows of seven swatches into the
// grid, each row filled in its level's colour up to its first set mask
// (white when the sheet is read-only, control 1227 is disabled or feature
// 1315 is off). 1 without settings or when a feature cannot be read, else 0.
int32_t SWATCH_PaintHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData);

// Combo 1224 of the quality page (values 36918, 23, 390): at activation
// colour mode (293) 2 shows 390, 3 shows 23, any other hides the combo and
// takes 36918. Then the kind handler.
int32_t PAGE3_IntentComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);
// Picture 2235 (values 36918, 390): at activation colour mode 2 takes 390,
// any other 36918. Then the kind handler.
int32_t PAGE3_IntentPictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// Button 1090: at PSN_SETACTIVE shown, and enabled unless feature 334 is 5.
// Then the kind handler.
int32_t PAGE3_ApplyButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);

// Shows description 1572 and control 1573 of dialog 21 when feature 332 is
// 1, 333 is 4, duplex (16) is not 1 and the description's record of
// feature 388's value has a flag other than 1; hides both otherwise and
// when anything cannot be read. 1 when shown, 0 when hidden.
int32_t DLG21_ShowOptionCtrls(UI_HANDLER_CTX* context, const CTRL_DESC* row);
// Row 1572: the kind handler, then at activation with sheet flag 37
// DLG21_ShowOptionCtrls. The kind handler's answer.
int32_t DLG21_DescriptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);

// WM_INITDIALOG of dialog 4: the sub-dialog start, then the text of
// control 1315 from strings 9256 to 9258 (each joined only while the whole
// stays below 770 characters). The start's answer; 1 for other messages.
INT_PTR DLG4_Init(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                  struct UI_DISPATCH_REC* dispatch);
// The dialog procedures of groups 21 and 4 and the nested page of group 26.
INT_PTR DLG21_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DLG4_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The control groups 21, 4 and 26 by number; NULL for other numbers.
const CTRL_GROUP* PAGE_ColourLevelGroup(int32_t number);

}  // extern "C"
