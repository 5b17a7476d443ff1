// Labels the pages make from the description's feature names keep the
// access key of their template: the document sheet of the sample printer,
// its labels read while the user looks at them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages_test_support.h"
#include "ui/pages/page_rows.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// The label the test asks for, and what the window in front showed for it
// when the user's time passed.
int gLabelId = 0;
std::u16string gLabel;
bool gRead = false;

BOOL CALLBACK FindShownLabel(HWND child, LPARAM found) {
  if (GetDlgCtrlID(child) != gLabelId || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// Reads the shown label of that ID in the window in front (the sheet with
// its current page, or a dialog).
void CALLBACK ReadLabel(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND label = nullptr;
  if (HWND front = GetActiveWindow()) EnumChildWindows(front, FindShownLabel, reinterpret_cast<LPARAM>(&label));
  if (label == nullptr) return;
  WCHAR text[128] = {};
  GetWindowTextW(label, text, 128);
  gLabel = text;
  gRead = true;
}

// Long after the sheet came up: only the user's time passing reaches it.
constexpr UINT kReadAfter = 600000;

class LabelKeysTest : public pagetest::DocumentSheetTest {};

TEST_F(LabelKeysTest, LabelsMadeFromFeatureNamesKeepTheirAccessKeys) {
  struct Case {
    const char* where;
    std::vector<ui::Action> reach;  // what brings the label in front
    int labelId;
    const char16_t* shown;
  } cases[] = {
      {"page 1", {ui::ChooseTab(0)}, 2830, u"&Staple:"},
      {"page 2", {ui::ChooseTab(1)}, 1007, u"&Output size:"},
      {"layout dialog", {ui::ChooseTab(1), ui::Click(PAGE_CTRL_LAYOUT_BUTTON)}, 1496, u"&Pages per sheet:"},
      {"layout dialog", {ui::ChooseTab(1), ui::Click(PAGE_CTRL_LAYOUT_BUTTON)}, 1500, u"Page &layout:"},
  };
  for (const Case& c : cases) {
    ui::ResetScript();
    gLabelId = c.labelId;
    gLabel.clear();
    gRead = false;
    ASSERT_NE(0u, SetTimer(nullptr, 0, kReadAfter, ReadLabel));
    std::vector<ui::Action> actions = c.reach;
    actions.push_back(ui::TimePasses(2 * kReadAfter));
    Run(actions);
    ASSERT_TRUE(gRead) << c.where << " " << c.labelId << "\n" << Played();
    EXPECT_EQ(std::u16string(c.shown), gLabel) << c.where << " " << c.labelId;
  }
}

}  // namespace
