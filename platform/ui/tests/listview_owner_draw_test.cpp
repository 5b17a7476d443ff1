// Owner-drawn report lists: the parent measures the rows and draws each
// visible row with its state; the cells' rectangles; and column widths
// that the header shows the same, whoever set them.
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"
#include "win/commctrl.h"
#include "win/wingdi.h"

namespace {

// Checks a report list whose rows are measured and drawn by its parent, then the cell rectangles
// and the shared column widths. OwnerProc answers the two owner-draw messages and leaves its
// traces in g_measured and g_drawn, which the test resets before it creates the list. Taking a
// snapshot of the parent gets the rows drawn, so the records are read only after it. The later
// checks build on the columns and rows set up before them.
struct Drawn {
  UINT row;
  UINT state;
  RECT rect;
};

std::vector<Drawn> g_drawn;
int g_measured = 0;

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    if (mis->CtlType == ODT_LISTVIEW) {
      ++g_measured;
      // This height fixes the geometry below: row i starts at 20 + 24 * i, under a header of 20
      // pixels.
      mis->itemHeight = 24;
      return TRUE;
    }
  }
  if (m == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    if (dis->CtlType == ODT_LISTVIEW) {
      // The fields are copied because the structure behind lParam is only good while the message
      // is handled.
      g_drawn.push_back(Drawn{dis->itemID, dis->itemState, dis->rcItem});
      return TRUE;
    }
  }
  return DefWindowProcW(h, m, w, l);
}

class OwnerDrawListTest : public pcltest::UiTest {};

TEST_F(OwnerDrawListTest, TheParentMeasuresAndDrawsEachVisibleRow) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = u"OwnerDrawParent";
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, u"OwnerDrawParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                nullptr, nullptr);
  // The reset comes before the list is created, as the measure message arrives during that call.
  g_measured = 0;
  g_drawn.clear();
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 280,
                              90, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  EXPECT_EQ(1, g_measured) << "the row height is asked for when the list is made";
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.pszText = const_cast<LPWSTR>(u"A");
  for (int width : {50, 70}) {
    column.cx = width;
    // Index 9 is past the last column, so each insert appends: column 0 covers 0 to 50 and column
    // 1 covers 50 to 120.
    SendMessageW(list, LVM_INSERTCOLUMNW, 9, reinterpret_cast<LPARAM>(&column));
  }
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<LPWSTR>(u"row");
  for (int i = 0; i < 5; ++i) {
    item.iItem = i;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  // The item index goes in wParam, so row 1 alone gets the selection and the focus.
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::ui::SnapshotPixels(parent, &w, &h, &px));
  // 90 pixels less the 20 of the header: rows 0 to 2 of 24 pixels start in view.
  ASSERT_EQ(3u, g_drawn.size());
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(i, g_drawn[i].row);
    EXPECT_EQ(static_cast<LONG>(20 + 24 * i), g_drawn[i].rect.top);
    EXPECT_EQ(24, g_drawn[i].rect.bottom - g_drawn[i].rect.top);
  }
  EXPECT_EQ(static_cast<UINT>(ODS_SELECTED | ODS_FOCUS), g_drawn[1].state);
  EXPECT_EQ(0u, g_drawn[0].state);

  // The cells: sub-item 0's bounds are the row; sub-item 1 its column.
  struct Case {
    UINT message;
    int sub, part;
    RECT want;
  } cases[] = {
      {LVM_GETITEMRECT, 0, LVIR_BOUNDS, {0, 44, 280, 68}},
      {LVM_GETSUBITEMRECT, 0, LVIR_BOUNDS, {0, 44, 280, 68}},
      {LVM_GETSUBITEMRECT, 1, LVIR_BOUNDS, {50, 44, 120, 68}},
      {LVM_GETSUBITEMRECT, 1, LVIR_ICON, {50, 44, 50, 68}},  // no picture list: no icon
      {LVM_GETSUBITEMRECT, 1, LVIR_LABEL, {50, 44, 120, 68}},
  };
  for (const Case& c : cases) {
    // The rectangle carries the question in: left holds the part and top the sub-item. The answers
    // are for row 1, which runs from 20 + 24 = 44 to 68.
    RECT r{c.part, c.sub, 0, 0};
    ASSERT_TRUE(SendMessageW(list, c.message, 1, reinterpret_cast<LPARAM>(&r))) << c.sub << " " << c.part;
    EXPECT_EQ(c.want.left, r.left) << c.sub << " " << c.part;
    EXPECT_EQ(c.want.top, r.top) << c.sub << " " << c.part;
    EXPECT_EQ(c.want.right, r.right) << c.sub << " " << c.part;
    EXPECT_EQ(c.want.bottom, r.bottom) << c.sub << " " << c.part;
  }
  RECT bad{LVIR_BOUNDS, 2, 0, 0};
  EXPECT_FALSE(SendMessageW(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&bad))) << "no third column";

  // A width set through the list is the header's too; the header's
  // dividers size the list's columns.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // Column 1 keeps its 70 pixels and moves along, so it now covers 90 to 160.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(90, 0));
  RECT second{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(90, second.left);
  // The press lands on column 1's right divider, 90 + 70 = 160. Moving it 20 pixels left leaves a
  // width of 70 - 20 = 50.
  SendMessageW(header, WM_LBUTTONDOWN, 1, MAKELPARAM(160, 5));
  SendMessageW(header, WM_MOUSEMOVE, 1, MAKELPARAM(140, 5));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(140, 5));
  EXPECT_EQ(50, SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0)) << "the divider at 160 dragged to 140";
  DestroyWindow(parent);
}

}  // namespace
