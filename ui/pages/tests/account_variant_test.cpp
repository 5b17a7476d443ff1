// Device page 46, the account page's form for devices that ask for it: it
// carries page 5's controls and handlers, and its template has a control
// for every row.
#include <gtest/gtest.h>

#include "core/util.h"
#include "entry_test_support.h"
#include "ui/framework/page_lists.h"
#include "ui/pages/account_page.h"
#include "ui/pages/page_ids.h"
#include "win/winuser.h"

namespace {

INT_PTR CALLBACK Plain(HWND, UINT, WPARAM, LPARAM) { return 0; }

class AccountVariantTest : public uitest::InstalledPrinterTest {};

TEST_F(AccountVariantTest, PageFortySixShowsEveryAccountControl) {
  const PAGE_DESC* page = PAGE_GetPageDesc(46);
  ASSERT_NE(nullptr, page);
  ASSERT_NE(nullptr, page->info);
  EXPECT_EQ(PAGE_TEMPLATE_ACCOUNT_2, page->info->templateId);
  ASSERT_EQ(PAGE_AccountGroup(5), page->group) << "the rows and handlers of page 5";
  HWND frame = CreateWindowExW(0, u"#32770", u"Frame", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, frame);
  HWND window = CreateDialogParamW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(PAGE_TEMPLATE_ACCOUNT_2), frame, Plain, 0);
  ASSERT_NE(nullptr, window);
  for (int32_t n = 0; n < page->group->count; ++n) {
    const int32_t id = page->group->descs[n].ctrlId;
    if (id != UI_NO_ID) {
      EXPECT_NE(nullptr, GetDlgItem(window, id)) << id;
    }
  }
  DestroyWindow(frame);
}

}  // namespace
