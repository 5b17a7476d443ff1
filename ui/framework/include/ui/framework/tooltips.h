// Tooltip windows of the pages and the six summary tips over the settings
// illustration. One tooltip window serves the sheet's pages, another the
// nested pages and dialogs; both are kept in the sheet state. Every call
// fails quietly (0) when a window, record or text is missing.
#pragma once

#include <cstdint>

#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_SHEET_STATE;

#define UI_TIP_MAX_WIDTH 256
#define UI_FIXED_TIP_COUNT 6
#define UI_FIXED_TIP_CHARS 256
// Tool IDs of the six summary tips.
#define UI_FIXED_TIP_FIRST_ID 7000

// Texts of the summary lines: between a feature's name and its value, and
// between two lines.
#define UI_IDS_TIP_NAME_VALUE 5314
#define UI_IDS_TIP_LINE_BREAK 5315

struct UI_FIXED_TIP {
  int32_t shown;
  WCHAR text[UI_FIXED_TIP_CHARS];
};
// The summary tips of a sheet (the sheet state's fixed-tooltip record).
struct UI_FIXED_TIPS {
  UI_FIXED_TIP entries[UI_FIXED_TIP_COUNT];
};

extern "C" {

// A new tooltip window owned by `owner` (always shown, the maximum width
// set when it is not 0), or NULL.
HWND UI_CreateTooltipWnd(HWND owner, int32_t maxWidth);
// The tool `toolId` of `window` with the text: 1 after adding it; 0 for a
// NULL text or tooltip window.
int UI_TooltipAddTool(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text);
// The tool's new text: 1 when sent, 0 for a NULL text or tooltip window.
int UI_TooltipUpdateText(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text);
// The tool's new rectangle in `window`'s client coordinates: 1 when sent.
int UI_TooltipSetRect(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, const RECT* rect);

// Builds the six summary texts of the context's settings into `tips`:
// each a line per feature "name: value" (resource strings 5314, 5315); an
// entry whose lines all fail is not shown. 1, or 0 without a context.
int UI_ReadSummaryTexts(const UI_HANDLER_CTX* context, UI_FIXED_TIPS* tips);
// 1 after adding tools 7000-7005 with the summary texts, making the
// record and the tooltip window of the context's window kind first when
// they are missing.
int UI_AddFixedTooltips(UI_HANDLER_CTX* context);
// Reads the summary texts again and places the shown tips in a column
// grid over control `ctrlId` (32 by 32 pixels each); hidden ones get an
// empty rectangle. 1 when every tool was updated.
int UI_UpdateFixedTooltips(UI_HANDLER_CTX* context, int32_t ctrlId);
// Frees the sheet's summary-tip record.
void UI_FreeFixedTooltips(UI_SHEET_STATE* state);

}  // extern "C"
