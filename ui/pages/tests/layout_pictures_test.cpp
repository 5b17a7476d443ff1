// The poster size combo of the layout dialog, on the sample printer's
// document sheet: each entry shows the grid of sheets its poster takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util.h"
#include "core/value_access.h"
#include "pages_test_support.h"
#include "ui/framework/window_record.h"
#include "ui/pages/layout_pictures.h"

namespace {

namespace ui = plat::ui;

TEST(LayoutPictures, TheTableAndTheNoneId) {
  const int32_t unused = 0;
  const struct {
    uint16_t value;
    int32_t picture;
  } cases[] = {{0x0102, 2425}, {0x0202, 2379}, {0x0303, 2380}, {0x0404, 2381}, {0x0101, 0}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.picture, PAGE_LayoutPictureId(1, &c.value, &unused, &unused)) << std::hex << c.value;
  }
  const uint16_t known = 0x0303;
  EXPECT_EQ(0, PAGE_LayoutPictureId(0, &known, &unused, &unused));
  EXPECT_EQ(0, PAGE_LayoutPictureId(1, nullptr, &unused, &unused));
  EXPECT_EQ(0, PAGE_LayoutPictureId(1, &known, nullptr, &unused));
  EXPECT_EQ(1, UI_IsNoneId(-3));
  EXPECT_EQ(0, UI_IsNoneId(0));
}

class PosterPictureTest : public pagetest::DocumentSheetTest {};

// One entry of the poster combo drawn as the combo asks for it, into a
// white 32-bit picture: its pixels, top row first.
std::vector<uint32_t> DrawEntry(HWND dialog, int index, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_NE(nullptr, picture);
  if (picture == nullptr) return {};
  HGDIOBJ old = SelectObject(dc, picture);
  DRAWITEMSTRUCT draw = {};
  draw.CtlType = ODT_COMBOBOX;
  draw.CtlID = PAGE_CTRL_POSTER_COMBO;
  draw.itemID = static_cast<UINT>(index);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.hwndItem = GetDlgItem(dialog, PAGE_CTRL_POSTER_COMBO);
  draw.hDC = dc;
  draw.rcItem = {0, 0, width, height};
  SendMessageW(dialog, WM_DRAWITEM, PAGE_CTRL_POSTER_COMBO, reinterpret_cast<LPARAM>(&draw));
  const auto* pixels = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> out(pixels, pixels + static_cast<size_t>(width) * height);
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// The pixels of columns [from, to) that are not the entry's background.
int Marked(const std::vector<uint32_t>& pixels, int width, int from, int to) {
  const uint32_t back = pixels.empty() ? 0 : pixels.back();
  int n = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const int x = static_cast<int>(i % width);
    if (x >= from && x < to && pixels[i] != back) ++n;
  }
  return n;
}

// The entry's pixels as characters by brightness, for a failure's message.
std::string Sketch(const std::vector<uint32_t>& pixels, int width) {
  std::string out;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    const int light = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3;
    out += light > 200 ? '.' : light > 100 ? '+' : '#';
    if (static_cast<int>(i % width) == width - 1) out += '\n';
  }
  return out;
}

TEST_F(PosterPictureTest, EachPosterSizeIsDrawnWithItsOwnPictureBeforeItsText) {
  constexpr int kWidth = 160, kHeight = 17;
  // The picture stands in the entry's height after the framework's
  // margin; the text begins after it.
  constexpr int kPictureFrom = 4, kPictureTo = 4 + kHeight - 2, kTextFrom = kPictureTo + 4;
  std::vector<std::u16string> texts;
  std::vector<std::vector<uint32_t>> entries;
  const auto look = [&](HWND dialog) {
    HWND combo = GetDlgItem(dialog, PAGE_CTRL_POSTER_COMBO);
    ASSERT_NE(nullptr, combo);
    EXPECT_NE(0, GetWindowLongW(combo, GWL_STYLE) & CBS_OWNERDRAWFIXED);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int n = 0; n < count; ++n) {
      WCHAR text[64] = {};
      SendMessageW(combo, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(text));
      texts.emplace_back(text);
      entries.push_back(DrawEntry(dialog, n, kWidth, kHeight));
    }
  };
  Run({ui::ChooseTab(1), ui::Click(1505), ui::PickText(1501, u"Poster"), ui::Look(look), ui::Click(IDCANCEL),
       ui::Click(IDCANCEL)});
  ASSERT_EQ((std::vector<std::u16string>{u"2 x 2", u"3 x 3", u"4 x 4"}), texts) << Played();
  for (size_t n = 0; n < entries.size(); ++n) {
    SCOPED_TRACE(plat::WideToUtf8(texts[n]));
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight), entries[n].size());
    EXPECT_GT(Marked(entries[n], kWidth, kPictureFrom, kPictureTo), 10) << "no picture";
    EXPECT_GT(Marked(entries[n], kWidth, kTextFrom, kWidth), 10) << "no text";
    EXPECT_EQ(0, Marked(entries[n], kWidth, 0, kPictureFrom)) << "drawn over the margin";
    for (size_t k = 0; k < n; ++k) {
      std::vector<uint32_t> a, b;
      for (int i = 0; i < kWidth * kHeight; ++i) {
        if (i % kWidth >= kPictureFrom && i % kWidth < kPictureTo) {
          a.push_back(entries[n][i]);
          b.push_back(entries[k][i]);
        }
      }
      EXPECT_NE(a, b) << "the same picture as " << plat::WideToUtf8(texts[k]) << "\n" << Sketch(entries[n], kWidth)
                      << "\n" << Sketch(entries[k], kWidth);
    }
  }
}

}  // namespace

namespace {

// The basic page's feed edge picture: the arrow the sheet enters by stands
// above it, and below it on a printer that feeds the paper from below
// (device flag 31); blue for the long edge first, red for the short edge.
class FeedEdgePictureTest : public pagetest::DocumentSheetTest {
 protected:
  void PrepareDescription() override {
    if (FeedsFromBelow()) InstallDescriptionWith("  device_flags [31]");
  }
  virtual bool FeedsFromBelow() const { return false; }

  // The first and the last row of the picture's 24 x 24 pixels that hold
  // `colour`; -1 without any.
  static std::pair<int, int> RowsOf(HWND top, uint32_t colour) {
    HWND picture = nullptr;
    EnumChildWindows(
        top,
        [](HWND h, LPARAM l) -> BOOL {
          if (GetDlgCtrlID(h) != 3465 || !IsWindowVisible(GetParent(h))) return TRUE;
          *reinterpret_cast<HWND*>(l) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&picture));
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (picture == nullptr || !ui::SnapshotPixels(picture, &width, &height, &pixels)) return {-1, -1};
    int first = -1, last = -1;
    for (int y = 0; y < height && y < 24; ++y) {
      for (int x = 0; x < width && x < 24; ++x) {
        if (pixels[static_cast<size_t>(y) * width + x] != colour) continue;
        if (first < 0) first = y;
        last = y;
      }
    }
    return {first, last};
  }

  void CheckArrows() {
    constexpr uint32_t kBlue = 0x285AC8, kRed = 0xD22828;
    std::pair<int, int> longEdge, shortEdge;
    Run({ui::PickText(3462, u"Long edge first"), ui::Look([&](HWND top) { longEdge = RowsOf(top, kBlue); }),
         ui::PickText(3462, u"Short edge first"), ui::Look([&](HWND top) { shortEdge = RowsOf(top, kRed); }),
         ui::Click(IDCANCEL)});
    EXPECT_EQ(0u, ui::PendingActions()) << Played();
    for (const auto& rows : {longEdge, shortEdge}) {
      ASSERT_GE(rows.first, 0) << Played();
      if (FeedsFromBelow()) {
        EXPECT_GE(rows.first, 16) << "the arrow under the sheet";
      } else {
        EXPECT_LE(rows.second, 7) << "the arrow over the sheet";
      }
    }
  }
};

class FeedEdgeFromBelowTest : public FeedEdgePictureTest {
 protected:
  bool FeedsFromBelow() const override { return true; }
};

TEST_F(FeedEdgePictureTest, TheArrowStandsAboveTheSheet) { CheckArrows(); }
TEST_F(FeedEdgeFromBelowTest, TheArrowStandsBelowTheSheet) { CheckArrows(); }

}  // namespace
