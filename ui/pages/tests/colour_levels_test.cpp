// The colour level swatches drawn from the settings, the quality page's
// controls that follow the colour mode, and dialog 4's text.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pages_fixture.h"
#include "core/util.h"
#include "ui/framework/list_ctrl.h"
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

// The colour levels page from its template: a paint of the page draws the
// grid, and the grid's and swatches' own painting (frames) leaves it.
class LevelsPageTest : public PageTest {
 protected:
  static INT_PTR Proc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_PAINT || GetWindowLongPtrW(dialog, DWLP_USER) == 0) return FALSE;
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, dialog, GetParent(dialog), pagetest::kGroup, WM_PAINT, UI_WND_NESTED_PAGE);
    SWATCH_PaintHandler(&context, WM_PAINT, 0, 0, &PAGE_ColourLevelGroup(26)->descs[1], nullptr);
    return TRUE;
  }
  void SetUp() override {
    PageTest::SetUp();
    MakePage(nullptr, 0);
    dialog_ = CreateDialogParamW(UTIL_GetResourceInstance(), MAKEINTRESOURCEW(PAGE_TEMPLATE_COLOUR_LEVELS), frame_,
                                 reinterpret_cast<DLGPROC>(Proc), 0);
    ASSERT_NE(nullptr, dialog_);
    SetWindowLongPtrW(dialog_, DWLP_USER, reinterpret_cast<LONG_PTR>(record_));
    CheckDlgButton(dialog_, SWATCH_SWITCH_CTRL, BST_CHECKED);
  }
  void TearDown() override {
    if (dialog_ != nullptr) SetWindowLongPtrW(dialog_, DWLP_USER, 0);
    PageTest::TearDown();
  }
  // The colour in the middle of each swatch, 0x00BBGGRR, as the page shows it.
  std::vector<uint32_t> Shown() {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(plat::ui::SnapshotPixels(dialog_, &width, &height, &pixels));
    RECT page{};
    GetWindowRect(dialog_, &page);
    std::vector<uint32_t> out;
    for (const auto& row : kSwatchIds) {
      for (int32_t id : row) {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog_, id), &r);
        const int x = (r.left + r.right) / 2 - page.left, y = (r.top + r.bottom) / 2 - page.top;
        const uint32_t rgb = pixels[static_cast<size_t>(y) * width + x];
        out.push_back(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
      }
    }
    return out;
  }
  HWND dialog_ = nullptr;
};

TEST_F(LevelsPageTest, RowsFillUpToTheirFirstSetLevel) {
  const uint32_t W = 0xFFFFFF;
  const struct {
    uint64_t colour, on, row0, row1, row2;
    int32_t mayChange;
    std::vector<uint32_t> expected;
  } cases[] = {
      // Cyan: three light swatches, the whole middle row, none of the dark one.
      {1, 1, 0x4, 0x4000, 0x800000, 1,
       {0xF9F9A4, 0xF9F9A4, 0xF9F9A4, W, W, W, W, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00,
        0xFFFF00, W, W, W, W, W, W, W}},
      // Black: the first mask set wins over later ones.
      {0, 1, 0x41, 0x200, 0x10000, 1,
       {0x787878, W, W, W, W, W, W, 0x464646, 0x464646, W, W, W, W, W, 0x000000, W, W, W, W, W, W}},
      // Yellow's dark row.
      {3, 1, 0, 0, 0x100000, 1,
       {W, W, W, W, W, W, W, W, W, W, W, W, W, W, 0x30CDCD, 0x30CDCD, 0x30CDCD, 0x30CDCD, 0x30CDCD, W, W}},
      // Levels off, a read-only sheet, a colour without levels: all white.
      {1, 0, 0x4, 0x4000, 0x40000, 1, std::vector<uint32_t>(21, W)},
      {1, 1, 0x4, 0x4000, 0x40000, 0, std::vector<uint32_t>(21, W)},
      {7, 1, 0x4, 0x4000, 0x40000, 1, std::vector<uint32_t>(21, W)},
  };
  for (const auto& c : cases) {
    SetNumber(391, c.colour);
    SetNumber(1315, c.on);
    const DM_FEATURE_ID base = c.colour == 0 ? 401 : c.colour == 3 ? 398 : 392;
    SetNumber(base, c.row0);
    SetNumber(base + 1, c.row1);
    SetNumber(base + 2, c.row2);
    state_.mayChange = c.mayChange;
    EXPECT_EQ(c.expected, Shown()) << c.colour << "/" << c.row0 << "/" << c.mayChange;
  }
}

TEST_F(LevelsPageTest, ADisabledSwitchTurnsTheLevelsOff) {
  SetNumber(391, 1);
  SetNumber(1315, 1);
  SetNumber(392, 0x40);
  SetNumber(393, 0x800);
  SetNumber(394, 0x20000);
  EXPECT_EQ(0xF9F9A4u, Shown()[6]);
  EnableWindow(GetDlgItem(dialog_, SWATCH_SWITCH_CTRL), FALSE);
  EXPECT_EQ(std::vector<uint32_t>(21, 0xFFFFFF), Shown());
}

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
class IntentTest : public PageTest {
 protected:
  // The list kinds keep their mark icons with the window until it is
  // destroyed through the page's dispatch; this page is taken down by hand.
  void TearDown() override {
    UI_ListFreeIcons(window_);
    PageTest::TearDown();
  }
};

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

TEST_F(IntentTest, TheRestoreButtonFollowsFeature334) {
  static const CTRL_DESC rows[] = {
      {1090, 0, nullptr, UI_KIND_GENERIC, PAGE3_ApplyButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePage(rows, 1);
  const struct {
    uint64_t value;
    bool enabled;
  } cases[] = {{0, true}, {4, true}, {5, false}, {6, true}};
  for (const auto& c : cases) {
    SetNumber(334, c.value);
    ShowWindow(GetDlgItem(window_, 1090), SW_HIDE);
    Call(PAGE3_ApplyButtonHandler, kSetActive, &rows[0]);
    HWND button = GetDlgItem(window_, 1090);
    EXPECT_NE(0, GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) << c.value;
    EXPECT_EQ(c.enabled, IsWindowEnabled(button) != FALSE) << c.value;
  }
}

// Dialog 21's description and its control show only for 332 = 1, 333 = 4,
// duplex on and a description record of 388's value whose flag allows it;
// the sample describes no such record, so every case hides them.
TEST_F(IntentTest, DialogTwentyOneHidesItsOptionWithoutTheCombination) {
  static const CTRL_VALUE kDescription[] = {{332, 3}};
  static const CTRL_DESC rows[] = {
      {1572, 1, kDescription, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePage(rows, 1, {1573});
  const struct {
    uint64_t v332, v333, duplex;
  } cases[] = {{1, 4, 2}, {0, 4, 2}, {1, 3, 2}, {1, 4, 1}};
  for (const auto& c : cases) {
    ShowWindow(GetDlgItem(window_, 1572), SW_SHOW);
    ShowWindow(GetDlgItem(window_, 1573), SW_SHOW);
    SetNumber(332, c.v332);
    SetNumber(333, c.v333);
    SetNumber(16, c.duplex);
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_DIALOG);
    EXPECT_EQ(0, DLG21_ShowOptionCtrls(&context, &rows[0])) << c.v332 << "/" << c.v333 << "/" << c.duplex;
    EXPECT_FALSE(Visible(1572));
    EXPECT_FALSE(Visible(1573));
  }
}

// Dialog 4 shows its three strings as one text.
TEST_F(IntentTest, DialogFourJoinsItsThreeTexts) {
  MakePage(nullptr, 0);
  HWND dialog = CreateDialogParamW(UTIL_GetResourceInstance(), MAKEINTRESOURCEW(PAGE_TEMPLATE_DIALOG4), frame_,
                                   reinterpret_cast<DLGPROC>(DLG4_DialogProc), 0);
  ASSERT_NE(nullptr, dialog);
  WCHAR text[800] = {};
  GetDlgItemTextW(dialog, 1315, text, 800);
  EXPECT_EQ(ResourceText(9256) + ResourceText(9257) + ResourceText(9258), std::u16string(text));
  EXPECT_FALSE(ResourceText(9258).empty());
  DestroyWindow(dialog);
}

}  // namespace
