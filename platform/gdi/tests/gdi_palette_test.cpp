// Palettes selected into DCs: what SelectPalette and RealizePalette
// answer, how long a DC holds its palette, and the colour that pens,
// brushes and text colours given as palette-relative COLORREFs draw in on
// a memory DC (a true-colour device).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "memory_surface.h"
#include "palette_maker.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace {

constexpr int kWidth = 48, kHeight = 40;
constexpr uint32_t kSentinel = 0x00FEFDFC;  // the cleared bitmap, drawn by no case

// A memory DC over a 32-bit top-down bitmap.
class PaletteDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface_.Make(kWidth, kHeight));
    dc_ = surface_.dc;
    bits_ = surface_.bits;
  }
  void TearDown() override { surface_.Free(); }
  void Clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) bits_[i] = kSentinel;
  }
  // Pixels of the colour (a COLORREF 0x00bbggrr; the bitmap keeps red high).
  int Count(COLORREF colour) const {
    const uint32_t pixel = GetBValue(colour) | (GetGValue(colour) << 8) | (GetRValue(colour) << 16);
    int n = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) n += (bits_[i] & 0xFFFFFF) == pixel ? 1 : 0;
    return n;
  }

  gditest::MemorySurface surface_;
  HDC dc_ = nullptr;
  DWORD* bits_ = nullptr;
};

TEST_F(PaletteDcTest, PaletteRelativeColoursDrawInTheSelectedPalettesColours) {
  // Entry 3 lies nearest to PALETTERGB(1, 2, 3): a palette device would
  // draw that one; a true-colour one draws the colour asked for.
  PlatPalette* palette = gditest::MakePalette({RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(2, 3, 4)});
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(SelectPalette(dc_, palette, FALSE), nullptr);

  const struct Colour {
    const char* what;
    COLORREF given;
    COLORREF drawn;
  } colours[] = {
      {"a plain colour", RGB(10, 20, 30), RGB(10, 20, 30)},
      {"an entry by its index", PALETTEINDEX(2), RGB(0, 0, 200)},
      {"an index past the end: entry 0", PALETTEINDEX(9), RGB(200, 0, 0)},
      {"PALETTERGB on a true-colour device: the colour itself", PALETTERGB(1, 2, 3), RGB(1, 2, 3)},
      {"another high byte: the low three bytes", 0x04000000u | RGB(5, 6, 7), RGB(5, 6, 7)},
  };
  LOGFONTW face{};
  face.lfHeight = -30;
  face.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&face);
  ASSERT_NE(font, nullptr);
  HGDIOBJ oldFont = SelectObject(dc_, font);
  const struct Way {
    const char* what;
    std::function<void(HDC, COLORREF)> draw;
  } ways[] = {
      {"a solid brush",
       [](HDC dc, COLORREF c) {
         HBRUSH brush = CreateSolidBrush(c);
         HGDIOBJ old = SelectObject(dc, brush);
         PatBlt(dc, 2, 2, 10, 10, PATCOPY);
         SelectObject(dc, old);
         DeleteObject(brush);
       }},
      {"the DC brush",
       [](HDC dc, COLORREF c) {
         HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
         SetDCBrushColor(dc, c);
         PatBlt(dc, 2, 2, 10, 10, PATCOPY);
         SelectObject(dc, old);
       }},
      {"a pen",
       [](HDC dc, COLORREF c) {
         HPEN pen = CreatePen(PS_SOLID, 3, c);
         HGDIOBJ old = SelectObject(dc, pen);
         MoveToEx(dc, 2, 10, nullptr);
         LineTo(dc, 40, 10);
         SelectObject(dc, old);
         DeleteObject(pen);
       }},
      {"the text colour",
       [](HDC dc, COLORREF c) {
         SetBkMode(dc, TRANSPARENT);
         SetTextColor(dc, c);
         TextOutW(dc, 2, 2, u"WM", 2);
       }},
      {"the background colour",
       [](HDC dc, COLORREF c) {
         SetBkMode(dc, OPAQUE);
         SetBkColor(dc, c);
         const RECT box{2, 2, 12, 12};
         ExtTextOutW(dc, 2, 2, ETO_OPAQUE, &box, u"", 0, nullptr);
       }},
  };
  for (const Way& way : ways) {
    for (const Colour& c : colours) {
      SCOPED_TRACE(std::string(way.what) + ": " + c.what);
      Clear();
      way.draw(dc_, c.given);
      EXPECT_GT(Count(c.drawn), 0);
      // Read as a plain colour, a palette-relative one would be its index
      // (red 2 or 9) or have lost its high byte only.
      if (c.drawn != (c.given & 0xFFFFFF)) {
        EXPECT_EQ(Count(c.given & 0xFFFFFF), 0);
      }
    }
  }
  SelectObject(dc_, oldFont);
  DeleteObject(font);

  // What was given is what the objects and the DC tell.
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(1));
  LOGPEN record{};
  ASSERT_EQ(GetObjectW(pen, sizeof record, &record), static_cast<int>(sizeof record));
  EXPECT_EQ(record.lopnColor, PALETTEINDEX(1));
  DeleteObject(pen);
  SetTextColor(dc_, PALETTERGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(dc_), PALETTERGB(1, 2, 3));

  SelectPalette(dc_, static_cast<PlatPalette*>(static_cast<void*>(GetStockObject(DEFAULT_PALETTE))), FALSE);
  EXPECT_TRUE(gditest::DeletePalette(palette));
}

TEST_F(PaletteDcTest, ADcHoldsItsPaletteUntilAnotherTakesItsPlace) {
  const unsigned long before = gditest::LivePalettes();
  auto* stock = static_cast<PlatPalette*>(static_cast<void*>(GetStockObject(DEFAULT_PALETTE)));
  ASSERT_NE(stock, nullptr);
  PlatPalette* first = gditest::MakePalette({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)});
  PlatPalette* second = gditest::MakePalette({RGB(9, 9, 9)});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // Every DC starts with the default palette of 20 colours; entry 1 is
  // dark red.
  EXPECT_EQ(RealizePalette(dc_), 20u);
  Clear();
  HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc_, PALETTEINDEX(1));
  PatBlt(dc_, 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(Count(RGB(128, 0, 0)), 16);

  EXPECT_EQ(SelectPalette(dc_, first, FALSE), stock);
  EXPECT_EQ(RealizePalette(dc_), 3u);
  EXPECT_FALSE(gditest::DeletePalette(first)) << "selected";
  // A saved state keeps its palette too, and brings it back.
  const int saved = SaveDC(dc_);
  ASSERT_GT(saved, 0);
  EXPECT_EQ(SelectPalette(dc_, second, TRUE), first);
  EXPECT_FALSE(gditest::DeletePalette(first)) << "held by the saved state";
  EXPECT_EQ(RealizePalette(dc_), 1u);
  ASSERT_TRUE(RestoreDC(dc_, saved));
  EXPECT_EQ(RealizePalette(dc_), 3u);
  EXPECT_TRUE(gditest::DeletePalette(second)) << "no longer selected anywhere";
  Clear();
  PatBlt(dc_, 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(Count(RGB(2, 2, 2)), 16) << "the brush's colour follows the palette selected when it draws";
  SelectObject(dc_, oldBrush);

  // Errors: no DC, no palette (a deleted one included).
  SetLastError(0);
  EXPECT_EQ(SelectPalette(nullptr, first, FALSE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SelectPalette(dc_, second, FALSE), nullptr) << "deleted";
  EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
  EXPECT_EQ(RealizePalette(dc_), 3u) << "a refused palette leaves the DC's as it was";

  // Deleting the DC lets go of its palette; the default one stays.
  HDC other = CreateCompatibleDC(nullptr);
  ASSERT_EQ(SelectPalette(other, first, FALSE), stock);
  EXPECT_EQ(SelectPalette(dc_, stock, FALSE), first);
  EXPECT_FALSE(gditest::DeletePalette(first)) << "still in the other DC";
  DeleteDC(other);
  EXPECT_TRUE(gditest::DeletePalette(first));
  EXPECT_TRUE(gditest::DeletePalette(stock));
  EXPECT_EQ(RealizePalette(dc_), 20u);
  EXPECT_EQ(gditest::LivePalettes(), before);
}

}  // namespace
