// Snapshots: a dialog painted through its controls' messages into its
// surface and written as a PNG that decodes to the window's size, with the
// classic colours where the frame, a button face and an edit field are.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "win/commctrl.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// Proc and the test find these controls by their numbers, so an id changed here must be changed
// there too. WS_GROUP on 1004 starts the radio group that 1005 belongs to.
const char kScript[] = R"(
DIALOG 100 0 0 220 110
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Document Settings"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Paper" 1000 7 4 206 50
  LTEXT "&Size:" 1006 14 18 40 8
  COMBOBOX 1007 60 16 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "Print on &both sides" 1001 14 34 100 10
  LTEXT "&Copies:" 1003 14 62 40 8
  EDITTEXT 1002 60 60 40 12 ES_NUMBER
  AUTORADIOBUTTON "&Portrait" 1004 120 60 60 10 WS_GROUP
  AUTORADIOBUTTON "&Landscape" 1005 120 72 60 10
  DEFPUSHBUTTON "OK" IDOK 108 90 50 14
  PUSHBUTTON "Cancel" IDCANCEL 163 90 50 14
END
)";

// Fills the controls before the first paint. TRUE for WM_INITDIALOG lets the dialog manager set
// the focus itself; FALSE leaves every other message to the default handling.
INT_PTR CALLBACK Proc(HWND dlg, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) {
    // The strings go in before CB_SETCURSEL, which needs an item to select. The box has no
    // CBS_SORT, so "A4" stays at index 0.
    for (const char16_t* s : {u"A4", u"Letter", u"Legal"}) SendDlgItemMessageW(dlg, 1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageW(dlg, 1007, CB_SETCURSEL, 0, 0);
    SetDlgItemInt(dlg, 1002, 2, FALSE);
    CheckRadioButton(dlg, 1004, 1005, 1004);
    CheckDlgButton(dlg, 1001, BST_CHECKED);
    return TRUE;
  }
  return FALSE;
}

// Pixels lie row by row from the top, three bytes each in the order red, green, blue, with no
// padding between rows.
struct Decoded {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;
  // Gives 0xRRGGBB, the reverse of a COLORREF's byte order. With a width of 10, the pixel (2, 1)
  // starts at byte (1 * 10 + 2) * 3 = 36. The point must lie inside the picture.
  uint32_t At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
    return (static_cast<uint32_t>(rgb[i]) << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
  }
};

// Reads a PNG back through libpng. The size is stored before the format is checked, so `out`
// counts only when the answer is true.
bool Decode(const std::string& path, Decoded* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so the jump point is set before the first call
  // that reads. A damaged file then ends in false with the reader and the file released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  // Only 8-bit RGB passes, since the buffer and the row step below both reckon three bytes a
  // pixel; an RGBA row would need four.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return false;
  }
  out->rgb.resize(static_cast<size_t>(out->width) * out->height * 3);
  for (png_uint_32 y = 0; y < out->height; ++y) png_read_row(png, &out->rgb[y * out->width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  return true;
}

class SnapshotTest : public pcltest::UiTest {};

TEST_F(SnapshotTest, ADialogIsWrittenAsAPictureOfItsControls) {
  HMODULE module = pcltest::CompileModule(root_, kScript);
  HWND dlg = CreateDialogParamW(module, MAKEINTRESOURCEW(100), nullptr, Proc, 0);
  ASSERT_NE(nullptr, dlg);
  // The template has no WS_VISIBLE, so the dialog is shown here. It must also be the active window
  // for the caption colour checked below.
  ShowWindow(dlg, SW_SHOW);
  std::string path = root_.path() + "/dialog.png";
  // With the variable set, the picture goes to that path instead of the temporary root, and the
  // checks read it from there.
  if (const char* keep = getenv("PCLDRV_KEEP_SNAPSHOT")) path = keep;
  std::string error;
  ASSERT_TRUE(plat::ui::SnapshotWindow(dlg, path, &error)) << error;
  Decoded d;
  ASSERT_TRUE(Decode(path, &d));
  // Window rectangles are in screen coordinates while the picture starts at the window's corner,
  // so every point below has r.left and r.top taken off.
  RECT r;
  GetWindowRect(dlg, &r);
  EXPECT_EQ(static_cast<png_uint_32>(r.right - r.left), d.width);
  EXPECT_EQ(static_cast<png_uint_32>(r.bottom - r.top), d.height);
  EXPECT_EQ(0x0A246Au, d.At(static_cast<int>(d.width) - 40, 8)) << "the active caption";
  POINT o{0, 0};
  ClientToScreen(dlg, &o);
  // The picture includes frame and caption; cx and cy are where the client area begins in it.
  int cx = o.x - r.left, cy = o.y - r.top;
  // Two pixels in is left of every control, as the nearest starts 7 dialog units from the edge.
  EXPECT_EQ(0xD4D0C8u, d.At(cx + 2, cy + 150)) << "the dialog's face";
  RECT edit;
  GetWindowRect(GetDlgItem(dlg, 1002), &edit);
  // Near the right end of the field, where the single digit "2" at the left does not reach.
  EXPECT_EQ(0xFFFFFFu, d.At(edit.right - r.left - 4, edit.top - r.top + 4)) << "inside the edit field";
  // The OK button's text is drawn: dark pixels within its face.
  RECT ok;
  GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
  int dark = 0;
  // Four pixels are left out on each side so that the button's dark edges are not counted as text.
  for (int y = ok.top + 4; y < ok.bottom - 4; ++y) {
    for (int x = ok.left + 4; x < ok.right - 4; ++x) dark += d.At(x - r.left, y - r.top) < 0x404040u;
  }
  EXPECT_GT(dark, 10) << "the button's label";
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  // A child window can be taken by itself; the picture then has the control's own width.
  ASSERT_TRUE(plat::ui::SnapshotPixels(GetDlgItem(dlg, IDOK), &w, &h, &px));
  EXPECT_EQ(ok.right - ok.left, w);
  // A handle of no window is refused.
  EXPECT_FALSE(plat::ui::SnapshotWindow(reinterpret_cast<HWND>(0x4321), path, &error));
}

}  // namespace

namespace {

// The ids follow each other because the test reaches the pages as 201 + i.
const char kPages[] = R"(
DIALOG 201 0 0 200 110
  STYLE WS_CHILD
  CAPTION "Paper"
  GROUPBOX "Output" 1000 7 4 186 50
  AUTOCHECKBOX "Print on &both sides" 1001 14 18 100 10
  LTEXT "&Copies:" 1003 14 34 40 8
  EDITTEXT 1002 60 32 40 12 ES_NUMBER
END
DIALOG 202 0 0 200 110
  STYLE WS_CHILD
  CAPTION "Finishing"
  LTEXT "Staple:" 1 7 7 80 8
END
)";

TEST_F(SnapshotTest, AModelessSheetShowsItsTabsAndCurrentPage) {
  HMODULE module = pcltest::CompileModule(root_, kPages, "pages.rsb");
  PROPSHEETPAGEW pages[2] = {};
  // dwFlags stays zero, so each page comes from its template's id and its tab takes the template's
  // CAPTION.
  for (int i = 0; i < 2; ++i) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEW);
    pages[i].hInstance = module;
    pages[i].pszTemplate = MAKEINTRESOURCEW(201 + i);
    pages[i].pfnDlgProc = [](HWND, UINT m, WPARAM, LPARAM) -> INT_PTR { return m == WM_INITDIALOG; };
  }
  PROPSHEETHEADERW h{};
  h.dwSize = sizeof h;
  // PSH_PROPSHEETPAGE says that ppsp points to page structures, not page handles. PSH_MODELESS
  // makes PropertySheetW return at once with the sheet's window, which the test destroys itself.
  h.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
  h.hInstance = module;
  h.pszCaption = u"Printing Preferences";
  h.nPages = 2;
  h.ppsp = pages;
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
  ASSERT_NE(nullptr, sheet);
  std::string path = root_.path() + "/sheet.png";
  if (const char* keep = getenv("PCLDRV_KEEP_SHEET")) path = keep;
  std::string error;
  ASSERT_TRUE(plat::ui::SnapshotWindow(sheet, path, &error)) << error;
  Decoded d;
  ASSERT_TRUE(Decode(path, &d));
  RECT ok;
  GetWindowRect(GetDlgItem(sheet, IDOK), &ok);
  RECT r;
  GetWindowRect(sheet, &r);
  EXPECT_EQ(static_cast<png_uint_32>(r.right - r.left), d.width);
  EXPECT_LT(ok.bottom, r.bottom) << "the buttons lie inside the frame";
  RECT edit;
  // GetDlgItem looks only among direct children, so the edit field is asked of the page and not of
  // the sheet. nStartPage is zero, so page 201, the one with control 1002, is current.
  GetWindowRect(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), 1002), &edit);
  EXPECT_EQ(0xFFFFFFu, d.At(edit.right - r.left - 4, edit.top - r.top + 4)) << "the current page's edit field";
  DestroyWindow(sheet);
}

}  // namespace

namespace {

// UDS_AUTOBUDDY pairs the up-down control with the control before it, so edit field 2 must stay
// directly ahead of 3.
const char kCommon[] = R"(
DIALOG 300 0 0 260 150
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "Controls"
  FONT 8 "MS Shell Dlg"
  CONTROL "" 1 "msctls_trackbar32" TBS_AUTOTICKS|WS_TABSTOP 7 7 120 20
  EDITTEXT 2 135 7 40 12 ES_NUMBER
  CONTROL "" 3 "msctls_updown32" UDS_SETBUDDYINT|UDS_ALIGNRIGHT|UDS_AUTOBUDDY 175 7 10 12
  CONTROL "" 4 "SysListView32" LVS_REPORT|WS_BORDER 7 32 120 60
  CONTROL "" 5 "SysTreeView32" TVS_HASBUTTONS|TVS_LINESATROOT|WS_BORDER 135 32 118 60
  CONTROL "" 6 "msctls_progress32" 0 7 100 246 10
END
)";

INT_PTR CALLBACK CommonProc(HWND dlg, UINT m, WPARAM, LPARAM) {
  if (m != WM_INITDIALOG) return FALSE;
  SendDlgItemMessageW(dlg, 1, TBM_SETPOS, TRUE, 40);
  // The range is set before the position, so that 3 is judged against 1 to 99.
  SendDlgItemMessageW(dlg, 3, UDM_SETRANGE32, 1, 99);
  SendDlgItemMessageW(dlg, 3, UDM_SETPOS32, 0, 3);
  HWND lv = GetDlgItem(dlg, 4);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.cx = 150;
  col.pszText = const_cast<LPWSTR>(u"Stamp");
  // The column comes before the items because report view draws their text in columns.
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
  for (const char16_t* t : {u"Confidential", u"Draft"}) {
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    // An index past the end appends, so "Confidential" becomes item 0 and "Draft" item 1.
    it.iItem = 99;
    it.pszText = const_cast<LPWSTR>(t);
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  }
  TVINSERTSTRUCTW is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT;
  is.item.pszText = const_cast<LPWSTR>(u"Paper");
  HTREEITEM paper = TreeView_InsertItem(GetDlgItem(dlg, 5), &is);
  is.hParent = paper;
  is.item.pszText = const_cast<LPWSTR>(u"A4");
  HTREEITEM a4 = TreeView_InsertItem(GetDlgItem(dlg, 5), &is);
  // The child "A4" must exist by now, as an item without children does not expand.
  BOOL expanded = TreeView_Expand(GetDlgItem(dlg, 5), paper, TVE_EXPAND);
  EXPECT_TRUE(a4 && expanded);
  // The progress bar takes its position in WPARAM, unlike the trackbar and up-down messages above,
  // which take it in LPARAM.
  SendDlgItemMessageW(dlg, 6, PBM_SETPOS, 60, 0);
  return TRUE;
}

TEST_F(SnapshotTest, EveryCommonControlDrawsItself) {
  HMODULE module = pcltest::CompileModule(root_, kCommon, "common.rsb");
  HWND dlg = CreateDialogParamW(module, MAKEINTRESOURCEW(300), nullptr, CommonProc, 0);
  ASSERT_NE(nullptr, dlg);
  ShowWindow(dlg, SW_SHOW);
  std::string path = root_.path() + "/common.png";
  if (const char* keep = getenv("PCLDRV_KEEP_COMMON")) path = keep;
  std::string error;
  ASSERT_TRUE(plat::ui::SnapshotWindow(dlg, path, &error)) << error;
  Decoded d;
  ASSERT_TRUE(Decode(path, &d));
  RECT r;
  GetWindowRect(dlg, &r);
  // Control 2 is left out: it is a plain edit field, there as the up-down control's buddy.
  for (int id : {1, 3, 4, 5, 6}) {
    RECT c;
    GetWindowRect(GetDlgItem(dlg, id), &c);
    int other = 0;
    for (int y = c.top; y < c.bottom; ++y) {
      // Counts pixels unlike the dialog's face. A control that painted nothing leaves its
      // rectangle in that colour and counts 0.
      for (int x = c.left; x < c.right; ++x) other += d.At(x - r.left, y - r.top) != 0xD4D0C8u;
    }
    EXPECT_GT(other, 20) << "control " << id << " drew nothing";
  }
  DestroyWindow(dlg);
}

}  // namespace
