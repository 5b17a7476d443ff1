// Which pages each sheet has, the variants, and the group table made from
// the expanded page records.
#include <gtest/gtest.h>

#include <vector>

#include "core/devmode_buffers.h"
#include "core/feature_table.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/page_lists.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/prsht.h"

namespace {

// Checks the path from a sheet's kind to its property pages: list the pages, swap in variants
// according to the sheet flags, collect pages with their sub-pages, then build the group table and
// the page structures. Numbers reduces a page list to its page numbers, with 0 for an empty entry
// and a single -1 when the sheet kind is refused. The fixture holds the settings and sheet state
// that the variant choice reads. The last test uses hand-made records to show what happens when
// two pages share a number.
std::vector<int32_t> Numbers(int32_t kind, int32_t mode, int32_t account) {
  const PAGE_DESC* pages[UI_SHEET_PAGE_LIMIT] = {};
  int32_t count = 0;
  if (!UI_GetSheetPages(kind, mode, account, &count, pages)) return {-1};
  std::vector<int32_t> out;
  for (int32_t n = 0; n < count; ++n) out.push_back(pages[n] != nullptr ? pages[n]->pageNumber : 0);
  return out;
}

TEST(SheetPages, ListsBySheetKindAccountAndMode) {
  struct Case {
    int32_t kind, mode, account;
    std::vector<int32_t> pages;
  };
  // Accounting alone swaps pages 2 and 3. Page 52 needs accounting and mode 4 together: mode 4
  // without accounting leaves it out, and so does mode 3 with it. The device sheet ignores both.
  const Case cases[] = {
      {UI_SHEET_DEVICE, 0, 0, {5, 6}},
      {UI_SHEET_DEVICE, 4, 1, {5, 6}},
      {UI_SHEET_DOCUMENT, 0, 0, {1, 2, 3, 17, 13}},
      {UI_SHEET_DOCUMENT, 4, 0, {1, 2, 3, 17, 13}},
      // With accounting options the order changes; the account page joins
      // only in its mode and is not counted otherwise.
      {UI_SHEET_DOCUMENT, 3, 1, {1, 3, 2, 17, 13}},
      {UI_SHEET_DOCUMENT, 4, 1, {1, 3, 2, 17, 13, 52}},
      {3, 0, 0, {-1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pages, Numbers(c.kind, c.mode, c.account)) << "kind " << c.kind << " mode " << c.mode;
  }
}

class PageVariantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UI_SettingsInit(&set_));
    // No group is active at the start; zero would be an index, so -1 says none.
    state_.activeGroup = -1;
  }
  void TearDown() override { UI_SettingsFree(&set_); }
  const PAGE_DESC* Variant(int32_t page) {
    // The choice starts from the plain page record and may return that same record or another one.
    return UI_SelectPageVariant(0, set_.devmode, set_.second, PAGE_GetPageDesc(page), &state_);
  }
  SETTINGS_SET set_ = {};
  UI_SHEET_STATE state_ = {};
};

TEST_F(PageVariantTest, FlagsSwapWholePages) {
  // With no flag set the very same record comes back, not a copy.
  EXPECT_EQ(PAGE_GetPageDesc(5), Variant(5));
  state_.sheetFlags = 0x2000000;
  const PAGE_DESC* device = Variant(5);
  ASSERT_NE(nullptr, device);
  EXPECT_EQ(46, device->pageNumber);
  ASSERT_NE(nullptr, device->info);
  EXPECT_EQ(3580, device->info->templateId);

  // Assigning rather than adding the bit clears the flag before it, so each variant is tested
  // alone. The bit lies above 31 and needs the 64-bit constant.
  state_.sheetFlags = 1ull << 41;
  ASSERT_NE(nullptr, Variant(52));
  EXPECT_EQ(6011, Variant(52)->info->templateId);
  // The finisher status 3 (sheet flag 47) gives page 1 without its
  // finisher dialogs.
  state_.sheetFlags = 1ull << 47;
  const PAGE_DESC* basic = Variant(1);
  ASSERT_NE(nullptr, basic->info);
  EXPECT_EQ(580, basic->info->templateId);
  EXPECT_EQ(12, basic->info->subPageCount);
  EXPECT_EQ(518, PAGE_GetPageDesc(1)->info->templateId);
  // The plain record keeps its 17 sub-pages, five more than the variant, so the swap does not
  // alter it.
  EXPECT_EQ(17, PAGE_GetPageDesc(1)->info->subPageCount);
}

TEST_F(PageVariantTest, GroupTableHoldsTheChosenPagesAndTheirSubPages) {
  // The flag must be set before counting, because the variant of page 1 decides how many sub-pages
  // are included.
  state_.sheetFlags = 1ull << 47;
  int32_t count = 0;
  // This call counts the records and allocates the array; the collecting call below fills it. Both
  // need the same sheet, state and flags, or the count would not match the contents.
  const PAGE_DESC** descs = UI_AllocSheetPageDescs(set_.devmode, set_.second, UI_SHEET_DOCUMENT, &state_, &count, 0, 0);
  ASSERT_NE(nullptr, descs);
  // Pages 1 (12 sub-pages), 2 (6), 3 (3), 17 (5), 13 (3).
  EXPECT_EQ(5 + 12 + 6 + 3 + 5 + 3, count);
  ASSERT_EQ(1, UI_CollectSheetPageDescs(set_.devmode, set_.second, UI_SHEET_DOCUMENT, &state_, descs, 0, 0));
  EXPECT_EQ(1, descs[0]->pageNumber);
  EXPECT_EQ(10, descs[1]->pageNumber) << "a page's sub-pages follow it in table order";
  UI_SHEET_GROUPS* table = UI_CreateGroupTable(descs, count);
  ASSERT_NE(nullptr, table);
  for (int32_t present : {1, 2, 3, 17, 13, 10, 21, 55, 14, 58, 11, 18, 51, 4, 56}) {
    EXPECT_NE(nullptr, UI_GroupTableAt(table, present)) << present;
  }
  // The dialogs of the finisher controls of the swapped-out page 1, and the
  // pages of the other sheet, have no group.
  for (int32_t absent : {20, 40, 53, 54, 57, 5, 6, 46, 52, 0, 7, 59, -1}) {
    EXPECT_EQ(nullptr, UI_GroupTableAt(table, absent)) << absent;
  }
  EXPECT_EQ(9999, UI_GroupTableAt(table, 1)->helpTopic);
  EXPECT_EQ(1550, UI_GroupTableAt(table, 10)->helpTopic);

  int32_t pageCount = 0;
  PROPSHEETPAGEW* pages = UI_BuildPropSheetPages(descs, count, &state_, &pageCount);
  ASSERT_NE(nullptr, pages);
  // Sub-pages take part in the group table but get no property page, so 34 records yield 5.
  ASSERT_EQ(5, pageCount);
  // In the order of pages 1, 2, 3, 17 and 13; 580 comes from the variant of page 1, not from its
  // plain record with 518.
  const int32_t templates[] = {580, 566, 2231, 538, 504};
  for (int32_t n = 0; n < pageCount; ++n) {
    EXPECT_EQ(static_cast<DWORD>(UI_PROPSHEETPAGE_BYTES), pages[n].dwSize);
    // The template field carries a resource number in place of a string pointer, so its numeric
    // value is compared.
    EXPECT_EQ(static_cast<ULONG_PTR>(templates[n]), reinterpret_cast<ULONG_PTR>(pages[n].pszTemplate));
    EXPECT_NE(nullptr, pages[n].pfnDlgProc);
    // Without a description no title feature has a text: the template's
    // caption stays.
    EXPECT_EQ(static_cast<DWORD>(PSP_HASHELP), pages[n].dwFlags);
  }
  GlobalFree(pages);
  UI_StateFreeTitleList(&state_);
  UI_DestroyGroupTable(table);
  // Frees the array of pointers; the page records it points to are not freed here.
  GlobalFree(descs);
}

TEST(GroupTable, TheFirstRecordOfANumberWinsAndAccessorsTolerateBadIndexes) {
  const CTRL_VALUE values[] = {{8, 3}, {262, 3}};
  const CTRL_DESC rowsA[] = {{1006, 2, values, 1, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  const CTRL_DESC rowsB[] = {{2000, 0, nullptr, 6, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
                             {2001, 0, nullptr, 6, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  const CTRL_GROUP groupA = {rowsA, 1, 4150, nullptr, nullptr, 0};
  const CTRL_GROUP groupB = {rowsB, 2, 4270, nullptr, nullptr, 0};
  // Both pages bear number 23 but have groups of different size, so the row count tells which one
  // was kept.
  const PAGE_DESC first = {23, &groupA, nullptr};
  const PAGE_DESC second = {23, &groupB, nullptr};
  const PAGE_DESC* pages[] = {&first, &second};
  UI_SHEET_GROUPS* table = UI_CreateGroupTable(pages, 2);
  ASSERT_NE(nullptr, table);
  ASSERT_NE(nullptr, UI_GroupTableAt(table, 23));
  // One row means the first group won; the second has two.
  EXPECT_EQ(1, UI_GroupTableAt(table, 23)->count);
  EXPECT_NE(&groupA, UI_GroupTableAt(table, 23)) << "the sheet keeps its own copy";
  EXPECT_EQ(0, UI_KeyListCount(table->itemCache));

  // Neither expected answer is -5, so a lookup that wrote nothing would show.
  int32_t index = -5;
  EXPECT_EQ(1, UI_CtrlFindValueIndex(&rowsA[0], 262, &index));
  EXPECT_EQ(1, index);
  EXPECT_EQ(0, UI_CtrlFindValueIndex(&rowsA[0], 12, &index));
  EXPECT_EQ(0, index) << "a missing feature answers index 0, not -1";
  // The control has two values, so index 2 is one past the end.
  EXPECT_EQ(nullptr, UI_CtrlValueAt(&rowsA[0], 2));
  EXPECT_EQ(-1, UI_CtrlGetValueCount(nullptr));
  EXPECT_EQ(&rowsB[1], UI_FindCtrlInRows(rowsB, 2, 2001));
  // The row is in the array, but a count of 0 must keep the search from reading it.
  EXPECT_EQ(nullptr, UI_FindCtrlInRows(rowsB, 0, 2001));
  // Control 2 is not in the group but among the common rows (Cancel).
  const CTRL_DESC* cancel = UI_FindCtrlInRows(UI_COMMON_ROWS, UI_COMMON_ROW_COUNT, 2);
  ASSERT_NE(nullptr, cancel);
  EXPECT_EQ(6, cancel->kind);
  UI_DestroyGroupTable(table);
}

}  // namespace
