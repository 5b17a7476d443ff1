// The records GetObjectW gives of pens, brushes, fonts and bitmaps (a
// caller copies a font's record to make a variant of it), and the
// resolution of DCs without a printer.
#include <gtest/gtest.h>

#include <cstring>

#include "win/error.h"
#include "win/wingdi.h"

namespace {

TEST(GdiObjects, FontRecordRoundTripsIntoAVariant) {
  LOGFONTW asked{};
  asked.lfHeight = -11;
  asked.lfWeight = FW_NORMAL;
  asked.lfItalic = 1;
  // A face name without its terminator: the record still ends in a zero.
  for (int i = 0; i < LF_FACESIZE; ++i) asked.lfFaceName[i] = u'A' + (i % 26);
  HFONT font = CreateFontIndirectW(&asked);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(GetObjectW(font, 0, nullptr), 92);
  LOGFONTW copy{};
  ASSERT_EQ(GetObjectW(font, sizeof copy, &copy), 92);
  EXPECT_EQ(copy.lfHeight, -11);
  EXPECT_EQ(copy.lfItalic, 1);
  EXPECT_EQ(copy.lfFaceName[LF_FACESIZE - 1], 0);
  EXPECT_EQ(std::memcmp(copy.lfFaceName, asked.lfFaceName, (LF_FACESIZE - 1) * sizeof(WCHAR)), 0);

  copy.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&copy);
  LOGFONTW boldCopy{};
  ASSERT_EQ(GetObjectW(bold, sizeof boldCopy, &boldCopy), 92);
  EXPECT_EQ(boldCopy.lfWeight, FW_BOLD);
  EXPECT_EQ(boldCopy.lfHeight, -11);
  EXPECT_TRUE(DeleteObject(bold));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiObjects, RecordsOfEachKind) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN penRecord{};
  ASSERT_EQ(GetObjectW(pen, sizeof penRecord, &penRecord), 16);
  EXPECT_EQ(penRecord.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(penRecord.lopnWidth.x, 3);
  EXPECT_EQ(penRecord.lopnColor, RGB(1, 2, 3));

  struct BrushCase {
    HBRUSH brush;
    UINT style;
    COLORREF color;
    ULONG_PTR hatch;
  };
  HBRUSH solid = CreateSolidBrush(RGB(9, 8, 7));
  HBRUSH hatched = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  const BrushCase brushes[] = {
      {solid, BS_SOLID, RGB(9, 8, 7), 0},
      {hatched, BS_HATCHED, RGB(0, 0, 255), HS_CROSS},
      {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), BS_NULL, 0, 0},
      {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), BS_SOLID, RGB(0, 0, 0), 0},
  };
  for (const BrushCase& c : brushes) {
    LOGBRUSH record{};
    ASSERT_EQ(GetObjectW(c.brush, sizeof record, &record), static_cast<int>(sizeof record));
    EXPECT_EQ(record.lbStyle, c.style);
    EXPECT_EQ(record.lbColor, c.color);
    EXPECT_EQ(record.lbHatch, c.hatch);
  }

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 5;
  info.bmiHeader.biHeight = -3;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  BITMAP bitmapRecord{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof bitmapRecord, &bitmapRecord), static_cast<int>(sizeof bitmapRecord));
  EXPECT_EQ(bitmapRecord.bmWidth, 5);
  EXPECT_EQ(bitmapRecord.bmHeight, 3);
  EXPECT_EQ(bitmapRecord.bmWidthBytes, 16);  // 15 bytes padded to 4
  EXPECT_EQ(bitmapRecord.bmBitsPixel, 24);
  EXPECT_EQ(bitmapRecord.bmBits, bits);

  for (HGDIOBJ o : {pen, solid, hatched, bitmap}) EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiObjects, ShortBuffersAndBadHandles) {
  LOGFONTW asked{};
  asked.lfHeight = 20;
  asked.lfWeight = FW_SEMIBOLD;
  HFONT font = CreateFontIndirectW(&asked);
  // A short buffer gets the record's first bytes only.
  LONG head[3] = {0, 0, 0x55};
  EXPECT_EQ(GetObjectW(font, 8, head), 8);
  EXPECT_EQ(head[0], 20);
  EXPECT_EQ(head[2], 0x55);
  LOGFONTW out{};
  SetLastError(0);
  EXPECT_EQ(GetObjectW(font, 0, &out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(DeleteObject(font));

  // A deleted font, a region and no handle have no record.
  HRGN region = CreateRectRgn(0, 0, 4, 4);
  for (HGDIOBJ handle : {static_cast<HGDIOBJ>(font), region, static_cast<HGDIOBJ>(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(GetObjectW(handle, sizeof out, &out), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  EXPECT_TRUE(DeleteObject(region));
}

}  // namespace

namespace {

// The screen's DC and DCs made for no printer draw text at the screen's
// resolution, and say so; a memory DC made for a printer DC has the
// printer's (covered with the printer DCs).
TEST(GdiResolution, TheScreenAndDcsOfNoDeviceHave96Dpi) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  for (HDC dc : {screen, memory}) {
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  }
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
  EXPECT_TRUE(DeleteDC(memory));
  ReleaseDC(nullptr, screen);
}

}  // namespace
