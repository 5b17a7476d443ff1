// Bitmap-table controls: layers composed with the magenta key, the
// backgrounds, the kind handler's subclass, cursor and click.
#include <gtest/gtest.h>

#include "pictures_fixture.h"
#include "ui/framework/kinds.h"

namespace {

using pictest::Dib24;
using pictest::PicturePageTest;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kKey = 0xFF00FF, kGreen = 0x00FF00;

const CTRL_VALUE kNoValues[] = {{0, 0}};

class BitmapTableTest : public PicturePageTest {
 protected:
  // A list of two layers: red below (8 x 4 at 0, 0), above it 4 x 4 at
  // (2, 0) whose left half is the key colour and right half blue.
  BITMAP_LAYER* TwoLayers(HPALETTE* palette) {
    BITMAP_LAYER* list = nullptr;
    int32_t capacity = 0, count = 0;
    std::vector<uint8_t> bottom = Dib24(8, 4, std::vector<uint32_t>(32, kRed));
    std::vector<uint32_t> top(16);
    for (int n = 0; n < 16; ++n) top[n] = n % 4 < 2 ? kKey : kBlue;
    std::vector<uint8_t> upper = Dib24(4, 4, top);
    EXPECT_EQ(0, BMP_AppendLayer(module_, window_, bottom.data(), static_cast<uint32_t>(bottom.size()), 0, 0, &list,
                                 &capacity, &count, palette));
    EXPECT_EQ(0, BMP_AppendLayer(module_, window_, upper.data(), static_cast<uint32_t>(upper.size()), 2, 0, &list,
                                 &capacity, &count, palette));
    EXPECT_EQ(2, count);
    return list;
  }
  static std::string Row(const std::vector<uint32_t>& px, int width, int y, int from, int to) {
    std::string out;
    for (int x = from; x < to; ++x) {
      const uint32_t v = px[static_cast<size_t>(y) * width + x];
      out += v == kRed ? 'R' : v == kBlue ? 'B' : v == kKey ? 'M' : v == kGreen ? 'G' : '.';
    }
    return out;
  }
};

TEST_F(BitmapTableTest, KeyColourIsTransparentOnlyWhenComposedOffScreen) {
  const CTRL_DESC rows[] = {{100, 0, kNoValues, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  MakePicturePage(rows, 1, 10, 4);
  HWND control = GetDlgItem(window_, 100);
  struct Case {
    int memory;
    const char* shown;  // columns 0-9 of the top row
  };
  const Case cases[] = {
      {1, "RRRRBBRR.."},  // the key shows the red layer below
      {0, "RRMMBBRR.."},  // opaque: the key is drawn as it is
  };
  for (const Case& c : cases) {
    // The page's background (button face) first, so unpainted columns
    // are neither colour.
    InvalidateRect(control, nullptr, TRUE);
    HDC dc = GetDC(control);
    RECT all = {0, 0, 10, 4};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    ReleaseDC(control, dc);
    HPALETTE palette = nullptr;
    BITMAP_LAYER* layers = TwoLayers(&palette);
    EXPECT_EQ(nullptr, palette) << "24-bit layers make no palette";
    ASSERT_EQ(0, BMP_PaintLayers(module_, control, layers, palette, c.memory, 0, 0));
    int width = 0;
    std::vector<uint32_t> px = Shown(control, &width);
    EXPECT_EQ(c.shown, Row(px, width, 0, 0, 10)) << "memory " << c.memory;
    EXPECT_EQ(0, BMP_FreeLayers(layers));
  }
  EXPECT_EQ(1, BMP_FreeLayers(nullptr));
  EXPECT_EQ(1, BMP_PaintLayers(module_, control, nullptr, nullptr, 1, 0, 0));
}

TEST_F(BitmapTableTest, ParentBackgroundIsTheSnapshotTakenAtErase) {
  static const BITMAP_TABLE_DESC kData = {nullptr, 0, nullptr, 0, 1, BMP_BACK_PARENT, 1};
  const CTRL_DESC rows[] = {{100, 0, kNoValues, UI_KIND_BITMAP_TABLE, nullptr, &kData, UI_NO_ID, UI_NO_ID, nullptr}};
  MakePicturePage(rows, 1, 10, 4);
  HWND control = GetDlgItem(window_, 100);
  Kind(&rows[0], WM_INITDIALOG);
  // The parent shows green under the picture when the picture erases.
  HDC dc = GetDC(control);
  RECT all = {0, 0, 10, 4};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);
  DeleteObject(green);
  ReleaseDC(control, dc);
  HDC paintDc = GetDC(control);
  EXPECT_EQ(1, SendMessageW(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paintDc), 0));
  ReleaseDC(control, paintDc);
  UI_CTRL_BITMAPS* snapshot = UI_FindCtrlBitmaps(control);
  ASSERT_NE(nullptr, snapshot);
  HPALETTE palette = nullptr;
  BITMAP_LAYER* layers = TwoLayers(&palette);
  ASSERT_EQ(0, BMP_PaintLayers(module_, control, layers, palette, 1, 1, 0));
  BMP_FreeLayers(layers);
  int width = 0;
  std::vector<uint32_t> px = Shown(control, &width);
  EXPECT_EQ("RRRRBBRRGG", Row(px, width, 0, 0, 10)) << "the snapshot around the layers";
  // A second erase replaces the record; it is freed with the control.
  paintDc = GetDC(control);
  SendMessageW(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paintDc), 0);
  ReleaseDC(control, paintDc);
  ASSERT_NE(nullptr, UI_FindCtrlBitmaps(control));
  EXPECT_EQ(1, UI_FindCtrlBitmaps(control)->value1) << "erase flag with an old record not yet recaptured";
  // A refresh with a recapture pending has the parent repaint under the
  // picture, once: the record is marked recaptured, and the next erase
  // takes a snapshot that asks for no more.
  EXPECT_EQ(0, UI_RefreshIllustrationCtrl(window_, 100));
  EXPECT_EQ(0, UI_FindCtrlBitmaps(control)->value1);
  EXPECT_EQ(1, UI_FindCtrlBitmaps(control)->value2);
  paintDc = GetDC(control);
  SendMessageW(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paintDc), 0);
  ReleaseDC(control, paintDc);
  EXPECT_EQ(0, UI_FindCtrlBitmaps(control)->value1) << "the old record was recaptured";
  EXPECT_EQ(BMP_FAILED, UI_RefreshIllustrationCtrl(window_, 555));
  DestroyWindow(control);
  EXPECT_EQ(nullptr, state_.ctrlBitmaps);
}

TEST_F(BitmapTableTest, FixedBitmapPaintsAndAClickOrDoubleClickSelectsTheNextItem) {
  static const BITMAP_TABLE_DESC kData = {nullptr, BMP_PATTERN_BITMAP, nullptr, 1018, 1, BMP_BACK_FACE, 0};
  const CTRL_DESC rows[] = {{100, 0, kNoValues, UI_KIND_BITMAP_TABLE, nullptr, &kData, UI_NO_ID, UI_NO_ID, nullptr}};
  MakePicturePage(rows, 1, 12, 12);
  HWND control = GetDlgItem(window_, 100);
  const ULONG_PTR classStyle = GetClassLongPtrW(control, GCL_STYLE);
  Kind(&rows[0], WM_INITDIALOG);
  EXPECT_EQ(rows, GetPropW(control, BMP_TABLE_PROPERTY));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&UI_BitmapTableWndProc), GetWindowLongPtrW(control, GWLP_WNDPROC));
  EXPECT_EQ(classStyle, GetClassLongPtrW(control, GCL_STYLE)) << "the class is shared and stays as it is";
  EXPECT_TRUE(UI_SubclassIllustrationCtrl(window_, 100)) << "subclassing twice keeps the first previous procedure";

  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
  int width = 0;
  std::vector<uint32_t> px = Shown(control, &width);
  // The 8 x 8 pattern at the top left, the button face around it.
  const uint32_t faceRgb = FaceRgb();
  EXPECT_EQ(0xFFFFFFu, px[0]) << "the pattern's white corner";
  EXPECT_EQ(0xD4D4D4u, px[1]);
  EXPECT_EQ(faceRgb, px[static_cast<size_t>(width) * 11 + 11]);

  EXPECT_EQ(1, SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), 0));
  for (UINT message : {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_LBUTTONDBLCLK)}) {
    SendMessageW(control, message, 0, 0);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, window_, UI_MSG_NEXT_ITEM, UI_MSG_NEXT_ITEM, PM_REMOVE)) << message;
    EXPECT_EQ(1018u, msg.wParam);
  }
  DestroyWindow(control);
}

TEST_F(BitmapTableTest, ResourceBitmapsAndTheirPalette) {
  const CTRL_DESC rows[] = {{100, 0, kNoValues, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  MakePicturePage(rows, 1);
  HPALETTE palette = nullptr;
  HBITMAP bitmap = nullptr;
  EXPECT_EQ(BMP_MISSING, BMP_LoadResourceBitmap(module_, window_, 4, &palette, &bitmap));
  EXPECT_EQ(nullptr, bitmap);
  ASSERT_EQ(0, BMP_LoadResourceBitmap(module_, window_, BMP_PATTERN_BITMAP, &palette, &bitmap));
  EXPECT_EQ(nullptr, palette) << "a 16-colour bitmap makes no palette";
  DeleteObject(bitmap);
  // The colour sample has 256 colours: the first such layer makes the
  // paint's palette, later ones keep it.
  ASSERT_EQ(0, BMP_LoadResourceBitmap(module_, window_, 373, &palette, &bitmap));
  ASSERT_NE(nullptr, palette);
  EXPECT_EQ(256u, BMP_PaletteSize(palette));
  HPALETTE first = palette;
  DeleteObject(bitmap);
  ASSERT_EQ(0, BMP_LoadResourceBitmap(module_, window_, 373, &palette, &bitmap));
  EXPECT_EQ(first, palette);
  DeleteObject(bitmap);
  BMP_DeletePalette(palette);

  BITMAP_LAYER* layers = nullptr;
  palette = nullptr;
  EXPECT_EQ(BMP_FAILED, BMP_LoadSingleLayer(module_, window_, 100, 0, &layers, &palette));
  EXPECT_EQ(BMP_FAILED, BMP_LoadSingleLayer(module_, window_, 555, 374, &layers, &palette)) << "no such control";
  ASSERT_EQ(0, BMP_LoadSingleLayer(module_, window_, 100, 374, &layers, &palette));
  EXPECT_NE(nullptr, layers[0].bitmap);
  EXPECT_EQ(nullptr, layers[1].bitmap);
  BMP_FreeLayers(layers);
  // A header of a size that is no multiple of 4 puts the colour masks of a
  // 16-bit DIB at an odd place: still read (the sanitizer tree checks how).
  {
    std::vector<uint8_t> odd(42 + 12 + 4);
    BITMAPINFOHEADER h = {};
    h.biSize = 42;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 16;
    h.biCompression = BI_BITFIELDS;
    memcpy(odd.data(), &h, sizeof h);
    const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    memcpy(odd.data() + 42, masks, sizeof masks);
    odd[54] = 0x00;
    odd[55] = 0xF8;  // pure red
    HBITMAP red = nullptr;
    ASSERT_EQ(0, BMP_DibToBitmap(module_, window_, odd.data(), static_cast<uint32_t>(odd.size()), &palette, &red));
    DeleteObject(red);
  }
  // A DIB whose rows reach past its end is refused.
  std::vector<uint8_t> dib = Dib24(4, 4, std::vector<uint32_t>(16, kRed));
  EXPECT_EQ(BMP_FAILED, BMP_DibToBitmap(module_, window_, dib.data(), static_cast<uint32_t>(dib.size() - 1), &palette,
                                        &bitmap));
}

}  // namespace
