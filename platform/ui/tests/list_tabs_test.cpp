// A list box of LBS_USETABSTOPS draws each tab of an entry up to the next
// stop (LB_SETTABSTOPS in dialog units, every 32 units without stops); a
// list box without the style keeps the entry in one piece.
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"
#include "win/wingdi.h"

namespace {

class ListTabsTest : public pcltest::UiTest {
 protected:
  // The x positions of the first entry's dark (text) pixels.
  std::vector<int> TextColumns(DWORD style, const std::vector<int>& tabs) {
    HWND parent = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND list = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 280, 80, parent,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
    if (!tabs.empty()) {
      SendMessageW(list, LB_SETTABSTOPS, static_cast<WPARAM>(tabs.size()), reinterpret_cast<LPARAM>(tabs.data()));
    }
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"I\tI"));
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(plat::ui::SnapshotPixels(parent, &w, &h, &px));
    const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    std::vector<int> columns;
    for (int x = 0; x < 280 && x < w; ++x) {
      for (int y = 1; y < rowHeight - 1 && y < h; ++y) {
        const uint32_t p = px[static_cast<size_t>(y) * w + x] & 0xFFFFFFu;
        if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) {
          columns.push_back(x);
          break;
        }
      }
    }
    DestroyWindow(parent);
    return columns;
  }
  // Whether a text column lies in [from, to).
  static bool Any(const std::vector<int>& columns, int from, int to) {
    for (int x : columns) {
      if (x >= from && x < to) return true;
    }
    return false;
  }
};

TEST_F(ListTabsTest, TabsMoveOnToTheirStops) {
  const struct {
    std::vector<int> tabs;
    int stopPixels;  // the stop in pixels from the text start (2): 6 pixels per 4 units
  } cases[] = {{{40}, 60}, {{100}, 150}, {{}, 48}};
  for (const auto& c : cases) {
    const auto columns = TextColumns(LBS_USETABSTOPS, c.tabs);
    ASSERT_FALSE(columns.empty());
    const int second = 2 + c.stopPixels;
    EXPECT_TRUE(Any(columns, 0, 14)) << "the first part at the start, stop " << c.stopPixels;
    EXPECT_FALSE(Any(columns, 16, second - 1)) << "nothing between the parts, stop " << c.stopPixels;
    EXPECT_TRUE(Any(columns, second - 1, second + 12)) << "the second part at its stop, stop " << c.stopPixels;
  }
  // Without the style the text is not split at its stops.
  const auto plain = TextColumns(0, {40});
  EXPECT_FALSE(Any(plain, 61, 75));
}

}  // namespace
