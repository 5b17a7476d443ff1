// The cover summary of the covers and inserts dialog over the sample
// printer: which lines it has by the covers' settings and the sheet, how a
// tray names what it holds, and that a summary it cannot build leaves the
// text as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pages_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/pages/covers_dialog.h"
#include "ui/pages/tray_dialogs.h"

namespace {

// Runs the cover summary handler on a page built from the dialog's own rows and compares the exact
// text it leaves in the summary control. The fixture opens the printer's model and builds the
// group records the page needs, then releases both. The first test walks a table: each case sets
// the sheet flags, resets the covers and trays to one baseline, applies its own settings and calls
// the handler. The second test calls the text builder directly, with a tray value it cannot
// resolve.
constexpr uint64_t kCovers = 0x8000000u;
// Adds the colour to a tray's description: "(A4, Plain, White)" with this bit, "(A4, Plain)"
// without it.
constexpr uint64_t kTrayColours = 1ull << 54;

class CoverSummaryTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    pagetest::PageTest::SetUp();
    rows_ = PAGE_CoversRows();
    count_ = PAGE_CoversRowCount();
    MakePage(rows_, count_, {PAGE_CTRL_COVER_SUMMARY});
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, rows_, count_));
    SetNumber(8, 9);     // A4
    SetNumber(265, 1);   // from tray 1
  }
  // Runs even when an assertion stopped SetUp early, so the model may still be null here.
  void TearDown() override {
    UI_DropGroupRecords(window_, rows_, count_);
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    pagetest::PageTest::TearDown();
  }
  const CTRL_DESC* SummaryRow() const {
    for (int32_t n = 0; n < count_; ++n) {
      if (rows_[n].ctrlId == PAGE_CTRL_COVER_SUMMARY) return &rows_[n];
    }
    return nullptr;
  }
  std::u16string Summary() const {
    WCHAR text[512] = {};
    GetDlgItemTextW(window_, PAGE_CTRL_COVER_SUMMARY, text, 512);
    return text;
  }
  const CTRL_DESC* rows_ = nullptr;
  int32_t count_ = 0;
};

TEST_F(CoverSummaryTest, NamesEachCoverAndInsertWithWhatItsTrayHolds) {
  struct Case {
    const char* what;
    uint64_t sheetFlags;
    // Applied in order over the baseline. The tray features hold source codes, not tray numbers:
    // 407 = 3 gives "Tray 2", 407 = 2 gives "Tray 3" and 409 = 257 gives "Tray 4".
    std::vector<std::pair<DM_FEATURE_ID, uint64_t>> settings;
    std::u16string summary;
  } cases[] = {
      {"no cover: the document's line alone, without its heading", kCovers | kTrayColours, {},
       u"A4, Tray 1 (A4, Plain, White)"},
      {"a printed front cover from tray 2", kCovers | kTrayColours, {{404, 1}, {1340, 1}, {407, 3}},
       u"Document: A4, Tray 1 (A4, Plain, White)\r\nFront cover: printed, Tray 2 (A4, Plain, White)"},
      {"a blank front cover, a back cover and inserts before sheets 3 and 5", kCovers | kTrayColours,
       {{404, 1}, {407, 3}, {405, 1}, {408, 2}, {406, 1}, {409, 257}, {1834, 3}, {1835, 5}},
       u"Document: A4, Tray 1 (A4, Plain, White)\r\nFront cover: Tray 2 (A4, Plain, White)\r\n"
       u"Back cover: Tray 3 (A4, Plain, White)\r\nInserts: Tray 4 (A4, Plain, White), (3,5)"},
      {"inserts without listed sheets", kCovers, {{406, 1}},
       u"Document: A4, Tray 1 (A4, Plain)\r\nInserts: Tray 1 (A4, Plain)"},
      {"a tray of other media: its paper and colour only", kCovers | kTrayColours,
       {{404, 1}, {407, 3}, {6176, 28}, {6296, 2}},
       u"Document: A4, Tray 1 (A4, Plain, White)\r\nFront cover: Tray 2 (A4, Yellow)"},
      {"a tray of unknown paper and other colour: its media only", kCovers | kTrayColours,
       {{404, 1}, {407, 2}, {6147, 273}, {6297, 17}},
       u"Document: A4, Tray 1 (A4, Plain, White)\r\nFront cover: Tray 3 (Plain)"},
      {"the bypass tray names nothing the sample describes", kCovers, {{404, 1}, {407, 4}},
       u"Document: A4, Tray 1 (A4, Plain)\r\nFront cover: Bypass tray"},
      {"without covers of the printer's own the covers count for nothing", 0, {{404, 1}, {405, 1}},
       u"A4, Tray 1 (A4, Plain)"},
      {"without them the separator sheet has the line, its tray from 333", 0, {{404, 1}, {332, 1}, {333, 3}},
       u"Document: A4, Tray 1 (A4, Plain)\r\nSeparator sheet: printed, Tray 2 (A4, Plain)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_.sheetFlags = c.sheetFlags;
    // Features keep their values between cases, so a cover switched on by one case would otherwise
    // show up in the next one's summary.
    for (DM_FEATURE_ID id : {404, 405, 406, 1340, 332, 1834, 1835}) SetNumber(id, 0);
    // Source 1 is tray 1, which is why the inserts case that sets only 406 expects "Tray 1".
    for (DM_FEATURE_ID id : {407, 408, 409, 333}) SetNumber(id, 1);
    // Trays 1 to 4 hold plain white A4.
    for (DM_FEATURE_ID n = 0; n < 4; ++n) {
      // Each block has one feature per tray, starting at tray 1: 6176 is tray 2's media and 6297
      // is tray 3's colour.
      SetNumber(static_cast<DM_FEATURE_ID>(6145 + n), 9);
      SetNumber(static_cast<DM_FEATURE_ID>(6175 + n), 1);
      SetNumber(static_cast<DM_FEATURE_ID>(6295 + n), 1);
    }
    for (const auto& setting : c.settings) SetNumber(setting.first, setting.second);
    // Without this, a handler that wrote nothing would leave the previous case's summary to be
    // compared.
    SetDlgItemTextW(window_, PAGE_CTRL_COVER_SUMMARY, u"");
    Call(PAGE_CoverSummaryHandler, UI_MSG_AFTER_CHANGE, SummaryRow());
    EXPECT_EQ(c.summary, Summary());
  }
}

TEST_F(CoverSummaryTest, ASummaryItCannotBuildLeavesTheTextAsItWas) {
  state_.sheetFlags = kCovers;
  SetNumber(404, 1);
  SetNumber(407, 9);  // no tray of the front cover's list
  // A known text shows that the failed call neither cleared nor partly rewrote the control.
  SetDlgItemTextW(window_, PAGE_CTRL_COVER_SUMMARY, u"before");
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, pagetest::kGroup, UI_MSG_AFTER_CHANGE, UI_WND_PAGE);
  EXPECT_FALSE(PAGE_CoverSummaryText(&context));
  EXPECT_EQ(u"before", Summary());
}

}  // namespace
