// Booklet creep and gutter through the loaded graphics library: inner
// sheets' pages move towards the fold by their share of the creep, the
// gutter keeps every page clear of the fold, and a last sub-booklet with
// fewer sheets is creeped as the inner sheets of a full one when the sheet
// offset (setting 1292) is on.
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine_job_fixture.h"
#include "xlinspect/placement.h"

namespace {

using enginejob::Setting;
using xlinspect::Item;

constexpr DM_FEATURE_ID kLayoutKind = 321;  // 2 booklet
constexpr DM_FEATURE_ID kBookletMode = 446;  // 2 sub-booklets of a fixed number of sheets
constexpr DM_FEATURE_ID kBookletSheets = 323;
constexpr DM_FEATURE_ID kCreepOn = 1291;
constexpr DM_FEATURE_ID kCreep = 324;        // tenths of a millimetre
constexpr DM_FEATURE_ID kSheetOffset = 1292;
constexpr DM_FEATURE_ID kGutter = 268;       // tenths of a millimetre

// Page n's mark starts at x = 100 + 100 n.
LONG MarkX(int page) { return 100 + 100 * page; }

class BookletCreepTest : public enginejob::EngineJobTest {
 protected:
  // The page origins of the job: page number -> origin along the sheet
  // (the y where the page's origin lands, as the stream inspector follows
  // the page transform).
  std::map<int, int64_t> PrintPages(int pages) {
    StartJob(u"Creep");
    for (int n = 0; n < pages; ++n) {
      EXPECT_TRUE(StartPage());
      EXPECT_TRUE(StrokeLine(POINTL{MarkX(n), 200}, POINTL{MarkX(n) + 40, 600}));
      EXPECT_TRUE(SendPage());
    }
    EndJob();
    // Each page is one drawing of its side, with one mark: the k-th mark
    // in the stream names the k-th drawing's page.
    const std::vector<Item> items = ReadJob();
    std::vector<int> marks;
    for (const Item& i : items) {
      if (!i.IsOperator("SetCursor")) continue;
      const int64_t x = i.IntAttr("Point", 0).value_or(-1);
      if (x >= 100 && (x - 100) % 100 == 0) marks.push_back(static_cast<int>((x - 100) / 100));
    }
    std::vector<xlinspect::PagePlacement> sides;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::PagePlacements(items, &sides, &error)) << xlinspect::FormatError(error);
    std::vector<const xlinspect::Drawing*> drawings;
    for (const auto& side : sides)
      for (const auto& d : side.drawings) drawings.push_back(&d);
    EXPECT_EQ(marks.size(), drawings.size());
    // The page's drawing starts at the printable corner of its paper, the
    // drawing's origin: the booklet puts that corner at the sheet's
    // printable edge (99.2 pixels in, the sample's 4.2 mm) or beside the
    // fold.
    std::map<int, int64_t> origins;
    for (size_t k = 0; k < marks.size() && k < drawings.size(); ++k)
      origins[marks[k]] = std::llround(drawings[k]->transform[5]);
    return origins;
  }
};

// Letter at 600 dpi: the fold at y 3300. A 10 mm gutter is 236.2 pixels;
// a creep of 2 mm is 47.2 pixels for the innermost sheet.
constexpr int64_t kFold = 3300;
constexpr int64_t kEdge = 99;

TEST_F(BookletCreepTest, InnerSheetsMoveTowardsTheFoldByTheirShare) {
  // One booklet of two sheets: pages 0, 1, 6, 7 on the outer sheet, 2 to 5
  // on the inner one (m = 1: the inner sheet takes the whole creep).
  EnableWith({{kLayoutKind, DMT_UINT8, 2}, {kGutter, DMT_INT16, 100}, {kCreepOn, DMT_INT32, 1}, {kCreep, DMT_INT16, 20}});
  const std::map<int, int64_t> creeped = PrintPages(8);
  ASSERT_EQ(8u, creeped.size());
  // Pages of the lower half start beside the fold, those of the upper
  // half at the sheet's printable edge, their far edge beside the fold
  // (the page fills its half along the sheet).
  for (int page : {0, 1, 6, 7}) {
    const int64_t y = creeped.at(page);
    EXPECT_TRUE(std::llabs(y - kEdge) <= 1 || std::llabs(y - (kFold + 236)) <= 1) << page << ": " << y;
  }
  for (int page : {2, 3, 4, 5}) {
    const int64_t y = creeped.at(page);
    EXPECT_TRUE(std::llabs(y - (kEdge + 47)) <= 1 || std::llabs(y - (kFold + 236 - 47)) <= 1) << page << ": " << y;
  }
}

// Sub-booklets of two sheets: pages 0-7, then 8-11 on one sheet. With
// the sheet offset that sheet is sheet 1 of 1 (the whole creep: 47 pixels
// towards the fold), without it sheet 0 of 0 (none); the first sub-booklet
// is the same either way (its inner sheet: pages 2-5).
std::vector<Setting> SubBooklets(bool offset) {
  std::vector<Setting> s = {{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 2}, {kBookletSheets, DMT_UINT8, 2},
                            {kCreepOn, DMT_INT32, 1},    {kCreep, DMT_INT16, 20}};
  if (offset) s.push_back({kSheetOffset, DMT_INT32, 1});
  return s;
}

void ExpectOrigins(const std::map<int, int64_t>& origins, int first, int last, int64_t creep) {
  for (int page = first; page <= last; ++page) {
    const int64_t y = origins.at(page);
    // Origins are whole pixels: 3252.8 is written as 3252.
    EXPECT_TRUE(std::llabs(y - (kEdge + creep)) <= 1 || std::llabs(y - (kFold - creep)) <= 1) << page << ": " << y;
  }
}

TEST_F(BookletCreepTest, ALastShortSubBookletIsCreepedAsTheInnerSheetsWithTheSheetOffset) {
  EnableWith(SubBooklets(true));
  const std::map<int, int64_t> origins = PrintPages(12);
  ASSERT_EQ(12u, origins.size());
  ExpectOrigins(origins, 0, 1, 0);
  ExpectOrigins(origins, 2, 5, 47);
  ExpectOrigins(origins, 6, 7, 0);
  ExpectOrigins(origins, 8, 11, 47);
}

TEST_F(BookletCreepTest, WithoutTheSheetOffsetALastShortSubBookletIsNotCreeped) {
  EnableWith(SubBooklets(false));
  const std::map<int, int64_t> origins = PrintPages(12);
  ASSERT_EQ(12u, origins.size());
  ExpectOrigins(origins, 2, 5, 47);
  ExpectOrigins(origins, 8, 11, 0);
}

}  // namespace
