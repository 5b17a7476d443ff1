// The margin page through the scripted user: page 2 opens it, it lists the
// custom papers; with custom margins on the four edits and their up-down
// controls change the chosen paper's margins in the sheet's unit (refused
// out of range or when they would cover the paper), stored for the user
// or printer-wide on OK; with custom margins off they show the printer's
// own margins read-only; the default button resets the store on OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "pages_fixture.h"
#include "pages_test_support.h"
#include "ui/pages/paper_dialogs.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/paper_margins.h"
#include "win/heap.h"

namespace ui = plat::ui;

namespace {

constexpr uint16_t kCustomSize = 262;
constexpr uint16_t kUserSize = 256;
constexpr int kSubDialogOk = 1092;
const std::vector<int32_t> kDefaults(4, MARGIN_DEFAULT);
const std::vector<int32_t> kStored = {50, 60, 70, 80};

class MarginPageTest : public pagetest::DocumentSheetTest {
 protected:
  // The sheet over `before_` with these settings changed first.
  LONG RunWith(const std::vector<std::pair<uint16_t, uint64_t>>& settings, const std::vector<ui::Action>& actions,
               DWORD extraMode = 0) {
    for (const auto& [id, value] : settings) EXPECT_TRUE(pagetest::SetNumber(before_.data(), id, value)) << id;
    ui::PushActions(actions);
    after_ = before_;
    return UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after_.data()),
                                 reinterpret_cast<PDEVMODEW>(before_.data()),
                                 DM_IN_BUFFER | DM_PROMPT | DM_COPY | extraMode);
  }
  // The user's stored margin of a paper in slot order; empty when the user
  // has none stored.
  std::vector<int32_t> UserMargin(uint16_t code = kCustomSize) {
    std::vector<int32_t> out;
    WithStore([&](DDD_MODEL* model, LPWSTR key) {
      PAPER_MARGIN stored = {};
      if (STORE_ReadUserPaperMargin(printer_, model, key, code, &stored) != MARGIN_OK) return;
      PAPER_MARGIN caller = {};
      STORE_ConvertMarginOrder(MARGIN_TO_CALLER, 1, &stored, &caller);
      int32_t slots[4] = {};
      MARGIN_ToSlots(&caller, slots);
      out.assign(slots, slots + 4);
    });
    return out;
  }
  // The printer-wide margin of a paper in slot order; empty without one.
  std::vector<int32_t> PrinterMargin(uint16_t code = kCustomSize) {
    std::vector<int32_t> out;
    PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
    PAPER_MARGIN caller = {};
    if (array != nullptr && STORE_GetArrayMargin(array, code, &caller, 1) == MARGIN_OK) {
      int32_t slots[4] = {};
      MARGIN_ToSlots(&caller, slots);
      out.assign(slots, slots + 4);
    }
    if (array != nullptr) STORE_FreePaperMarginArray(array);
    return out;
  }
  void StoreUserMargin(const std::vector<int32_t>& slots, uint16_t code = kCustomSize) {
    WithStore([&](DDD_MODEL* model, LPWSTR key) {
      PAPER_MARGIN caller = {};
      MARGIN_FromSlots(slots.data(), &caller);
      ASSERT_EQ(MARGIN_OK, STORE_WriteUserPaperMargin(printer_, model, key, code, &caller, 1));
    });
  }
  void ForgetUserMargins() {
    WithStore([&](DDD_MODEL* model, LPWSTR key) { STORE_ResetPaperMargins(printer_, model, TRUE, key); });
  }
  template <typename Use>
  void WithStore(Use use) {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    LPWSTR key = DDD_GetHeaderFieldText(model->mainReader, 30, 0);
    use(model, key);
    if (key != nullptr) GlobalFree(key);
    DDD_CloseModel(model);
  }
  // What the scripted user's action `n` did.
  static std::string Effect(size_t n) {
    const auto played = ui::PlayedActions();
    return n < played.size() ? played[n].effect : std::string("<not played>");
  }
  static std::vector<ui::Action> OpenPage() { return {ui::ChooseTab(1), ui::Click(MARGIN_CTRL_OPEN_BUTTON)}; }
  static std::vector<ui::Action> Then(std::vector<ui::Action> first, const std::vector<ui::Action>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  }
};

TEST_F(MarginPageTest, ThePageListsTheCustomPapers) {
  ASSERT_EQ(IDOK, Run(Then(OpenPage(), {ui::PickText(1361, u"User defined size, 210 x 297 mm"),
                                        ui::PickText(1361, u"Custom1, 210 x 297 mm"), ui::PickText(1361, u"A4"),
                                        ui::Click(IDCANCEL), ui::Click(IDOK)})))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_EQ(7u, played.size()) << Played();
  EXPECT_TRUE(played[1].done) << Played();
  EXPECT_EQ(u"Paper Margins", played[2].windowTitle) << Played();
  EXPECT_TRUE(played[2].done) << "the user-defined size is listed\n" << Played();
  EXPECT_TRUE(played[3].done) << "the custom size is listed\n" << Played();
  EXPECT_FALSE(played[4].done) << "a paper without its own margins is not\n" << Played();
}

// The default button and the way the page is left: the user's stored
// margins are reset on OK only, and with custom margins on every listed
// paper then gets the default margin written.
TEST_F(MarginPageTest, TheDefaultButtonResetsTheStoreWhenThePageIsApplied) {
  const struct {
    const char* what;
    uint64_t custom;
    int32_t pageButton;
    std::vector<int32_t> custom262, user256;
  } cases[] = {
      {"custom margins off, OK", 0, IDOK, {}, {}},
      {"custom margins off, Cancel", 0, IDCANCEL, kStored, kStored},
      {"custom margins on, OK", 1, IDOK, kDefaults, kDefaults},
      {"custom margins on, Cancel", 1, IDCANCEL, kStored, kStored},
  };
  for (const auto& c : cases) {
    StoreUserMargin(kStored);
    StoreUserMargin(kStored, kUserSize);
    ui::ResetScript();
    ASSERT_EQ(IDOK, RunWith({{387, c.custom}}, Then(OpenPage(), {ui::Click(1090), ui::Click(c.pageButton),
                                                                 ui::Click(IDOK)})))
        << Played();
    EXPECT_EQ(c.custom262, UserMargin()) << c.what << "\n" << Played();
    EXPECT_EQ(c.user256, UserMargin(kUserSize)) << c.what << "\n" << Played();
  }
}

// A margin typed with custom margins on, in millimetres with one decimal:
// stored for the user on OK; refused with string 700 naming both bounds
// (the old value shown again and kept) when it is out of range or no
// number; nothing stored on Cancel.
TEST_F(MarginPageTest, ATypedMarginIsStoredForTheUserOnOk) {
  const struct {
    const char* what;
    int32_t ctrlId;
    std::u16string typed;
    int32_t pageButton;
    std::vector<int32_t> after;
    std::u16string box;
  } cases[] = {
      {"left, OK", 1666, u"12.0", IDOK, {120, 46, 46, 46}, u""},
      {"right, OK", 1681, u"7.5", IDOK, {46, 46, 75, 46}, u""},
      {"top, OK", 1676, u"0", IDOK, {46, 0, 46, 46}, u""},
      {"bottom, OK", 1686, u"30", IDOK, {46, 46, 46, 300}, u""},
      {"left, Cancel", 1666, u"12.0", IDCANCEL, {}, u""},
      {"above the largest", 1666, u"99.1", IDOK, kDefaults, u"Left margin must be between 0.0 and 99.0."},
      {"not a number", 1681, u"ab", IDOK, kDefaults, u"Right margin must be between 0.0 and 99.0."},
  };
  for (const auto& c : cases) {
    ForgetUserMargins();
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<ui::Action> steps = {ui::PickText(1361, u"Custom1, 210 x 297 mm"), ui::Type(c.ctrlId, c.typed),
                                     ui::Click(c.pageButton)};
    // The OK whose click refused the margin leaves the page open.
    if (!c.box.empty()) steps.push_back(ui::Click(c.pageButton));
    steps.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, RunWith({{387, 1}}, Then(OpenPage(), steps))) << c.what << "\n" << Played();
    EXPECT_EQ(c.after, UserMargin()) << c.what << "\n" << Played();
    const auto boxes = Boxes();
    EXPECT_EQ(c.box.empty() ? 0u : 1u, boxes.size()) << c.what << "\n" << Played();
    if (!c.box.empty() && !boxes.empty()) {
      EXPECT_EQ(c.box, boxes[0]) << c.what;
    }
  }
}

// The sheet's OK first takes the focus from the margin: a margin refused
// so is told once and the page stays; the next OK (after mending) applies
// it with what the field then holds.
TEST_F(MarginPageTest, AMarginRefusedAsOkTakesTheFocusKeepsThePage) {
  const struct {
    const char* what;
    int32_t ctrlId;
    std::u16string bad;
    std::vector<ui::Action> mend;  // before the second OK
    std::vector<int32_t> after;
  } cases[] = {
      {"above the largest, OK again", 1666, u"99.1", {}, kDefaults},
      {"not a number, mended", 1681, u"ab", {ui::Type(1681, u"7.5")}, {46, 46, 75, 46}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetUserMargins();
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<ui::Action> actions =
        Then(OpenPage(), {ui::PickText(1361, u"Custom1, 210 x 297 mm"), ui::Type(c.ctrlId, c.bad)});
    const size_t okAt = actions.size();
    actions.push_back(ui::Click(IDOK));
    actions.insert(actions.end(), c.mend.begin(), c.mend.end());
    actions.push_back(ui::Click(IDOK));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, RunWith({{387, 1}}, actions)) << Played();
    const auto played = ui::PlayedActions();
    ASSERT_EQ(actions.size(), played.size()) << Played();
    EXPECT_EQ(played[okAt].windowTitle, played[okAt + 1].windowTitle) << "the page stays\n" << Played();
    EXPECT_NE(played[okAt].windowTitle, played.back().windowTitle) << "the second OK applies it\n" << Played();
    EXPECT_EQ(1u, Boxes().size()) << Played();
    EXPECT_EQ(c.after, UserMargin()) << Played();
  }
}

// Custom margins off: the edits show what the printer keeps free on the
// paper (4.2 mm on every side), or 0 for edge-to-edge printing, and take
// nothing typed; the up-down controls are disabled; nothing is stored.
// The check box turns custom margins on and the edits become the user's.
TEST_F(MarginPageTest, WithCustomMarginsOffThePrintersMarginsAreShownReadOnly) {
  const struct {
    const char* what;
    uint64_t edgeToEdge;
    bool checkBox;
    std::string typed, scrolled;
    std::vector<int32_t> after;
  } cases[] = {
      {"the printer's margins", 0, false, "text now \"4.2\"", "(not done)", {}},
      {"edge to edge", 1, false, "text now \"0.0\"", "(not done)", {}},
      {"turned on by the check box", 0, true, "text now \"12.0\"", "now 121", {121, 46, 46, 46}},
  };
  for (const auto& c : cases) {
    ForgetUserMargins();
    ui::ResetScript();
    std::vector<ui::Action> actions = OpenPage();
    if (c.checkBox) actions.push_back(ui::Click(1658));
    const size_t typed = actions.size();
    actions.push_back(ui::Type(1666, u"12.0"));
    // One step up from what the edit holds.
    actions.push_back(ui::Scroll(1667, 47));
    actions.push_back(ui::Click(IDOK));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, RunWith({{387, 0}, {383, c.edgeToEdge}}, actions)) << c.what << "\n" << Played();
    EXPECT_NE(std::string::npos, Effect(typed).find(c.typed)) << c.what << "\n" << Played();
    const auto played = ui::PlayedActions();
    ASSERT_GT(played.size(), typed + 1);
    const std::string scroll = played[typed + 1].effect + (played[typed + 1].done ? "" : " (not done)");
    EXPECT_NE(std::string::npos, scroll.find(c.scrolled)) << c.what << "\n" << Played();
    EXPECT_EQ(c.after, UserMargin()) << c.what << "\n" << Played();
    EXPECT_TRUE(Boxes().empty()) << c.what << "\n" << Played();
  }
}

// The inch choice shows and reads the margins in hundredths of an inch,
// and its range message gives the bounds so.
TEST_F(MarginPageTest, InInchesTheMarginsAreShownAndReadInHundredths) {
  const struct {
    const char* what;
    std::u16string typed;
    std::vector<int32_t> after;
    std::u16string box;
  } cases[] = {
      {"half an inch", u"0.50", {127, 46, 46, 46}, u""},
      {"above the largest", u"4.00", kDefaults, u"Left margin must be between 0.00 and 3.90."},
  };
  for (const auto& c : cases) {
    ForgetUserMargins();
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<ui::Action> steps = {ui::Click(1690), ui::Type(1666, c.typed), ui::Click(IDOK)};
    if (!c.box.empty()) steps.push_back(ui::Click(IDOK));
    steps.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, RunWith({{387, 1}}, Then(OpenPage(), steps))) << c.what << "\n" << Played();
    EXPECT_EQ(c.after, UserMargin()) << c.what << "\n" << Played();
    const auto boxes = Boxes();
    ASSERT_EQ(c.box.empty() ? 0u : 1u, boxes.size()) << c.what << "\n" << Played();
    if (!c.box.empty()) {
      EXPECT_EQ(c.box, boxes[0]) << c.what;
    }
  }
}

// An up-down step changes the margin by a tenth of a millimetre.
TEST_F(MarginPageTest, AnUpDownStepChangesTheMargin) {
  ForgetUserMargins();
  ASSERT_EQ(IDOK, RunWith({{387, 1}}, Then(OpenPage(), {ui::Scroll(1687, 47), ui::Click(IDOK), ui::Click(IDOK)})))
      << Played();
  EXPECT_EQ((std::vector<int32_t>{46, 46, 46, 47}), UserMargin()) << Played();
  EXPECT_TRUE(Boxes().empty()) << Played();
}

// A user-defined size of 100 x 150 mm: margins whose pair would reach the
// paper's width are refused with string 727, typed or stepped; the old
// margin stays and the up-down control goes back to it. Along the length
// the same margin fits.
TEST_F(MarginPageTest, MarginsThatWouldCoverThePaperAreRefused) {
  // Only the bypass tray feeds a paper that small.
  const std::vector<ui::Action> smallPaper = {
      ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickText(PAGE_CTRL_TRAY, u"Bypass tray"),
      ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12),
      ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"100"), ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"150"), ui::Click(kSubDialogOk),
      ui::Click(kSubDialogOk)};
  const struct {
    const char* what;
    ui::Action action;
    std::string effect;
    std::vector<int32_t> after;
    size_t boxes;
  } cases[] = {
      {"typed across the width", ui::Type(1666, u"96.0"), "", kDefaults, 1},
      {"stepped across the width", ui::Scroll(1667, 960), "now 46", kDefaults, 1},
      {"typed along the length", ui::Type(1676, u"96.0"), "", {46, 960, 46, 46}, 0},
  };
  for (const auto& c : cases) {
    ForgetUserMargins();
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<ui::Action> actions = smallPaper;
    for (const auto& step : OpenPage()) actions.push_back(step);
    const size_t at = actions.size();
    actions.push_back(c.action);
    actions.push_back(ui::Click(IDOK));
    // A margin typed and refused keeps the page past the OK of that click.
    if (c.boxes == 1 && c.action.kind == ui::ActionKind::kType) actions.push_back(ui::Click(IDOK));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, RunWith({{387, 1}}, actions)) << c.what << "\n" << Played();
    EXPECT_NE(std::string::npos, Effect(at).find(c.effect)) << c.what << "\n" << Played();
    EXPECT_EQ(c.after, UserMargin(kUserSize)) << c.what << "\n" << Played();
    const auto boxes = Boxes();
    ASSERT_EQ(c.boxes, boxes.size()) << c.what << "\n" << Played();
    if (c.boxes == 1) {
      EXPECT_EQ(u"The margins would cover the whole paper. Enter smaller margins.", boxes[0]) << c.what;
    }
  }
}

// A printers-folder sheet whose window title no list knows keeps the
// margins for every user of the printer (its handle may write the
// printer's data); an application's sheet keeps them for the user.
// Feature 463 tells which.
TEST_F(MarginPageTest, MarginsGoPrinterWideFromAPrintersFolderSheetOfUnknownTitle) {
  ClosePrinter(printer_);
  PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &printer_, &all));
  const struct {
    const char* what;
    DWORD mode;
    std::vector<int32_t> user, printer;
    int64_t perUser;
  } cases[] = {
      {"an application's sheet", 0, {120, 46, 46, 46}, {}, 1},
      {"the printers folder's", DM_USER_DEFAULT, {}, {120, 46, 46, 46}, 0},
  };
  for (const auto& c : cases) {
    ForgetUserMargins();
    ui::ResetScript();
    ASSERT_EQ(IDOK, RunWith({{387, 1}}, Then(OpenPage(), {ui::Type(1666, u"12"), ui::Click(IDOK), ui::Click(IDOK)}),
                            c.mode))
        << c.what << "\n" << Played();
    EXPECT_EQ(c.user, UserMargin()) << c.what << "\n" << Played();
    EXPECT_EQ(c.printer, PrinterMargin()) << c.what << "\n" << Played();
    EXPECT_EQ(c.perUser, pagetest::NumberOf(after_.data(), 463)) << c.what;
  }
}

// The side icons as the page draws them: the sheet upright or turned, with
// the side of the icon's margin marked red.
class MarginIconTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The page's controls stand in a column at the left; the icons apart.
    ASSERT_NO_FATAL_FAILURE(MakePage(MARGIN_Rows(), MARGIN_RowCount()));
    // The orientation's items come from the printer's description.
    state_.model = model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    for (int n = 0; n < 4; ++n) {
      DestroyWindow(GetDlgItem(window_, 1661 + n));
      CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_ICON, 100, 10 + 40 * n, 32, 32, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(1661 + n)), nullptr, nullptr);
    }
  }
  void TearDown() override {
    // The page's end takes the icons off their statics.
    const CTRL_DESC* rows = MARGIN_Rows();
    for (int32_t r = 0; r < MARGIN_RowCount(); ++r) {
      if (rows[r].ctrlId >= 1661 && rows[r].ctrlId <= 1664) Call(MARGIN_IconHandler, WM_DESTROY, &rows[r]);
    }
    PageTest::TearDown();
    if (model_ != nullptr) DDD_CloseModel(model_);
  }
  // The side of the icon's red mark, and whether the sheet lies wide.
  std::string Drawn(int32_t ctrlId, const std::vector<uint32_t>& pixels, int width) {
    RECT page{}, icon{};
    GetWindowRect(window_, &page);
    GetWindowRect(GetDlgItem(window_, ctrlId), &icon);
    int left = 99, right = -1, top = 99, bottom = -1, sheetLeft = 99, sheetRight = -1, sheetTop = 99, sheetBottom = -1;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const uint32_t rgb = pixels[static_cast<size_t>(icon.top - page.top + y) * width + (icon.left - page.left + x)] &
                             0xFFFFFF;
        if (rgb == 0xD22828) {
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        if (rgb == 0xD22828 || rgb == 0xFFFFFF) {
          sheetLeft = std::min(sheetLeft, x), sheetRight = std::max(sheetRight, x);
          sheetTop = std::min(sheetTop, y), sheetBottom = std::max(sheetBottom, y);
        }
      }
    }
    if (right < 0) return "nothing";
    const bool wide = sheetRight - sheetLeft > sheetBottom - sheetTop;
    std::string side = right - left < bottom - top ? (left - sheetLeft < sheetRight - right ? "left" : "right")
                                                   : (top - sheetTop < sheetBottom - bottom ? "top" : "bottom");
    return side + (wide ? " of a wide sheet" : " of an upright sheet");
  }
  DDD_MODEL* model_ = nullptr;
};

TEST_F(MarginIconTest, EachSideShowsItsIconForTheOrientation) {
  const CTRL_DESC* rows = MARGIN_Rows();
  const struct {
    int64_t orientation;
    std::vector<std::string> sides;  // of 1661 .. 1664
  } cases[] = {
      {1, {"left of an upright sheet", "right of an upright sheet", "top of an upright sheet",
           "bottom of an upright sheet"}},
      {2, {"bottom of a wide sheet", "top of a wide sheet", "left of a wide sheet", "right of a wide sheet"}},
  };
  for (const auto& c : cases) {
    SetNumber(7, static_cast<uint64_t>(c.orientation));
    for (int32_t r = 0; r < MARGIN_RowCount(); ++r) {
      if (rows[r].ctrlId >= 1661 && rows[r].ctrlId <= 1664) Call(MARGIN_IconHandler, kSetActive, &rows[r]);
    }
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::ui::SnapshotPixels(window_, &width, &height, &pixels));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(c.sides[n], Drawn(1661 + n, pixels, width)) << 1661 + n << " " << c.orientation;
  }
}

// The bounds of the range message.
TEST(MarginRangeTest, BoundsAreWrittenWithTheUnitsDecimals) {
  const struct {
    int32_t value, decimals;
    std::u16string text;
  } cases[] = {{990, 1, u"99,0"}, {0, 1, u"0,0"}, {390, 2, u"3,90"}, {5, 2, u"0,05"}, {7, 0, u"7"}};
  for (const auto& c : cases) EXPECT_EQ(c.text, MARGIN_FormatBound(c.value, c.decimals, u",")) << c.value;
}

}  // namespace
