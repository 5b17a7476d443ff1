// Page 1's status link: the icon is shown only while the status program
// reports the link, and never when the printer's status link is off.
#include <gtest/gtest.h>

#include <string>

#include "pages_fixture.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/page_rows.h"
#include "win/registry.h"

namespace {

class StatusLinkTest : public pagetest::PageTest {
 protected:
  // Where the status program keeps its values for the printer.
  void WriteLink(const std::u16string& key, DWORD link) {
    std::u16string value = key;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              SetPrinterDataW(writable_, const_cast<LPWSTR>(u"UserEntrySubPath"), REG_SZ,
                              reinterpret_cast<LPBYTE>(&value[0]), static_cast<DWORD>((value.size() + 1) * 2)));
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, (key + u"\\Printer Bidi").c_str(), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &handle, nullptr));
    RegSetValueExW(handle, u"BidiLink", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&link), sizeof(link));
    RegCloseKey(handle);
  }
  void SetUp() override {
    pagetest::PageTest::SetUp();
    PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &writable_, &all));
  }
  void TearDown() override {
    if (writable_ != nullptr) ClosePrinter(writable_);
    pagetest::PageTest::TearDown();
  }
  HANDLE writable_ = nullptr;
};

TEST_F(StatusLinkTest, TheIconFollowsTheLinkTheStatusProgramReports) {
  static const CTRL_DESC kRows[] = {PAGE_BASIC_ROWS};
  MakePage(kRows, static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])));
  const CTRL_DESC* icon = &kRows[5];
  ASSERT_EQ(3856, icon->ctrlId);
  struct Case {
    uint64_t bidi;   // feature 5199
    uint64_t flags;  // sheet flags
    DWORD link;      // "BidiLink"
    bool shown;
  } cases[] = {
      {1, 0, 1, true}, {1, 0, 0, false}, {1, 0, 2, false}, {0, 0, 1, false}, {1, 1ull << 50, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SetNumber(5199, c.bidi);
    state_.sheetFlags = c.flags;
    WriteLink(u"Software\\Test\\Status" + uitest::W(std::to_string(n++)), c.link);
    Call(PAGE_StatusLinkIconHandler, PageTest::kSetActive, icon);
    EXPECT_EQ(c.shown, Visible(3856)) << "5199=" << c.bidi << " link=" << c.link << " flags=" << c.flags;
  }
  // Without the status settings' key the icon stays hidden.
  SetNumber(5199, 1);
  state_.sheetFlags = 0;
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            DeletePrinterDataW(writable_, const_cast<LPWSTR>(u"UserEntrySubPath")));
  Call(PAGE_StatusLinkIconHandler, UI_MSG_AFTER_CHANGE, icon);
  EXPECT_FALSE(Visible(3856));
}

}  // namespace
