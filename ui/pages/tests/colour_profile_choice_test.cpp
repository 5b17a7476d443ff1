// The colour profile lists: a browsed file is taken only when it passes the
// check, the lists' items set the profile flags, and a stored file that no
// longer validates is dropped when the page starts.
#include <gtest/gtest.h>

#include "icc_test_profiles.h"
#include "pages_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/pages/colour_profiles.h"

namespace {

class ProfileChoiceTest : public pagetest::PageTest {
 protected:
  static const CTRL_VALUE kFirst[];
  static const CTRL_VALUE kSecond[];
  static const CTRL_DESC kRows[];
  void SetUp() override {
    pagetest::PageTest::SetUp();
    MakePage(kRows, 2);
    const auto bytes = icctest::SrgbLikeMatrixProfile().Build();
    uitest::WriteLayerFile(good_, std::string(bytes.begin(), bytes.end()));
    uitest::WriteLayerFile(cmyk_, std::string(200, 'x'));
  }
  LRESULT Selected(int32_t id) { return SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0); }
  LRESULT Count(int32_t id) { return SendDlgItemMessageW(window_, id, CB_GETCOUNT, 0, 0); }
  int Choose(int (*chosen)(UI_HANDLER_CTX*, LPCWSTR), const std::u16string& path) {
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_COMMAND, UI_WND_PAGE);
    const int answer = chosen(&context, path.c_str());
    result_ = context.result;
    UI_CtxSetResult(&context, 0, nullptr, nullptr);
    return answer;
  }
  const std::u16string good_ = u"C:\\Windows\\System32\\spool\\drivers\\color\\office.icc";
  const std::u16string cmyk_ = u"C:\\Profiles\\press.icc";
  int32_t result_ = 0;
};
const CTRL_VALUE ProfileChoiceTest::kFirst[] = {{1303, 1}};
const CTRL_VALUE ProfileChoiceTest::kSecond[] = {{1304, 1}};
const CTRL_DESC ProfileChoiceTest::kRows[] = {
    {1081, 1, kFirst, UI_KIND_COMBO, PAGE_FirstProfileComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1082, 1, kSecond, UI_KIND_COMBO, PAGE_SecondProfileComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

TEST_F(ProfileChoiceTest, ABrowsedFileIsTakenOnlyWhenItPassesTheCheck) {
  EXPECT_EQ(0, Choose(PAGE_FirstProfileChosen, cmyk_));
  EXPECT_EQ(0, result_);
  EXPECT_EQ(0, Number(1303));
  EXPECT_EQ(u"", Text(1832));
  EXPECT_EQ(1u, Boxes().size()) << "the refusal is shown";

  EXPECT_EQ(1, Choose(PAGE_FirstProfileChosen, good_));
  EXPECT_EQ(1, result_);
  EXPECT_EQ(1, Number(1303));
  EXPECT_EQ(good_, Text(1832));

  EXPECT_EQ(1, Choose(PAGE_SecondProfileChosen, good_));
  EXPECT_EQ(1, Number(1304));
  EXPECT_EQ(0, Number(1305));
  EXPECT_EQ(good_, Text(1833));
}

// The second list's three items set the two flags; the first list's file
// item turns the first profile on.
TEST_F(ProfileChoiceTest, TheListsItemsSetTheFlags) {
  SetText(1832, good_);
  SetText(1833, good_);
  SetNumber(1303, 1);
  SetNumber(1304, 1);
  SetNumber(1305, 0);
  Call(PAGE_FirstProfileComboHandler, WM_INITDIALOG, &kRows[0]);
  Call(PAGE_SecondProfileComboHandler, WM_INITDIALOG, &kRows[1]);
  EXPECT_EQ(2, Count(1081));
  EXPECT_EQ(1, Selected(1081)) << "the stored file is chosen";
  EXPECT_EQ(3, Count(1082));
  EXPECT_EQ(2, Selected(1082));

  const struct {
    int index;
    int64_t a, b;
  } cases[] = {{0, 1, 1}, {1, 0, 0}, {2, 1, 0}};
  for (const auto& c : cases) {
    SendDlgItemMessageW(window_, 1082, CB_SETCURSEL, static_cast<WPARAM>(c.index), 0);
    Call(PAGE_SecondProfileComboHandler, WM_COMMAND, &kRows[1], MAKEWPARAM(1082, CBN_SELCHANGE));
    EXPECT_EQ(c.a, Number(1304)) << c.index;
    EXPECT_EQ(c.b, Number(1305)) << c.index;
  }
  SendDlgItemMessageW(window_, 1081, CB_SETCURSEL, 0, 0);
  Call(PAGE_FirstProfileComboHandler, WM_COMMAND, &kRows[0], MAKEWPARAM(1081, CBN_SELCHANGE));
  EXPECT_EQ(0, Number(1303));
}

// A stored file that was deleted: the page warns with its name, and both
// lists fall back to their first item with the paths cleared.
TEST_F(ProfileChoiceTest, AStoredFileThatNoLongerValidatesIsDropped) {
  const std::u16string gone = u"C:\\Profiles\\gone.icc";
  SetText(1832, gone);
  SetText(1833, gone);
  SetNumber(1303, 1);
  SetNumber(1304, 1);
  SetNumber(1305, 0);
  Call(PAGE_FirstProfileComboHandler, WM_INITDIALOG, &kRows[0]);
  Call(PAGE_SecondProfileComboHandler, WM_INITDIALOG, &kRows[1]);
  EXPECT_EQ(0, Number(1303));
  EXPECT_EQ(u"", Text(1832));
  EXPECT_EQ(1, Count(1081));
  EXPECT_EQ(0, Selected(1081));
  EXPECT_EQ(1, Number(1304));
  EXPECT_EQ(1, Number(1305));
  EXPECT_EQ(u"", Text(1833));
  EXPECT_EQ(2, Count(1082));
  EXPECT_EQ(0, Selected(1082));
  const auto boxes = Boxes();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(ResourceText(381) + u"\ngone.icc", boxes[0]);
}

}  // namespace
