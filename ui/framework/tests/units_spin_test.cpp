// Lengths in the sheet's two units, and the up-down control beside the
// copies edit, clicked by the scripted user.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "kind_page_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/units.h"

namespace {

class UnitsTest : public fwtest::PageWindowTest {
 protected:
  void SetUp() override { MakePage(nullptr, 0); }
};

TEST_F(UnitsTest, ConvertsLengthsByTheSheetsUnit) {
  const EDIT_NUMBER_FORMAT format = {0, 0, 0};
  const EDIT_DESC edit = {UI_EDIT_NUMBER | UI_EDIT_UNIT, 6, nullptr, &format, 0xFF, nullptr};
  struct Case {
    uint16_t unit, feature;
    int32_t direction, in, out, answer, decimals;
    bool fixedPoint;
  } cases[] = {
      // The adjustment features: the second unit shows hundredths of an
      // inch with one decimal, never beyond 19; the first shows as stored.
      {1, 268, UI_STORED_TO_SHOWN, 5, 2, 1, 1, true},
      {1, 268, UI_STORED_TO_SHOWN, 100, 19, 1, 1, true},
      {1, 324, UI_STORED_TO_SHOWN, -100, -19, 1, 1, true},
      {1, 268, UI_SHOWN_TO_STORED, 2, 5, 1, 1, true},
      {0, 268, UI_STORED_TO_SHOWN, 5, 5, 1, 0, false},
      {0, 482, UI_SHOWN_TO_STORED, 7, 7, 1, 0, false},
      // Lengths: tenths of a millimetre, or hundredths of an inch.
      {1, 460, UI_STORED_TO_SHOWN, 254, 100, 1, 2, false},
      {1, 460, UI_SHOWN_TO_STORED, 100, 254, 1, 2, false},
      {1, 1825, UI_STORED_TO_SHOWN, 13, 5, 1, 2, false},
      {1, 481, UI_STORED_TO_SHOWN, 2540, 1000, 1, 3, false},
      {0, 461, UI_STORED_TO_SHOWN, 2540, 2540, 1, 1, false},
      {0, 481, UI_SHOWN_TO_STORED, 15, 15, 1, 2, false},
      // The custom paper slots' sizes are lengths too.
      {1, 5889, UI_STORED_TO_SHOWN, 2100, 827, 1, 2, false},
      {1, 5928, UI_SHOWN_TO_STORED, 827, 2101, 1, 2, false},
      // Anything else passes unchanged.
      {1, 12, UI_STORED_TO_SHOWN, 3, 3, 0, 0, false},
      {1, 460, 3, 254, 254, 0, 0, false},
  };
  for (const Case& c : cases) {
    state_.unit = c.unit;
    UI_EDIT_WORK work;
    ASSERT_EQ(1, UI_EditWorkCopy(&edit, &work));
    int32_t out = 0;
    EXPECT_EQ(c.answer, UI_ConvertDisplayUnits(nullptr, nullptr, window_, c.direction, c.feature, 4, &c.in, &out,
                                               &work))
        << c.feature << " unit " << c.unit;
    EXPECT_EQ(c.out, out) << c.feature << " unit " << c.unit << " in " << c.in;
    if (c.answer == 1) {
      EXPECT_EQ(c.decimals, work.format.decimals) << c.feature << " unit " << c.unit;
      if (c.feature == 268 || c.feature == 324 || c.feature == 482) {
        EXPECT_EQ(c.fixedPoint, (work.desc.flags & UI_EDIT_FIXED_POINT) != 0) << c.feature;
      }
    }
  }
  // The shared description is never written.
  EXPECT_EQ(0, format.decimals);
  EXPECT_EQ(UI_EDIT_NUMBER | UI_EDIT_UNIT, edit.flags);
}

// The copies edit with its up-down control.
const CTRL_VALUE kCopies[] = {{12, 3}};
const SPIN_CTRL_DATA kSpin = {0};
const CTRL_DESC kSpinRows[] = {
    {1011, 1, kCopies, UI_KIND_EDIT, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1012, 1, kCopies, UI_KIND_SPIN, nullptr, &kSpin, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int kSpinDialog = 700;
const std::string kSpinScript = fwtest::DialogScript(kSpinDialog,
                                                     "  LTEXT \"&Copies:\" -1 10 12 40 8\n"
                                                     "  EDITTEXT 1011 60 10 40 12 ES_AUTOHSCROLL\n"
                                                     "  CONTROL \"\" 1012 msctls_updown32 0 100 10 10 12\n");

class SpinTest : public fwtest::KindPageTest {};

TEST_F(SpinTest, AClickStepsFromTheTypedOrTheStoredValue) {
  namespace ui = plat::ui;
  const int32_t most = static_cast<int32_t>(DDD_GetMaxCopies(model_));
  ASSERT_GT(most, 10);
  struct Case {
    const char* what;
    uint32_t stored;
    const char16_t* typed;  // nullptr: nothing typed
    int position;           // where the arrows take the control
    int64_t expected;
  } cases[] = {
      {"up from the stored value", 3, nullptr, 4, 4},
      {"down from the stored value", 3, nullptr, 2, 2},
      {"up from a typed number", 3, u"7", 4, 8},
      {"an invalid typed number steps from the stored value", 3, u"x1", 4, 4},
      {"a typed number out of range steps from the stored value", 3, u"100000", 2, 2},
      {"at the lower bound the down arrow stays", 1, nullptr, 0, 1},
      {"at the upper bound a typed number steps up by one", static_cast<uint32_t>(most), u"500", most + 1, 501},
  };
  for (const Case& c : cases) {
    SetNumber(12, c.stored);
    std::vector<ui::Action> actions;
    if (c.typed != nullptr) actions.push_back(ui::Type(1011, c.typed));
    actions.push_back(ui::Scroll(1012, c.position));
    actions.push_back(ui::Click(1092));
    EXPECT_EQ(IDOK, Run(kSpinScript, kSpinDialog, kSpinRows, 2, actions)) << c.what << "\n" << Played();
    EXPECT_EQ(c.expected, Number(12)) << c.what << "\n" << Played();
    // The edit loses the focus to the arrows while the step is applied: it
    // is not checked on its own, so nothing is refused with a message.
    EXPECT_TRUE(ui::MessageBoxCalls().empty()) << c.what;
  }
}

TEST_F(SpinTest, TheControlShowsTheRangeAndTheStoredPosition) {
  namespace ui = plat::ui;
  SetNumber(12, 5);
  const std::string picture = root_.path() + "/spin.png";
  EXPECT_EQ(IDOK, Run(kSpinScript, kSpinDialog, kSpinRows, 2,
                      {ui::Scroll(1012, 6), ui::Snapshot(plat::Utf8ToWide(picture)), ui::Click(1092)}))
      << Played();
  EXPECT_EQ(6, Number(12));
  // The buddy shows the stepped value: what the user sees is what is set.
  bool shown = false;
  for (const auto& played : ui::PlayedActions()) {
    if (played.action.kind == ui::ActionKind::kScroll) shown = played.effect.find("now 6") != std::string::npos;
  }
  EXPECT_TRUE(shown) << Played();
}

}  // namespace
