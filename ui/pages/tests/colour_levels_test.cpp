// The colour level swatches drawn from the settings, the quality page's
// controls that follow the colour mode, and dialog 4's text.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pages_fixture.h"
#include "plat/ui_script.h"
#include "ui/pages/colour_levels.h"
#include "win/wingdi.h"

namespace {

using pagetest::PageTest;

const int32_t kSwatchIds[3][7] = {
    {1242, 1241, 1240, 1239, 1238, 1237, 1236},
    {1249, 1248, 1247, 1246, 1245, 1244, 1243},
    {1256, 1255, 1254, 1253, 1252, 1251, 1250},
};

class SwatchTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    MakePage(PAGE_ColourLevelGroup(26)->descs, PAGE_ColourLevelGroup(26)->count);
    // The grid at (0, 100) of the page, the swatches 20 pixels apart inside it.
    MoveWindow(GetDlgItem(window_, SWATCH_GRID_CTRL), 0, 100, 150, 64, FALSE);
    for (int r = 0; r < 3; ++r) {
      for (int n = 0; n < 7; ++n) {
        CreateWindowExW(0, u"Static", u"", WS_CHILD, 2 + 20 * n, 102 + 20 * r, 18, 18, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSwatchIds[r][n])), nullptr, nullptr);
      }
    }
  }
};

// A swatch lands at its own place in the grid's coordinates: a black
// frame one pixel wide around its colour.
TEST_F(SwatchTest, ASwatchIsItsColourInABlackFrame) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 150;
  info.bmiHeader.biHeight = -64;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, dc);
  HGDIOBJ bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bitmap);
  HGDIOBJ old = SelectObject(dc, bitmap);
  std::memset(bits, 0xFF, 150 * 64 * 4);
  SWATCH_DrawSwatch(window_, dc, SWATCH_GRID_CTRL, 1247, 0x00FFFF00);  // row 1, third: at (42, 22)
  const auto* px = static_cast<const uint32_t*>(bits);
  auto at = [&](int x, int y) { return px[y * 150 + x] & 0xFFFFFF; };
  EXPECT_EQ(0xFFFFFFu, at(41, 22));
  EXPECT_EQ(0x000000u, at(42, 22));
  EXPECT_EQ(0x000000u, at(59, 39));
  // The DIB keeps blue in the low byte: 0x00BBGGRR cyan reads 0x00FFFF.
  EXPECT_EQ(0x00FFFFu, at(43, 23));
  EXPECT_EQ(0x00FFFFu, at(58, 38));
  EXPECT_EQ(0xFFFFFFu, at(60, 40));
  // A missing swatch control draws nothing.
  SWATCH_DrawSwatch(window_, dc, SWATCH_GRID_CTRL, 9999, 0);
  EXPECT_EQ(0xFFFFFFu, at(5, 5));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The handler needs the settings; without them it answers 1 and draws nothing.
TEST_F(SwatchTest, TheGridNeedsSettings) {
  SetNumber(391, 1);
  SetNumber(1315, 1);
  EXPECT_EQ(0, Call(SWATCH_PaintHandler, kSetActive, &PAGE_ColourLevelGroup(26)->descs[1]));
  EXPECT_EQ(0, Call(SWATCH_PaintHandler, WM_COMMAND, &PAGE_ColourLevelGroup(26)->descs[1]));
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_PAINT, UI_WND_PAGE);
  context.devmode = nullptr;
  EXPECT_EQ(1, SWATCH_PaintHandler(&context, WM_PAINT, 0, 0, &PAGE_ColourLevelGroup(26)->descs[1], nullptr));
}

// The intent combo and picture of the quality page by colour mode (293).
class IntentTest : public PageTest {};

TEST_F(IntentTest, TheColourModePicksTheIntentControls) {
  static const CTRL_VALUE kIntent[] = {{36918, 3}, {23, 3}, {390, 3}};
  static const CTRL_VALUE kPicture[] = {{36918, 3}, {390, 3}};
  static const CTRL_DESC rows[] = {
      {1224, 3, kIntent, UI_KIND_COMBO, PAGE3_IntentComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {2235, 2, kPicture, UI_KIND_NONE, PAGE3_IntentPictureHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePage(rows, 2);
  const struct {
    uint64_t mode;
    bool combo, picture;
  } cases[] = {{2, true, true}, {3, true, false}, {0, false, false}, {1, false, false}};
  for (const auto& c : cases) {
    ShowWindow(GetDlgItem(window_, 1224), SW_SHOW);
    ShowWindow(GetDlgItem(window_, 2235), SW_SHOW);
    SetNumber(293, c.mode);
    Call(PAGE3_IntentComboHandler, kSetActive, &rows[0]);
    Call(PAGE3_IntentPictureHandler, kSetActive, &rows[1]);
    if (!c.combo) {
      EXPECT_FALSE(Visible(1224)) << c.mode;
    }
    if (!c.picture) {
      EXPECT_FALSE(Visible(2235)) << c.mode;
    }
  }
}

}  // namespace
