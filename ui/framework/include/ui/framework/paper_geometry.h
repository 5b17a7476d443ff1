// The geometry of a paper (size, printable size, margins, in tenths of a
// millimetre), the zoom that fits the document's paper onto the output
// paper, and the one-line paper summary of the paper page with its
// tooltip.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

struct UI_HANDLER_CTX;

// A width and length in tenths of a millimetre.
struct UI_PAPER_SIZE {
  int16_t width;
  int16_t length;
};

// The paper codes with their own size features.
#define UI_PAPER_USER_SIZE 256
#define UI_PAPER_SAME_AS_DOCUMENT 267

// Texts of the summary: between the paper and the output paper, the zoom
// percent, and what stands for it when the pages are not zoomed to fit.
#define UI_IDS_SUMMARY_ONTO 9242
#define UI_IDS_SUMMARY_ZOOM 9243
#define UI_IDS_SUMMARY_NO_ZOOM 9244

extern "C" {

// TRUE with the size, the printable size and the two margin blocks of the
// paper (outputs may be NULL): from the form table for its codes, else
// from the description's paper record, with the user size and the custom
// slots' sizes from the settings.
BOOL UI_GetPaperGeometry(DDD_MODEL* model, const void* devmode, const void* second, uint16_t paperCode, int32_t variant,
                         UI_PAPER_SIZE* size, UI_PAPER_SIZE* printable, UI_PAPER_SIZE* margins1,
                         UI_PAPER_SIZE* margins2);
// The zoom percent that fits the document's paper (feature 8) onto the
// output paper (feature 262), or the typed zoom (feature 263) when it is
// set by hand (feature 1281). TRUE with *percent.
BOOL UI_CtxGetPaperSizeValue(const UI_HANDLER_CTX* context, int32_t* percent);
// A new text (GlobalFree): the paper, the output paper when it differs,
// and the zoom. TRUE with *out.
BOOL UI_BuildPaperSummaryText(const UI_HANDLER_CTX* context, LPWSTR* out);
// The page handler of the summary's value text: the summary as the
// control's text and its tooltip (hidden when the accounting takes the
// page's place).
int32_t UI_PaperSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);

}  // extern "C"
