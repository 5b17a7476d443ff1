// Which pages a sheet has, their variants, and the property sheet page
// records made from them.
#include "ui/framework/page_lists.h"

#include <cstring>

#include "core/ddd_model.h"
#include "ui/framework/ui_util.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// The order in these tables is the order of the pages in every array made from them. The account
// table swaps 2 and 3 and ends with page 52, which UI_GetSheetPages may leave out.
const int32_t kDevicePages[] = {5, 6};
const int32_t kDocumentPages[] = {1, 2, 3, 17, 13};
const int32_t kDocumentAccountPages[] = {1, 3, 2, 17, 13, 52};


// The sheet's pages after the variant choice.
int ChosenPages(const void* devmode, const void* second, int32_t sheetKind, const UI_SHEET_STATE* state,
                int32_t accountFlag, int32_t sheetMode, const PAGE_DESC** pages, int32_t* count) {
  // The caller's array must have room for UI_SHEET_PAGE_LIMIT entries, as up to that many are
  // written. The variants then replace the pages in place, so number and order stay as they were.
  if (!UI_GetSheetPages(sheetKind, sheetMode, accountFlag, count, pages)) return 0;
  for (int32_t n = 0; n < *count; ++n) pages[n] = UI_SelectPageVariant(accountFlag, devmode, second, pages[n], state);
  return 1;
}

// A null page or one without info counts as having no sub-pages, so the loops that count and the
// loops that copy agree on such entries.
int32_t SubPageCount(const PAGE_DESC* page) {
  return page != nullptr && page->info != nullptr ? page->info->subPageCount : 0;
}

}  // namespace

extern "C" {

// With pages null the function only counts. A device sheet has 2 pages and a document sheet 5;
// with the account flag it has 6 in the account page mode and 5 otherwise.
int UI_GetSheetPages(int32_t sheetKind, int32_t sheetMode, int32_t accountFlag, int32_t* count,
                     const PAGE_DESC** pages) {
  if (count == nullptr) return 0;
  *count = 0;
  const int32_t* numbers;
  size_t total;
  if (sheetKind == UI_SHEET_DEVICE) {
    numbers = kDevicePages;
    total = sizeof(kDevicePages) / sizeof(kDevicePages[0]);
  } else if (sheetKind == UI_SHEET_DOCUMENT) {
    numbers = accountFlag ? kDocumentAccountPages : kDocumentPages;
    total = accountFlag ? sizeof(kDocumentAccountPages) / sizeof(int32_t) : sizeof(kDocumentPages) / sizeof(int32_t);
  } else {
    return 0;
  }
  for (size_t n = 0; n < total; ++n) {
    // The account page joins only in its own sheet mode; skipped, it does
    // not count against the limit.
    if (numbers[n] == 52 && sheetMode != UI_SHEET_MODE_ACCOUNT_PAGE) continue;
    // The test comes before the write, so the array is not overrun. On this failure the count
    // stays at the limit, and callers have to go by the return value.
    if (*count == UI_SHEET_PAGE_LIMIT) {
      MessageBoxW(nullptr, u"Tab's number is too large.\n", u"local_SetWndInfoList error!", MB_OK);
      return 0;
    }
    if (pages != nullptr) pages[*count] = PAGE_GetPageDesc(numbers[n]);
    ++*count;
  }
  return 1;
}

// Looks at the page's own number and returns either a replacement or the page itself. A null page
// comes back as null, so callers can pass entries on without testing them.
const PAGE_DESC* UI_SelectPageVariant(int32_t accountFlag, const void* devmode, const void* second,
                                      const PAGE_DESC* page, const UI_SHEET_STATE* state) {
  (void)accountFlag;
  if (page == nullptr || page->info == nullptr) return page;
  switch (page->info->pageNumber) {
    case 1:
      if (UI_GetTmbInfoStatus(1, devmode, second, state) == 3) return PAGE_GetPageVariant(1);
      break;
    case 3:
      if (state != nullptr && UI_GetModelVariant(state->model) == 2) return PAGE_GetPageVariant(3);
      break;
    case 5:
      if (UI_TestSheetFlag(state, 0x2000000u)) {
        // Page 5 stays in place when page 46 has no description.
        if (const PAGE_DESC* variant = PAGE_GetPageDesc(46)) return variant;
      }
      break;
    case 52:
      if (UI_TestSheetFlag(state, 0xFFFF0000u + 41)) return PAGE_GetPageVariant(52);
      break;
    default:
      break;
  }
  return page;
}

// Puts each page's sub-pages directly behind it, one level deep. Three pages of which the second
// has two sub-pages give 3 + 2 = 5 entries: first, second, its two sub-pages, third. The caller
// owns the returned global memory block.
const PAGE_DESC** UI_ExpandPageDescs(const PAGE_DESC* const* pages, int32_t count, int32_t* total) {
  if (pages == nullptr || total == nullptr) return nullptr;
  int32_t all = count;
  for (int32_t n = 0; n < count; ++n) all += SubPageCount(pages[n]);
  // The block is zero-filled and one slot larger than needed, so the entries are followed by a
  // null pointer.
  auto* array = static_cast<const PAGE_DESC**>(GlobalAlloc(GPTR, sizeof(PAGE_DESC*) * (all + 1)));
  if (array == nullptr) return nullptr;
  int32_t at = 0;
  for (int32_t n = 0; n < count; ++n) {
    array[at++] = pages[n];
    for (int32_t s = 0; s < SubPageCount(pages[n]); ++s) array[at++] = pages[n]->info->subPages[s];
  }
  *total = all;
  return array;
}

// Only sizes and allocates the array; UI_CollectSheetPageDescs fills it. The count is written only
// on success, and it includes the sub-pages.
const PAGE_DESC** UI_AllocSheetPageDescs(const void* devmode, const void* second, int32_t sheetKind,
                                         const UI_SHEET_STATE* state, int32_t* count, int32_t accountFlag,
                                         int32_t sheetMode) {
  if (state == nullptr || count == nullptr) return nullptr;
  const PAGE_DESC* pages[UI_SHEET_PAGE_LIMIT] = {};
  int32_t pageCount = 0;
  if (!ChosenPages(devmode, second, sheetKind, state, accountFlag, sheetMode, pages, &pageCount)) return nullptr;
  int32_t all = pageCount;
  for (int32_t n = 0; n < pageCount; ++n) all += SubPageCount(pages[n]);
  auto* array = static_cast<const PAGE_DESC**>(GlobalAlloc(GPTR, sizeof(PAGE_DESC*) * (all + 1)));
  if (array != nullptr) *count = all;
  return array;
}

// The array is written without a size check, so it must come from UI_AllocSheetPageDescs called
// with the same settings, sheet kind, state, flag and mode. Different arguments could choose pages
// with more sub-pages than it has room for.
int UI_CollectSheetPageDescs(const void* devmode, const void* second, int32_t sheetKind,
                             const UI_SHEET_STATE* state, const PAGE_DESC** array, int32_t accountFlag,
                             int32_t sheetMode) {
  if (state == nullptr || array == nullptr) return 0;
  const PAGE_DESC* pages[UI_SHEET_PAGE_LIMIT] = {};
  int32_t pageCount = 0;
  if (!ChosenPages(devmode, second, sheetKind, state, accountFlag, sheetMode, pages, &pageCount)) return 0;
  int32_t at = 0;
  for (int32_t n = 0; n < pageCount; ++n) {
    array[at++] = pages[n];
    for (int32_t s = 0; s < SubPageCount(pages[n]); ++s) array[at++] = pages[n]->info->subPages[s];
  }
  return 1;
}

// The returned records are one global memory block for the caller to free. Titles copied from
// feature names are kept in the state's title list, and the records merely point to them, so that
// list must outlive the use of the records.
PROPSHEETPAGEW* UI_BuildPropSheetPages(const PAGE_DESC* const* descs, int32_t count, UI_SHEET_STATE* state,
                                       int32_t* pageCount) {
  if (descs == nullptr || state == nullptr || pageCount == nullptr) return nullptr;
  // Entries without a description or info are left out of the count and skipped again below, so
  // the records lie together without gaps and pageCount can be less than count.
  int32_t pages = 0;
  for (int32_t n = 0; n < count; ++n) {
    if (descs[n] != nullptr && descs[n]->info != nullptr) ++pages;
  }
  // A page adds at most one title, so pages + 1 pointers leave at least one entry over.
  if (UI_StateAllocTitleList(state, sizeof(LPWSTR) * (pages + 1)) == nullptr) return nullptr;
  // Room for at least one record is asked for, so that a sheet without pages still gets a block
  // and null means failure.
  auto* records = static_cast<PROPSHEETPAGEW*>(GlobalAlloc(GPTR, sizeof(PROPSHEETPAGEW) * (pages > 0 ? pages : 1)));
  if (records == nullptr) return nullptr;
  int32_t at = 0;
  int32_t titles = 0;
  for (int32_t n = 0; n < count; ++n) {
    if (descs[n] == nullptr || descs[n]->info == nullptr) continue;
    const PAGE_INFO* info = descs[n]->info;
    PROPSHEETPAGEW& page = records[at++];
    page.dwSize = UI_PROPSHEETPAGE_BYTES;
    page.dwFlags = PSP_HASHELP;
    page.pszTemplate = MAKEINTRESOURCEW(info->templateId);
    page.pfnDlgProc = info->proc;
    // A title string wins over the feature's name. If neither gives a title, PSP_USETITLE stays
    // off and the sheet takes the caption of the dialog template.
    if (info->titleStringId != UI_NO_ID) {
      page.dwFlags |= PSP_USETITLE;
      page.pszTitle = MAKEINTRESOURCEW(info->titleStringId);
    } else if (info->titleFeature != 0 && state->model != nullptr) {
      BYTE kind = 0;
      DWORD options = 0;
      LPCWSTR name = nullptr;
      DDD_RECORD* record = nullptr;
      DDD_MODEL_STATUS status = 0;
      if (DDD_GetFeatureInfo(state->model, info->titleFeature, &kind, &options, &name, &record, &status) &&
          name != nullptr && name[0] != 0) {
        // The name is copied before the feature's record is freed below, because the sheet reads
        // the title only after this function has returned.
        LPWSTR title = UI_CopyText(name);
        if (title != nullptr) {
          state->titleList[titles++] = title;
          page.dwFlags |= PSP_USETITLE;
          page.pszTitle = title;
        }
      }
      // The record is freed whether or not its name was used, so an empty name does not leak it.
      if (record != nullptr) DDD_FreeFeatureInfo(&record);
    }
  }
  *pageCount = pages;
  return records;
}

}  // extern "C"
