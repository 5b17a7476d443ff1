// The margins of the custom papers on the paper margin page (nested page of
// group 28): the page's copy of each listed paper's margin in slot order,
// read from and written back to the margin store, per user or printer-wide.
#pragma once

#include <cstdint>
#include <string>

#include "core/ddd_model.h"
#include "core/margins_stamps.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

#define MARGIN_TEMPLATE 2440      // the margin page, nested in page 2
#define MARGIN_CTRL_OPEN_BUTTON 1660  // page 2's button that opens it

// A paper and its margin in slot order: slots 0..3 belong to the features
// 1825, 1827, 1826 and 1828; slots 0 and 2 lie along the width of a
// portrait sheet, 1 and 3 along its length.
struct MARGIN_PAPER {
  uint16_t paperCode;
  int32_t slot[4];
};

// What the page works on from its start to apply or cancel.
struct MARGIN_PAGE_DATA {
  int32_t resetFlag;  // set by the default button: the store is reset before writing
  int32_t minimum[4];  // the margin edits' range, per slot
  int32_t maximum[4];
  int32_t defaults[4];
  int32_t zero[4];
  int32_t deviceCount;
  MARGIN_PAPER* device;  // owned: the printer's own margins of each paper record
  int32_t listedCount;
  MARGIN_PAPER* listed;  // owned: the papers of the list and their stored margins
  LPWSTR keyText;        // owned: where the description keeps per-user margins
};

struct UI_COMMAND_ACTION;
// The action of page 2's button: the margin page as a nested sheet.
extern const UI_COMMAND_ACTION MARGIN_OPEN_PAGE;

extern "C" {

// A margin of the store (in the store's order after the orientation's
// conversion: a, b, c, d) into slot order (d, a, c, b), and back.
void MARGIN_ToSlots(const PAPER_MARGIN* margin, int32_t slot[4]);
void MARGIN_FromSlots(const int32_t slot[4], PAPER_MARGIN* margin);
// The side icon of control 1661..1664 for the orientation (1 portrait, 2
// landscape) among at most two orientation items. 0 with the icon, 1 not.
int MARGIN_IconId(int32_t orientation, int32_t orientationItems, int32_t ctrlId, int32_t* iconId);

// Fills the listed papers and the default margin of the page data for
// the listed paper codes: each paper's margin as the store holds it for
// this printer (per user when `perUser`). 1, or 0 (nothing left
// allocated) on failure.
int MARGIN_LoadPapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                      const uint16_t* codes, int32_t count, MARGIN_PAGE_DATA* data);
// The printer's own margin of every paper record of the description, in
// record order and slot order for the orientation: a new array (GlobalFree)
// in *entries with its length in *count. 1, or 0 on a failed read.
int MARGIN_ReadDevicePapers(DDD_MODEL* model, int32_t orientation, int32_t* count, MARGIN_PAPER** entries);
// The default button: every listed paper gets the default margin and the
// store is reset when the page is applied.
void MARGIN_SetDefaults(MARGIN_PAGE_DATA* data);
// Writes every listed paper's margin per user (the user's registry) or
// printer-wide (the printer's margin array). 1, or 0 at the first failure
// (papers already written stay).
int MARGIN_StorePapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                       const MARGIN_PAGE_DATA* data);
// Frees what the data owns and clears it.
void MARGIN_FreeData(MARGIN_PAGE_DATA* data);
// Makes the page data when the page has none (the orientation, the listed
// papers of 1824 with their stored margins, the printer's own margins, the
// edits' range, the default margin and the key text): 1 with it, 0 on
// failure (nothing left).
int MARGIN_Init(UI_HANDLER_CTX* context, HWND dialog);
// The PSN_APPLY slot of the page: resets the store when the default
// button asked for it, writes the listed papers' margins when custom
// margins are on (per user unless the sheet's host is a printers-folder
// sheet with an unknown title) with feature 463 telling which, then the
// framework's apply. Other messages, or a failure: 1.
INT_PTR MARGIN_Apply(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                     UI_DISPATCH_REC* dispatch);
// The page's handlers (group 28): the group (start, unit captions, end),
// the paper list (1824 follows the sheet's paper), the unit radio pair,
// the four margin edits and their up-down controls, the side icons and
// the default button.
int32_t MARGIN_GroupHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_PaperListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_UnitHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_SpinHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_IconHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_DefaultButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData);
// A margin edit (1666, 1681, 1676, 1686) of feature 1825, 1826, 1827 or
// 1828. With custom margins on it shows the current listed paper's margin
// of its side in the sheet's unit and takes a typed one when the field or
// the page is left, unless it is out of the range (string 700 with both
// bounds) or the two margins of an axis would cover the paper (string
// 727); a refused value is shown again and the old one kept. With custom
// margins off it shows the printer's margin of the paper (0 for edge to
// edge) read-only. 0, or 1 when refused or failed.
int32_t MARGIN_EditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);
// The up-down step of a margin: 1 taken, -1 the margins would cover the
// paper (string 727, the position put back), 0 failure.
int32_t MARGIN_SpinStep(HWND dialog, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData);
// 1 with the index of the entry of the paper 1824 names among the listed
// papers (`listed`) or the device's; 0 when it has none.
int MARGIN_FindPaper(UI_HANDLER_CTX* context, int32_t listed, MARGIN_PAGE_DATA* data, int32_t* index);
// Writes slot `slot` (0..3, 4 all) of `margin` into its feature (1825,
// 1827, 1826, 1828): 1, or 0 when a write fails.
int MARGIN_WriteFeatures(UI_HANDLER_CTX* context, int32_t slot, const int32_t margin[4]);
// The current paper's margin of the feature's side (listed papers or the
// device's) into the feature: true when written.
int MARGIN_ShowPaperMargin(UI_HANDLER_CTX* context, int32_t listed, uint16_t feature, MARGIN_PAGE_DATA* data);
// The feature's value into its slot of the current listed paper: 1, or 0.
int MARGIN_StoreFeature(UI_HANDLER_CTX* context, uint16_t feature, MARGIN_PAGE_DATA* data);
// The unit's name in the four unit captions: true when written.
int MARGIN_ShowUnitCaptions(UI_HANDLER_CTX* context);
// String 700 (caption 265) for a margin out of its range: the feature's
// name and both bounds with `decimals` decimals. True when shown.
int MARGIN_RangeMessage(UI_HANDLER_CTX* context, uint16_t feature, int32_t divisor, int32_t decimals, int32_t lower,
                        int32_t upper);
// The page's copy on the page window, NULL when it has none.
MARGIN_PAGE_DATA* MARGIN_GetPageData(HWND dialog);
// The rows of group 28 and the action of page 2's button that opens it.
const CTRL_DESC* MARGIN_Rows(void);
int32_t MARGIN_RowCount(void);
INT_PTR MARGIN_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"

// The bound texts of the range message: `value` in units of 10^-decimals
// as whole part, `separator` and the fraction ("%ld%s%01ld" for one
// decimal, two digits otherwise; a plain number without decimals).
std::u16string MARGIN_FormatBound(int32_t value, int32_t decimals, const char16_t* separator);
