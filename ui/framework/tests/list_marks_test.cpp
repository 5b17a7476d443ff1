// List boxes with marked, owner-drawn entries on a dialog of the
// framework: the check mark of each listed feature as the user sees it,
// Space to toggle one, the arrows only moving between them, and a double
// click taking a feature to its next item; a combo box's edit part read
// when the user leaves it and again by the dialog's OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kind_page_fixture.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"

namespace {

namespace ui = plat::ui;
using fwtest::gProbe;

const CTRL_VALUE kSwitches[] = {{18, 3}, {1320, 3}};
const CTRL_VALUE kOrientation[] = {{7, 3}};
const LIST_CTRL_DATA kCheckList = {UI_LIST_STYLE_FEATURES, UI_LIST_COL_NAME | UI_LIST_COL_VALUE, 60,
                                   UI_LIST_CHECK_MARKS, nullptr, nullptr, nullptr};
const LIST_CTRL_DATA kNextOnDoubleClick = {UI_LIST_STYLE_ITEMS, 0, 0, UI_LIST_DOUBLE_CLICK_NEXT, nullptr, nullptr,
                                           nullptr};
const EDIT_DESC kTypedNumber = {UI_EDIT_NUMBER, 3, nullptr, nullptr, 0xFF, nullptr};
const LIST_CTRL_DATA kComboWithEdit = {UI_LIST_STYLE_ITEMS, 0, 0, UI_LIST_COMBO_EDIT, &kTypedNumber, nullptr, nullptr};
const CTRL_VALUE kStaple[] = {{320, 3}};
const LIST_CTRL_DATA kStateMarks = {UI_LIST_STYLE_ITEMS, 0, 0, UI_LIST_STATE_ICONS, nullptr, nullptr, nullptr};
const CTRL_DESC kRows[] = {
    {1605, 1, kOrientation, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1604, 1, kStaple, UI_KIND_LISTBOX, nullptr, &kStateMarks, UI_NO_ID, UI_NO_ID, nullptr},
    {1603, 1, kOrientation, UI_KIND_COMBO, nullptr, &kComboWithEdit, UI_NO_ID, UI_NO_ID, nullptr},
    {1601, 2, kSwitches, UI_KIND_LISTBOX, nullptr, &kCheckList, UI_NO_ID, UI_NO_ID, nullptr},
    {1602, 1, kOrientation, UI_KIND_LISTBOX, nullptr, &kNextOnDoubleClick, UI_NO_ID, UI_NO_ID, nullptr},
    FWTEST_PROBE_ROW,
};
constexpr int kDialog = 703;
const std::string kScript = fwtest::DialogScript(
    kDialog,
    "  LISTBOX 1601 10 10 120 40 LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|LBS_WANTKEYBOARDINPUT|WS_BORDER\n"
    "  LISTBOX 1602 140 10 70 40 LBS_NOTIFY|WS_BORDER\n"
    "  COMBOBOX 1603 10 60 60 60 CBS_DROPDOWN|WS_VSCROLL\n"
    "  LISTBOX 1604 80 60 80 50 LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|WS_BORDER\n"
    "  COMBOBOX 1605 170 60 45 60 CBS_DROPDOWNLIST|CBS_SORT\n" FWTEST_PROBE_BUTTON);

// 0x00RRGGBB of the dialog's picture at a point of a control's entry.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0xFFFFFFFF;
  }
};

class ListMarksTest : public fwtest::KindPageTest {
 protected:
  INT_PTR RunList(const std::vector<ui::Action>& actions) {
    return Run(kScript, kDialog, kRows, sizeof(kRows) / sizeof(kRows[0]), actions);
  }
};

TEST_F(ListMarksTest, EachEntryShowsTheCheckMarkOfItsFeaturesValue) {
  SetNumber(18, 1);
  SetNumber(1320, 0);
  Picture picture, disabled;
  RECT entries[2] = {};
  std::vector<std::u16string> texts;
  gProbe = [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 1601);
    for (int n = 0; n < 2; ++n) {
      SendMessageW(list, LB_GETITEMRECT, n, reinterpret_cast<LPARAM>(&entries[n]));
      MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&entries[n]), 2);
      WCHAR text[64] = {};
      SendMessageW(list, LB_GETTEXT, n, reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    ASSERT_TRUE(ui::SnapshotPixels(dialog, &picture.width, &picture.height, &picture.pixels));
    // The picture holds the whole window: entries sit at the client's offset.
    RECT frame = {};
    POINT origin = {0, 0};
    GetWindowRect(dialog, &frame);
    ClientToScreen(dialog, &origin);
    for (RECT& r : entries) OffsetRect(&r, origin.x - frame.left, origin.y - frame.top);
    // A disabled list shows its selected entry grey, not highlighted.
    EnableWindow(list, FALSE);
    ASSERT_TRUE(ui::SnapshotPixels(dialog, &disabled.width, &disabled.height, &disabled.pixels));
    EnableWindow(list, TRUE);
  };
  EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ(u"Collate\tOn", texts[0]);
  EXPECT_EQ(u"Toner save\tOff", texts[1]);
  // The mark's frame on both, the tick only where the feature is on.
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(0x404040u, picture.At(entries[n].left + 2, entries[n].top + 2)) << "frame of entry " << n;
  }
  EXPECT_EQ(0x008000u, picture.At(entries[0].left + 4, entries[0].top + 8)) << "Collate is on";
  EXPECT_EQ(0xFFFFFFu, picture.At(entries[1].left + 4, entries[1].top + 8)) << "Toner save is off";
  // The selected entry's background: highlighted, and the window's colour
  // once the control is disabled.
  const int x = entries[0].right - 3, y = (entries[0].top + entries[0].bottom) / 2;
  auto rgb = [](DWORD c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
  EXPECT_EQ(rgb(GetSysColor(COLOR_HIGHLIGHT)), picture.At(x, y));
  EXPECT_EQ(rgb(GetSysColor(COLOR_WINDOW)), disabled.At(x, y));
}

TEST_F(ListMarksTest, SpaceTogglesTheSelectedFeatureAndTheArrowsOnlyMove) {
  struct Case {
    int entry;
    UINT key;
    int64_t collate, tonerSave;
  } cases[] = {
      {1, VK_SPACE, 1, 1},
      {0, VK_SPACE, 0, 0},
      {0, VK_DOWN, 1, 0},
      {1, VK_UP, 1, 0},
  };
  for (const Case& c : cases) {
    SetNumber(18, 1);
    SetNumber(1320, 0);
    EXPECT_EQ(IDOK, RunList({ui::PickIndex(1601, c.entry), ui::Key(c.key), ui::Click(1092)})) << Played();
    EXPECT_EQ(c.collate, Number(18)) << "entry " << c.entry << " key " << c.key << "\n" << Played();
    EXPECT_EQ(c.tonerSave, Number(1320)) << "entry " << c.entry << " key " << c.key;
  }
}

TEST_F(ListMarksTest, ADoubleClickTakesTheFeatureToItsNextItem) {
  SetNumber(7, 1);
  gProbe = [&](HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1602, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1602)));
  };
  EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
  EXPECT_EQ(2, Number(7));
  // From the last item it wraps to the first.
  EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
  EXPECT_EQ(2, Number(7)) << "a new run starts from the settings it was given";
  SetNumber(7, 2);
  EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
  EXPECT_EQ(1, Number(7));
}

TEST_F(ListMarksTest, AComboBoxsEditPartTakesATypedValueWhenTheUserLeavesIt) {
  struct Case {
    uint32_t before;
    const char16_t* typed;
    int64_t stored;
  } cases[] = {{1, u"2", 2}, {2, u"1", 1},
               // No number, and no range to refuse it with: nothing changes.
               {2, u"", 2}};
  for (const Case& c : cases) {
    SetNumber(7, c.before);
    EXPECT_EQ(IDOK, RunList({ui::Type(1603, c.typed), ui::Click(1092)})) << Played();
    EXPECT_EQ(c.stored, Number(7)) << plat::WideToUtf8(c.typed) << "\n" << Played();
  }
}

// Once a value is taken, by typing or by a pick from the list, the edit
// part shows it as the number it reads: OK, which reads every control
// again, then keeps it.
TEST_F(ListMarksTest, AComboBoxsEditPartShowsTheTakenValueForOkToReadAgain) {
  struct Case {
    const char* what;
    ui::Action take;
  } cases[] = {{"typed", ui::Type(1603, u"2")}, {"picked", ui::PickIndex(1603, 1)}};
  for (const Case& c : cases) {
    SetNumber(7, 1);
    std::u16string shown;
    gProbe = [&](HWND dialog) {
      WCHAR text[32] = {};
      GetDlgItemTextW(dialog, 1603, text, 32);
      shown = text;
    };
    EXPECT_EQ(IDOK, RunList({c.take, ui::Click(1093), ui::Click(1092)})) << c.what << "\n" << Played();
    EXPECT_EQ(u"2", shown) << c.what;
    EXPECT_EQ(2, Number(7)) << c.what;
  }
}

// A text put into the edit part without the user leaving it is read by
// OK itself: no number there keeps the dialog open with the stored value
// shown again, and the next OK closes it.
TEST_F(ListMarksTest, OkRefusesAnEditPartWithoutANumberAndTheDialogStaysOpen) {
  SetNumber(7, 1);
  int probes = 0;
  std::u16string shown;
  gProbe = [&](HWND dialog) {
    if (probes++ == 0) {
      SetDlgItemTextW(dialog, 1603, u"x");
      return;
    }
    WCHAR text[32] = {};
    GetDlgItemTextW(dialog, 1603, text, 32);
    shown = text;
  };
  EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092), ui::Click(1093), ui::Click(1092)})) << Played();
  EXPECT_EQ(2, probes) << "the first OK closed the dialog\n" << Played();
  EXPECT_EQ(u"1", shown);
  EXPECT_EQ(1, Number(7));
}

TEST_F(ListMarksTest, ItemsTheConstraintsRuleOutAreNotListed) {
  struct Case {
    uint32_t finisher;
    std::vector<std::u16string> listed;
  } cases[] = {
      {1, {u"Off", u"Top left", u"Top right", u"Two on the left", u"Two at the top"}},
      // Without the finisher only "Off" can be chosen.
      {0, {u"Off"}},
  };
  for (const Case& c : cases) {
    SetNumber(4101, c.finisher);
    SetNumber(320, 0);
    std::vector<std::u16string> listed;
    gProbe = [&](HWND dialog) {
      const LRESULT count = SendDlgItemMessageW(dialog, 1604, LB_GETCOUNT, 0, 0);
      for (LRESULT n = 0; n < count; ++n) {
        WCHAR text[64] = {};
        SendDlgItemMessageW(dialog, 1604, LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
        listed.push_back(text);
      }
    };
    EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
    EXPECT_EQ(c.listed, listed) << "finisher " << c.finisher;
  }
}

TEST_F(ListMarksTest, ASortedComboBoxSelectsThePresentItemByItsText) {
  for (uint32_t orientation : {1u, 2u}) {
    SetNumber(7, orientation);
    std::u16string shown;
    gProbe = [&](HWND dialog) {
      const LRESULT at = SendDlgItemMessageW(dialog, 1605, CB_GETCURSEL, 0, 0);
      WCHAR text[64] = {};
      SendDlgItemMessageW(dialog, 1605, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
      shown = text;
    };
    EXPECT_EQ(IDOK, RunList({ui::Click(1093), ui::Click(1092)})) << Played();
    EXPECT_EQ(orientation == 1 ? u"Portrait" : u"Landscape", shown);
  }
}

}  // namespace
