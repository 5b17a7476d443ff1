// The colour adjustments through the scripted user: which set of values
// the adjustment controls edit (one for every object, or the text,
// graphics or image set the list picks), on the nested adjustments page and
// on the quality page; the punch holes of the paper feed dialog; and the
// finishing position page's shift picture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/print.h"
#include "pages_fixture.h"
#include "pages_test_support.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "printed_job.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/passes.h"
#include "ui/pages/adjust_pages.h"
#include "ui/pages/small_handlers.h"

namespace ui = plat::ui;

namespace {

// The twelve adjustment values, brightness 274-277, saturation 278-281 and
// contrast 282-285 (signed).
constexpr uint16_t kFirstAdjust = 274, kLastAdjust = 285;

class AdjustSheetTest : public pagetest::DocumentSheetTest {
 protected:
  int64_t Signed(DM_FEATURE_ID id) const { return static_cast<int16_t>(pagetest::NumberOf(after_.data(), id)); }
  // Every adjustment value that differs from the one the sheet started with.
  std::map<uint16_t, int64_t> Changed() const {
    std::map<uint16_t, int64_t> out;
    for (uint16_t id = kFirstAdjust; id <= kLastAdjust; ++id) {
      const int64_t before = static_cast<int16_t>(pagetest::NumberOf(before_.data(), id));
      if (Signed(id) != before) out[id] = Signed(id);
    }
    return out;
  }
  // Gives each adjustment a value of its own (the ID less 300), so that a
  // control showing the wrong one would type over a different value.
  void DistinctValues() {
    for (uint16_t id = kFirstAdjust; id <= kLastAdjust; ++id) {
      ASSERT_TRUE(pagetest::SetNumber(before_.data(), id, static_cast<uint16_t>(id - 300)));
    }
  }
};

// With separate sets off the rows edit the set for every object (274, 278,
// 282) whatever the list says; with them on, the set the list names.
TEST_F(AdjustSheetTest, TheRowsEditTheSetTheModeNames) {
  const struct {
    uint64_t separate, objects;
    std::map<uint16_t, int64_t> changed;
  } cases[] = {
      {0, 0, {{274, 25}, {278, -30}, {282, 7}}},
      {0, 2, {{274, 25}, {278, -30}, {282, 7}}},
      {1, 0, {{275, 25}, {279, -30}, {283, 7}}},
      {1, 1, {{276, 25}, {280, -30}, {284, 7}}},
      {1, 2, {{277, 25}, {281, -30}, {285, 7}}},
  };
  for (const auto& c : cases) {
    DistinctValues();
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 1314, c.separate));
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 272, c.objects));
    ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Type(1094, u"25"),
                         ui::Type(1099, u"-30"), ui::Type(1103, u"7"), ui::Key(VK_TAB), ui::Click(IDOK),
                         ui::Click(IDOK)}))
        << Played();
    EXPECT_EQ(c.changed, Changed()) << c.separate << "/" << c.objects << "\n" << Played();
    EXPECT_TRUE(Boxes().empty()) << Played();
    ui::ResetScript();
  }
}

// The switch and the list change what the rows show at once; the sheet
// hands back which sets hold values (273: bit 1 text, 2 graphics, 4 images).
TEST_F(AdjustSheetTest, SwitchAndListChooseTheSetAndTheSetsInUseAreSummed) {
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Check(1317),
                       ui::PickIndex(1098, 2), ui::Type(1094, u"15"), ui::PickIndex(1098, 0), ui::Type(1103, u"-5"),
                       ui::Key(VK_TAB), ui::Click(IDOK), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 1314));
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 272));
  EXPECT_EQ((std::map<uint16_t, int64_t>{{277, 15}, {283, -5}}), Changed()) << Played();
  EXPECT_EQ(5, pagetest::NumberOf(after_.data(), 273)) << "text and images";

  // Back to one set for every object: its value is what counts.
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Check(1311),
                       ui::Type(1099, u"40"), ui::Key(VK_TAB), ui::Click(IDOK), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 1314));
  EXPECT_EQ((std::map<uint16_t, int64_t>{{278, 40}}), Changed()) << Played();
  EXPECT_EQ(7, pagetest::NumberOf(after_.data(), 273));
}

// The quality page's own brightness and contrast rows follow the same mode;
// Cancel on the nested page keeps what the quality page set.
TEST_F(AdjustSheetTest, TheQualityPageRowsFollowTheMode) {
  const struct {
    uint64_t separate, objects;
    std::map<uint16_t, int64_t> changed;
  } cases[] = {
      {0, 1, {{274, -20}, {282, 30}}},
      {1, 1, {{276, -20}, {284, 30}}},
  };
  for (const auto& c : cases) {
    DistinctValues();
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 1314, c.separate));
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 272, c.objects));
    ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Type(1094, u"-20"), ui::Type(1103, u"30"), ui::Key(VK_TAB),
                         ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Type(1094, u"99"), ui::Key(VK_TAB),
                         ui::Click(IDCANCEL), ui::Click(IDOK)}))
        << Played();
    EXPECT_EQ(c.changed, Changed()) << c.separate << "/" << c.objects << "\n" << Played();
    ui::ResetScript();
  }
}

// The slider and the up-down control of a row set the value the row shows.
TEST_F(AdjustSheetTest, TheSliderAndTheUpDownSetTheRowsValue) {
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Scroll(1097, -60),
                       ui::Scroll(3532, 35), ui::Click(IDOK), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ((std::map<uint16_t, int64_t>{{274, -60}, {282, 35}}), Changed()) << Played();
}

// A value outside -100..100 is refused with a message and nothing is kept.
TEST_F(AdjustSheetTest, AValueOutsideTheRangeIsRefused) {
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON), ui::Type(1094, u"150"),
                       ui::Key(VK_TAB), ui::Click(IDOK), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(1u, Boxes().size()) << Played();
  EXPECT_TRUE(Changed().empty()) << Played();
}

// Dialog 20's three punch-hole buttons choose the items of 445 in order;
// Cancel keeps the value.
TEST_F(AdjustSheetTest, ThePunchHoleButtonsOfThePaperFeedDialog) {
  const struct {
    int32_t button, close;
    int64_t holes;
  } cases[] = {{1782, 1092, 1}, {1780, 1092, 0}, {1781, 1092, 2}, {1782, IDCANCEL, 2}};
  for (const auto& c : cases) {
    ASSERT_EQ(IDOK, Run({ui::Click(1003), ui::Check(c.button), ui::Click(c.close), ui::Click(IDOK)})) << Played();
    EXPECT_EQ(c.holes, pagetest::NumberOf(after_.data(), 445)) << c.button << "\n" << Played();
    before_ = after_;
    ui::ResetScript();
  }
}

// The finishing position page from the paper page: the shift picture is
// there for the user only with a finishing position.
TEST_F(AdjustSheetTest, TheShiftPictureIsShownOnlyWithAPosition) {
  for (uint64_t position : {0, 3}) {
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 267, position));
    ASSERT_EQ(IDOK, Run({ui::ChooseTab(1), ui::Click(PAGE_CTRL_FINISHING_BUTTON), ui::Click(PAGE_CTRL_SHIFT_PICTURE),
                         ui::Click(1199), ui::Click(IDOK), ui::Click(IDOK)}))
        << Played();
    const auto played = ui::PlayedActions();
    ASSERT_EQ(6u, played.size()) << Played();
    EXPECT_EQ(position != 0, played[2].done) << position << "\n" << Played();
    EXPECT_TRUE(played[3].done) << Played();
    // (The sheet keeps the position in step with its orientation-free
    // form, which may name the same place by another number.)
    EXPECT_EQ(position != 0, pagetest::NumberOf(after_.data(), 267) != 0);
    ui::ResetScript();
  }
}

// A document printed with the settings the sheet handed back after the
// brightness was raised draws its black line lighter. (The adjustments take
// effect with colour matching 2 or 4; the sample's default is off (1).)
class AdjustPrintTest : public AdjustSheetTest {
 protected:
  void SetUp() override {
    AdjustSheetTest::SetUp();
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    AdjustSheetTest::TearDown();
  }
  // The pen of the first page's line: its grey level or red part.
  int64_t PenLevel() {
    for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
    const uitest::PrintedJob job = uitest::PrintLines(printerName_, after_.data(), 1, u"Adjusted");
    int64_t level = -1;
    if (job.pages.empty()) return level;
    for (const xlinspect::Item& item : job.pages[0]) {
      if (item.name != "SetPenSource") continue;
      if (item.HasAttribute("GrayLevel")) level = item.IntAttr("GrayLevel").value_or(-1);
      if (item.HasAttribute("RGBColor")) level = item.IntAttr("RGBColor", 0).value_or(-1);
    }
    return level;
  }
};

TEST_F(AdjustPrintTest, RaisedBrightnessLightensThePrintedLine) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 293, 2));
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  EXPECT_EQ(0, PenLevel()) << "black as drawn";
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Type(1094, u"50"), ui::Key(VK_TAB), ui::Click(IDOK)})) << Played();
  ASSERT_EQ(50, Signed(274));
  EXPECT_EQ(25, PenLevel()) << "half the brightness is added";
}

// The colour matching picked on the quality page decides whether the
// brightness raised there or on the adjustments page reaches the job: only
// when the driver (2) or the printer (4) matches the colours.
TEST_F(AdjustPrintTest, TheMatchingPickedOnTheQualityPageDecidesWhetherTheBrightnessPrints) {
  EXPECT_EQ(1u, pagetest::NumberOf(before_.data(), 293)) << "off by default";
  const struct {
    int index;  // in the matching combo
    uint64_t matching;
    bool nested;  // raised on the adjustments page, else on the quality page
    int64_t level;
  } cases[] = {
      {0, 1, false, 0}, {1, 2, false, 25}, {2, 3, false, 0}, {3, 4, false, 25},
      {1, 2, true, 25}, {2, 3, true, 0},   {3, 4, true, 25},
  };
  for (const auto& c : cases) {
    std::vector<ui::Action> script = {ui::ChooseTab(2), ui::PickIndex(1093, c.index)};
    if (c.nested) script.push_back(ui::Click(PAGE_CTRL_ADJUSTMENTS_BUTTON));
    script.insert(script.end(), {ui::Type(1094, u"50"), ui::Key(VK_TAB), ui::Click(IDOK)});
    if (c.nested) script.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, Run(script)) << Played();
    EXPECT_EQ(c.matching, pagetest::NumberOf(after_.data(), 293)) << c.index << "\n" << Played();
    EXPECT_EQ(50, Signed(274)) << c.index << "\n" << Played();
    EXPECT_EQ(c.level, PenLevel()) << "matching " << c.matching << (c.nested ? " (adjustments page)" : "");
    ui::ResetScript();
  }
}

// The intent combo and its picture follow the matching picked on the
// quality page, at once and when the page is shown again: the system's
// matching (3) offers the document's rendering intent and no picture; the
// driver's (2) offers the driver's own rendering (390) in the same combo.
TEST_F(AdjustSheetTest, TheIntentFollowsTheMatchingPickedOnTheQualityPage) {
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::PickIndex(1224, 0), ui::PickIndex(1093, 2), ui::PickIndex(1224, 2),
                       ui::Click(2235), ui::ChooseTab(0), ui::ChooseTab(2), ui::PickIndex(1224, 3),
                       ui::PickIndex(1093, 1), ui::PickIndex(1224, 4), ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_EQ(11u, played.size()) << Played();
  const struct {
    size_t step;
    bool shown;
  } steps[] = {{1, false}, {3, true}, {4, false}, {7, true}, {9, true}};
  for (const auto& s : steps) {
    EXPECT_EQ(s.shown, played[s.step].done) << "step " << s.step << "\n" << Played();
    if (!s.shown) {
      EXPECT_NE(std::string::npos, played[s.step].effect.find("hidden")) << "step " << s.step << "\n" << Played();
    }
  }
  EXPECT_EQ(2u, pagetest::NumberOf(after_.data(), 293));
  EXPECT_EQ(4u, pagetest::NumberOf(after_.data(), 23)) << "the intent picked while the system matched";
  EXPECT_EQ(4u, pagetest::NumberOf(after_.data(), 390)) << "the rendering picked while the driver matches";
  // The public field tells applications whether the system matches.
  EXPECT_EQ(1u, pagetest::NumberOf(after_.data(), 22));
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::PickIndex(1093, 2), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(3u, pagetest::NumberOf(after_.data(), 293));
  EXPECT_EQ(2u, pagetest::NumberOf(after_.data(), 22)) << "matched by the system";
  // A click on the matching picture picks the next way, as the combo would.
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(2), ui::Click(2234), ui::Click(2234), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(3u, pagetest::NumberOf(after_.data(), 293)) << Played();
}

// The adjustment controls' feature at activation, on a page of their own
// rows with the records the sheet would make.
class AdjustControlTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    pagetest::PageTest::SetUp();
    MakePage(kRows, 1);
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, 1));
    ASSERT_EQ(1, UI_ReadCtrlValues(Context(), kRows, 1));
  }
  void TearDown() override {
    if (state_.model != nullptr) {
      UI_DropGroupRecords(window_, kRows, 1);
      DDD_CloseModel(state_.model);
      state_.model = nullptr;
    }
    pagetest::PageTest::TearDown();
  }
  UI_HANDLER_CTX* Context() {
    UI_CtxInit(&context_, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    return &context_;
  }
  uint16_t Shown() {
    const ITEM_REC* item = UI_CtrlCurItemRec(window_, &kRows[0]);
    return item != nullptr ? item->featureId : 0;
  }
  static const CTRL_DESC kRows[1];
  UI_HANDLER_CTX context_{};
};
const CTRL_DESC AdjustControlTest::kRows[1] = {
    PAGE_ADJUST_ROW(1094, PAGE_ADJUST_SATURATION, UI_KIND_EDIT, &PAGE_ADJUST_EDIT)};

TEST_F(AdjustControlTest, AModeWithoutAFeatureKeepsTheCurrentOne) {
  const struct {
    uint64_t separate, objects;
    int32_t before;  // the current index the control has
    uint16_t shown;
  } cases[] = {
      {1, 1, 3, 280},  {1, 2, 0, 281},
      // 272 at or past the control's four features: the control stays.
      {1, 4, 2, 281}, {1, 4, 0, 279}, {1, 200, 1, 280},
      // One set for every object: always its feature.
      {0, 4, 0, 278}, {0, 1, 2, 278},
  };
  for (const auto& c : cases) {
    SetNumber(1314, c.separate);
    // Values the description does not list are put in place as stored.
    DM_VALUE_SLOT slot{};
    slot.b[0] = static_cast<uint8_t>(c.objects);
    ASSERT_EQ(DMR_OK, DM_SetValue(272, record_->current.devmode, record_->current.second, DMT_UINT8, 1, &slot));
    UI_CtrlSetCurIndex(window_, &kRows[0], c.before);
    Call(PAGE_SelectAdjustFeature, kSetActive, &kRows[0]);
    EXPECT_EQ(c.shown, Shown()) << c.separate << "/" << c.objects << "/" << c.before;
  }
}

// The shift picture shows only with a finishing position (267).
class ShiftPictureTest : public pagetest::PageTest {};

TEST_F(ShiftPictureTest, ShownOnlyWithAPosition) {
  const CTRL_GROUP* group = PAGE_AdjustGroup(14);
  ASSERT_NE(nullptr, group);
  const CTRL_DESC* row = nullptr;
  for (int32_t n = 0; n < group->count; ++n) {
    if (group->descs[n].ctrlId == PAGE_CTRL_SHIFT_PICTURE) row = &group->descs[n];
  }
  ASSERT_NE(nullptr, row);
  MakePage(row, 1);
  // An icon static, as the template has (it takes the icons it is given).
  DestroyWindow(GetDlgItem(window_, PAGE_CTRL_SHIFT_PICTURE));
  CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 32, 32, window_,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(PAGE_CTRL_SHIFT_PICTURE)), nullptr, nullptr);
  const struct {
    uint64_t position;
    int32_t message;
    bool shown;
  } cases[] = {{2, kSetActive, true}, {0, kSetActive, false}, {8, UI_MSG_AFTER_CHANGE, true},
               {0, UI_MSG_AFTER_CHANGE, false}, {1, kSetActive, true}};
  for (const auto& c : cases) {
    SetNumber(267, c.position);
    EXPECT_EQ(0, Call(PAGE_ShiftPictureHandler, c.message, row));
    EXPECT_EQ(c.shown, Visible(PAGE_CTRL_SHIFT_PICTURE)) << c.position << "/" << c.message;
  }
  // Other messages leave it as it is.
  SetNumber(267, 0);
  Call(PAGE_ShiftPictureHandler, WM_COMMAND, row);
  EXPECT_TRUE(Visible(PAGE_CTRL_SHIFT_PICTURE));
  // The page's icon goes with it, as the dispatcher hands on WM_DESTROY.
  Call(PAGE_ShiftPictureHandler, WM_DESTROY, row);
}

}  // namespace
