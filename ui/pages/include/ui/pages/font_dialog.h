// The font dialog of the stamp page (group 25, template 536): the fonts and
// font attributes of printed texts, locked for users who may not change
// the printer, its bold sample captions, and the writer that turns a font
// into the feature values of one of the two font sets.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

struct UI_SHEET_STATE;
struct LIST_CTRL_DATA;

#define FONTDLG_GROUP 25
#define FONTDLG_TEMPLATE 536

// Kinds of a font lookup: 1 the face itself, 3 a device font shown by its
// display name, 4 the fallback name (3 and 4 take the lookup's character
// set and pitch and family, and leave the face feature as it is).
struct FONTDLG_FONT {
  LOGFONTW font;
  int32_t kind;
  BYTE charSet;
  BYTE pitchAndFamily;
};

extern "C" {

// The dialog procedure: group 25, window kind 4.
INT_PTR FONTDLG_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of group 25 and their count.
const CTRL_DESC* FONTDLG_Rows(int32_t* count);

// Makes the two sample fonts (bold and bold italic "Times New Roman" of
// 10 points at the dialog's resolution) and sets them on the two
// controls: 1, or 0 when a font cannot be made or a control is missing.
int FONTDLG_SetSampleFonts(HWND dialog, UI_SHEET_STATE* state, int32_t first, int32_t second);
// Deletes the dialog's sample fonts (none is fine).
void FONTDLG_FreeSampleFonts(HWND dialog);

// Writes the nine features of font set 1 (305, 312-319) or 2 (358,
// 365-372) from the font: 1 with the written IDs in a new list (*ids,
// GlobalFree), 0 on the first failed write or a bad argument (no list).
int FONTDLG_WriteFontSet(void* devmode, void* second, int set, const FONTDLG_FONT* font, uint16_t** ids,
                         int32_t* count);
// Finds the font of the set's face feature (read from the window's
// current settings) among the system's TrueType families and the device
// fonts, and writes the set from it (see FONTDLG_FONT for what a device
// font or the fallback face leave); 1 with an empty list when no offered
// font stands for the face. 0 on failure.
int FONTDLG_WriteFontFeatures(UI_HANDLER_CTX* context, uint16_t** ids, int32_t* count, void* devmode,
                              void* second, int set);
// 1 when the dialog is locked, 0 when not, -1 when it cannot tell.
int FONTDLG_IsLocked(UI_HANDLER_CTX* context);
// At the dialog's start: the face of set 2 that begins with one of its
// items' texts is kept; any other is written again from the font lookup.
// 1, or 0 on failure.
int FONTDLG_CheckFont(UI_HANDLER_CTX* context, HWND dialog, HINSTANCE module, UI_SHEET_STATE* state);

// Page handlers of the rows.
int32_t FONTDLG_GroupHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FONTDLG_LockableHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FONTDLG_FontComboHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FONTDLG_TakeFontHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FONTDLG_SummaryListHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
// The check box of the text chosen in the summary list (is it printed).
int32_t FONTDLG_SummaryCheckHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
// A position button of the text chosen in the summary list.
int32_t FONTDLG_PairCheckHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

// The fill of the summary list: for each printed text the description
// offers and does not hide, its name, whether it is printed and, when it
// is, its position ("name\tvalue\tposition"); the entry of the row's
// current text selected; resource string 391 alone when there is none.
// 1, or 0 when a list message fails.
int32_t FONTDLG_FillSummaryList(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                                int32_t selector);

}  // extern "C"
