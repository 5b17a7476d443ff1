// The user's colour settings, read from the job's device mode as they take
// effect, change the colours the driver writes for graphics.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine_job_fixture.h"

namespace {

using enginejob::EngineJobTest;
using xlinspect::Item;

typedef BOOL (*BitBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);

struct Brush {
  std::optional<int64_t> grey;
  std::optional<int64_t> red, green, blue;
};

// A setting with the type of its feature row.
struct Setting {
  DM_FEATURE_ID id;
  unsigned type;
  int value;
};

class ColourAdjustEngineTest : public EngineJobTest {
 protected:
  // The device with settings of any type changed in its device mode.
  void EnableWith(const std::vector<Setting>& settings) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    for (const Setting& s : settings)
      ASSERT_EQ(DMR_OK, DM_SetValueTyped(device_.devmode.data(), nullptr, s.id, s.type, s.value)) << s.id;
    Enable();  // with the device mode as changed here
  }
  // A page with one rectangle for each colour (0xRRGGBB), each filled with
  // a solid brush of it; for each fill the brush source written last before it.
  std::vector<Brush> FillColours(const std::vector<ULONG>& colours) {
    StartJob(u"colours");
    EXPECT_TRUE(StartPage());
    LONG top = 100;
    for (ULONG colour : colours) {
      BRUSHOBJ brush;
      BRUSHOBJ_vInitSolid(&brush, colour);
      RECTL dest{100, top, 300, top + 100};
      POINTL origin{0, 0};
      EXPECT_TRUE(Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, nullptr, nullptr, nullptr, nullptr, &dest, nullptr,
                                                   nullptr, &brush, &origin, 0xF0F0));
      top += 150;
    }
    EXPECT_TRUE(SendPage());
    EndJob();
    return SourcesBefore("SetBrushSource", "Rectangle");
  }
  // A page with one line for each colour, each stroked with a solid pen of
  // it through DrvStrokePath; for each line the pen source written last
  // before it.
  std::vector<Brush> PenColours(const std::vector<ULONG>& colours) {
    StartJob(u"pens");
    EXPECT_TRUE(StartPage());
    LONG y = 100;
    for (ULONG colour : colours) {
      EXPECT_TRUE(StrokeLine({100, y}, {900, y}, colour));
      y += 100;
    }
    EXPECT_TRUE(SendPage());
    EndJob();
    return SourcesBefore("SetPenSource", "PaintPath");
  }
  // For each `drawing` operator of the job, the `source` operator written
  // last before it.
  std::vector<Brush> SourcesBefore(const std::string& source, const std::string& drawing) {
    std::vector<Brush> out;
    Brush current;
    for (const Item& item : ReadJob()) {
      if (item.name == source) {
        current = Brush{};
        if (item.HasAttribute("GrayLevel")) current.grey = item.IntAttr("GrayLevel");
        if (item.HasAttribute("RGBColor")) {
          current.red = item.IntAttr("RGBColor", 0);
          current.green = item.IntAttr("RGBColor", 1);
          current.blue = item.IntAttr("RGBColor", 2);
        }
      } else if (item.name == drawing) {
        out.push_back(current);
      }
    }
    return out;
  }
  Brush FillColour(ULONG colour) {
    const std::vector<Brush> fills = FillColours({colour});
    EXPECT_EQ(1u, fills.size());
    return fills.empty() ? Brush{} : fills[0];
  }
  // A grey fill's level, whichever way it was written.
  static int64_t Level(const Brush& b) { return b.grey ? *b.grey : b.red.value_or(-1); }
};

TEST_F(ColourAdjustEngineTest, GraphicsBrightnessChangesFills) {
  // Adjustment values are in effect with colour matching 2 (setting 293).
  EnableWith({{293, DMT_UINT16, 2}, {1314, DMT_INT32, 1}, {273, DMT_UINT32, 2}, {276, DMT_INT16, 50}});
  const Brush brighter = FillColour(0x306090);
  ASSERT_TRUE(brighter.red.has_value());
  EXPECT_EQ(0x30 + 25, *brighter.red);
  EXPECT_EQ(0x60 + 25, *brighter.green);
  EXPECT_EQ(0x90 + 25, *brighter.blue);
}

TEST_F(ColourAdjustEngineTest, TextBrightnessLeavesFillsAlone) {
  EnableWith({{293, DMT_UINT16, 2}, {1314, DMT_INT32, 1}, {273, DMT_UINT32, 1}, {275, DMT_INT16, 50}});
  const Brush same = FillColour(0x306090);
  ASSERT_TRUE(same.red.has_value());
  EXPECT_EQ(0x30, *same.red);
  EXPECT_EQ(0x60, *same.green);
  EXPECT_EQ(0x90, *same.blue);
}

TEST_F(ColourAdjustEngineTest, AdjustmentsOutOfEffectWithoutColourMatching) {
  EnableWith({{293, DMT_UINT16, 0}, {1314, DMT_INT32, 1}, {273, DMT_UINT32, 2}, {276, DMT_INT16, 50}});
  const Brush same = FillColour(0x306090);
  ASSERT_TRUE(same.red.has_value());
  EXPECT_EQ(0x30, *same.red);
}

// In black-and-white printing, setting 454's graphics bit prints every
// non-white fill black; white stays white.
TEST_F(ColourAdjustEngineTest, BlackGraphicsInBlackAndWhitePrinting) {
  EnableWith({{270, DMT_UINT16, 1}, {454, DMT_UINT8, 2}});
  const std::vector<Brush> fills = FillColours({0xC0C0C0, 0xFFFFFF, 0x102030});
  ASSERT_EQ(3u, fills.size());
  EXPECT_EQ(0, Level(fills[0]));
  EXPECT_EQ(255, Level(fills[1]));
  EXPECT_EQ(0, Level(fills[2]));
}

// Lines drawn as paths are graphics as fills are: the same adjustments.
TEST_F(ColourAdjustEngineTest, PathPensTakeTheGraphicsAdjustments) {
  EnableWith({{293, DMT_UINT16, 2}, {1314, DMT_INT32, 1}, {273, DMT_UINT32, 2}, {276, DMT_INT16, 50}});
  const std::vector<Brush> pens = PenColours({0x306090});
  ASSERT_EQ(1u, pens.size());
  ASSERT_TRUE(pens[0].red.has_value());
  EXPECT_EQ(0x30 + 25, *pens[0].red);
  EXPECT_EQ(0x90 + 25, *pens[0].blue);
}

TEST_F(ColourAdjustEngineTest, BlackPathPensInBlackAndWhitePrinting) {
  EnableWith({{270, DMT_UINT16, 1}, {454, DMT_UINT8, 2}});
  const std::vector<Brush> pens = PenColours({0xC0C0C0, 0xFFFFFF});
  ASSERT_EQ(2u, pens.size());
  EXPECT_EQ(0, Level(pens[0]));
  EXPECT_EQ(255, Level(pens[1]));
}

TEST_F(ColourAdjustEngineTest, TextBitOfBlackLeavesGraphicsAlone) {
  EnableWith({{270, DMT_UINT16, 1}, {454, DMT_UINT8, 1}});
  const std::vector<Brush> fills = FillColours({0xC0C0C0});
  ASSERT_EQ(1u, fills.size());
  EXPECT_EQ(192, Level(fills[0]));
}

}  // namespace
