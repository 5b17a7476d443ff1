// The pages of a sheet: which pages the document and device sheets have,
// the variant of a page that suits the model and the sheet, the page
// records of the nested pages and sub-dialogs each page reaches, and the
// property sheet page records made from them.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/window_record.h"
#include "win/types.h"

// At most this many pages in a sheet.
#define UI_SHEET_PAGE_LIMIT 20
// Bytes of a property sheet page record as the sheet builder hands it on.
#define UI_PROPSHEETPAGE_BYTES 96

// The sheet mode in which the account page joins the document sheet.
#define UI_SHEET_MODE_ACCOUNT_PAGE 4

struct PROPSHEETPAGEW;

extern "C" {

// The static page records, by page number (NULL where none): the sheet
// pages, their variants and the nested pages and sub-dialogs.
const PAGE_DESC* PAGE_GetPageDesc(int32_t pageNumber);
// The variant that replaces a whole page: pages 1, 3 and 52 (page 5's
// variant is page 46); NULL for others.
const PAGE_DESC* PAGE_GetPageVariant(int32_t pageNumber);

// 1 with the pages in list order; 0 for a sheet kind other than 1 and 2;
// 0 with count 20 after a message box when a 21st page would be added.
int UI_GetSheetPages(int32_t sheetKind, int32_t sheetMode, int32_t accountFlag, int32_t* count,
                     const PAGE_DESC** pages);
// The variant of the page, or the page itself.
const PAGE_DESC* UI_SelectPageVariant(int32_t accountFlag, const void* devmode, const void* second,
                                      const PAGE_DESC* page, const UI_SHEET_STATE* state);
// A new array (GlobalFree) of each page followed by its sub-pages; *total
// their number. NULL when memory runs out.
const PAGE_DESC** UI_ExpandPageDescs(const PAGE_DESC* const* pages, int32_t count, int32_t* total);
// An array (GlobalFree) large enough for the sheet's expanded page records
// and their number; NULL without a state or when the page list fails.
const PAGE_DESC** UI_AllocSheetPageDescs(const void* devmode, const void* second, int32_t sheetKind,
                                         const UI_SHEET_STATE* state, int32_t* count, int32_t accountFlag,
                                         int32_t sheetMode);
// Fills the array with the sheet's pages (variants chosen) and their
// sub-pages. 1, or 0 without a state or when the page list fails.
int UI_CollectSheetPageDescs(const void* devmode, const void* second, int32_t sheetKind,
                             const UI_SHEET_STATE* state, const PAGE_DESC** array, int32_t accountFlag,
                             int32_t sheetMode);
// A new array (GlobalFree) of property sheet page records, one per
// descriptor that is a sheet page, with titles kept in the state's title
// list; NULL when memory runs out. Instance and parameter are the
// builder's to set.
PROPSHEETPAGEW* UI_BuildPropSheetPages(const PAGE_DESC* const* descs, int32_t count, UI_SHEET_STATE* state,
                                       int32_t* pageCount);

}  // extern "C"
