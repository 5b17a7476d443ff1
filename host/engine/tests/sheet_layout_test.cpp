// The sheet set-up of a job: finishing and imposition values that the
// sheet cannot be laid out with fail the job's first page before anything
// is written; a zoomed page is drawn at its fixed scale; the turn of the
// sheet that each page transform starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_job_fixture.h"
#include "render/job_flow.h"
#include "render/pdev.h"

namespace {

using xlinspect::Item;
using xlinspect::ItemKind;

struct TypedSetting {
  DM_FEATURE_ID id;
  DM_VALUE_TYPE type;
  LONG value;
};

// A byte written straight into the device mode at the feature's place.
constexpr DM_VALUE_TYPE kRawByte = static_cast<DM_VALUE_TYPE>(0xFF);

constexpr DM_FEATURE_ID kZoomOn = 1281;
constexpr DM_FEATURE_ID kZoomPercent = 263;
constexpr DM_FEATURE_ID kNUp = 295;
constexpr DM_FEATURE_ID kLayoutKind = 321;  // 1 poster, 2 booklet
constexpr DM_FEATURE_ID kBookletMode = 446;
constexpr DM_FEATURE_ID kBookletBinding = 322;
constexpr DM_FEATURE_ID kBookletCover = 1363;
constexpr DM_FEATURE_ID kCoverTraySelect = 480;
constexpr DM_FEATURE_ID kCoverTray = 4370;

const std::vector<TypedSetting> kZoomed50 = {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 50}};

class SheetLayoutTest : public enginejob::EngineJobTest {
 protected:
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }
  // The device with the setup device mode's settings changed first; the
  // second settings buffer is the PDEV's own, changed once it is enabled.
  void EnableWithSettings(const std::vector<TypedSetting>& settings,
                          const std::function<void(DEVMODEW&)>& edit = nullptr) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    for (const TypedSetting& s : settings) {
      if (InSecondBuffer(s.id)) continue;
      ASSERT_NO_FATAL_FAILURE(Put(device_.devmode.data(), nullptr, s));
    }
    if (edit) {
      DEVMODEW dm;
      std::memcpy(&dm, device_.devmode.data(), sizeof dm);
      edit(dm);
      std::memcpy(device_.devmode.data(), &dm, sizeof dm);
    }
    ASSERT_NO_FATAL_FAILURE(Enable());
    for (const TypedSetting& s : settings) {
      if (!InSecondBuffer(s.id)) continue;
      ASSERT_NO_FATAL_FAILURE(Put(Pdev()->devmode, Pdev()->second, s));
    }
  }
  static const DM_FEATURE_DESC* Find(DM_FEATURE_ID id, DM_AREA* area) {
    for (const DM_FEATURE_RANGE* r = g_dmFeatureRanges; r->descs != nullptr; ++r) {
      if (id < r->first || id > r->last) continue;
      for (const DM_FEATURE_DESC* d = r->descs; d->id != 0; ++d) {
        if (d->id != id) continue;
        *area = r->area;
        return d;
      }
    }
    return nullptr;
  }
  static bool InSecondBuffer(DM_FEATURE_ID id) {
    DM_AREA area{};
    return Find(id, &area) != nullptr && area == DM_AREA_SECOND;
  }
  static void Put(void* devmode, void* second, const TypedSetting& s) {
    DMRESULT r = DMR_OK;
    switch (s.type) {
      case kRawByte: {
        // A value the settings writers refuse, as a device mode from
        // elsewhere may still carry it.
        DM_AREA area{};
        const DM_FEATURE_DESC* d = Find(s.id, &area);
        ASSERT_TRUE(d != nullptr && area == DM_AREA_DEVMODE) << s.id;
        static_cast<BYTE*>(devmode)[d->offset] = static_cast<BYTE>(s.value);
        return;
      }
      case DMT_UINT8: r = DM_SetValueTyped(devmode, second, s.id, s.type, static_cast<BYTE>(s.value)); break;
      case DMT_INT32: r = DM_SetValueTyped(devmode, second, s.id, s.type, s.value); break;
      default: r = DM_SetValueTyped(devmode, second, s.id, s.type, static_cast<WORD>(s.value)); break;
    }
    ASSERT_EQ(r, DMR_OK) << s.id;
  }
  // One page with a line from (100, 200) to (1000, 200).
  void PrintOneLine(const char16_t* document) {
    StartJob(document);
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(StrokeLine({100, 200}, {1000, 200}));
    ASSERT_TRUE(SendPage());
    EndJob();
  }
  // A description whose booklet cover tray feature offers trays 1 to 5.
  // The sample describes the first cover tray (4370) with trays 1 to 5.
  void InstallCoverTrayRange() {
    InstallSampleVariant([](std::string* source) { (void)source; });
  }
  // The first page of a job that the sheet cannot be laid out with fails
  // before anything is written, and the job is abandoned.
  void ExpectFirstPageFails() {
    StartJob(u"Refused");
    ASSERT_TRUE(StartPage());
    EXPECT_FALSE(StrokeLine({100, 200}, {1000, 200}));
    EXPECT_FALSE(SendPage());
    EXPECT_EQ(Pdev()->jobState.state & JPS_ABORTED, static_cast<DWORD>(JPS_ABORTED));
    EXPECT_TRUE(EndDoc());
    ASSERT_TRUE(EndDocPrinter(device_.printer));
    ReadJob(false);
    EXPECT_EQ(job_.bytes, 0u);
  }
};

// A test name from a case's description.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

// The page transforms of a job: each starts at a SetPageDefaultCTM; the
// rotation just before it is the sheet's turn.
struct PageTransform {
  int64_t sheetAngle = 0;  // the sheet's turn, written right after the default
  std::pair<int64_t, int64_t> origin{0, 0};
  double scaleX = 1, scaleY = 1;
};

std::vector<PageTransform> Transforms(const std::vector<Item>& items) {
  std::vector<const Item*> ops;
  for (const Item& i : items)
    if (i.kind == ItemKind::kOperator) ops.push_back(&i);
  std::vector<PageTransform> out;
  for (size_t n = 0; n < ops.size(); ++n) {
    const Item& i = *ops[n];
    if (i.name == "SetPageDefaultCTM") {
      out.emplace_back();
      if (n + 1 < ops.size() && ops[n + 1]->name == "SetPageRotation")
        out.back().sheetAngle = ops[n + 1]->IntAttr("PageAngle").value_or(-2);
    }
    if (out.empty()) continue;
    if (i.name == "SetPageOrigin") {
      out.back().origin.first += i.IntAttr("PageOrigin", 0).value_or(0);
      out.back().origin.second += i.IntAttr("PageOrigin", 1).value_or(0);
    }
    if (i.name == "SetPageScale") {
      out.back().scaleX = i.RealAttr("PageScale", 0).value_or(-1);
      out.back().scaleY = i.RealAttr("PageScale", 1).value_or(-1);
    }
  }
  return out;
}

struct RefusedCase {
  const char* what;
  std::vector<TypedSetting> settings;
};

class SheetLayoutRefusedTest : public SheetLayoutTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SheetLayoutRefusedTest, FailsTheFirstPage) {
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(GetParam().settings));
  ExpectFirstPageFails();
}

INSTANTIATE_TEST_SUITE_P(
    Values, SheetLayoutRefusedTest,
    testing::Values(
        RefusedCase{"zoom 24 %", {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 24}}},
        RefusedCase{"zoom 401 %", {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 401}}},
        RefusedCase{"zoom on without a percentage", {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 0}}},
        RefusedCase{"binding kind 4", {{437, DMT_UINT8, 4}}},
        RefusedCase{"staple position 9", {{267, kRawByte, 9}}},
        RefusedCase{"setting 264 above 6", {{264, DMT_UINT8, 7}}},
        RefusedCase{"booklet binding 2",
                    {{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 0}, {kBookletBinding, DMT_UINT8, 2}}},
        RefusedCase{"booklet cover tray choice 3",
                    {{kLayoutKind, DMT_UINT8, 2},
                     {kBookletMode, DMT_UINT8, 0},
                     {kBookletCover, DMT_INT32, 1},
                     {kCoverTraySelect, DMT_UINT8, 3}}}),
    CaseName<RefusedCase>);

// What is accepted prints, with the sheet values the job asked for.
struct AcceptedCase {
  const char* what;
  std::vector<TypedSetting> settings;
  WORD zoomPercent;
  SHORT gridAcross, gridDown;
  DWORD stapleKind;
  LONG bindingEdge;
};

class SheetLayoutAcceptedTest : public SheetLayoutTest, public testing::WithParamInterface<AcceptedCase> {};

TEST_P(SheetLayoutAcceptedTest, PrintsWithTheSheetValues) {
  const AcceptedCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(c.settings));
  PrintEmptyPages(u"Accepted", 2);
  const std::vector<Item> items = ReadJob();
  EXPECT_GE(xlinspect::CountOperators(items, "BeginPage"), 1u);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndSession"), 1u);
  const SHEET_SETUP& sheet = Pdev()->sheet;
  EXPECT_EQ(sheet.zoomPercent, c.zoomPercent);
  EXPECT_EQ(sheet.grid[0], c.gridAcross);
  EXPECT_EQ(sheet.grid[1], c.gridDown);
  EXPECT_EQ(sheet.stapleKind, c.stapleKind);
  EXPECT_EQ(sheet.bindingEdge, c.bindingEdge);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SheetLayoutAcceptedTest,
    testing::Values(
        AcceptedCase{"defaults", {}, 100, 1, 1, 0, 0},
        AcceptedCase{"zoom 25 %", {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 25}}, 25, 1, 1, 0, 0},
        AcceptedCase{"zoom 400 %", {{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 400}}, 400, 1, 1, 0, 0},
        // Several pages per side are fitted to their slots: zoom is off,
        // and so is its range check.
        AcceptedCase{"8 up with zoom 24 %",
                     {{kNUp, DMT_UINT16, 8}, {kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 24}},
                     100, 2, 4, 0, 0},
        AcceptedCase{"two staples", {{267, DMT_UINT16, 7}}, 100, 1, 1, 2, 0},
        AcceptedCase{"booklet bound at its other edge",
                     {{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 0}, {kBookletBinding, DMT_UINT8, 1}},
                     100, 1, 1, 0, 2}),
    CaseName<AcceptedCase>);

TEST_F(SheetLayoutTest, AZoomedPageIsDrawnAtItsFixedScale) {
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(kZoomed50));
  PrintOneLine(u"Zoomed");
  const std::vector<Item> items = ReadJob();
  const std::vector<PageTransform> transforms = Transforms(items);
  ASSERT_EQ(transforms.size(), 1u);
  EXPECT_EQ(transforms[0].scaleX, 0.5);
  EXPECT_EQ(transforms[0].scaleY, 0.5);
  // The line is written as drawn; the page scale puts its start at half
  // its distance from the printable area's corner (99, 99: Letter's
  // 4.2 mm unprintable edges at 600 dpi).
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(cursor, nullptr);
  const auto& [ox, oy] = transforms[0].origin;
  EXPECT_EQ(ox + cursor->IntAttr("Point", 0).value_or(-1) * transforms[0].scaleX, 99 + 50);
  EXPECT_EQ(oy + cursor->IntAttr("Point", 1).value_or(-1) * transforms[0].scaleY, 99 + 100);
  const auto ops = xlinspect::OperatorNames(items);
  const auto ctm = std::find(ops.begin(), ops.end(), "SetPageDefaultCTM");
  EXPECT_LT(ctm - ops.begin(), std::find(ops.begin(), ops.end(), "SetCursor") - ops.begin());
}

TEST_F(SheetLayoutTest, AHundredPercentZoomKeepsThePageAsItIs) {
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings({{kZoomOn, DMT_INT32, 1}, {kZoomPercent, DMT_UINT16, 100}}));
  PrintOneLine(u"Plain");
  // Unscaled, at the printable area's corner.
  const std::vector<PageTransform> transforms = Transforms(ReadJob());
  ASSERT_EQ(transforms.size(), 1u);
  EXPECT_EQ(transforms[0].scaleX, 1.0);
  EXPECT_EQ(transforms[0].scaleY, 1.0);
  EXPECT_EQ(transforms[0].origin, (std::pair<int64_t, int64_t>{99, 99}));
}

TEST_F(SheetLayoutTest, TwoUpWithZoomIsPlainTwoUp) {
  std::vector<TypedSetting> settings = kZoomed50;
  settings.push_back({kNUp, DMT_UINT16, 2});
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(settings));
  PrintEmptyPages(u"TwoUp", 2);
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 1u);
  const std::vector<PageTransform> transforms = Transforms(items);
  ASSERT_EQ(transforms.size(), 2u);
  // Each page fitted to its half of the sheet (a Letter page turned into
  // half a Letter sheet: about 0.64), not drawn at half size.
  for (const PageTransform& t : transforms) {
    EXPECT_GT(t.scaleX, 0.55);
    EXPECT_LT(t.scaleX, 0.7);
  }
  EXPECT_NE(transforms[0].origin, transforms[1].origin);
}

TEST_F(SheetLayoutTest, BookletCoverTraysMustBeTraysOfTheDescription) {
  ASSERT_NO_FATAL_FAILURE(InstallCoverTrayRange());
  const std::vector<TypedSetting> cover = {{kLayoutKind, DMT_UINT8, 2},
                                           {kBookletMode, DMT_UINT8, 0},
                                           {kBookletCover, DMT_INT32, 1},
                                           {kCoverTraySelect, DMT_UINT8, 0}};
  std::vector<TypedSetting> outside = cover;
  outside.push_back({kCoverTray, DMT_UINT16, 6});
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(outside));
  ExpectFirstPageFails();
}

TEST_F(SheetLayoutTest, BookletCoverTrayWithinTheDescriptionsRangePrints) {
  ASSERT_NO_FATAL_FAILURE(InstallCoverTrayRange());
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings({{kLayoutKind, DMT_UINT8, 2},
                                              {kBookletMode, DMT_UINT8, 0},
                                              {kBookletCover, DMT_INT32, 1},
                                              {kCoverTraySelect, DMT_UINT8, 0},
                                              {kCoverTray, DMT_UINT16, 3}}));
  PrintEmptyPages(u"Cover", 2);
  EXPECT_EQ(xlinspect::CountOperators(ReadJob(), "EndSession"), 1u);
  EXPECT_EQ(Pdev()->sheet.bookletCoverTrays[0], 3);
}

// The sheet's turn written ahead of each page transform: from the sheet
// rotated by the layout for N-up, from the binding edge for booklets.
struct TurnCase {
  const char* what;
  std::vector<TypedSetting> settings;
  bool landscape;
  LONG kind;
  int64_t sheetAngle;
};

class SheetTurnTest : public SheetLayoutTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(SheetTurnTest, EveryPageTransformStartsFromTheSheetsTurn) {
  const TurnCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnableWithSettings(c.settings, [&](DEVMODEW& dm) {
    if (!c.landscape) return;
    dm.dmFields |= DM_ORIENTATION;
    dm.dmOrientation = 2;  // landscape
  }));
  PrintEmptyPages(u"Turn", 3);
  const std::vector<PageTransform> transforms = Transforms(ReadJob());
  EXPECT_EQ(Pdev()->jobState.sheetRotationKind, c.kind);
  // Each page is placed by a transform of its own, also on later sides.
  EXPECT_EQ(transforms.size(), 3u);
  for (const PageTransform& t : transforms) EXPECT_EQ(t.sheetAngle, c.sheetAngle);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetTurnTest,
    testing::Values(TurnCase{"zoomed portrait", kZoomed50, false, GFX_SHEET_TURN_UPRIGHT, 0},
                    TurnCase{"zoomed landscape", kZoomed50, true, GFX_SHEET_TURN_90, 90},
                    TurnCase{"two up", {{kNUp, DMT_UINT16, 2}}, false, GFX_SHEET_TURN_90, 90},
                    TurnCase{"four up", {{kNUp, DMT_UINT16, 4}}, false, GFX_SHEET_TURN_UPRIGHT, 0},
                    TurnCase{"four up landscape", {{kNUp, DMT_UINT16, 4}}, true, GFX_SHEET_TURN_90, 90},
                    TurnCase{"booklet", {{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 0}}, false,
                             GFX_SHEET_TURN_90, 90},
                    TurnCase{"booklet bound at its other edge",
                             {{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 0}, {kBookletBinding, DMT_UINT8, 1}},
                             false, GFX_SHEET_TURN_270, 270}),
    CaseName<TurnCase>);

}  // namespace
