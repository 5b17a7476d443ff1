// The standard controls' message contracts and the notifications a
// person's actions make them send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"
#include "win/winuser.h"

namespace {

using V = std::vector<std::string>;

// Drives buttons, edits, list boxes and combo boxes with messages and checks both their answers
// and what they report to their parent. A test makes a child with Control, acts on it and compares
// heard_, the fixture's record, whose entries read like "command 300 0": the control's identifier,
// then the notification code. Entries pile up from one control to the next, so a test clears the
// record wherever earlier traffic would upset an exact comparison. A check mark or list selection
// set by message must leave it empty, while a click, key or typed character must add to it.
class ControlsTest : public pcltest::UiTest {};

TEST_F(ControlsTest, ButtonKindsChangeTheirStateOnAClick) {
  struct Case {
    // The button style alone decides whether the control changes its own check; the window
    // procedure of the parent does nothing about it here.
    DWORD kind;
    std::vector<LRESULT> afterClicks;  // BM_GETCHECK after each of three clicks
  };
  // The automatic kinds advance by themselves: a three-state box goes 0, 1, 2 and back to 0, and a
  // radio button stays at 1 however often it is clicked. The plain check box and radio button stay
  // at 0, since for them the program has to set the check.
  const Case cases[] = {
      {BS_PUSHBUTTON, {0, 0, 0}},   {BS_CHECKBOX, {0, 0, 0}},     {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},   {BS_AUTORADIOBUTTON, {1, 1, 1}}, {BS_RADIOBUTTON, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Without this, the second kind would be compared with six entries instead of its own three.
    heard_.clear();
    HWND b = Control(u"Button", c.kind, 300, u"x");
    for (LRESULT want : c.afterClicks) {
      SendMessageW(b, BM_CLICK, 0, 0);
      EXPECT_EQ(want, SendMessageW(b, BM_GETCHECK, 0, 0)) << "kind " << c.kind;
    }
    EXPECT_EQ((V{"command 300 0", "command 300 0", "command 300 0"}), heard_) << "BN_CLICKED each time, kind " << c.kind;
    DestroyWindow(b);
  }
}

TEST_F(ControlsTest, SetCheckKeepsToTheKindsStates) {
  HWND two = Control(u"Button", BS_AUTOCHECKBOX, 1);
  HWND three = Control(u"Button", BS_AUTO3STATE, 2);
  HWND push = Control(u"Button", BS_PUSHBUTTON, 3);
  SendMessageW(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(BST_CHECKED, SendMessageW(two, BM_GETCHECK, 0, 0)) << "a two-state box has no third state";
  SendMessageW(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(BST_INDETERMINATE, SendMessageW(three, BM_GETCHECK, 0, 0));
  SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(0, SendMessageW(push, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(heard_.empty()) << "BM_SETCHECK notifies nobody";
  // heard_ is still empty at this point, so one more emptiness check after the click is enough to
  // show that the disabled box sent nothing.
  EnableWindow(two, FALSE);
  SendMessageW(two, BM_CLICK, 0, 0);
  EXPECT_TRUE(heard_.empty()) << "a disabled button is not clicked";
}

TEST_F(ControlsTest, AutoRadioButtonsOfAGroupUncheckEachOther) {
  // A group runs from a control with WS_GROUP up to the next one that has it, in creation order.
  // So 11, 12 and 13 form one group and 14 starts another; creating them in a different order
  // would change who unchecks whom.
  HWND a = Control(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 11);
  HWND b = Control(u"Button", BS_AUTORADIOBUTTON, 12);
  HWND c = Control(u"Button", BS_AUTORADIOBUTTON, 13);
  HWND other = Control(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 14);
  // Checked before the clicks, so that a click reaching beyond its own group would show as a lost
  // check on 14.
  SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(a, BM_CLICK, 0, 0);
  SendMessageW(c, BM_CLICK, 0, 0);
  EXPECT_EQ(0, SendMessageW(a, BM_GETCHECK, 0, 0));
  EXPECT_EQ(0, SendMessageW(b, BM_GETCHECK, 0, 0));
  EXPECT_EQ(1, SendMessageW(c, BM_GETCHECK, 0, 0));
  EXPECT_EQ(1, SendMessageW(other, BM_GETCHECK, 0, 0)) << "another group keeps its check";
}

TEST_F(ControlsTest, EditsTypeByTheirStyleAndNotify) {
  struct Case {
    DWORD style;
    // 0 means that no EM_LIMITTEXT is sent and the edit keeps its default limit.
    int limit;
    const char16_t* typed;
    const char16_t* result;
  };
  const Case cases[] = {
      {0, 0, u"Ab1", u"Ab1"},          {ES_NUMBER, 0, u"1a2", u"12"},     {ES_UPPERCASE, 0, u"ab", u"AB"},
      {ES_LOWERCASE, 0, u"AB", u"ab"}, {ES_READONLY, 0, u"ab", u""},      {0, 2, u"abc", u"ab"},
  };
  for (const Case& c : cases) {
    HWND e = Control(u"Edit", c.style, 20);
    if (c.limit) SendMessageW(e, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    // Each character goes straight in as WM_CHAR, so the filter is applied per character: with
    // ES_NUMBER, "1a2" loses only its middle character and the typing goes on to give "12".
    for (const char16_t* p = c.typed; *p; ++p) SendMessageW(e, WM_CHAR, *p, 0);
    WCHAR buf[16];
    GetWindowTextW(e, buf, 16);
    EXPECT_EQ(std::u16string(c.result), buf) << "style " << c.style;
    DestroyWindow(e);
  }
}

TEST_F(ControlsTest, EditSelectionUndoAndModifyFlag) {
  HWND e = Control(u"Edit", 0, 21, u"Hello");
  heard_.clear();
  EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
  // The end of a selection is exclusive: 1 to 3 covers "el" in "Hello", which is why replacing it
  // with "EE" gives "HEElo".
  SendMessageW(e, EM_SETSEL, 1, 3);
  DWORD a = 0, b = 0;
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(1u, a);
  EXPECT_EQ(3u, b);
  // TRUE asks for the replacement to be undoable; the EM_CANUNDO and EM_UNDO checks below depend
  // on it.
  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"EE"));
  WCHAR buf[16];
  GetWindowTextW(e, buf, 16);
  EXPECT_EQ(std::u16string(u"HEElo"), buf);
  EXPECT_EQ((V{"command 21 1024", "command 21 768"}), heard_) << "EN_UPDATE then EN_CHANGE";
  EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));
  GetWindowTextW(e, buf, 16);
  EXPECT_EQ(std::u16string(u"Hello"), buf);
  SendMessageW(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  // The edit was marked as modified by the replacement above, so this also shows that setting the
  // text puts the flag back to FALSE.
  SetWindowTextW(e, u"New");
  EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0)) << "setting the text is no change by the user";
  SendMessageW(e, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
}

TEST_F(ControlsTest, ListBoxesSortFindSelectAndRefuseBadIndexes) {
  HWND l = Control(u"ListBox", LBS_SORT | LBS_NOTIFY | LBS_HASSTRINGS, 30, u"", 120, 100);
  // Added out of order on purpose for LBS_SORT, which ignores case: "a4" comes before "A5".
  // Sorting by character code would put "A5" first and "a4" last.
  for (const char16_t* s : {u"Letter", u"a4", u"Legal", u"A5"}) SendMessageW(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const char16_t* order[] = {u"a4", u"A5", u"Legal", u"Letter"};
  ASSERT_EQ(4, SendMessageW(l, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < 4; ++i) {
    WCHAR buf[16];
    // LB_GETTEXT returns the length without the terminator, for example 5 for "Legal".
    EXPECT_EQ(static_cast<LRESULT>(std::u16string(order[i]).size()), SendMessageW(l, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf)));
    EXPECT_EQ(std::u16string(order[i]), buf);
  }
  // A start of -1 searches from the first entry. The match is a prefix without regard to case, so
  // "le" fits both "Legal" at 2 and "Letter" at 3, and the lower index wins.
  EXPECT_EQ(2, SendMessageW(l, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"le")));
  EXPECT_EQ(3, SendMessageW(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"LETTER")));
  EXPECT_EQ(LB_ERR, SendMessageW(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"B5")));
  EXPECT_EQ(LB_ERR, SendMessageW(l, LB_GETTEXTLEN, 9, 0));
  EXPECT_EQ(LB_ERR, SendMessageW(l, LB_SETCURSEL, 9, 0));
  EXPECT_EQ(1, SendMessageW(l, LB_SETCURSEL, 1, 0));
  EXPECT_TRUE(SendMessageW(l, LB_SETITEMDATA, 1, 77));
  EXPECT_EQ(77, SendMessageW(l, LB_GETITEMDATA, 1, 0));
  // Removing "a4" at 0 shifts the rest up by one, so the selected "A5" goes from index 1 to index
  // 0.
  EXPECT_EQ(3, SendMessageW(l, LB_DELETESTRING, 0, 0)) << "the count left";
  EXPECT_EQ(0, SendMessageW(l, LB_GETCURSEL, 0, 0)) << "the selection moves with its entry";
  EXPECT_TRUE(heard_.empty()) << "the program's selection notifies nobody";
  heard_.clear();
  // Moves from "A5" at 0 to "Legal" at 1. Unlike LB_SETCURSEL above, this counts as the user's
  // doing and is reported.
  SendMessageW(l, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(1, SendMessageW(l, LB_GETCURSEL, 0, 0));
  EXPECT_EQ((V{"command 30 1"}), heard_) << "a key moves the selection: LBN_SELCHANGE";
}

// A list box scrolls no further than its last page: a list whose entries
// all fit stays at its first, a longer one stops where its last entry is
// at the bottom.
TEST_F(ControlsTest, ListBoxesScrollNoFurtherThanTheirLastPage) {
  // The highest possible top is the number of entries less the six that fit, and never below 0.
  // With 20 entries, 3 is taken as asked, while 19 is cut to 14; with 4 entries every request ends
  // at 0.
  const struct {
    int entries;
    int asked;
    LRESULT top;
  } cases[] = {{4, 2, 0}, {4, 3, 0}, {20, 3, 3}, {20, 19, 20 - 6}};
  for (const auto& c : cases) {
    // Six entries of 16 pixels fit in 96 (no border).
    HWND l = Control(u"ListBox", LBS_NOTIFY | LBS_HASSTRINGS, 31, u"", 120, 96);
    for (int n = 0; n < c.entries; ++n) SendMessageW(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"entry"));
    // A request that is cut back still reports success, so only LB_GETTOPINDEX tells where the
    // list really stands.
    EXPECT_EQ(0, SendMessageW(l, LB_SETTOPINDEX, static_cast<WPARAM>(c.asked), 0));
    EXPECT_EQ(c.top, SendMessageW(l, LB_GETTOPINDEX, 0, 0)) << c.entries << " entries, top " << c.asked;
    DestroyWindow(l);
  }
}

TEST_F(ControlsTest, ComboBoxListsAndTheirSelectionField) {
  HWND c = Control(u"ComboBox", CBS_DROPDOWNLIST | CBS_HASSTRINGS, 40, u"", 120, 200);
  for (const char16_t* s : {u"Tray 1", u"Tray 2"}) SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Adding strings selects nothing, so the field stays empty until CB_SETCURSEL.
  EXPECT_EQ(CB_ERR, SendMessageW(c, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(0, GetWindowTextLengthW(c));
  EXPECT_EQ(1, SendMessageW(c, CB_SETCURSEL, 1, 0));
  WCHAR buf[16];
  GetWindowTextW(c, buf, 16);
  EXPECT_EQ(std::u16string(u"Tray 2"), buf) << "the field shows the selection";
  // CB_ERR is not just a refusal here: the earlier selection of "Tray 2" is lost as well.
  EXPECT_EQ(CB_ERR, SendMessageW(c, CB_SETCURSEL, 5, 0));
  EXPECT_EQ(CB_ERR, SendMessageW(c, CB_GETCURSEL, 0, 0)) << "a bad index clears the selection";
  EXPECT_EQ(FALSE, SendMessageW(c, CB_LIMITTEXT, 3, 0)) << "a list without an edit has no limit";
  // The 200 given at creation makes room for the dropped list, so the window rectangle must come
  // out much smaller while the list is closed.
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_LT(r.bottom - r.top, 40) << "closed, the window is the field's height";

  HWND d = Control(u"ComboBox", CBS_DROPDOWN, 41, u"", 120, 200);
  EXPECT_EQ(1001, GetDlgCtrlID(GetWindow(d, GW_CHILD))) << "the edit of a drop-down combo box";
  heard_.clear();
  // The action is only queued here; PlayNextOn takes it and types into the combo box found under
  // the parent.
  plat::ui::PushActions({plat::ui::Type(41, u"ab")});
  EXPECT_TRUE(plat::ui::PlayNextOn(Parent()));
  EXPECT_EQ((V{"command 41 3", "command 41 6", "command 41 5", "command 41 6", "command 41 5"}), heard_)
      << "CBN_SETFOCUS, then CBN_EDITUPDATE and CBN_EDITCHANGE per character";
}

}  // namespace
