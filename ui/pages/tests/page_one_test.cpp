// Page 1 on the sample printer: the status icon is shown only while the
// status program reports the link, and the summary follows the settings.
#include <gtest/gtest.h>

#include <string>

#include "core/ddd_model.h"
#include "pages_fixture.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/page_rows.h"
#include "win/registry.h"

namespace {

class PageOneTest : public pagetest::PageTest {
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

TEST_F(PageOneTest, TheIconFollowsTheLinkTheStatusProgramReports) {
  static const CTRL_DESC kRows[] = {PAGE_BASIC_LAYOUT_ROW PAGE_BASIC_ROWS};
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

// The summary of page 1 follows the settings: it is rebuilt at activation
// and after every change.
TEST_F(PageOneTest, TheSummaryFollowsTheSettings) {
  static const CTRL_DESC kRows[] = {PAGE_BASIC_LAYOUT_ROW PAGE_BASIC_ROWS};
  MakePage(kRows, static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])));
  state_.model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, state_.model);
  const CTRL_DESC* summary = &kRows[2];
  ASSERT_EQ(3854, summary->ctrlId);
  auto text = [&] {
    WCHAR buffer[1024] = {};
    GetDlgItemTextW(window_, 3854, buffer, 1024);
    return std::u16string(buffer);
  };
  SetNumber(18, 1);
  Call(PAGE_SummaryTextHandler, PageTest::kSetActive, summary);
  EXPECT_NE(std::u16string::npos, text().find(u"Collate: On")) << plat::WideToUtf8(text());
  SetNumber(18, 0);
  Call(PAGE_SummaryTextHandler, UI_MSG_AFTER_CHANGE, summary, 0, {18});
  EXPECT_NE(std::u16string::npos, text().find(u"Collate: Off")) << plat::WideToUtf8(text());
  // Both sides and pages per sheet are named whatever the picture's tips say.
  const struct {
    uint16_t feature;
    uint64_t value;
    const char16_t* line;
  } lines[] = {
      {16, 2, u"Print on both sides: Long edge"},
      {295, 2, u"Pages per sheet: 2"},
      {8, 9, u"Paper size: A4"},
  };
  for (const auto& line : lines) {
    SetNumber(line.feature, line.value);
    Call(PAGE_SummaryTextHandler, UI_MSG_AFTER_CHANGE, summary, 0, {line.feature});
    EXPECT_NE(std::u16string::npos, text().find(line.line)) << plat::WideToUtf8(text());
  }
  DDD_CloseModel(state_.model);
  state_.model = nullptr;
}

// The paper feed button is named as the description names what it opens,
// with its access key.
TEST_F(PageOneTest, ThePaperFeedButtonTakesTheDescriptionsName) {
  static const CTRL_VALUE kLabel[] = {{36868, 3}};
  static const CTRL_DESC kRows[] = {
      {1003, 1, kLabel, UI_KIND_GENERIC, PAGE_ModelLabelButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  MakePage(kRows, 1);
  state_.model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, state_.model);
  SetDlgItemTextW(window_, 1003, u"");
  Call(PAGE_ModelLabelButtonHandler, PageTest::kSetActive, &kRows[0]);
  WCHAR caption[64] = {};
  GetDlgItemTextW(window_, 1003, caption, 64);
  EXPECT_EQ(std::u16string(u"Paper &feed..."), caption);
  DDD_CloseModel(state_.model);
  state_.model = nullptr;
}

}  // namespace
