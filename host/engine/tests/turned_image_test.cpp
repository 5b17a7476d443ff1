// Images on pages that lie turned on their sheet (two pages a sheet, and
// booklets) are written turned with the page: their rows are the source's
// columns, framed by a page rotation of 90 and 270 degrees. Checked from
// the image rows of the job.
#include <memory>

#include "engine_job_fixture.h"

namespace {

using xlinspect::Item;

typedef BOOL (*BitBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);

constexpr DM_FEATURE_ID kImageCompression = 330;  // 0: uncompressed rows
constexpr DM_FEATURE_ID kNUp = 295;
constexpr DM_FEATURE_ID kLayoutKind = 321;        // 2 booklet

// A top-down 24-bit engine bitmap whose pixel (x, y) is blue x, green y,
// red 50: every pixel tells where it came from.
struct Picture {
  Picture(LONG w, LONG h) : width(w), height(h) {
    handle = EngCreateBitmap(SIZEL{w, h}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
    so = EngLockSurface(handle);
    for (LONG y = 0; y < h; ++y) {
      BYTE* row = static_cast<BYTE*>(so->pvScan0) + y * so->lDelta;
      for (LONG x = 0; x < w; ++x) {
        row[3 * x] = static_cast<BYTE>(x);
        row[3 * x + 1] = static_cast<BYTE>(y);
        row[3 * x + 2] = 50;
      }
    }
  }
  ~Picture() {
    EngUnlockSurface(so);
    EngDeleteSurface(handle);
  }
  LONG width, height;
  HSURF handle;
  SURFOBJ* so;
};

struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};

class TurnedImageTest : public enginejob::EngineJobTest {
 protected:
  // One page with the picture copied 1:1 at (300, 400), the job read back.
  std::vector<Item> PrintPicture(const Picture& picture, int pages = 1) {
    std::unique_ptr<XLATEOBJ, XlateDeleter> direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
    StartJob(u"turned");
    for (int p = 0; p < pages; ++p) {
      EXPECT_TRUE(StartPage());
      RECTL dest{300, 400, 300 + picture.width, 400 + picture.height};
      POINTL at{0, 0}, origin{0, 0};
      EXPECT_TRUE(Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, picture.so, nullptr, nullptr, direct.get(), &dest, &at,
                                                   nullptr, nullptr, &origin, 0xCCCC));
      EXPECT_TRUE(SendPage());
    }
    EndJob();
    return ReadJob();
  }
};

// The angles of the page rotations written around the first image; the
// rotation that ends a page transform (right after its SetPageScale) is
// the page's, not the image's.
std::pair<int64_t, int64_t> RotationsAround(const std::vector<Item>& items) {
  int64_t before = 0, after = 0;
  bool seenImage = false;
  const Item* previous = nullptr;
  for (const Item& i : items) {
    if (i.kind != xlinspect::ItemKind::kOperator) continue;
    if (i.IsOperator("BeginImage")) seenImage = true;
    if (i.IsOperator("SetPageRotation") && !(previous != nullptr && previous->IsOperator("SetPageScale"))) {
      const int64_t angle = i.IntAttr("PageAngle").value_or(0);
      if (!seenImage) {
        before = angle;
      } else if (after == 0) {
        after = angle;
      }
    }
    if (i.IsOperator("SetPageScale")) before = 0;
    previous = &i;
  }
  return {before, after};
}

TEST_F(TurnedImageTest, TwoUpPageWritesTheImageTurnedRowByRow) {
  Enable({{kImageCompression, 0}, {kNUp, 2}});
  const Picture picture(80, 70);
  const std::vector<Item> items = PrintPicture(picture);
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  // Turned: 70 wide (the source's height), 80 high.
  EXPECT_EQ(70, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(80, begin->IntAttr("SourceHeight"));
  EXPECT_EQ(70, begin->IntAttr("DestinationSize", 0));
  EXPECT_EQ(80, begin->IntAttr("DestinationSize", 1));
  const std::pair<int64_t, int64_t> rotations = RotationsAround(items);
  EXPECT_EQ(90, rotations.first);
  EXPECT_EQ(270, rotations.second);
  // The cursor in the turned frame: (-(top + height), left).
  const Item* cursor = nullptr;
  for (const Item& i : items) {
    if (i.IsOperator("SetCursor")) cursor = &i;
    if (i.IsOperator("BeginImage")) break;
  }
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(-(400 + 70), cursor->IntAttr("Point", 0));
  EXPECT_EQ(300, cursor->IntAttr("Point", 1));
  // Row i is source column i, read from the source's bottom row up; each
  // pixel red, green, blue.
  std::vector<uint8_t> rows;
  for (const Item* read : xlinspect::FindOperators(items, "ReadImage")) {
    EXPECT_EQ(0, read->IntAttr("CompressMode"));
    rows.insert(rows.end(), read->data.bytes.begin(), read->data.bytes.end());
  }
  const size_t rowBytes = (70 * 3 + 3) / 4 * 4;
  ASSERT_GE(rows.size(), rowBytes * 80);
  for (size_t i : {size_t(0), size_t(1), size_t(41), size_t(79)}) {
    for (size_t k : {size_t(0), size_t(5), size_t(69)}) {
      const uint8_t* p = &rows[i * rowBytes + 3 * k];
      EXPECT_EQ(50, p[0]) << i << "," << k;
      EXPECT_EQ(69 - k, p[1]) << i << "," << k;  // source row
      EXPECT_EQ(i, p[2]) << i << "," << k;       // source column
    }
  }
}

TEST_F(TurnedImageTest, UprightPagesAndSmallImagesStayUnturned) {
  // Four pages a sheet stand upright: the image goes out as drawn.
  Enable({{kImageCompression, 0}, {295, 4}});
  const Picture picture(80, 70);
  std::vector<Item> items = PrintPicture(picture);
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(80, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(0, RotationsAround(items).first);
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  ASSERT_GE(read->data.bytes.size(), 6u);
  EXPECT_EQ(1, read->data.bytes[5]);  // the second pixel: source column 1
}

TEST_F(TurnedImageTest, ANarrowImageOnATurnedPageIsNotTurned) {
  // 64 pixels or less in either direction are written as they are.
  Enable({{kImageCompression, 0}, {kNUp, 2}});
  const Picture picture(64, 200);
  const std::vector<Item> items = PrintPicture(picture);
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(64, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(200, begin->IntAttr("SourceHeight"));
  EXPECT_EQ(0, RotationsAround(items).first);
}

TEST_F(TurnedImageTest, BookletPagesTurnTheirImagesInTheReplay) {
  EnableWith({{kLayoutKind, DMT_UINT8, 2}, {kImageCompression, DMT_UINT8, 0}});
  const Picture picture(80, 70);
  const std::vector<Item> items = PrintPicture(picture, 2);
  // Both pages' images, recorded turned, come out turned on their half.
  const std::vector<const Item*> begins = xlinspect::FindOperators(items, "BeginImage");
  ASSERT_EQ(2u, begins.size());
  for (const Item* b : begins) {
    EXPECT_EQ(70, b->IntAttr("SourceWidth"));
    EXPECT_EQ(80, b->IntAttr("SourceHeight"));
  }
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "BeginPage"));
}

}  // namespace
