// The margins of the custom papers on the paper margin page (nested page of
// group 28): the page's copy of each listed paper's margin in slot order,
// read from and written back to the margin store, per user or printer-wide.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "core/margins_stamps.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

#define MARGIN_TEMPLATE 2440      // the margin page, nested in page 2
#define MARGIN_CTRL_OPEN_BUTTON 1660  // page 2's button that opens it

// A paper and its margin in slot order: slots 0..3 belong to the features
// 1825, 1827, 1826 and 1828.
struct MARGIN_PAPER {
  uint16_t paperCode;
  int32_t slot[4];
};

// What the page works on from its start to apply or cancel.
struct MARGIN_PAGE_DATA {
  int32_t resetFlag;  // set by the default button: the store is reset before writing
  int32_t defaults[4];
  int32_t listedCount;
  MARGIN_PAPER* listed;  // owned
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

// Fills the page data for the listed paper codes: each paper's margin as
// the store holds it for this printer (per user when `perUser`), and the
// default margin. 1, or 0 (nothing left allocated) on failure.
int MARGIN_LoadPapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                      const uint16_t* codes, int32_t count, MARGIN_PAGE_DATA* data);
// The default button: every listed paper gets the default margin and the
// store is reset when the page is applied.
void MARGIN_SetDefaults(MARGIN_PAGE_DATA* data);
// Apply: resets the store when asked, then writes every listed paper's
// margin per user (the user's registry) or printer-wide (the printer's
// margin array). 1, or 0 at the first failure (papers already written stay).
int MARGIN_StorePapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                       const MARGIN_PAGE_DATA* data);
// Frees the listed papers and clears the data.
void MARGIN_FreeData(MARGIN_PAGE_DATA* data);

// Makes the page's copy of the listed papers' margins (the items of the
// paper list 1824) when the page has none: 1 with it, 0 on failure.
int MARGIN_Init(UI_HANDLER_CTX* context, HWND dialog);
// Writes the page's copy to the store (per user on a document sheet,
// printer-wide on the device sheet): 0, or 1 on failure.
int32_t MARGIN_Apply(UI_HANDLER_CTX* context);
// The page's own handlers: the group (start, apply, cancel) and the
// default button (every listed paper back to the default margin).
int32_t MARGIN_GroupHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData);
int32_t MARGIN_DefaultButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData);
// A margin edit (1666, 1681, 1676, 1686): shows the current listed paper's
// margin of its side; a value typed is taken when the field or the page is
// left, unless it is no margin of at most four digits or the two margins
// of an axis would cover the paper (refused with a message, the old value
// shown again). 0, or 1 when refused.
int32_t MARGIN_EditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);
// The page's copy on the page window, NULL when it has none.
MARGIN_PAGE_DATA* MARGIN_GetPageData(HWND dialog);
// The rows of group 28 and the action of page 2's button that opens it.
const CTRL_DESC* MARGIN_Rows(void);
int32_t MARGIN_RowCount(void);
INT_PTR MARGIN_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
