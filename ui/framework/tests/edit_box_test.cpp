// Edit boxes on a dialog of the framework, typed into by the scripted
// user: scrambled and secret texts, the rules of a pass code with their
// warning, numbers in the sheet's second unit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/util.h"
#include "kind_page_fixture.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "win/heap.h"
#include "win/prsht.h"

namespace {

namespace ui = plat::ui;

// What each watched edit showed when its dialog was activated.
std::map<int32_t, std::u16string> gShown;
std::map<int32_t, WCHAR> gMask;

int32_t WatchActivation(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData) {
  const int32_t result = context->hook(context, message, wParam, lParam, row, kindData);
  if (message == WM_NOTIFY && lParam != 0 &&
      static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_SETACTIVE)) {
    WCHAR text[64] = {};
    GetDlgItemTextW(context->window, row->ctrlId, text, 64);
    gShown[row->ctrlId] = text;
    gMask[row->ctrlId] = static_cast<WCHAR>(SendDlgItemMessageW(context->window, row->ctrlId, EM_GETPASSWORDCHAR, 0, 0));
  }
  return result;
}

const CTRL_VALUE kScrambledCode[] = {{1858, 3}};
const CTRL_VALUE kPassCode[] = {{5130, 3}};
// A pass code the settings keep scrambled, edited by a plain text edit.
const CTRL_VALUE kKeptScrambled[] = {{5159, 3}};
const EDIT_DESC kPlainTextEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 12, nullptr, nullptr, 0xFF, nullptr};
const UI_EDIT_KIND_DATA kPlainTextData = {&kPlainTextEdit};
const CTRL_VALUE kAdjust[] = {{268, 3}};
const EDIT_DESC kScrambledEdit = {UI_EDIT_TEXT | UI_EDIT_SCRAMBLED | UI_EDIT_CUT_SURPLUS, 21, nullptr, nullptr, 0xFF,
                                  nullptr};
const UI_EDIT_KIND_DATA kScrambledData = {&kScrambledEdit};
const int32_t kDigits[] = {9219, 0};
const EDIT_TEXT_RULES kDigitRules = {kDigits, nullptr, nullptr, nullptr, 447};
const EDIT_DESC kPassCodeEdit = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 4, &kDigitRules, nullptr, 0xFF, nullptr};
const UI_EDIT_KIND_DATA kPassCodeData = {&kPassCodeEdit};
const EDIT_NUMBER_FORMAT kOneDecimal = {0, 0, 0};
const EDIT_DESC kAdjustEdit = {UI_EDIT_NUMBER | UI_EDIT_SIGNED | UI_EDIT_UNIT, 5, nullptr, &kOneDecimal, 0xFF,
                               nullptr};
const UI_EDIT_KIND_DATA kAdjustData = {&kAdjustEdit};
// A fold distance and a custom paper width: lengths in tenths of a
// millimetre, typed in the sheet's unit.
const CTRL_VALUE kFold[] = {{460, 3}};
const CTRL_VALUE kCustomWidth[] = {{5889, 3}};
const EDIT_NUMBER_FORMAT kLengthFormat = {0, 0, 0};
const EDIT_DESC kLengthEdit = {UI_EDIT_NUMBER | UI_EDIT_UNSIGNED | UI_EDIT_UNIT | UI_EDIT_FIXED_POINT, 7, nullptr,
                               &kLengthFormat, 0xFF, nullptr};
const UI_EDIT_KIND_DATA kLengthData = {&kLengthEdit};
const CTRL_DESC kRows[] = {
    {1858, 1, kScrambledCode, UI_KIND_EDIT, WatchActivation, &kScrambledData, UI_NO_ID, UI_NO_ID, nullptr},
    {5130, 1, kPassCode, UI_KIND_EDIT, nullptr, &kPassCodeData, UI_NO_ID, UI_NO_ID, nullptr},
    {1268, 1, kAdjust, UI_KIND_EDIT, WatchActivation, &kAdjustData, UI_NO_ID, UI_NO_ID, nullptr},
    {1460, 1, kFold, UI_KIND_EDIT, WatchActivation, &kLengthData, UI_NO_ID, UI_NO_ID, nullptr},
    {1889, 1, kCustomWidth, UI_KIND_EDIT, WatchActivation, &kLengthData, UI_NO_ID, UI_NO_ID, nullptr},
    {5159, 1, kKeptScrambled, UI_KIND_EDIT, WatchActivation, &kPlainTextData, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int kDialog = 701;
const std::string kScript = fwtest::DialogScript(kDialog,
                                                 "  EDITTEXT 1858 60 10 80 12 ES_AUTOHSCROLL\n"
                                                 "  EDITTEXT 5130 60 30 80 12 ES_AUTOHSCROLL\n"
                                                 "  EDITTEXT 1268 60 50 80 12 ES_AUTOHSCROLL\n"
                                                 "  EDITTEXT 1460 60 70 80 12 ES_AUTOHSCROLL\n"
                                                 "  EDITTEXT 1889 60 90 80 12 ES_AUTOHSCROLL\n"
                                                 "  EDITTEXT 5159 60 110 80 12 ES_AUTOHSCROLL\n");

std::u16string Scrambled(const std::u16string& plain) {
  LPWSTR out = nullptr;
  if (!UTIL_ScrambleText(1, plain.c_str(), &out)) return u"";
  std::u16string text(out);
  GlobalFree(out);
  return text;
}

std::u16string Plain(const std::u16string& stored) {
  LPWSTR out = nullptr;
  if (!UTIL_ScrambleText(2, stored.c_str(), &out)) return u"<not scrambled>";
  std::u16string text(out);
  GlobalFree(out);
  return text;
}

class EditBoxTest : public fwtest::KindPageTest {
 protected:
  INT_PTR RunEdits(const std::vector<ui::Action>& actions) {
    return Run(kScript, kDialog, kRows, sizeof(kRows) / sizeof(kRows[0]), actions);
  }
  // Whether every scripted action found its window: an OK after a refusal
  // finds the dialog still open.
  static bool AllPlayed(size_t count) {
    const auto played = ui::PlayedActions();
    if (played.size() != count) return false;
    for (const auto& action : played) {
      if (!action.done) return false;
    }
    return true;
  }
};

TEST_F(EditBoxTest, AScrambledSecretIsShownPlainButMaskedAndStoredScrambled) {
  // The edit's flag asks for it (1858), or the feature is one the settings
  // keep scrambled (5159, under an edit without the flag).
  SetText(1858, Scrambled(u"old code"));
  SetText(5159, Scrambled(u"1234"));
  EXPECT_EQ(IDOK, RunEdits({ui::Type(1858, u"new code"), ui::Type(5159, u"98765"), ui::Click(1092)})) << Played();
  const struct {
    int32_t ctrl;
    const char16_t* before;
    const char16_t* typed;
  } cases[] = {{1858, u"old code", u"new code"}, {5159, u"1234", u"98765"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ctrl);
    EXPECT_EQ(c.before, gShown[c.ctrl]);
    EXPECT_EQ(u'*', gMask[c.ctrl]) << "a secret is never shown in the clear";
    const std::u16string stored = Text(static_cast<uint16_t>(c.ctrl));
    EXPECT_NE(c.typed, stored);
    EXPECT_EQ(c.typed, Plain(stored));
  }
}

TEST_F(EditBoxTest, ATextBreakingItsRulesIsAnsweredWithTheWarningAndTheAcceptedTextStays) {
  SetText(5130, u"12");
  struct Case {
    const char16_t* typed;
    const char16_t* stored;
    bool warned;
  } cases[] = {
      {u"1234", u"1234", false},
      {u"12a", u"12", true},   // a letter where digits are asked for
      {u"", u"", false},       // an empty pass code is allowed by this field
  };
  for (const Case& c : cases) {
    ui::ClearMessageBoxes();
    // The OK that took the focus from a refused text is answered by the
    // refusal; a second one closes the dialog with the accepted text.
    std::vector<ui::Action> actions = {ui::Type(5130, c.typed), ui::Click(1092)};
    if (c.warned) actions.push_back(ui::Click(1092));
    EXPECT_EQ(IDOK, RunEdits(actions)) << Played();
    EXPECT_TRUE(AllPlayed(actions.size())) << Played();
    EXPECT_EQ(std::u16string(c.stored), Text(5130)) << plat::WideToUtf8(c.typed);
    const auto boxes = ui::MessageBoxCalls();
    ASSERT_EQ(c.warned ? 1u : 0u, boxes.size()) << plat::WideToUtf8(c.typed) << (boxes.empty() ? "" : plat::WideToUtf8(boxes[0].text));
    if (c.warned) {
      EXPECT_EQ(u"Printer Driver", boxes[0].caption);
      EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"takes 0 to 4 digits")) << plat::WideToUtf8(boxes[0].text);
      EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), boxes[0].type & MB_ICONMASK);
    }
    SetText(5130, u"12");
  }
}

TEST_F(EditBoxTest, AnAdjustmentIsShownAndReadInTheSheetsUnit) {
  struct Case {
    uint16_t displayOption;  // the user's measurement system: 1 inches
    uint32_t stored;
    const char16_t* shown;
  } cases[] = {{0, 5, u"5"}, {1, 5, u"0.2"}, {1, static_cast<uint32_t>(-30) & 0xFFFF, u"-1.2"}};
  for (const Case& c : cases) {
    state_.displayOption = c.displayOption;
    SetNumber(268, c.stored);
    // What is shown, typed back, is what is stored: nothing changes.
    EXPECT_EQ(IDOK, RunEdits({ui::Type(1268, c.shown), ui::Click(1092)})) << Played();
    EXPECT_EQ(std::u16string(c.shown), gShown[1268]) << c.stored;
    EXPECT_EQ(static_cast<int16_t>(c.stored), static_cast<int16_t>(Number(268))) << plat::WideToUtf8(c.shown);
    EXPECT_TRUE(ui::MessageBoxCalls().empty());
  }
}

// The sample describes its lengths as ranges: a length typed in either unit
// is stored in tenths of a millimetre, and one outside its range is refused
// with the range in the unit the user typed in, the old value kept.
TEST_F(EditBoxTest, ALengthTypedInEitherUnitIsCheckedAgainstItsRangeAndStored) {
  struct Case {
    uint16_t displayOption;  // 1: inches
    uint16_t feature;
    int32_t ctrl;
    const char16_t* typed;
    uint32_t stored;           // what the settings hold afterwards
    const char16_t* message;   // the refusal, or none
  } cases[] = {
      {0, 460, 1460, u"12.5", 125, nullptr},
      {1, 460, 1460, u"0.50", 127, nullptr},  // half an inch is 12.7 mm
      {0, 460, 1460, u"50.0", 500, nullptr},  // the largest
      {0, 460, 1460, u"50.1", 100, u"between 0.0 and 50.0"},
      {1, 460, 1460, u"2.00", 100, u"between 0.00 and 1.97"},
      {0, 5889, 1889, u"150.0", 1500, nullptr},
      {1, 5889, 1889, u"8.50", 2159, nullptr},  // a Letter width typed in inches
  };
  for (const Case& c : cases) {
    state_.displayOption = c.displayOption;
    SetNumber(460, 100);
    SetNumber(5889, 2100);
    ui::ClearMessageBoxes();
    std::vector<ui::Action> actions = {ui::Type(c.ctrl, c.typed), ui::Click(1092)};
    if (c.message != nullptr) actions.push_back(ui::Click(1092));
    EXPECT_EQ(IDOK, RunEdits(actions)) << Played();
    EXPECT_TRUE(AllPlayed(actions.size())) << Played();
    EXPECT_EQ(c.stored, static_cast<uint32_t>(Number(c.feature))) << plat::WideToUtf8(c.typed);
    const auto boxes = ui::MessageBoxCalls();
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.empty()) << plat::WideToUtf8(c.typed) << ": " << (boxes.empty() ? "" : plat::WideToUtf8(boxes[0].text));
    } else {
      ASSERT_EQ(1u, boxes.size()) << plat::WideToUtf8(c.typed);
      EXPECT_NE(std::u16string::npos, boxes[0].text.find(c.message)) << plat::WideToUtf8(boxes[0].text);
    }
  }
}

}  // namespace
