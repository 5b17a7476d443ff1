// The font dialog as the user meets it: opened from a button over a copy
// of the page's settings (template 536), played by the scripted user. The
// summary list names each printed text with whether it is printed and
// where; the check box and the position buttons follow the text chosen in
// the list and change that text's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures_fixture.h"
#include "plat/ui_script.h"
#include "ui/framework/command_actions.h"
#include "ui/pages/font_dialog.h"

namespace {

namespace ui = plat::ui;

// The printed texts and their places, as a description that offers them
// gives them.
const char kTexts[] = R"(
feature 1296 { name "User name" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1297 { name "Computer" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1298 { name "Document" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1299 { name "Set number" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1300 { name "Date" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1301 { name "Time" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
)";

std::string Places() {
  std::string out;
  for (int f = 351; f <= 356; ++f) {
    out += "feature " + std::to_string(f) + " { name \"Place\" display 2 default \"Top left\"";
    const char* names[] = {"Top left", "Top centre", "Top right", "Bottom left", "Bottom centre", "Bottom right"};
    for (int n = 0; n < 6; ++n) out += std::string(" option { name \"") + names[n] + "\" value u16 " + std::to_string(n) + " }";
    out += " }\n";
  }
  return out;
}

// What the dialog showed after it started and after each user action.
struct Frame {
  std::vector<std::u16string> entries;
  int selected = -1;
  std::string checked;  // "1369 1605": the boxes and buttons checked
  bool printEnabled = false, placeEnabled = false, labelEnabled = false, faceEnabled = false;
};
std::vector<Frame> g_frames;

Frame Look(HWND dialog) {
  Frame f;
  HWND list = GetDlgItem(dialog, 1578);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT n = 0; n < count; ++n) {
    std::u16string text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, n, 0)) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, n, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(text.size() - 1);
    f.entries.push_back(text);
  }
  f.selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  for (int id : {1369, 1603, 1604, 1605, 1606, 1607, 1608}) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) f.checked += (f.checked.empty() ? "" : " ") + std::to_string(id);
  }
  f.printEnabled = IsWindowEnabled(GetDlgItem(dialog, 1369)) != FALSE;
  f.placeEnabled = IsWindowEnabled(GetDlgItem(dialog, 1606)) != FALSE;
  f.labelEnabled = IsWindowEnabled(GetDlgItem(dialog, 1609)) != FALSE;
  f.faceEnabled = IsWindowEnabled(GetDlgItem(dialog, 1581)) != FALSE;
  return f;
}

// The scripted user cannot double-click: with this set, a pick in the list
// is followed by the double-click on the entry picked.
bool g_pickIsDoubleClick = false;

// The dialog's own procedure, looked at after it started and after each
// choice of the user.
INT_PTR WatchedFontDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = FONTDLG_DialogProc(dialog, message, wParam, lParam);
  // A choice: a click, or another entry of the list (not its focus).
  const bool choice = message == WM_COMMAND && (HIWORD(wParam) == (LOWORD(wParam) == 1578 ? LBN_SELCHANGE : BN_CLICKED) ||
                                                wParam == MAKEWPARAM(1578, LBN_DBLCLK));
  if (message == WM_INITDIALOG || choice) g_frames.push_back(Look(dialog));
  if (g_pickIsDoubleClick && message == WM_COMMAND && wParam == MAKEWPARAM(1578, LBN_SELCHANGE)) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1578, LBN_DBLCLK), lParam);
  }
  return result;
}

const PAGE_INFO kFontPage = {FONTDLG_TEMPLATE, WatchedFontDialog, FONTDLG_GROUP, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kOpenFonts = {&kFontPage, 0, 0};
const UI_COMMAND_ACTION kOpen = {UI_ACTION_SUB_DIALOG, &kOpenFonts};
const CTRL_DESC kPageRows[] = {{1091, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpen, UI_NO_ID, UI_NO_ID, nullptr}};

class FontDialogScriptTest : public pictest::PicturePageTest {
 protected:
  void Open(bool describedTexts) {
    if (describedTexts) {
      UseDescriptionWith("feature 1320 {", kTexts + Places() + "feature 1320 {");
    } else {
      // A description that offers no printed texts.
      UseDescriptionWithout(1296, 1301);
    }
    MakePicturePage(kPageRows, 1);
    int32_t count = 0;
    fontGroup_ = CTRL_GROUP{FONTDLG_Rows(&count), 0, 9260, nullptr, nullptr, 0};
    fontGroup_.count = count;
    fontDesc_ = PAGE_DESC{FONTDLG_GROUP, &fontGroup_, nullptr};
    UI_DestroyGroupTable(state_.groups);
    const PAGE_DESC* pages[] = {&page_, &fontDesc_};
    state_.groups = UI_CreateGroupTable(pages, 2);
    ASSERT_NE(nullptr, state_.groups);
    g_frames.clear();
  }
  // Plays the actions in the dialog the button opens.
  void Run(const std::vector<ui::Action>& actions) {
    g_frames.clear();
    ui::PushActions(actions);
    UI_RunProcedure(window_, WM_COMMAND, MAKEWPARAM(1091, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(window_, 1091)), fwtest::kGroup, UI_WND_PAGE);
    EXPECT_EQ(0u, ui::PendingActions());
  }
  int64_t Number(uint16_t id) {
    uint64_t value = 0;
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot = {};
    if (DM_GetValue(id, Devmode(), Second(), &type, &length, &slot) != DMR_OK) return -1;
    value = length == 1 ? slot.b[0] : length == 2 ? (slot.u & 0xFFFF) : (slot.u & 0xFFFFFFFF);
    return static_cast<int64_t>(value);
  }
  CTRL_GROUP fontGroup_ = {};
  PAGE_DESC fontDesc_ = {};
};

TEST_F(FontDialogScriptTest, TheListSaysWhatIsPrintedWhereAndTheChosenTextIsChanged) {
  Open(true);
  Set(1296, 1);
  Set(1300, 1);
  Set(355, 4);
  Set(1301, 0);
  Set(356, 5);  // not printed: its place is not shown
  Run({ui::PickIndex(1578, 4), ui::Click(1605), ui::PickIndex(1578, 5), ui::Click(1369), ui::Click(1092)});
  ASSERT_EQ(6u, g_frames.size()) << "the start and five actions";

  const Frame& start = g_frames[0];
  const std::vector<std::u16string> entries = {u"User name\tOn\tTop left", u"Computer\tOff\t",
                                               u"Document\tOff\t",       u"Set number\tOff\t",
                                               u"Date\tOn\tBottom centre", u"Time\tOff\t"};
  EXPECT_EQ(entries, start.entries);
  EXPECT_EQ(0, start.selected);
  EXPECT_EQ("1369 1603", start.checked) << "the user name: printed, top left";

  struct Step {
    const char* what;
    int selected;
    const char* checked;
    int changedEntry;
    const char16_t* entry;
  };
  const Step steps[] = {
      {"the date chosen", 4, "1369 1607", -1, nullptr},
      {"the date moved to the top right", 4, "1369 1605", 4, u"Date\tOn\tTop right"},
      {"the time chosen", 5, "1608", 5, u"Time\tOff\t"},
      {"the time printed", 5, "1369 1608", 5, u"Time\tOn\tBottom right"},
  };
  for (size_t n = 0; n < sizeof steps / sizeof steps[0]; ++n) {
    const Step& s = steps[n];
    const Frame& f = g_frames[n + 1];
    EXPECT_EQ(s.selected, f.selected) << s.what;
    EXPECT_EQ(s.checked, f.checked) << s.what;
    if (s.entry != nullptr) {
      ASSERT_EQ(6u, f.entries.size()) << s.what;
      EXPECT_EQ(std::u16string(s.entry), f.entries[static_cast<size_t>(s.changedEntry)]) << s.what;
    }
  }
  // OK: the page takes the dialog's settings over.
  EXPECT_EQ(2, Number(355));
  EXPECT_EQ(1, Number(1301));
  EXPECT_EQ(1, Number(1296));
  EXPECT_EQ(1, Number(1300));

  // Cancel leaves the page's settings alone.
  Run({ui::PickIndex(1578, 0), ui::Click(1369), ui::Click(1608), ui::Click(2)});
  EXPECT_EQ(1, Number(1296));
  EXPECT_EQ(0, Number(351));
}

TEST_F(FontDialogScriptTest, ALockedDialogShowsTheTextsButChangesNothing) {
  Open(true);
  Set(1296, 1);
  state_.sheetFlags = 1;  // a user who may not change the printer
  Set(5138, 1);
  Run({ui::PickIndex(1578, 2), ui::Click(1092)});
  ASSERT_EQ(3u, g_frames.size());
  for (const Frame& f : g_frames) {
    EXPECT_FALSE(f.printEnabled);
    EXPECT_FALSE(f.placeEnabled);
    EXPECT_FALSE(f.labelEnabled) << "the labels of the places follow them";
    EXPECT_FALSE(f.faceEnabled);
  }
  EXPECT_EQ(2, g_frames[1].selected) << "another text can still be looked at";
}

TEST_F(FontDialogScriptTest, ADoubleClickTurnsTheTextOnOrOffUnlessTheDialogIsLocked) {
  Open(true);
  g_pickIsDoubleClick = true;
  struct Case {
    bool locked;
    int printed;  // feature 1297 after OK
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    state_.sheetFlags = c.locked ? 1 : 0;
    Set(5138, 1);
    Set(1297, 0);
    Run({ui::PickIndex(1578, 1), ui::Click(1092)});
    ASSERT_EQ(4u, g_frames.size());
    EXPECT_EQ(std::u16string(c.printed ? u"Computer\tOn\tTop left" : u"Computer\tOff\t"), g_frames[2].entries[1])
        << c.locked;
    EXPECT_EQ(c.printed, Number(1297)) << c.locked;
  }
  g_pickIsDoubleClick = false;
}

TEST_F(FontDialogScriptTest, WithoutPrintedTextsTheListSaysSo) {
  // The sample's description offers none of the texts.
  Open(false);
  Run({ui::Click(1092)});
  ASSERT_FALSE(g_frames.empty());
  EXPECT_EQ(std::vector<std::u16string>{u"(No settings to show)"}, g_frames[0].entries);
}

}  // namespace
