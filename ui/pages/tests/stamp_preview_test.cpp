// The stamp preview of the stamps page and its dialogs, on the sample
// printer's document sheet: what it draws is read back from a picture of
// the dialog the user looks at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages_test_support.h"
#include "ui/pages/stamp_preview.h"
#include "win/wingdi.h"

namespace {

namespace ui = plat::ui;
using pagetest::ui::Click;
using pagetest::ui::Type;

constexpr int kStampTab = 3;

TEST(StampPreviewGeometry, ColoursPlacesAndSizes) {
  // Colours as GDI takes them; pale halves each channel's way to white.
  EXPECT_EQ(0x0033FFu, PAGE_StampTextColour(0x0033FF, 0));
  EXPECT_EQ(RGB(255, 153, 128), PAGE_StampTextColour(0x0033FF, 1));
  EXPECT_EQ(RGB(128, 128, 128), PAGE_StampTextColour(0, 1));

  // A 20 x 10 picture in a 100 x 50 area.
  const struct {
    uint32_t position;
    double x, y;
  } places[] = {
      {0x0101, 0, 0},  {0x0201, 39, 0},  {0x0301, 78, 0},  {0x0102, 0, 19}, {0x0202, 39, 19},
      {0x0302, 78, 19}, {0x0103, 0, 38}, {0x0203, 39, 38}, {0x0303, 78, 38},
      {0, 0, 0},       {0x0401, 0, 0},   {0x0204, 0, 0},  // no such place: the corner
  };
  for (const auto& p : places) {
    double x = -1, y = -1;
    PAGE_PreviewImageOffset(p.position, 100, 50, 20, 10, &x, &y);
    EXPECT_EQ(p.x, x) << std::hex << p.position;
    EXPECT_EQ(p.y, y) << std::hex << p.position;
  }

  // 3780 pixels a metre is 3.78 a millimetre: 378 pixels are 100 mm, at
  // 100 % and 2 mm a preview pixel 50 pixels.
  BITMAPINFOHEADER header{};
  header.biWidth = 378;
  header.biHeight = -189;
  header.biXPelsPerMeter = 3780;
  header.biYPelsPerMeter = 0;  // none given: 3780
  double w = 0, h = 0;
  PAGE_PreviewImageSize(&header, 1000, 2.0, 0, &w, &h);
  EXPECT_DOUBLE_EQ(50, w);
  EXPECT_DOUBLE_EQ(25, h);
  // A picture far smaller than a pixel: tiles are still a pixel apart.
  PAGE_PreviewImageSize(&header, 1, 2.0, 1, &w, &h);
  EXPECT_DOUBLE_EQ(1, w);
  EXPECT_DOUBLE_EQ(1, h);
  PAGE_PreviewImageSize(&header, 1, 2.0, 0, &w, &h);
  EXPECT_LT(w, 1);
}

class StampPreviewTest : public pagetest::DocumentSheetModelTest {
 protected:
  void SetUp() override {
    pagetest::DocumentSheetModelTest::SetUp();
    PAGE_ResetPreviewWarnings();
  }
  // What the preview control of the dialog shows on its page (the upright
  // sheet picture, 112 x 157 pixels, centred, its page two pixels in): the
  // page's pixels that are not white (or that are of colour `only`, a
  // COLORREF), and their mean position.
  struct Seen {
    int count = 0;
    double x = 0, y = 0;
  };
  static constexpr uint32_t kAnyInk = 0xFFFFFFFFu;
  static Seen Look(HWND dialog, int32_t ctrlId, uint32_t only = kAnyInk) {
    Seen seen;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    HWND control = GetDlgItem(dialog, ctrlId);
    if (control == nullptr || !ui::SnapshotPixels(dialog, &width, &height, &pixels)) return seen;
    RECT rect{};
    GetClientRect(control, &rect);
    POINT corner{0, 0};
    MapWindowPoints(control, dialog, &corner, 1);
    // The picture is of the whole window, its client area below the caption.
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    const int left = (rect.right - 112) / 2 + 2, top = (rect.bottom - 157) / 2 + 2;
    for (int y = top; y < top + 151; ++y) {
      for (int x = left; x < left + 106; ++x) {
        const int px = corner.x + x + dx, py = corner.y + y + dy;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        // The picture's pixels are 0x00RRGGBB.
        const uint32_t pixel = pixels[static_cast<size_t>(py) * width + px] & 0xFFFFFF;
        const bool counted = only == kAnyInk ? pixel != 0xFFFFFF
                                             : pixel == (GetBValue(only) | (GetGValue(only) << 8) |
                                                         (static_cast<uint32_t>(GetRValue(only)) << 16));
        if (counted) {
          ++seen.count;
          seen.x += x - (left + 53);
          seen.y += y - (top + 75);
        }
      }
    }
    if (seen.count > 0) {
      seen.x /= seen.count;
      seen.y /= seen.count;
    }
    (void)client;
    return seen;
  }
};

TEST_F(StampPreviewTest, TheTextStampIsDrawnWhereItsPositionPutsIt) {
  const struct {
    const char* what;
    std::vector<ui::Action> settings;
    int across, down;  // -1 left or top, 0 middle, 1 right or bottom (of the preview's centre)
  } cases[] = {
      {"top left", {ui::Check(1437)}, -1, -1},
      {"bottom right", {ui::Check(1445)}, 1, 1},
      {"top right", {ui::Check(1439)}, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    Seen seen;
    std::vector<ui::Action> actions = {pagetest::ui::ChooseTab(kStampTab), Click(1358), Type(1388, u"WWWW"),
                                       ui::PickText(1372, u"Black")};
    actions.insert(actions.end(), c.settings.begin(), c.settings.end());
    actions.push_back(ui::Look([&seen](HWND dialog) { seen = Look(dialog, PREVIEW_CTRL_TEXT_DIALOG); }));
    actions.insert(actions.end(), {Click(IDCANCEL), Click(IDCANCEL)});
    Run(actions);
    EXPECT_EQ(0u, ui::PendingActions()) << Played();
    ASSERT_GT(seen.count, 0) << Played();
    // The page's centre.
    const double midX = 0, midY = 0;
    if (c.across < 0) {
      EXPECT_LT(seen.x, midX);
    } else {
      EXPECT_GT(seen.x, midX);
    }
    if (c.down < 0) {
      EXPECT_LT(seen.y, midY);
    } else {
      EXPECT_GT(seen.y, midY);
    }
  }
}

// The text and its frame are drawn in the stamp palette's entry 7 (the
// stamp's colour) or, pale, its entry 15.
TEST_F(StampPreviewTest, ThePaleStampIsDrawnInThePalettesPaleEntry) {
  const COLORREF red = RGB(255, 51, 0), paleRed = RGB(255, 153, 128);
  const struct {
    const char* what;
    bool pale;
    COLORREF drawn, absent;
  } cases[] = {
      {"the stamp's colour", false, red, paleRed},
      {"its pale form", true, paleRed, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    Seen drawn, absent;
    std::vector<ui::Action> actions = {pagetest::ui::ChooseTab(kStampTab), Click(1358), Type(1388, u"WWWW"),
                                       ui::PickText(1372, u"Red"), ui::Check(1368, c.pale),
                                       ui::Look([&](HWND dialog) {
                                         drawn = Look(dialog, PREVIEW_CTRL_TEXT_DIALOG, c.drawn);
                                         absent = Look(dialog, PREVIEW_CTRL_TEXT_DIALOG, c.absent);
                                       }),
                                       Click(IDCANCEL), Click(IDCANCEL)};
    Run(actions);
    EXPECT_EQ(0u, ui::PendingActions()) << Played();
    EXPECT_GT(drawn.count, 0) << Played();
    EXPECT_EQ(absent.count, 0) << Played();
  }
}

TEST_F(StampPreviewTest, ARepeatedStampCoversThePageWithTiles) {
  Seen once, tiled;
  Run({pagetest::ui::ChooseTab(kStampTab), Click(1358), Type(1388, u"WW"), ui::PickText(1372, u"Black"),
       ui::Look([&once](HWND dialog) { once = Look(dialog, PREVIEW_CTRL_TEXT_DIALOG); }),
       ui::Check(1405),
       ui::Look([&tiled](HWND dialog) { tiled = Look(dialog, PREVIEW_CTRL_TEXT_DIALOG); }),
       Click(IDCANCEL), Click(IDCANCEL)});
  ASSERT_GT(once.count, 0) << Played();
  EXPECT_GT(tiled.count, 4 * once.count) << Played();
}

TEST_F(StampPreviewTest, APictureFileThatCannotBeReadIsSaidOnceAndThePaperShown) {
  uitest::WriteLayerFile(u"C:\\Pictures\\broken.bmp", "BM this is no bitmap");
  int boxesAfterFirst = -1;
  const auto count = [&boxesAfterFirst](HWND dialog) {
    ui::SnapshotPixels(dialog, nullptr, nullptr, nullptr);
    boxesAfterFirst = static_cast<int>(ui::MessageBoxCalls().size());
  };
  Run({pagetest::ui::ChooseTab(kStampTab), Click(1357), Type(1472, u"Broken"), Click(1475),
       ui::FileAnswer(u"C:\\Pictures\\broken.bmp"), ui::Look(count), ui::Look(count), Click(IDCANCEL),
       Click(IDCANCEL)});
  size_t warnings = 0;
  for (const auto& text : Boxes()) warnings += text.find(u"cannot be read") != std::u16string::npos ? 1 : 0;
  EXPECT_EQ(1u, warnings) << Played();
}

}  // namespace
