// The pieces of the watermark painter over a memory DC, and the reader of
// the wm settings over the sample's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "session_fixture.h"
#include "userdata/watermark_painter.h"
#include "userdata/watermarks.h"

namespace {

using Qzpf::CGraphics;
using Qzpf::CWatermarkPainter;
using Qzpf::WatermarkRecord;

// A painter over a small surface of a memory DC, the page its surface.
class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    target_ = std::make_unique<Qzpf::CDC>(dc_, nullptr);
    graphics_ = std::make_unique<CGraphics>(target_.get());
    painter_ = std::make_unique<CWatermarkPainter>(graphics_.get(), dc_, SIZE{800, 1000}, RECT{0, 0, 800, 1000});
  }
  void TearDown() override {
    painter_.reset();
    graphics_.reset();
    target_.reset();
    DeleteDC(dc_);
  }
  HDC dc_ = nullptr;
  std::unique_ptr<Qzpf::CDC> target_;
  std::unique_ptr<CGraphics> graphics_;
  std::unique_ptr<CWatermarkPainter> painter_;
};

TEST_F(PainterTest, TheDensityLightensAndGreyKeepsTheLuminance) {
  const struct {
    COLORREF colour;
    int density;
    bool inColour;
    COLORREF drawn;
  } cases[] = {
      {0x000000, 50, true, 0x7F7F7F},   // 0 + 255 x 50 / 100 = 127 in each byte
      {0x000000, 100, true, 0x000000},  // full strength keeps it
      {0x0000FF, 100, false, 0x4C4C4C}, // red 255 as grey: 255 x 0.3 = 76
      {0x123456, 0, true, 0xFFFFFF},    // no strength is white
  };
  for (const auto& c : cases) {
    painter_->record.color = c.colour;
    painter_->record.density = static_cast<int16_t>(c.density);
    painter_->color = c.inColour;
    EXPECT_EQ(painter_->GetDrawColor(), c.drawn) << std::hex << c.colour << " at " << std::dec << c.density;
  }
}

TEST_F(PainterTest, TurnedExtentsFoldIntoTheFirstQuarter) {
  const SIZE box{200, 50};
  painter_->record.angle = 60;
  const SIZE sixty = painter_->GetRotatedExtent(box);
  painter_->record.angle = 20;
  const SIZE twenty = painter_->GetRotatedExtent(box);
  for (int angle : {120, 300, -60, 420}) {
    painter_->record.angle = static_cast<int16_t>(angle);
    const SIZE turned = painter_->GetRotatedExtent(box);
    EXPECT_EQ(turned.cx, sixty.cx) << angle;
    EXPECT_EQ(turned.cy, sixty.cy) << angle;
  }
  painter_->record.angle = 200;
  EXPECT_EQ(painter_->GetRotatedExtent(box).cx, twenty.cx);
  painter_->record.angle = 0;
  EXPECT_EQ(painter_->GetRotatedExtent(box).cx, 200);
  EXPECT_EQ(painter_->GetRotatedExtent(box).cy, 50);
}

TEST_F(PainterTest, AnchorsPlaceTheBoxInsideThePageAndOffsetsMoveIt) {
  painter_->record.type = Qzpf::kWatermarkBitmap;  // no border width
  const SIZE box{100, 40};
  const struct {
    int position, horizontal, vertical;
    float x, y;  // the box's centre from the page's centre, y upwards
  } cases[] = {
      {4, 0, 0, 0, 0},                // centre
      {0, 0, 0, -350, 480},           // top left: half the box inside the corner
      {8, 0, 0, 350, -480},           // bottom right
      {1, 0, 0, 0, 480},              // top
      {4, 254, 0, 96, 0},             // 25.4 mm right: one inch of the screen
      {0, 0, 254, -350, 480 + 96},    // a positive vertical offset moves up
      {7, 0, -254, 0, -480 - 96},     // a negative one down
      {99, 0, 0, 0, 0},               // an anchor of no name: the offsets alone
  };
  for (const auto& c : cases) {
    painter_->record.position = c.position;
    painter_->record.horizontal = c.horizontal;
    painter_->record.vertical = c.vertical;
    float x = 0, y = 0;
    painter_->GetPosition(box, &x, &y);
    EXPECT_NEAR(x, c.x, 0.6) << c.position << " " << c.horizontal << " " << c.vertical;
    EXPECT_NEAR(y, c.y, 0.6) << c.position << " " << c.horizontal << " " << c.vertical;
  }
}

TEST_F(PainterTest, TilesCoverTheSurfaceColumnByColumnAndStopAtTheirCap) {
  const auto tiles = painter_->GetTilePositions(SIZE{300, 400});
  ASSERT_EQ(tiles.size(), 9u);  // 3 columns (0, 300, 600) of 3 rows (0, 400, 800)
  EXPECT_EQ(tiles[1].x, 0);
  EXPECT_EQ(tiles[1].y, 400);
  EXPECT_EQ(tiles[3].x, 300);
  for (SIZE step : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-5, 10}}) EXPECT_TRUE(painter_->GetTilePositions(step).empty());
  // One pixel tiles would be 800 000: the count stops at the cap.
  EXPECT_EQ(painter_->GetTilePositions(SIZE{1, 1}).size(), Qzpf::kMaxTiles);
}

TEST_F(PainterTest, TextBoxesFollowTheBorderAndItalicWidensTheText) {
  WatermarkRecord& r = painter_->record;
  std::u16string(u"WATERMARK").copy(r.text, 64);
  r.font.lfHeight = 72;
  r.font.lfWeight = 400;
  r.border = Qzpf::kBorderNone;
  const SIZE text = painter_->GetTextBoxSize();
  ASSERT_GT(text.cx, 0);
  ASSERT_GT(text.cy, 0);
  r.font.lfItalic = 1;
  EXPECT_EQ(painter_->MeasureText().cx, text.cx + static_cast<LONG>(text.cy * 0.2679492));
  r.font.lfItalic = 0;
  const double p = painter_->GetBorderWidth();
  EXPECT_NEAR(p, 96 * 0.06, 0.01) << "72 points at 96 dots an inch, six hundredths of it";
  r.border = Qzpf::kBorderSquare;
  EXPECT_EQ(painter_->GetTextBoxSize().cx, static_cast<LONG>(text.cx * 1.2 + p));
  r.border = Qzpf::kBorderCircle;
  const SIZE circle = painter_->GetTextBoxSize();
  EXPECT_EQ(circle.cx, circle.cy);
  EXPECT_EQ(circle.cx, static_cast<LONG>(p + std::sqrt(double(text.cx) * text.cx + double(text.cy) * text.cy)));
}

TEST_F(PainterTest, NothingToDrawIsDrawnWithoutFailing) {
  WatermarkRecord& r = painter_->record;
  // No text; a text of no size (no height); a picture of no file, and of
  // a scale of 0.
  EXPECT_TRUE(painter_->DrawTextWatermark());
  std::u16string(u"X").copy(r.text, 64);
  r.font.lfHeight = 0;
  r.font.lfWidth = 0;
  EXPECT_TRUE(painter_->DrawTextWatermark());
  r.type = Qzpf::kWatermarkBitmap;
  EXPECT_TRUE(painter_->DrawBitmapWatermark());
  std::u16string(u"/no/such/file.bmp").copy(r.bitmap, 260);
  r.scale = 0;
  EXPECT_TRUE(painter_->DrawBitmapWatermark());
  r.repeat = true;
  r.scale = 100;
  EXPECT_TRUE(painter_->DrawBitmapWatermark());
  // Without offsets, or repeated, there is no placed rectangle to mark.
  RECT placed{};
  EXPECT_FALSE(painter_->GetPlacedRect(&placed));
  r.repeat = false;
  EXPECT_FALSE(painter_->GetPlacedRect(&placed));
  EXPECT_FALSE(painter_->DrawSample()) << "a sample scale of 1 draws no sample";
}

// The reader over the sample's settings.
class WatermarkReaderTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartSession();
    Qzpf::CWaterMarkList::Release();
    ASSERT_EQ(Qzpf::CWaterMarkList::GetInstance(Data())->Select(Data(), u"Confidential"), S_OK);
  }
  void TearDown() override {
    Qzpf::CWaterMarkList::Release();
    SessionTest::TearDown();
  }
  bool Read(WatermarkRecord* record) {
    Qzpf::CWatermarkInfo info(Data()->GetDeviceModelMgr());
    const bool ok = info.ReadWatermarkProperties();
    *record = info.Record();
    return ok;
  }
};

TEST_F(WatermarkReaderTest, TheSettingsBecomeTheRecordAndUnknownTextsFailTheRead) {
  WatermarkRecord r;
  ASSERT_TRUE(Read(&r));
  EXPECT_EQ(r.type, Qzpf::kWatermarkText);
  EXPECT_EQ(std::u16string(r.text), u"CONFIDENTIAL");
  EXPECT_EQ(r.color, 255u);
  EXPECT_EQ(r.angle, 45);
  EXPECT_EQ(r.density, 40);
  EXPECT_EQ(r.position, 4);
  EXPECT_EQ(r.border, Qzpf::kBorderSquare);
  EXPECT_FALSE(r.repeat) << "\"False\" reads as off";
  EXPECT_EQ(r.font.lfHeight, 72);

  const struct {
    const char* feature;
    const char* value;
    bool read;
  } cases[] = {
      {"wmType", "text", false},  // case counts
      {"wmRepeatOnWholePage", "True", true},
      {"wmRepeatOnWholePage", "Yes", false},
      {"wmBorder", "Dotted", false},
      {"wmPosition", "Middle", false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Qzpf::CWaterMarkList::GetInstance(Data())->Select(Data(), u"Confidential"), S_OK);
    Data()->SetOption(c.feature, c.value);
    EXPECT_EQ(Read(&r), c.read) << c.feature << " " << c.value;
  }
  ASSERT_EQ(Qzpf::CWaterMarkList::GetInstance(Data())->Select(Data(), u"Confidential"), S_OK);
  Data()->SetOptionInt("wmAngle", 65536);
  ASSERT_TRUE(Read(&r));
  EXPECT_EQ(r.angle, 0) << "the low 16 bits";
  // A text longer than the record's field is cut to it.
  Data()->SetOptionW("wmText", std::u16string(100, u'A'));
  ASSERT_TRUE(Read(&r));
  EXPECT_EQ(std::u16string(r.text).size(), 64u);
}

TEST_F(WatermarkReaderTest, ATimeStampIsTheTimeOfTheRead) {
  ASSERT_EQ(Qzpf::CWaterMarkList::GetInstance(Data())->Select(Data(), u"Received"), S_OK);
  WatermarkRecord r;
  ASSERT_TRUE(Read(&r));
  EXPECT_EQ(r.type, Qzpf::kWatermarkTimeStamp);
  const std::u16string stamp(r.text);
  EXPECT_GE(stamp.size(), 8u) << "a weekday, a date and a time";
  EXPECT_NE(stamp.find(u':'), std::u16string::npos);
  Data()->SetOption("wmTimeFormat", "Tomorrow");
  EXPECT_FALSE(Read(&r));
}

}  // namespace
