// The pictures beside the combos of the basic page as the user sees them:
// each follows the item chosen in its combo, with its own picture for
// every value and, where the page's orientation matters, another for a
// landscape page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "shown_ctrl.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

constexpr uint32_t kBlue = 0x285AC8, kRed = 0xD22828, kNavy = 0x14286E, kDark = 0x606060, kGreen = 0x28A046,
                   kYellow = 0xF5D728, kOrange = 0xF08C1E, kMauve = 0xAA78C8, kSky = 0x96BEF0;

struct Shown {
  std::vector<uint32_t> pixels;
  int width = 0;
  bool visible = false;
};

// Whether the pixels of `colour` run down the picture rather than across.
bool RunsDown(const Shown& shown, uint32_t colour) {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  for (size_t n = 0; shown.width > 0 && n < shown.pixels.size(); ++n) {
    if (shown.pixels[n] != colour) continue;
    const int x = static_cast<int>(n) % shown.width, y = static_cast<int>(n) / shown.width;
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  return bottom - top > right - left;
}

bool Has(const Shown& shown, uint32_t colour) {
  return std::find(shown.pixels.begin(), shown.pixels.end(), colour) != shown.pixels.end();
}

using prefstest::ShownCtrl;

// What picture control `id` of the page shown draws now.
Shown LookAt(HWND top, int id) {
  HWND picture = ShownCtrl(top, id);
  Shown shown;
  shown.visible = picture != nullptr && IsWindowVisible(picture) != FALSE;
  int height = 0;
  if (picture != nullptr) {
    InvalidateRect(picture, nullptr, TRUE);
    UpdateWindow(picture);
    ui::SnapshotPixels(picture, &shown.width, &height, &shown.pixels);
  }
  return shown;
}

class PagePicturesTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { ui::ResetScript(); }
  // The document settings with the actions, all of them played.
  static void Run(const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    host::PrefsRequest request;
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
  }
};

// Each combo's items, picked one after the other on a portrait page and
// again after the paper feed dialog turned the page to landscape.
TEST_F(PagePicturesTest, EachPictureFollowsItsCombosItemAndThePagesOrientation) {
  const struct Combo {
    int combo;
    int picture;
    std::vector<std::u16string> items;
    std::vector<uint32_t> colours;  // a colour only this item's picture has; 0: none of the others'
    bool oriented;
  } combos[] = {
      {1699, 3836, {u"Normal print", u"Secure print", u"Proof print"}, {kGreen, kYellow, kOrange}, false},
      {1012, 3838, {u"Off", u"Long edge", u"Short edge"}, {0, kBlue, kRed}, true},
      {1615, 3849, {u"Auto (colour or black and white)", u"Black and white", u"Colour"}, {kSky, 0, kMauve}, false},
      {3462, 3465, {u"Long edge first", u"Short edge first"}, {kBlue, kRed}, false},
      {1018, 3839, {u"Off", u"Top left", u"Two on the left"}, {0, kNavy, kNavy}, true},
      {1019, 3840, {u"Off", u"Left", u"Top"}, {0, kDark, kDark}, true},
  };
  // Pixels by combo, orientation and item.
  std::map<int, std::map<int, std::vector<Shown>>> seen;
  std::vector<ui::Action> actions;
  for (int landscape = 0; landscape < 2; ++landscape) {
    if (landscape == 1) {
      actions.push_back(ui::Click(1003));
      actions.push_back(ui::PickText(1007, u"Landscape"));
      actions.push_back(ui::Click(1092));
    }
    for (const Combo& c : combos) {
      for (size_t n = 0; n < c.items.size(); ++n) {
        actions.push_back(ui::PickText(c.combo, c.items[n]));
        actions.push_back(ui::Look(
            [&seen, &c, landscape](HWND top) { seen[c.combo][landscape].push_back(LookAt(top, c.picture)); }));
      }
    }
  }
  actions.push_back(ui::Click(IDCANCEL));
  ASSERT_NO_FATAL_FAILURE(Run(actions));
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.combo);
    for (int landscape = 0; landscape < 2; ++landscape) {
      const std::vector<Shown>& shown = seen[c.combo][landscape];
      ASSERT_EQ(c.items.size(), shown.size()) << landscape;
      for (size_t n = 0; n < shown.size(); ++n) {
        EXPECT_TRUE(shown[n].visible) << n;
        ASSERT_FALSE(shown[n].pixels.empty()) << n;
        for (size_t other = 0; other < shown.size(); ++other) {
          if (other != n) {
            EXPECT_NE(shown[n].pixels, shown[other].pixels) << n << " and " << other << " look alike";
          }
          if (c.colours[other] == 0) continue;
          const bool expected = c.colours[other] == c.colours[n];
          EXPECT_EQ(expected, Has(shown[n], c.colours[other])) << "item " << n << ", colour of " << other;
        }
      }
    }
    // Only the pictures that follow the page's orientation change with it
    // (their "Off" pictures, all sheets alike, aside).
    const std::vector<Shown>& portrait = seen[c.combo][0];
    const std::vector<Shown>& landscape = seen[c.combo][1];
    for (size_t n = 0; n < portrait.size() && n < landscape.size(); ++n) {
      const bool same = portrait[n].pixels == landscape[n].pixels;
      const bool turned = c.oriented && !(c.combo != 1012 && n == 0);
      EXPECT_EQ(!turned, same) << "item " << n;
    }
  }
  // Both sides bound at the long edge: the binding runs down a portrait
  // page and across a landscape one; at the short edge the other way.
  const std::vector<Shown>& portrait = seen[1012][0];
  const std::vector<Shown>& landscape = seen[1012][1];
  ASSERT_EQ(3u, portrait.size());
  ASSERT_EQ(3u, landscape.size());
  EXPECT_TRUE(RunsDown(portrait[1], kBlue));
  EXPECT_FALSE(RunsDown(landscape[1], kBlue));
  EXPECT_FALSE(RunsDown(portrait[2], kRed));
  EXPECT_TRUE(RunsDown(landscape[2], kRed));
}

// The quality page: who matches the colours, each way its own picture (told
// apart by a colour only it has), and, while the driver matches them, what
// the colours are rendered for, each rendering its own picture.
TEST_F(PagePicturesTest, TheQualityPageShowsTheMatchingAndTheRendering) {
  const uint32_t kEquals = 0xF08C1E, kSlider = 0x285AC8, kScreen = 0x96BEF0, kPrinter = 0x28A046;
  const struct {
    std::u16string item;
    uint32_t has;
  } matchings[] = {{u"Off", kEquals}, {u"By the driver", kSlider}, {u"By the system", kScreen},
                   {u"By the printer", kPrinter}};
  const uint32_t kLand = 0x28A046, kWriting = 0x606060, kBar = 0xD22828, kOutline = 0x14286E;
  const struct {
    std::u16string item;
    std::vector<uint32_t> has;
    std::vector<uint32_t> lacks;
  } renderings[] = {
      {u"Automatic", {kLand, kWriting}, {kBar, kOutline}},  // a photo with text
      {u"Photographs", {kLand}, {kWriting, kBar, kOutline}},
      {u"Presentations", {kBar}, {kWriting, kOutline}},  // a bar chart
      {u"Line art", {kOutline}, {kLand, kBar, kWriting}},
      {u"Text", {kWriting}, {kLand, kBar, kOutline}},
  };
  std::vector<Shown> matchingShown, renderingShown;
  std::vector<ui::Action> actions = {ui::ChooseTab(2)};
  for (const auto& m : matchings) {
    actions.push_back(ui::PickText(1093, m.item));
    actions.push_back(ui::Look([&](HWND top) { matchingShown.push_back(LookAt(top, 2234)); }));
  }
  actions.push_back(ui::PickText(1093, u"By the driver"));
  for (const auto& r : renderings) {
    actions.push_back(ui::PickText(1224, r.item));
    actions.push_back(ui::Look([&](HWND top) { renderingShown.push_back(LookAt(top, 2235)); }));
  }
  actions.push_back(ui::Click(IDCANCEL));
  ASSERT_NO_FATAL_FAILURE(Run(actions));
  ASSERT_EQ(4u, matchingShown.size());
  for (size_t n = 0; n < 4; ++n) {
    EXPECT_TRUE(matchingShown[n].visible) << n;
    for (size_t other = 0; other < 4; ++other) {
      EXPECT_EQ(n == other, Has(matchingShown[n], matchings[other].has)) << n << ", colour of " << other;
    }
  }
  ASSERT_EQ(5u, renderingShown.size());
  for (size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(renderingShown[n].visible);
    for (uint32_t colour : renderings[n].has) EXPECT_TRUE(Has(renderingShown[n], colour)) << std::hex << colour;
    for (uint32_t colour : renderings[n].lacks) EXPECT_FALSE(Has(renderingShown[n], colour)) << std::hex << colour;
    for (size_t before = 0; before < n; ++before) EXPECT_NE(renderingShown[before].pixels, renderingShown[n].pixels);
  }
}

// The quality page's colour processing and colour engine: each value its
// own picture, the processing's told apart by how its text lines are drawn
// (thin grey for the standard way, thick navy for sharp text), the engine
// off by its crossed-out box. The pictures follow a change made on the
// page and the value the page opens with.
TEST_F(PagePicturesTest, TheQualityPageShowsTheProcessingAndTheEngine) {
  const uint32_t kThin = 0xA0A0A0, kThick = 0x14286E, kPhoto = 0xF08C1E, kCross = 0xD22828;
  const struct {
    std::u16string item;
    uint32_t has, lacks;
  } processings[] = {{u"Standard", kThin, kThick}, {u"Sharp text", kThick, kThin}, {u"Standard", kThin, kThick}};
  std::vector<Shown> processingShown, engineShown;
  std::vector<ui::Action> actions = {ui::ChooseTab(2)};
  actions.push_back(ui::Look([&](HWND top) { processingShown.push_back(LookAt(top, 2233)); }));
  for (const auto& p : processings) {
    actions.push_back(ui::PickText(1080, p.item));
    actions.push_back(ui::Look([&](HWND top) { processingShown.push_back(LookAt(top, 2233)); }));
  }
  actions.push_back(ui::PickText(1225, u"Off"));
  actions.push_back(ui::Look([&](HWND top) { engineShown.push_back(LookAt(top, 2236)); }));
  actions.push_back(ui::Click(IDCANCEL));
  ASSERT_NO_FATAL_FAILURE(Run(actions));
  ASSERT_EQ(4u, processingShown.size());
  // The page opens on the standard processing.
  EXPECT_EQ(processingShown[1].pixels, processingShown[0].pixels);
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const Shown& shown = processingShown[n + 1];
    EXPECT_TRUE(shown.visible);
    EXPECT_TRUE(Has(shown, kPhoto));
    EXPECT_TRUE(Has(shown, processings[n].has));
    EXPECT_FALSE(Has(shown, processings[n].lacks));
  }
  EXPECT_NE(processingShown[1].pixels, processingShown[2].pixels);
  EXPECT_EQ(processingShown[1].pixels, processingShown[3].pixels);
  ASSERT_EQ(1u, engineShown.size());
  EXPECT_TRUE(engineShown[0].visible);
  EXPECT_TRUE(Has(engineShown[0], kCross));
}

}  // namespace
