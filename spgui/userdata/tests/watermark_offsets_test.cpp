// The offsets of the watermark edit dialog, opened from the watermark
// page's summary menu: typed in whole units of the current unit, kept in
// tenths of a millimetre, the unit named after the caption, and a value
// outside the range refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "userdata/watermark_ui.h"

namespace {

namespace ui = plat::ui;

constexpr int kSummaryButton = 2701;
// The summary menu's entry of a new watermark.
const char16_t kNewWatermark[] = u"New... >";
constexpr int kName = 41002;
constexpr int kText = 41006;
constexpr int kHorizontal = 41038;
constexpr int kHorizontalCaption = 41037;
constexpr int kVertical = 41040;

class WatermarkOffsetsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    Qzpf::InstallWatermarkClasses();
    StartSession();
  }
};

TEST_F(WatermarkOffsetsTest, OffsetsAreTypedInTheCurrentUnitAndKeptInTenthsOfAMillimetre) {
  const struct {
    const char* units;
    const char16_t* horizontal;
    const char16_t* vertical;
    const char* caption;
    const char* storedHorizontal;
    const char* storedVertical;
    bool refused;
  } cases[] = {
      {"Millimeter", u"20", u"-35", "Horizontal (mm):", "200", "-350", false},
      {"Inches", u"1", u"-2", "Horizontal (inch):", "254", "-508", false},
      // 200 mm lies past the 150 mm the description allows: the box says
      // so and never keeps it.
      {"Millimeter", u"200", u"5", "Horizontal (mm):", nullptr, nullptr, true},
  };
  int made = 0;
  for (const auto& c : cases) {
    ++made;
    ASSERT_EQ(Data()->SetOption("Units", c.units), S_OK);
    std::string caption;
    ui::PushMessageBoxAnswer(IDOK);
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushActions({ui::ChooseTab(2), ui::Click(kSummaryButton), ui::MenuText(kNewWatermark),
                     ui::Type(kName, u"Offset " + plat::Utf8ToWide(std::to_string(made))), ui::Type(kText, u"COPY"), ui::Click(kHorizontal),
                     ui::Type(kHorizontal, c.horizontal), ui::Click(kVertical), ui::Type(kVertical, c.vertical),
                     ui::Click(kName), ui::Look([&](HWND dialog) {
                       WCHAR text[64] = {};
                       GetDlgItemTextW(dialog, kHorizontalCaption, text, 64);
                       caption = plat::WideToUtf8(text);
                     }),
                     ui::Click(IDOK), ui::Click(IDOK)});
    sheet->Open();
    const auto boxes = ui::MessageBoxCalls();
    ui::ResetScript();
    EXPECT_EQ(caption, c.caption) << c.units;
    if (c.storedHorizontal) {
      EXPECT_EQ(Option("wmHorizontal"), c.storedHorizontal) << c.units;
      EXPECT_EQ(Option("wmVertical"), c.storedVertical) << c.units;
    } else {
      EXPECT_LE(std::abs(std::stoi(Option("wmHorizontal"))), 1500) << c.units;
    }
    EXPECT_EQ(!boxes.empty(), c.refused) << c.units;
    if (c.refused && !boxes.empty()) {
      EXPECT_EQ(boxes[0].text, u"Horizontal must lie between -150 and 150.");
    }
  }
}

}  // namespace

namespace {

constexpr int kPreview = 41060;
constexpr int kRepeat = 41014;

// The preview's client size, as the scripted user sees it.
SIZE PreviewSize(HWND dialog) {
  RECT r{};
  GetClientRect(GetDlgItem(dialog, kPreview), &r);
  return SIZE{r.right, r.bottom};
}

TEST_F(WatermarkOffsetsTest, DraggingInThePreviewMovesTheWatermarkAndShowsTheOffsets) {
  // Drags in the preview, from its middle (the middle of the printable
  // area), to points given as fractions of its size.
  const struct {
    const char* what;
    bool repeat;
    double fromX, fromY, toX, toY;
    int horizontalSign, verticalSign;  // -1, 0 (within a millimetre), +1; 2: unchanged
  } cases[] = {
      {"right and up", false, 0.5, 0.5, 0.7, 0.35, 1, 1},
      {"left and down", false, 0.5, 0.5, 0.3, 0.7, -1, -1},
      {"back to the middle", false, 0.5, 0.5, 0.5, 0.5, 0, 0},
      // A press outside the printable area starts nothing.
      {"pressed outside", false, 0.0, 0.0, 0.6, 0.6, 2, 2},
      // A move past the area keeps the watermark at its edge.
      {"past the right edge", false, 0.5, 0.5, 1.5, 0.5, 1, 0},
      {"tiled: nothing moves", true, 0.5, 0.5, 0.7, 0.7, 2, 2},
  };
  for (const auto& c : cases) {
    std::string shownHorizontal, shownVertical;
    int horizontal = 0, vertical = 0;
    std::vector<ui::Action> actions{ui::ChooseTab(2), ui::Click(kSummaryButton), ui::MenuText(kNewWatermark),
                                    ui::Type(kName, u"Dragged"), ui::Type(kText, u"COPY")};
    if (c.repeat) actions.push_back(ui::Check(kRepeat));
    // The drag's points are known once the dialog shows its preview.
    std::vector<ui::Action> rest;
    SIZE size{0, 0};
    actions.push_back(ui::Look([&](HWND dialog) {
      size = PreviewSize(dialog);
      ui::PushActions({ui::Drag(kPreview,
                                POINT{static_cast<LONG>(size.cx * c.fromX), static_cast<LONG>(size.cy * c.fromY)},
                                POINT{static_cast<LONG>(size.cx * c.toX), static_cast<LONG>(size.cy * c.toY)}),
                       ui::Look([&](HWND d) {
                         WCHAR text[32] = {};
                         GetDlgItemTextW(d, kHorizontal, text, 32);
                         shownHorizontal = plat::WideToUtf8(text);
                         GetDlgItemTextW(d, kVertical, text, 32);
                         shownVertical = plat::WideToUtf8(text);
                         horizontal = std::stoi(Option("wmHorizontal"));
                         vertical = std::stoi(Option("wmVertical"));
                       }),
                       // Cancelled: the next case finds the menu as it was.
                       ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
    }));
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushActions(actions);
    sheet->Open();
    EXPECT_EQ(ui::PendingActions(), 0u) << c.what;
    ui::ResetScript();
    ASSERT_GT(size.cx, 0) << c.what;
    const auto sign = [](int v) { return v > 10 ? 1 : v < -10 ? -1 : 0; };
    if (c.horizontalSign == 2) {
      EXPECT_EQ(horizontal, 0) << c.what;
      EXPECT_EQ(vertical, 0) << c.what;
      continue;
    }
    EXPECT_EQ(sign(horizontal), c.horizontalSign) << c.what << " " << horizontal;
    EXPECT_EQ(sign(vertical), c.verticalSign) << c.what << " " << vertical;
    // After the button is let go the boxes show the offsets kept, in
    // whole millimetres.
    EXPECT_EQ(shownHorizontal, std::to_string(horizontal / 10)) << c.what;
    EXPECT_EQ(shownVertical, std::to_string(vertical / 10)) << c.what;
    // At the right edge the offset is half the printable width: about
    // 100 mm on the preview's paper, within the description's range.
    if (std::string(c.what) == "past the right edge") {
      EXPECT_GT(horizontal, 900) << c.what;
      EXPECT_LE(horizontal, 1500) << c.what;
    }
  }
}

}  // namespace

namespace {

// While the button is held the preview shows the watermark's sample where
// the cursor is, and the sheet without the placed watermark.
TEST_F(WatermarkOffsetsTest, WhileDraggingThePreviewShowsTheSampleUnderTheCursor) {
  std::vector<uint32_t> idle, held;
  int width = 0, height = 0;
  bool dragging = false;
  std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
  ASSERT_NE(sheet, nullptr);
  ui::PushActions({ui::ChooseTab(2), ui::Click(kSummaryButton), ui::MenuText(kNewWatermark),
                   ui::Type(kName, u"Held"), ui::Type(kText, u"COPY"), ui::Look([&](HWND dialog) {
                     HWND preview = GetDlgItem(dialog, kPreview);
                     RECT r{};
                     GetClientRect(preview, &r);
                     ui::SnapshotPixels(preview, &width, &height, &idle);
                     // Pressed a quarter of the way in: the sample follows.
                     SendMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 4, r.bottom / 4));
                     ui::SnapshotPixels(preview, &width, &height, &held);
                     SendMessageW(preview, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 4, r.bottom / 4));
                     dragging = true;
                   }),
                   ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
  sheet->Open();
  ui::ResetScript();
  ASSERT_TRUE(dragging);
  ASSERT_EQ(idle.size(), held.size());
  ASSERT_GT(width, 0);
  // The sample's ink (blue, over its grey shadow) in a quarter of the
  // picture.
  const auto sampleIn = [&](const std::vector<uint32_t>& pixels, int qx, int qy) {
    int ink = 0;
    for (int y = qy * height / 2; y < (qy + 1) * height / 2; ++y)
      for (int x = qx * width / 2; x < (qx + 1) * width / 2; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
        if ((p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0xA0) ++ink;
      }
    return ink;
  };
  EXPECT_GT(sampleIn(held, 0, 0), 0) << "the sample is under the cursor";
  EXPECT_EQ(sampleIn(held, 1, 1), 0);
  EXPECT_EQ(sampleIn(idle, 0, 0), 0) << "idle, the preview shows the watermark itself";
  EXPECT_NE(idle, held);
}

}  // namespace
