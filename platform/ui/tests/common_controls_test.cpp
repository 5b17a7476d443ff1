// The common controls' message contracts and notifications: trackbar,
// up-down with its buddy, list view, tree view, tooltips, tab and image lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"
#include "win/commctrl.h"
#include "win/wingdi.h"

namespace {

using V = std::vector<std::string>;

// Drives the common controls with messages and with scripted user actions, then checks both the
// state they answer with and the lines the recording parent heard. An action is queued with
// PushAction and carried out by PlayNextOn, one action a call. Lines pile up in heard_, so a test
// clears it just before a step whose lines it counts. A nonzero notifyAnswer_ makes the parent
// refuse changes until it is set back to 0. Notification codes are compared as signed decimals,
// the form in which the recorder writes them.
std::string Code(UINT code) { return std::to_string(static_cast<int>(code)); }

class CommonControlsTest : public pcltest::UiTest {};

TEST_F(CommonControlsTest, TrackbarsClampAndReportAPersonsMove) {
  HWND t = Control(TRACKBAR_CLASSW, TBS_AUTOTICKS, 50, u"", 200, 30);
  // The low word is the minimum and the high word the maximum.
  SendMessageW(t, TBM_SETRANGE, TRUE, MAKELPARAM(10, 20));
  EXPECT_EQ(10, SendMessageW(t, TBM_GETRANGEMIN, 0, 0));
  EXPECT_EQ(20, SendMessageW(t, TBM_GETRANGEMAX, 0, 0));
  SendMessageW(t, TBM_SETPOS, TRUE, 99);
  EXPECT_EQ(20, SendMessageW(t, TBM_GETPOS, 0, 0)) << "clamped to the range";
  // The range spans 20 - 10 = 10, a fifth of which is 2.
  EXPECT_EQ(2, SendMessageW(t, TBM_GETPAGESIZE, 0, 0)) << "a fifth of the range";
  EXPECT_TRUE(heard_.empty()) << "the program's position is no scroll";
  plat::ui::PushAction(plat::ui::Scroll(50, 12));
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  EXPECT_EQ(12, SendMessageW(t, TBM_GETPOS, 0, 0));
  // The two thumb codes carry the position, while the closing ENDTRACK carries 0.
  EXPECT_EQ((V{"hscroll 5 12", "hscroll 4 12", "hscroll 8 0"}), heard_) << "THUMBTRACK, THUMBPOSITION, ENDTRACK";
  heard_.clear();
  // Page down moves by the page size: 12 + 2 = 14. A page code carries no position, hence the 0 in
  // "hscroll 3 0"; a parent has to ask with TBM_GETPOS.
  SendMessageW(t, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(14, SendMessageW(t, TBM_GETPOS, 0, 0));
  EXPECT_EQ((V{"hscroll 3 0", "hscroll 8 0"}), heard_);
}

TEST_F(CommonControlsTest, UpDownsAskTheirParentAndShowThePositionInTheBuddy) {
  // The edit has to be created before the up-down, because UDS_AUTOBUDDY takes the window that
  // precedes the control as its buddy.
  HWND edit = Control(u"Edit", ES_NUMBER, 60, u"", 60, 20);
  HWND ud = Control(UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 61, u"", 16, 20);
  EXPECT_EQ(edit, reinterpret_cast<HWND>(SendMessageW(ud, UDM_GETBUDDY, 0, 0)));
  SendMessageW(ud, UDM_SETRANGE32, 1, 2000);
  SendMessageW(ud, UDM_SETPOS32, 0, 1500);
  WCHAR buf[16];
  GetWindowTextW(edit, buf, 16);
  EXPECT_EQ(std::u16string(u"1,500"), buf) << "thousands are separated";
  // The up-down reads its position back from the buddy's text. With a text that is no number it
  // answers the last good position, 1500, and raises the error flag; UDM_GETPOS reports the same
  // error in its high word.
  SetWindowTextW(edit, u"abc");
  BOOL bad = FALSE;
  EXPECT_EQ(1500, SendMessageW(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&bad)));
  EXPECT_TRUE(bad) << "a buddy text that is no number";
  EXPECT_NE(0, HIWORD(SendMessageW(ud, UDM_GETPOS, 0, 0)));
  SetWindowTextW(edit, u"7");
  // Cleared after the text change, because the edit's own notifications would otherwise come
  // before the UDN_DELTAPOS expected at the front.
  heard_.clear();
  plat::ui::PushAction(plat::ui::Scroll(61, 9));
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  EXPECT_EQ(9, SendMessageW(ud, UDM_GETPOS32, 0, 0));
  // UDN_DELTAPOS first, the buddy's new text (its EN_ notifications), then the scroll.
  ASSERT_GE(heard_.size(), 3u);
  EXPECT_EQ("notify 61 " + Code(UDN_DELTAPOS), heard_.front());
  // Counted from the end, so the number of edit notifications in the middle stays open. Both
  // scroll lines carry the new position 9, unlike the trackbar's ENDTRACK.
  EXPECT_EQ("vscroll 4 9", heard_[heard_.size() - 2]);
  EXPECT_EQ("vscroll 8 9", heard_.back());
  notifyAnswer_ = 1;  // the parent refuses the change
  // A point near the top of the 20 high control hits the upper arrow, which would step 9 to 10 if
  // the parent agreed.
  SendMessageW(ud, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 1));
  EXPECT_EQ(9, SendMessageW(ud, UDM_GETPOS32, 0, 0));
}

// Automatic widths: a column as wide as its widest text, and the last
// column with its heading filling what the others leave of the list; the
// header follows.
TEST_F(CommonControlsTest, ListViewColumnsSizeThemselvesToTheirTexts) {
  HWND lv = Control(WC_LISTVIEWW, LVS_REPORT, 71, u"", 300, 150);
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    // Both columns start at 50, so a later width that differs shows that the automatic sizing took
    // place.
    col.cx = 50;
    col.pszText = const_cast<LPWSTR>(i == 0 ? u"Pages" : u"Settings");
    SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
  }
  const std::u16string texts[] = {u"1", u"a longer text"};
  for (int i = 0; i < 2; ++i) {
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = const_cast<LPWSTR>(texts[i].c_str());
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  }
  // The widest text of column 0 is in row 1, so measuring the first row alone would not do. The
  // result is held between two bounds instead of to an exact number, which would tie the test to
  // the font's measures.
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE);
  const LRESULT first = SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0);
  EXPECT_GT(first, 60) << "the longer text is wider than the 50 given";
  EXPECT_LT(first, 150);
  // Comes after column 0 has its final width, because the last column takes what is left of the
  // client area: its width has to be the client width minus first.
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE_USEHEADER);
  RECT client{};
  GetClientRect(lv, &client);
  EXPECT_EQ(client.right - client.left - first, SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0));
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  // The header is a window of its own with its own item widths, so it is asked separately whether
  // it followed the list.
  SendMessageW(reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0)), HDM_GETITEMW, 0,
               reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(first, item.cxy);
}

TEST_F(CommonControlsTest, ListViewItemsSelectOneAtATimeAndTellTheParent) {
  HWND lv = Control(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 70, u"", 300, 150);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.cx = 100;
  col.pszText = const_cast<LPWSTR>(u"Name");
  EXPECT_EQ(0, SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)));
  for (int i = 0; i < 3; ++i) {
    std::u16string t = u"Stamp " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = i;
    // The string ends with this pass of the loop, so the control must have copied the text by
    // then; reading row 2 back further down shows that it did.
    it.pszText = &t[0];
    it.lParam = 100 + i;
    EXPECT_EQ(i, SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
  }
  EXPECT_EQ(3, SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
  heard_.clear();
  plat::ui::PushActions({plat::ui::PickIndex(70, 1), plat::ui::PickText(70, u"Stamp C")});
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  // A start of -1 searches from before the first row. Row 2 is "Stamp C", the one picked by its
  // text.
  EXPECT_EQ(2, SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  EXPECT_EQ(1, SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0));
  int changing = 0, changed = 0, clicks = 0;
  for (const std::string& h : heard_) {
    changing += h == "notify 70 " + Code(LVN_ITEMCHANGING);
    changed += h == "notify 70 " + Code(LVN_ITEMCHANGED);
    clicks += h == "notify 70 " + Code(NM_CLICK);
  }
  EXPECT_EQ(3, changed) << "item 1 selected, item 1 deselected, item 2 selected";
  // Each change is asked about with LVN_ITEMCHANGING before it is told with LVN_ITEMCHANGED, so
  // with nothing refused the two counts agree.
  EXPECT_EQ(changed, changing);
  EXPECT_EQ(2, clicks);
  notifyAnswer_ = TRUE;  // LVN_ITEMCHANGING refused
  LVITEMW st{};
  st.stateMask = LVIS_SELECTED;
  st.state = LVIS_SELECTED;
  // Row 0 is not selected at this point, so the call asks for a real change and the parent gets to
  // refuse it.
  EXPECT_FALSE(SendMessageW(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st)));
  notifyAnswer_ = 0;
  WCHAR buf[32];
  LVITEMW get{};
  get.iSubItem = 0;
  get.pszText = buf;
  get.cchTextMax = 32;
  // The answer is the length without the terminator: "Stamp C" has 7 units.
  EXPECT_EQ(7, SendMessageW(lv, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&get)));
  EXPECT_EQ(std::u16string(u"Stamp C"), buf);
  EXPECT_TRUE(SendMessageW(lv, LVM_DELETEITEM, 0, 0));
  EXPECT_EQ(2, SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
}

// Clicks with Ctrl and Shift held select rows as a person does: Ctrl
// toggles a row, Shift selects from the anchor (the last plain or Ctrl
// click), both add the range; a list of one selection takes each click as
// a plain one. The parent hears every row that changed.
TEST_F(CommonControlsTest, ListViewClicksWithKeysHeldSelectSeveralRows) {
  const struct {
    const char* what;
    DWORD style;
    std::vector<std::pair<int, UINT>> clicks;  // row, keys held
    // Listed in ascending order, as LVM_GETNEXTITEM finds them. Clicks on 0, Ctrl+4 and Shift+2
    // give {2, 3, 4}: Ctrl moves the anchor to 4, then Shift selects from 2 to 4 and drops row 0.
    std::vector<int> selected;
    // The row clicked last, whichever keys were held.
    int focused;
    // The anchor that a Shift click measures from. A plain or Ctrl click moves it and a Shift
    // click leaves it, except that the first Shift click without an anchor sets it to its own row.
    int mark;
  } cases[] = {
      {"a plain click selects its row alone", 0, {{1, 0}, {3, 0}}, {3}, 3, 3},
      {"Ctrl adds a row", 0, {{1, 0}, {3, MK_CONTROL}}, {1, 3}, 3, 3},
      {"Ctrl on a selected row takes it out", 0, {{1, 0}, {3, MK_CONTROL}, {1, MK_CONTROL}}, {3}, 1, 1},
      {"Shift selects from the anchor, down", 0, {{1, 0}, {3, MK_SHIFT}}, {1, 2, 3}, 3, 1},
      {"Shift selects from the anchor, up", 0, {{3, 0}, {0, MK_SHIFT}}, {0, 1, 2, 3}, 0, 3},
      {"a second Shift click keeps the anchor", 0, {{2, 0}, {4, MK_SHIFT}, {1, MK_SHIFT}}, {1, 2}, 1, 2},
      {"Shift drops rows outside the range", 0, {{0, 0}, {4, MK_CONTROL}, {2, MK_SHIFT}}, {2, 3, 4}, 2, 4},
      {"Ctrl+Shift adds the range", 0, {{0, 0}, {3, MK_CONTROL}, {4, MK_CONTROL | MK_SHIFT}}, {0, 3, 4}, 4, 3},
      {"Shift without an anchor selects the row", 0, {{2, MK_SHIFT}}, {2}, 2, 2},
      {"one selection: Ctrl is a plain click", LVS_SINGLESEL, {{1, 0}, {3, MK_CONTROL}}, {3}, 3, 3},
      {"one selection: Shift is a plain click", LVS_SINGLESEL, {{1, 0}, {3, MK_SHIFT}}, {3}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new list for each case, so that no selection, focus or anchor carries over. The lists
    // share the id 71, which is why each is destroyed before the next is made: PickIndex finds its
    // control by id.
    HWND lv = Control(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | c.style, 71, u"", 300, 150);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = const_cast<LPWSTR>(u"Page");
    SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < 5; ++i) {
      std::u16string t = u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + i));
      LVITEMW it{};
      it.mask = LVIF_TEXT;
      it.iItem = i;
      it.pszText = &t[0];
      SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
    }
    for (const auto& click : c.clicks) {
      plat::ui::PushAction(plat::ui::PickIndex(71, click.first, click.second));
      ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
    }
    std::vector<int> selected;
    // The condition itself advances i: each row found becomes the start of the next search, and -1
    // ends the loop. With rows 1 and 3 selected, i runs -1, 1, 3, -1.
    for (int i = -1; (i = static_cast<int>(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                        LVNI_SELECTED))) >= 0;) {
      selected.push_back(i);
    }
    EXPECT_EQ(c.selected, selected);
    EXPECT_EQ(static_cast<LRESULT>(c.selected.size()), SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0));
    EXPECT_EQ(c.focused, SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    EXPECT_EQ(c.mark, SendMessageW(lv, LVM_GETSELECTIONMARK, 0, 0));
    DestroyWindow(lv);
  }
  // Every row a Shift click changes is told, one LVN_ITEMCHANGED each, and
  // a row the parent refuses stays as it was.
  HWND lv = Control(WC_LISTVIEWW, LVS_REPORT, 72, u"", 300, 150);
  LVCOLUMNW col{};
  // Neither the column nor the rows have a text here, as the rows are picked by index only.
  col.mask = LVCF_WIDTH;
  col.cx = 100;
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
  for (int i = 0; i < 4; ++i) {
    LVITEMW it{};
    it.iItem = i;
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  }
  plat::ui::PushAction(plat::ui::PickIndex(72, 0));
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  // Drops the lines of the plain click on row 0, so that the count below covers the Shift click
  // alone.
  heard_.clear();
  plat::ui::PushAction(plat::ui::PickIndex(72, 3, MK_SHIFT));
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  int changed = 0;
  for (const std::string& h : heard_) changed += h == "notify 72 " + Code(LVN_ITEMCHANGED);
  EXPECT_EQ(4, changed) << "row 0 loses the focus, rows 1 and 2 are selected, row 3 selected and focused";
  // Row 0 has lost the focus but not its selection, as it is the anchor end of the range 0 to 3.
  EXPECT_EQ(4, SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0));
  // Ctrl on the selected row 0 would take it out and leave 3 rows; the refusal keeps all 4.
  plat::ui::PushAction(plat::ui::PickIndex(72, 0, MK_CONTROL));
  notifyAnswer_ = TRUE;  // LVN_ITEMCHANGING refused
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  notifyAnswer_ = 0;
  EXPECT_EQ(4, SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0));
  // Keys are held only on a list view's row.
  Control(u"ListBox", 0, 73, u"", 100, 100);
  // The result of PlayNextOn is not checked. The outcome is read from the list of played actions,
  // whose last entry must not be marked done; the check for an empty list has to come before
  // back().
  plat::ui::PushAction(plat::ui::PickIndex(73, 0, MK_CONTROL));
  plat::ui::PlayNextOn(Parent());
  const auto played = plat::ui::PlayedActions();
  ASSERT_FALSE(played.empty());
  EXPECT_FALSE(played.back().done);
}

TEST_F(CommonControlsTest, TreeViewsNestSelectAndLetTheParentRefuse) {
  HWND tv = Control(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_LINESATROOT, 80, u"", 200, 150);
  // Adds each item after its existing siblings, so the tree's order is the order of the calls.
  auto insert = [&](HTREEITEM parent, const char16_t* text) {
    TVINSERTSTRUCTW is{};
    is.hParent = parent;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<LPWSTR>(text);
    return TreeView_InsertItem(tv, &is);
  };
  // Builds two top-level items with A4 below Paper; the checks that follow walk each kind of link
  // once: root, child, next sibling and parent.
  HTREEITEM paper = insert(TVI_ROOT, u"Paper");
  HTREEITEM a4 = insert(paper, u"A4");
  HTREEITEM finishing = insert(TVI_ROOT, u"Finishing");
  EXPECT_EQ(3u, TreeView_GetCount(tv));
  EXPECT_EQ(paper, TreeView_GetRoot(tv));
  EXPECT_EQ(a4, TreeView_GetChild(tv, paper));
  EXPECT_EQ(finishing, TreeView_GetNextSibling(tv, paper));
  EXPECT_EQ(paper, TreeView_GetParent(tv, a4));
  heard_.clear();
  // The index counts visible rows. Paper is still collapsed, so A4 takes no row and index 1 is
  // Finishing; the expansion further down therefore has to come after this pick.
  plat::ui::PushAction(plat::ui::PickIndex(80, 1));  // the visible rows: Paper, Finishing
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  EXPECT_EQ(finishing, TreeView_GetSelection(tv));
  ASSERT_GE(heard_.size(), 2u);
  // Only the last two lines are compared, so notifications that come before the selection change
  // don't matter.
  EXPECT_EQ("notify 80 " + Code(TVN_SELCHANGINGW), heard_[heard_.size() - 2]);
  EXPECT_EQ("notify 80 " + Code(TVN_SELCHANGEDW), heard_.back());
  EXPECT_TRUE(TreeView_Expand(tv, paper, TVE_EXPAND));
  EXPECT_TRUE(SendMessageW(tv, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(paper), TVIS_EXPANDED));
  notifyAnswer_ = TRUE;
  EXPECT_FALSE(TreeView_SelectItem(tv, a4)) << "TVN_SELCHANGING refused";
  // The refused selection leaves the earlier one in place instead of clearing it.
  EXPECT_EQ(finishing, TreeView_GetSelection(tv));
  notifyAnswer_ = 0;
  EXPECT_TRUE(TreeView_DeleteItem(tv, paper));
  EXPECT_EQ(1u, TreeView_GetCount(tv)) << "the item and its children";
}

TEST_F(CommonControlsTest, TooltipsKeepTheirToolsTexts) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 100, 20, Parent(),
                             nullptr, nullptr, nullptr);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = Parent();
  ti.uId = 5;
  ti.lpszText = const_cast<LPWSTR>(u"Number of copies");
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  ti.lpszText = const_cast<LPWSTR>(u"Copies");
  // A tool is known by its window and id together. Both are unchanged in ti, so this replaces the
  // text of the tool added above instead of adding another.
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  WCHAR buf[80] = {};
  ti.lpszText = buf;
  // The 80 is the size of buf in characters, and lpszText now names the place to write to instead
  // of a text to read.
  SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(std::u16string(u"Copies"), buf);
  // The answer is the previous width; -1 means that none had been set.
  EXPECT_EQ(-1, SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300));
  EXPECT_EQ(300, SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0));
  // A text asked for when shown comes from the tool's window.
  ti.uId = 6;
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  heard_.clear();
  buf[0] = 0;
  // lpszText still holds the callback marker from adding the tool, so it has to point at the
  // buffer again before the text is fetched.
  ti.lpszText = buf;
  SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  // The tool's window is the recording parent, so fetching the text shows there as one request
  // that bears the tool's id, 6.
  EXPECT_EQ((V{"notify 6 " + Code(TTN_GETDISPINFOW)}), heard_);
  // Takes out tool 6, the one ti names, and leaves tool 5.
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
}

TEST_F(CommonControlsTest, TabsRefuseAChangeTheParentRefuses) {
  HWND tab = Control(WC_TABCONTROLW, 0, 90, u"", 300, 100);
  for (const char16_t* t : {u"General", u"Paper"}) {
    TCITEMW it{};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<LPWSTR>(t);
    // An index past the end appends, so General becomes tab 0 and Paper tab 1.
    SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&it));
  }
  EXPECT_EQ(2, SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  // The first tab inserted becomes the current one without a selection change by the test.
  EXPECT_EQ(0, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  plat::ui::PushActions({plat::ui::PickText(90, u"Paper")});
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  EXPECT_EQ(1, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  // heard_ was not cleared before this, so the exact match also shows that inserting the tabs sent
  // the parent no recorded message.
  EXPECT_EQ((V{"notify 90 " + Code(TCN_SELCHANGING), "notify 90 " + Code(TCN_SELCHANGE)}), heard_);
  notifyAnswer_ = TRUE;
  // The left arrow would go from tab 1 to tab 0; the refusal keeps tab 1.
  SendMessageW(tab, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(1, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
}

TEST_F(CommonControlsTest, ImageListsCutBitmapsIntoPictures) {
  HIMAGELIST l = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  ASSERT_NE(nullptr, l);
  // A picture width of zero is turned down with NULL.
  EXPECT_EQ(nullptr, ImageList_Create(0, 16, ILC_COLOR32, 1, 1));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 48;
  // A negative height makes the rows run from the top down. The width of 48 holds three pictures
  // of 16.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP strip = static_cast<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(nullptr, strip);
  auto* px = static_cast<uint32_t*>(bits);
  // i % 48 is the column, so the first picture is all magenta and the other two are green. Magenta
  // has equal red and blue, so 0xFF00FF is the same color in the bitmap's byte order and in
  // RGB(255, 0, 255).
  for (int i = 0; i < 48 * 16; ++i) px[i] = (i % 48) < 16 ? 0xFF00FF : 0x00FF00;
  // The answer is the index of the first picture added, not how many were added: 0 for an empty
  // list, with 48 / 16 = 3 pictures in it afterwards.
  EXPECT_EQ(0, ImageList_AddMasked(l, strip, RGB(255, 0, 255)));
  EXPECT_EQ(3, ImageList_GetImageCount(l));
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(l, &cx, &cy));
  EXPECT_EQ(16, cx);
  EXPECT_TRUE(ImageList_Remove(l, 0));
  EXPECT_EQ(2, ImageList_GetImageCount(l));
  EXPECT_FALSE(ImageList_Remove(l, 5));
  // An index of -1 removes every picture, whereas 5, past the two that are left, fails and removes
  // nothing.
  EXPECT_TRUE(ImageList_Remove(l, -1));
  EXPECT_EQ(0, ImageList_GetImageCount(l));
  // The list holds copies of the pictures, so the bitmap stays the test's own to delete.
  DeleteObject(strip);
  EXPECT_TRUE(ImageList_Destroy(l));
}

}  // namespace
