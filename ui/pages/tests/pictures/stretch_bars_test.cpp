// The adjustment bars: each control shows its bitmap stretched over the
// whole of its client area, read back pixel by pixel against the bitmap
// resource's own pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pictures_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/pages/adjust_pages.h"

namespace {

using pictest::PicturePageTest;

// The pixels of an 8-bit bitmap resource (0x00RRGGBB, top row first).
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Pixels ResourcePixels(HINSTANCE module, int id) {
  Pixels out;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const auto* bytes = static_cast<const uint8_t*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  if (bytes == nullptr) return out;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.biBitCount != 8) return out;
  const uint32_t colours = header.biClrUsed != 0 ? header.biClrUsed : 256;
  const uint8_t* table = bytes + header.biSize;
  const uint8_t* rows = table + 4 * colours;
  out.width = header.biWidth;
  out.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const int stride = (out.width + 3) / 4 * 4;
  for (int y = 0; y < out.height; ++y) {
    const int stored = header.biHeight < 0 ? y : out.height - 1 - y;
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* c = table + 4 * rows[static_cast<size_t>(stored) * stride + x];
      out.rgb.push_back((uint32_t{c[2]} << 16) | (uint32_t{c[1]} << 8) | c[0]);
    }
  }
  return out;
}

class StretchBarTest : public PicturePageTest {
 protected:
  const CTRL_DESC* BarRow(int32_t id) {
    const CTRL_GROUP* group = PAGE_AdjustGroup(11);
    for (int32_t n = 0; group != nullptr && n < group->count; ++n) {
      if (group->descs[n].ctrlId == id) return &group->descs[n];
    }
    return nullptr;
  }
  // What the control shows after a paint of its own, over a green fill.
  std::vector<uint32_t> Painted(HWND control, int* width, int* height) {
    HDC dc = GetDC(control);
    RECT all = {};
    GetClientRect(control, &all);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(control, dc);
    InvalidateRect(control, nullptr, FALSE);
    UpdateWindow(control);
    return Shown(control, width, height);
  }
  // The rows outlive the page: its controls point at them until they go.
  std::vector<CTRL_DESC> rows_;
};

TEST_F(StretchBarTest, EachBarCoversItsWholeControl) {
  const struct {
    int32_t ctrlId;
    int bitmapId;
  } bars[] = {{PAGE_CTRL_BRIGHTNESS_BAR, PAGE_BITMAP_BRIGHTNESS_BAR},
              {PAGE_CTRL_SATURATION_BAR, PAGE_BITMAP_SATURATION_BAR},
              {PAGE_CTRL_CONTRAST_BAR, PAGE_BITMAP_CONTRAST_BAR}};
  std::vector<CTRL_DESC>& rows = rows_;
  for (const auto& bar : bars) {
    const CTRL_DESC* row = BarRow(bar.ctrlId);
    ASSERT_NE(nullptr, row);
    rows.push_back(*row);
  }
  MakePicturePage(rows.data(), static_cast<int32_t>(rows.size()));
  for (size_t n = 0; n < rows.size(); ++n) {
    Kind(&rows[n], WM_INITDIALOG);
    const Pixels source = ResourcePixels(module_, bars[n].bitmapId);
    ASSERT_EQ(64, source.width) << bars[n].bitmapId;
    ASSERT_EQ(6, source.height) << bars[n].bitmapId;
    HWND control = GetDlgItem(window_, bars[n].ctrlId);
    // Twice the bitmap's size each way, and a size it does not divide.
    const struct {
      int width, height;
    } sizes[] = {{128, 12}, {100, 9}};
    for (const auto& size : sizes) {
      MoveWindow(control, 10, 10, size.width, size.height, FALSE);
      int width = 0, height = 0;
      const std::vector<uint32_t> shown = Painted(control, &width, &height);
      ASSERT_EQ(size.width, width);
      ASSERT_EQ(size.height, height);
      int wrong = 0;
      std::string first;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const uint32_t got = shown[static_cast<size_t>(y) * width + x];
          bool right = false;
          if (width % source.width == 0 && height % source.height == 0) {
            // Whole multiples: every pixel is exactly its source pixel.
            right = got == source.At(x * source.width / width, y * source.height / height);
          } else {
            // Otherwise a pixel of a neighbouring source place at worst.
            const int sx = x * source.width / width, sy = y * source.height / height;
            for (int dy = -1; dy <= 1 && !right; ++dy) {
              for (int dx = -1; dx <= 1 && !right; ++dx) {
                const int px = sx + dx, py = sy + dy;
                right = px >= 0 && py >= 0 && px < source.width && py < source.height && got == source.At(px, py);
              }
            }
          }
          if (!right && wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got);
        }
      }
      EXPECT_EQ(0, wrong) << "bitmap " << bars[n].bitmapId << " at " << size.width << "x" << size.height
                          << ", first " << first;
      // The corners hold the bitmap's corners.
      EXPECT_EQ(source.At(0, 0), shown[0]);
      EXPECT_EQ(source.At(63, 5), shown[static_cast<size_t>(height) * width - 1]);
    }
  }
}

// A row without a bitmap draws nothing: what was there stays.
TEST_F(StretchBarTest, NoBitmapLeavesTheControlAlone) {
  static const BITMAP_TABLE_DESC kNone = {nullptr, 0, PAGE_StretchBitmapProc, 0, 0, BMP_BACK_FACE, 0};
  static const CTRL_DESC row = {PAGE_CTRL_BRIGHTNESS_BAR, 0, nullptr, UI_KIND_BITMAP_TABLE, nullptr, &kNone,
                                UI_NO_ID, UI_NO_ID, nullptr};
  MakePicturePage(&row, 1, 20, 6);
  Kind(&row, WM_INITDIALOG);
  int width = 0, height = 0;
  const std::vector<uint32_t> shown = Painted(GetDlgItem(window_, row.ctrlId), &width, &height);
  EXPECT_EQ(std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x00FF00), shown);
}

}  // namespace
