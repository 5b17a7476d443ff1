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
// The names of the stamp's and the job information's lines, and the value
// of the job information when any of its texts is printed.
#define UI_IDS_TIP_STAMP 481
#define UI_IDS_TIP_JOB_TEXTS 5122
#define UI_IDS_TIP_PRINTED 5316

struct UI_FIXED_TIP {
  int32_t shown;
  WCHAR text[UI_FIXED_TIP_CHARS];
};
// The summary tips of a sheet (the sheet state's fixed-tooltip record).
struct UI_FIXED_TIPS {
  UI_FIXED_TIP entries[UI_FIXED_TIP_COUNT];
};

// The tips of the installed device options over the option picture of
// the device options page: one tool per option the description knows.
#define UI_OPTION_TIP_ROWS 13
#define UI_OPTION_TIP_CHARS 128
// The control whose rectangle places the option tips.
#define UI_OPTION_PICTURE_CTRL 1187

struct UI_OPTION_TIP_ROW {
  uint16_t toolId;
  uint32_t maskBit;
  uint16_t recordId;   // the description's record of the option's place
  uint16_t featureId;  // read for the tip: 0 hides it
};
extern const UI_OPTION_TIP_ROW UI_OPTION_TIP_TABLE[UI_OPTION_TIP_ROWS];

// The page tips of a sheet (the sheet state's page tooltip record).
struct UI_PAGE_TIPS {
  HWND tooltip;
  uint32_t mask;
  WCHAR texts[UI_OPTION_TIP_ROWS][UI_OPTION_TIP_CHARS];
};

extern "C" {

// The option bits of the description's tray options (0 when it has none).
uint32_t UI_OptionTipMask(const struct DDD_MODEL* model);
// 1 when the sheet's page tip record exists or was made (the mask from
// the description, the sheet pages' tooltip window, made when missing); 0
// when the description has no options or no window can be had.
int UI_CreateTooltipRec(HWND window);
// 1 after adding an empty tool for every table row in the record's mask.
int UI_AddPageTooltips(HWND window);
// Places and names each present tool: a feature value of 0 gives an empty
// rectangle; otherwise the option's place in the description (over
// control 1187) and the option's text. 1 done, 0 at the first failure.
int UI_UpdatePageTooltips(UI_HANDLER_CTX* context, HWND window);
// Frees the sheet's page tip record.
void UI_FreePageTooltips(UI_SHEET_STATE* state);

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
