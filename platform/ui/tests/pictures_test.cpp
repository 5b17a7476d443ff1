// Pictures of a module and of files (icons, bitmaps), static controls
// that show them, and owner-drawn controls that draw through their parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "ui_fixture.h"
#include "win/commctrl.h"
#include "win/wingdi.h"

namespace {

// Builds small bitmap and icon files byte by byte, compiles them into a module, and checks that
// they load and draw with the right pixels, read back from a 32-bit picture in memory. A second
// test has an owner-drawn list and a static whose parent logs the messages it gets, and compares
// that log and the painted colours. The byte builders rest on two helpers that append numbers low
// byte first, as both file formats want.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 2 x 2 bitmap file of 24 bits: red, green / blue, white (top row first).
std::vector<uint8_t> Bmp() {
  std::vector<uint8_t> b = {'B', 'M'};
  // The whole file is 70 bytes: a 14-byte file header, a 40-byte picture header and two rows of 8
  // bytes, each 6 bytes of colour and 2 of padding.
  Put32(b, 14 + 40 + 16);
  Put32(b, 0);
  Put32(b, 14 + 40);
  Put32(b, 40);
  Put32(b, 2);
  Put32(b, 2);  // bottom-up
  Put16(b, 1);
  Put16(b, 24);
  // Compression, image size, the two resolutions and the two colour counts; zero means plain
  // uncompressed pixels.
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  // bottom row: blue, white; then top row: red, green (rows padded to 8 bytes)
  for (uint8_t v : {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}) b.push_back(v);
  return b;
}

// A 16 x 16 icon file of 32 bits, all one colour, its left half transparent.
std::vector<uint8_t> Ico(uint32_t bgra) {
  std::vector<uint8_t> img;
  Put32(img, 40);
  Put32(img, 16);
  // An icon's header gives twice the real height: 16 rows of colour and 16 rows of mask.
  Put32(img, 32);
  Put16(img, 1);
  Put16(img, 32);
  for (int i = 0; i < 6; ++i) Put32(img, 0);
  for (int y = 0; y < 16; ++y) {
    // 0xFF0000FF is stored as FF 00 00 FF, that is blue, green, red, alpha; the left eight pixels
    // get alpha 0.
    for (int x = 0; x < 16; ++x) Put32(img, x < 8 ? 0 : bgra);
  }
  for (int y = 0; y < 16; ++y) Put32(img, 0xFFu);  // AND rows: the first byte's 8 pixels transparent
  std::vector<uint8_t> b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, 1);
  b.push_back(16);
  b.push_back(16);
  b.push_back(0);
  b.push_back(0);
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, static_cast<uint32_t>(img.size()));
  // The picture starts after the 6-byte file header and one 16-byte entry.
  Put32(b, 22);
  b.insert(b.end(), img.begin(), img.end());
  return b;
}

class PicturesTest : public pcltest::UiTest {
 protected:
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // next call reads it.
    std::ofstream(root_.path() + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                     static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(PicturesTest, ModulesAndFilesGiveIconsAndBitmaps) {
  Write("two.bmp", Bmp());
  Write("blue.ico", Ico(0xFF0000FFu));
  HMODULE module = pcltest::CompileModule(root_, "BITMAP 10 \"two.bmp\"\nICON 11 \"blue.ico\"\n");
  HBITMAP b = LoadBitmapW(module, MAKEINTRESOURCEW(10));
  ASSERT_NE(nullptr, b);
  HIMAGELIST l = ImageList_Create(1, 2, ILC_COLOR32, 2, 2);
  EXPECT_EQ(0, ImageList_Add(l, b, nullptr)) << "two pictures of 1 x 2";
  EXPECT_EQ(2, ImageList_GetImageCount(l));
  ImageList_Destroy(l);
  HICON icon = LoadIconW(module, MAKEINTRESOURCEW(11));
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(nullptr, LoadIconW(module, MAKEINTRESOURCEW(12)));
  HANDLE fromFile = LoadImageW(nullptr, plat::ToWinPath(root_.path() + "/two.bmp").c_str(), IMAGE_BITMAP, 4, 4,
                               LR_LOADFROMFILE);
  EXPECT_NE(nullptr, fromFile);
  DeleteObject(static_cast<HGDIOBJ>(fromFile));
  Write("bad.bmp", {'B', 'M', 1, 2});
  EXPECT_EQ(nullptr, LoadImageW(nullptr, plat::ToWinPath(root_.path() + "/bad.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE));

  // Drawn on a 32-bit picture: the transparent half keeps the white under it.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 16;
  // A negative height puts the top row first, so px[y * 16 + x] is the pixel at column x of row y.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HGDIOBJ canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<uint32_t*>(bits);
  std::fill(px, px + 256, 0xFFFFFFu);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, canvas);
  EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  // Row 5, column 2 lies in the left half; the mask drops the top byte, which is no part of the
  // colour.
  EXPECT_EQ(0xFFFFFFu, px[5 * 16 + 2] & 0xFFFFFF) << "transparent";
  EXPECT_EQ(0x0000FFu, px[5 * 16 + 12] & 0xFFFFFF) << "the icon's blue";
  // A copy, and the icon's two bitmaps, draw the same.
  HICON copy = CopyIcon(icon);
  ICONINFO ii{};
  // GetIconInfo hands over two new bitmaps; they are the caller's and are deleted after the loop.
  ASSERT_TRUE(GetIconInfo(icon, &ii));
  HICON rebuilt = CreateIconIndirect(&ii);
  for (HICON other : {copy, rebuilt}) {
    // White again, so that a draw that does nothing can't pass on the pixels of the one before.
    std::fill(px, px + 256, 0xFFFFFFu);
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, other, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(0xFFFFFFu, px[5 * 16 + 2] & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, px[5 * 16 + 12] & 0xFFFFFF);
    DestroyIcon(other);
  }
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  // A window printed into a DC: its client area's face colour.
  HWND win = Control(u"Static", 0, 9, u"", 16, 16);
  std::fill(px, px + 256, 0u);
  EXPECT_TRUE(PrintWindow(win, dc, PW_CLIENTONLY));
  EXPECT_EQ(0xD4D0C8u, px[3 * 16 + 3] & 0xFFFFFF);
  // The DC goes before the bitmap, which is still selected into it.
  DeleteDC(dc);
  DeleteObject(canvas);
  DestroyIcon(icon);
  DeleteObject(b);
}

struct OwnerLog {
  std::vector<std::string> events;
};

// Until the test stores the log in the window's user data, and for other messages, the default
// procedure answers.
LRESULT CALLBACK OwnerParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto* log = reinterpret_cast<OwnerLog*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (log && m == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    log->events.push_back("measure " + std::to_string(mi->CtlType) + " " + std::to_string(mi->itemID));
    mi->itemHeight = 30;
    return TRUE;
  }
  if (log && m == WM_DRAWITEM) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    log->events.push_back("draw " + std::to_string(di->CtlType) + " " + std::to_string(di->itemID) + " " +
                          std::to_string(di->itemData) + ((di->itemState & ODS_SELECTED) ? " selected" : ""));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(di->hDC, &di->rcItem, red);
    DeleteObject(red);
    return TRUE;
  }
  if (log && m == WM_CTLCOLORSTATIC) {
    log->events.push_back("ctlcolor");
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(PicturesTest, OwnerDrawnControlsMeasureAndDrawThroughTheirParent) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = OwnerParent;
  wc.lpszClassName = u"PclOwner";
  RegisterClassW(&wc);
  OwnerLog log;
  HWND parent = CreateWindowExW(0, u"PclOwner", u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  // Set before the list gets its entries, as adding one makes the list ask for its height.
  SetWindowLongPtrW(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
  // Without LBS_HASSTRINGS the list keeps the lParam of LB_ADDSTRING as the entry's data, here 77
  // and 88.
  HWND list = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100, parent,
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
  SendMessageW(list, LB_ADDSTRING, 0, 77);
  SendMessageW(list, LB_ADDSTRING, 0, 88);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(30, SendMessageW(list, LB_GETITEMHEIGHT, 1, 0));
  CreateWindowExW(0, u"Static", u"Label", WS_CHILD | WS_VISIBLE, 110, 0, 80, 20, parent, reinterpret_cast<HMENU>(6),
                  nullptr, nullptr);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::ui::SnapshotPixels(parent, &w, &h, &px));
  auto colours = std::find(log.events.begin(), log.events.end(), "ctlcolor");
  ASSERT_NE(log.events.end(), colours) << "the static asks its parent for its colours";
  // Taking out the static's request leaves the list's own messages in order, wherever the static
  // was painted among them.
  log.events.erase(colours);
  std::vector<std::string> want = {"measure 2 0", "measure 2 1", "draw 2 0 77", "draw 2 1 88 selected"};
  EXPECT_EQ(want, log.events) << "a list without strings keeps the data";
  // The entries fill rows 0 to 29 and 30 to 59, so row 40 is in the second.
  EXPECT_EQ(0xFF0000u, px[static_cast<size_t>(40) * w + 10]) << "the second entry, 30 pixels high, drawn by the parent";
  DestroyWindow(parent);
}

}  // namespace
