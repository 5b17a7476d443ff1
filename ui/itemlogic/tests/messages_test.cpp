// Conflict and confirmation messages on the sample printer: the lines of a
// list, the range text, and what each box shows and answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "win/heap.h"
#include "item_fixture.h"
#include "plat/ui_script.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/change_check.h"
#include "ui/itemlogic/item_messages.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// Checks the texts and answers of the conflict and confirmation boxes against the sample printer's
// settings. The fixture turns the sheet to landscape so that orientation has a known text to show.
// List lines are built first from the current settings and collected in a line list, and the box
// functions then place those lists in their messages. Boxes are scripted: a test pushes the answer
// before the call that opens the box, and afterwards reads the recorded owner, caption, text and
// type. Both the settings and the box record persist across calls within a test, so the order of
// steps matters.
class MessagesTest : public itemtest::SampleSettingsTest {
 protected:
  void SetUp() override {
    itemtest::SampleSettingsTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // next line would go on to use settings that may not have been set up.
    if (HasFatalFailure()) return;
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 7, 2u, 2u));  // landscape
  }
};

TEST_F(MessagesTest, ListsNameEachFeatureOnceAndAtMostTwenty) {
  UI_LINE_LIST list = {};
  const uint16_t twice[] = {7, 7, 348, 0};
  // The result counts the lines this call added: the second 7 is a duplicate and 348 yields no
  // line, so one remains. A count of 0 means the ids are read up to the closing zero.
  EXPECT_EQ(1, UI_AppendFeatureLines(&list, nullptr, &ctx_, twice, 0, &options_));
  EXPECT_EQ(u"Orientation: Landscape\n", std::u16string(list.text));
  EXPECT_EQ(0, UI_AppendFeatureLines(&list, nullptr, &ctx_, twice, 0, &options_)) << "already listed";

  // Every feature of the description: only the first twenty get a line.
  const uint16_t all[] = {7,   8,   11,  13,   14,   16,   17,   18,   24,   262,  265,  266, 270, 295,
                          321, 296, 320, 341, 1320, 4099, 4101, 4103, 4357, 4359, 4363, 5134, 0};
  // Each set to its first option, so that every one has a value to show.
  for (const uint16_t* id = all; *id != 0; ++id) {
    LPWSTR name = nullptr;
    DDD_VALUE value = {};
    ASSERT_EQ(DDD_OK, DDD_GetOptionNameAndValue(model_->mainReader, model_->linkedReader, *id, 1, &name, &value)) << *id;
    uint32_t number = 0;
    // The value may be one, two or four bytes wide. At most four are copied into a zeroed number,
    // so a narrower value leaves the upper bytes zero.
    std::memcpy(&number, value.data, value.size < 4 ? value.size : 4);
    DM_VALUE_TYPE type = 0;
    DM_LookupFeature(*id, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    DM_SetValueTyped(set_.devmode, set_.second, *id, type, number);
    // The name and the value's data belong to the caller, so each round releases both.
    GlobalFree(name);
    DDD_FreeValue(&value);
  }
  UI_LINE_LIST many = {};
  // The array holds 26 ids, so six of them find the list full. The result must be the number of
  // lines written, not the number of ids offered.
  EXPECT_EQ(UI_LISTED_IDS, UI_AppendFeatureLines(&many, nullptr, &ctx_, all, 0, &options_));
  int lines = 0;
  // Each line ends in a newline, so counting them checks the text itself against the returned
  // number.
  for (const WCHAR* c = many.text; *c != 0; ++c) lines += *c == u'\n';
  EXPECT_EQ(UI_LISTED_IDS, lines);
}

TEST_F(MessagesTest, RangeTextsShowTheBoundsAsTheCheckGivesThem) {
  struct Case {
    uint16_t feature;
    // An empty text leaves the naming to the feature's caption: the last case is passed on as
    // feature 7 and so begins with Orientation.
    const char16_t* text;
    int32_t lower, upper;
    // With whole set the fraction is dropped after dividing: -900 over 10 shows as -90. With it
    // clear one decimal stays: -19 over 10 shows as -1.9.
    int32_t whole;
    uint16_t divisor;
    const char16_t* message;
  } cases[] = {
      {385, u"The number", 5, 24, 1, 1, u"The number must be between 5 and 24."},
      {309, u"The value", -900, 900, 1, 10, u"The value must be between -90 and 90."},
      {268, u"", -19, 19, 0, 10, u"Orientation must be between -1.9 and 1.9."},
  };
  for (const Case& c : cases) {
    CHANGE_CHECK_INFO info = {};
    std::u16string text(c.text);
    // The copy brings no terminator; the zeroed structure supplies it.
    std::copy(text.begin(), text.end(), info.text);
    info.lower = c.lower;
    info.upper = c.upper;
    info.whole = c.whole;
    info.divisor = c.divisor;
    info.valueType = 4;
    // The last case names a described feature by its caption.
    LPWSTR message = UI_BuildRangeMessage(nullptr, &ctx_, c.feature == 268 ? 7 : c.feature, &info, &options_);
    ASSERT_NE(nullptr, message) << c.feature;
    EXPECT_EQ(std::u16string(c.message), std::u16string(message));
    GlobalFree(message);
  }
}

TEST_F(MessagesTest, BoxesShowTheirTextWithTheirButtonsAndAnswer) {
  HWND owner = CreateWindowExW(0, u"#32770", u"Page", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  const uint16_t staple = 2;
  const FEATURE_VALUE change{320, 3, &staple};
  UI_LINE_LIST conflicts = {};
  const uint16_t finisher[] = {4101, 0};
  // The finisher's line is taken from the current settings, so this value must be stored before
  // the list is built for it to read Not installed.
  ASSERT_TRUE(DM_SetValueTyped(set_.devmode, set_.second, 4101, 1u, 0u) == 0);
  UI_AppendFeatureLines(&conflicts, nullptr, &ctx_, finisher, 0, &options_);
  // Left empty on purpose of the expected text: the first box ends right after the sentence that
  // announces the changes.
  UI_LINE_LIST rules = {};

  // The answer has to be waiting before the call, because the box is answered while the call runs.
  // Cancel comes back as 1 and OK as 0.
  ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(1, UI_AskConflictConfirm(owner, nullptr, &ctx_, &change, &conflicts, &rules, &options_));
  ui::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(0, UI_AskConflictConfirm(owner, nullptr, &ctx_, &change, &conflicts, &rules, &options_));
  EXPECT_EQ(0, UI_ShowConflictWarning(owner, nullptr, &ctx_, &change, &conflicts, &options_));
  EXPECT_EQ(0, UI_ShowKindWarning(owner, nullptr, &ctx_, &change, 12, &options_));
  EXPECT_EQ(1, UI_ShowKindWarning(owner, nullptr, &ctx_, &change, 9, &options_)) << "no such kind";
  const auto boxes = ui::MessageBoxCalls();
  // Five calls leave four boxes, since the unknown kind 9 returns 1 without showing one. Index 0
  // and 1 are the two questions, 2 the conflict warning and 3 the warning for kind 12.
  ASSERT_EQ(4u, boxes.size());
  for (const auto& box : boxes) {
    EXPECT_EQ(owner, box.owner);
    EXPECT_EQ(u"Printer Driver", box.caption);
  }
  EXPECT_EQ(u"Setting Staple to Top left conflicts with these settings:\nFinisher: Not installed\n\n"
            u"The following settings will be changed:\n",
            boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION), boxes[0].type);
  EXPECT_EQ(u"Staple cannot be set to Top left together with these settings:\nFinisher: Not installed\n",
            boxes[2].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes[2].type);
  EXPECT_EQ(u"Staple Top left is not available for this job.", boxes[3].text);

  // The changed list before a sub-dialog's values are taken: nothing to
  // list asks nothing; Cancel answers 8.
  ui::ClearMessageBoxes();
  // Feature 348 yields no line, so the list stays empty and the result is 0, the same as an agreed
  // question.
  const uint16_t none[] = {348, 0};
  EXPECT_EQ(0, UI_AskChangedList(owner, nullptr, &ctx_, none, &options_));
  EXPECT_TRUE(ui::MessageBoxCalls().empty());
  const uint16_t some[] = {7, 0};
  ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(8, UI_AskChangedList(owner, nullptr, &ctx_, some, &options_));
  ui::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(0, UI_AskChangedList(owner, nullptr, &ctx_, some, &options_));
  DestroyWindow(owner);
}

// Conflict kind 5: the question names the finishing choice the rules turn
// to; rules that set neither the finishing position nor the staple ask
// nothing and refuse.
TEST_F(MessagesTest, TheRuleListQuestionNamesTheFinishingItTurnsTo) {
  HWND owner = CreateWindowExW(0, u"#32770", u"Page", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  SetNumber(267, 3, 1);
  const int16_t duplex = 2;
  const FEATURE_VALUE change{16, 2, &duplex};
  UI_LINE_LIST rules = {};
  const uint16_t stapled[] = {16, 267};
  // Starts at the second id so that only 267 is listed, not the feature being changed. This array
  // has no closing zero, so the count of 1 must be given.
  UI_AppendFeatureLines(&rules, nullptr, &ctx_, stapled + 1, 1, &options_);
  const uint16_t unrelated[] = {16, 7};
  const struct {
    const char* what;
    const uint16_t* ids;
    int answer;   // the box's answer, 0 for none shown
    int result;
  } cases[] = {
      {"agreed", stapled, IDOK, 0},
      {"cancelled", stapled, IDCANCEL, 1},
      {"nothing that names a staple", unrelated, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ClearMessageBoxes();
    if (c.answer != 0) ui::PushMessageBoxAnswer(c.answer);
    EXPECT_EQ(c.result, UI_AskRuleListConfirm(owner, nullptr, &ctx_, nullptr, &change, c.ids, 2, &rules, &options_));
    const auto boxes = ui::MessageBoxCalls();
    // Refusing without a question returns 1 just as Cancel does, so only the number of boxes tells
    // the two apart.
    ASSERT_EQ(c.answer != 0 ? 1u : 0u, boxes.size());
    if (boxes.empty()) continue;
    EXPECT_EQ(u"Setting Print on both sides to Long edge needs Left edge. The following settings will be "
              u"changed:\nFinishing position: Left edge\n",
              boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION), boxes[0].type);
  }
  DestroyWindow(owner);
}

TEST_F(MessagesTest, TheStampKindLetsTheModeListGoOnAndRefusesOtherFeatures) {
  int32_t kind = 0;
  CHANGE_CHECK_INFO info = {};
  // None of the changes carries a value. The second and third differ only in their feature, so the
  // opposite answers below come from the feature id.
  const FEATURE_VALUE add{36865, 1, nullptr}, mode{272, 3, nullptr}, other{320, 3, nullptr};
  EXPECT_EQ(UI_CHG_GO_ON, UI_CheckChangeByKind(printer_, &ctx_, &mode, 16, &kind, &info));
  EXPECT_EQ(UI_CHG_ERROR, UI_CheckChangeByKind(printer_, &ctx_, &other, 16, &kind, &info));
  EXPECT_EQ(UI_CHG_ERROR, UI_CheckChangeByKind(nullptr, &ctx_, &add, 16, &kind, &info)) << "no printer";
}

}  // namespace
