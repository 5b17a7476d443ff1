// Control kinds: the kind table and how each family of controls shows the
// display states of the constraint machinery.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "ui/framework/kinds.h"

namespace {

TEST(KindTable, EveryKindHasItsHandlerAndOthersNone) {
  struct Case {
    int32_t kind;
    UI_CTRL_HANDLER handler;
  };
  const Case cases[] = {
      {1, UI_ComboCtrlHandler},   {2, UI_ListBoxCtrlHandler},     {4, UI_EditCtrlHandler},
      {5, UI_CheckGroupCtrlHandler}, {6, UI_GenericCtrlHandler},  {7, UI_CheckBoxCtrlHandler},
      {8, UI_ScrollBarCtrlHandler}, {9, UI_SpinCtrlHandler},      {10, UI_ValueTextCtrlHandler},
      {11, UI_DescriptionCtrlHandler}, {12, UI_SliderCtrlHandler}, {13, UI_IconCtrlHandler},
      {14, UI_BitmapTableHandler}, {15, UI_StateOnlyCtrlHandler}, {0, nullptr},
      {3, nullptr},               {16, nullptr},                  {0x10008, UI_ScrollBarCtrlHandler},
  };
  for (const Case& c : cases) EXPECT_EQ(c.handler, UI_GetKindHandler(c.kind)) << c.kind;
}

class StateMappingTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    dialog_ = CreateWindowExW(0, u"#32770", u"Page", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dialog_);
    edit_ = Make(u"Edit", 10);
    combo_ = Make(u"ComboBox", 11);
    button_ = Make(u"Button", 12);
  }
  void TearDown() override { DestroyWindow(dialog_); }
  HWND Make(LPCWSTR cls, int id) {
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 12, dialog_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  static std::string Looks(HWND window) {
    std::string out = IsWindowVisible(window) ? "shown" : "hidden";
    out += IsWindowEnabled(window) ? " enabled" : " disabled";
    if ((GetWindowLongW(window, GWL_STYLE) & ES_READONLY) != 0) out += " read-only";
    return out;
  }
  HWND dialog_ = nullptr, edit_ = nullptr, combo_ = nullptr, button_ = nullptr;
};

TEST_F(StateMappingTest, EachFamilyShowsTheStatesItsOwnWay) {
  struct Case {
    int16_t state;
    const char* generic;
    const char* combo;
    const char* edit;
  };
  const Case cases[] = {
      {0, "shown enabled", "shown enabled", "shown enabled"},
      {1, "shown disabled", "shown disabled", "shown disabled"},
      {6, "hidden disabled", "hidden disabled", "hidden disabled"},
      {14, "shown enabled", "shown disabled", "shown enabled read-only"},
      {15, "shown disabled", "shown disabled", "shown enabled"},
      {9, "shown enabled", "shown enabled", "shown enabled"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(1, UI_ApplyCtrlState(button_, c.state));
    ASSERT_EQ(1, UI_ApplyComboState(combo_, c.state));
    ASSERT_EQ(1, UI_ApplyEditState(edit_, 10, c.state));
    EXPECT_EQ(c.generic, Looks(button_)) << c.state;
    EXPECT_EQ(c.combo, Looks(combo_)) << c.state;
    EXPECT_EQ(c.edit, Looks(edit_)) << c.state;
  }
  EXPECT_EQ(0, UI_ApplyCtrlState(nullptr, 0));
  EXPECT_EQ(0, UI_ApplyEditState(nullptr, 10, 0));
}

}  // namespace
