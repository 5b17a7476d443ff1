// Images, masks and raster patterns through the loaded graphics library, as
// the graphics engine hands them over: each image compression of setting
// 330, the one-bit mask image of a black-and-white source, stretched and
// mirrored images, and hatch and pattern brushes realized by the driver.
#include <cmath>
#include <memory>

#include "engine_job_fixture.h"

namespace {

using xlinspect::Item;

typedef BOOL (*BitBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);
typedef BOOL (*StretchBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*,
                             RECTL*, POINTL*, ULONG);

const DM_FEATURE_ID kImageCompression = 330;
const DM_FEATURE_ID kPatternResolution = 348;

// A top-down engine bitmap.
struct Bitmap {
  Bitmap(LONG w, LONG h, ULONG format) {
    handle = EngCreateBitmap(SIZEL{w, h}, 0, format, BMF_TOPDOWN, nullptr);
    so = EngLockSurface(handle);
  }
  ~Bitmap() {
    EngUnlockSurface(so);
    EngDeleteSurface(handle);
  }
  BYTE* Row(LONG y) { return static_cast<BYTE*>(so->pvScan0) + y * so->lDelta; }
  HSURF handle;
  SURFOBJ* so;
};

struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};
using XlatePtr = std::unique_ptr<XLATEOBJ, XlateDeleter>;

// A smooth picture: compresses well with every method, and is well above
// the size below which no JPEG is made.
void Picture(Bitmap& b, LONG w, LONG h) {
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      BYTE* p = b.Row(y) + 3 * x;
      p[0] = static_cast<BYTE>(40 + x);                                  // blue
      p[1] = static_cast<BYTE>(100 + 60 * std::sin(x / 9.0 + y / 13.0));  // green
      p[2] = static_cast<BYTE>(200 - y);                                  // red
    }
  }
}

class ImageTransferTest : public enginejob::EngineJobTest {
 protected:
  BOOL BitBlt(SURFOBJ* source, XLATEOBJ* xlate, RECTL dest, BRUSHOBJ* brush, ROP4 rop4) {
    POINTL at{0, 0}, origin{0, 0};
    return Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, source, nullptr, nullptr, xlate, &dest, &at, nullptr, brush,
                                            &origin, rop4);
  }
  // One page drawn by `draw`, the job read back.
  std::vector<Item> PrintPage(const std::function<void()>& draw) {
    StartJob(u"images");
    EXPECT_TRUE(StartPage());
    draw();
    EXPECT_TRUE(SendPage());
    EndJob();
    return ReadJob();
  }
  void CheckCompression(WORD setting, int compressMode);
};

// One picture printed with setting 330 at `setting`: its one band has
// `compressMode`.
void ImageTransferTest::CheckCompression(WORD setting, int compressMode) {
  Enable({{kImageCompression, setting}});
  Bitmap picture(64, 48, BMF_24BPP);
  Picture(picture, 64, 48);
  XlatePtr direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  const std::vector<Item> items =
      PrintPage([&] { EXPECT_TRUE(BitBlt(picture.so, direct.get(), RECTL{100, 200, 164, 248}, nullptr, 0xCCCC)); });
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(0, begin->IntAttr("ColorMapping"));
  EXPECT_EQ(64, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(48, begin->IntAttr("SourceHeight"));
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(compressMode, read->IntAttr("CompressMode"));
  if (compressMode == 0) {
    ASSERT_EQ(64u * 48u * 3u, read->data.bytes.size());
    // Uncompressed rows are red, green, blue.
    EXPECT_EQ(200, read->data.bytes[0]);
    EXPECT_EQ(40, read->data.bytes[2]);
  } else {
    EXPECT_LT(read->data.bytes.size(), 64u * 48u * 3u);
  }
  if (compressMode == 2) {
    EXPECT_EQ(3, read->IntAttr("PadBytesMultiple"));
    ASSERT_GE(read->data.bytes.size(), 2u);
    EXPECT_EQ(0xFF, read->data.bytes[0]);  // a JPEG stream's start marker
    EXPECT_EQ(0xD8, read->data.bytes[1]);
  }
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(100, cursor->IntAttr("Point", 0));
  EXPECT_EQ(200, cursor->IntAttr("Point", 1));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "EndImage"));
}

TEST_F(ImageTransferTest, SettingZeroSendsImagesUncompressed) { CheckCompression(0, 0); }
TEST_F(ImageTransferTest, SettingOneSendsColourImagesDeltaRowCompressed) { CheckCompression(1, 3); }
TEST_F(ImageTransferTest, SettingTwoSendsPlainCopiesAsJpeg) { CheckCompression(2, 2); }

TEST_F(ImageTransferTest, BlackAndWhiteSourceWithASolidBrushIsAOneBitMask) {
  Enable({{kImageCompression, 1}});
  // Long runs: run length pays.
  Bitmap mask(320, 20, BMF_1BPP);
  for (LONG y = 0; y < 20; ++y) mask.Row(y)[0] = mask.Row(y)[2] = 0xF0;
  const ULONG table[2] = {0xFFFFFF, 0x000000};
  XlatePtr xlate(PlatDdi_CreateXlate(PAL_INDEXED, 1, 2, table, 0, 0, 0));
  BRUSHOBJ red;
  BRUSHOBJ_vInitSolid(&red, 0xFF0000);
  const std::vector<Item> items = PrintPage([&] {
    EXPECT_TRUE(BitBlt(mask.so, xlate.get(), RECTL{0, 0, 320, 20}, &red, 0xB8B8));
    // The same source copied plainly is a palette image.
    EXPECT_TRUE(BitBlt(mask.so, xlate.get(), RECTL{0, 100, 320, 120}, nullptr, 0xCCCC));
  });
  const std::vector<const Item*> images = xlinspect::FindOperators(items, "BeginImage");
  ASSERT_EQ(2u, images.size());
  EXPECT_EQ(1, images[0]->IntAttr("ColorMapping"));
  EXPECT_EQ(0, images[0]->IntAttr("ColorDepth"));  // one bit
  const Item* rop = xlinspect::FindOperator(items, "SetROP");
  ASSERT_NE(nullptr, rop);
  EXPECT_EQ(0xB8, rop->IntAttr("ROP3"));
  // The mask's palette: white for entry 0 (the source's white), black.
  const std::vector<const Item*> spaces = xlinspect::FindOperators(items, "SetColorSpace");
  const Item* maskPalette = nullptr;
  for (const Item* s : spaces) {
    if (s->offset < images[0]->offset && s->HasAttribute("PaletteData")) maskPalette = s;
  }
  ASSERT_NE(nullptr, maskPalette);
  const xlinspect::Attribute* p = maskPalette->FindAttribute("PaletteData");
  EXPECT_EQ(255, p->value.Int(0));
  EXPECT_EQ(0, p->value.Int(3));
  // The mask's bands are run-length compressed in the lossless mode.
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(1, read->IntAttr("CompressMode"));
  EXPECT_EQ(1, images[1]->IntAttr("ColorMapping"));
  EXPECT_EQ(0, images[1]->IntAttr("ColorDepth"));
}

TEST_F(ImageTransferTest, StretchedAndMirroredImagesKeepTheirSourceSize) {
  Enable();
  Bitmap picture(4, 2, BMF_24BPP);
  for (LONG x = 0; x < 4; ++x) picture.Row(0)[3 * x + 2] = picture.Row(1)[3 * x + 2] = static_cast<BYTE>(x * 10);
  XlatePtr direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  const std::vector<Item> items = PrintPage([&] {
    RECTL dest{400, 100, 0, 300};  // right to left: mirrored
    RECTL src{0, 0, 4, 2};
    EXPECT_TRUE(Entry<StretchBltFn>(INDEX_DrvStretchBlt)(surface_, picture.so, nullptr, nullptr, direct.get(), nullptr,
                                                         nullptr, &dest, &src, nullptr, COLORONCOLOR));
  });
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(4, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(400, begin->IntAttr("DestinationSize", 0));
  EXPECT_EQ(200, begin->IntAttr("DestinationSize", 1));
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(0, cursor->IntAttr("Point", 0));
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  // The last source column comes first; red is the first byte of a pixel.
  EXPECT_EQ(30, read->data.bytes[0]);
  EXPECT_EQ(0, read->data.bytes[9]);
}

// Hatch and pattern brushes as the driver realizes them, drawn at the
// pattern scale of setting 348 (the resolution of pattern pixels): a
// hatch's 16 pattern pixels at half that scale, an 8-pixel tile at the full
// scale, on the 600 dpi device. The sample printer's description gives
// 300 dpi; a value of 0 leaves the scale at 1.
TEST_F(ImageTransferTest, HatchAndPatternBrushesAreRasterPatternsAtThePatternScale) {
  struct Case {
    const char* what;
    int patternResolution;  // -1: the sample's description decides
    int hatchSize, tileSize;
  } cases[] = {
      {"the sample's default", -1, 16, 16},
      {"300 dpi: 1200 / 300 / 2 = 2, 600 x 16 x 2 / 1200 = 16", 300, 16, 16},
      {"150 dpi", 150, 32, 32},
      {"600 dpi", 600, 8, 8},
      {"no resolution: scale 1", 0, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.patternResolution < 0) {
      Enable();
    } else {
      Enable({{kPatternResolution, static_cast<WORD>(c.patternResolution)}});
    }
    auto realize = Entry<PFN_DrvRealizeBrush>(INDEX_DrvRealizeBrush);
    ASSERT_NE(nullptr, realize);
    Bitmap hatchBits(8, 8, BMF_1BPP);
    const ULONG hatchColours[2] = {0xFFFFFF, 0x008000};
    XlatePtr hatchXlate(PlatDdi_CreateXlate(PAL_INDEXED, 1, 2, hatchColours, 0, 0, 0));
    BRUSHOBJ* hatch = PlatDdi_CreatePatternBrush(surface_, hatchBits.handle, hatchXlate.get(), HS_FDIAGONAL, realize);
    Bitmap tile(8, 8, BMF_8BPP);
    for (LONG y = 0; y < 8; ++y)
      for (LONG x = 0; x < 8; ++x) tile.Row(y)[x] = static_cast<BYTE>((x + y) % 3);
    std::vector<ULONG> tileColours(256, 0);
    tileColours[1] = 0xFF0000;
    tileColours[2] = 0x0000FF;
    XlatePtr tileXlate(PlatDdi_CreateXlate(PAL_INDEXED, 8, 256, tileColours.data(), 0, 0, 0));
    BRUSHOBJ* pattern = PlatDdi_CreatePatternBrush(surface_, tile.handle, tileXlate.get(), 0xFFFFFFFF, realize);
    const std::vector<Item> items = PrintPage([&] {
      EXPECT_TRUE(BitBlt(nullptr, nullptr, RECTL{0, 0, 300, 300}, hatch, 0xF0F0));
      EXPECT_TRUE(BitBlt(nullptr, nullptr, RECTL{400, 0, 700, 300}, pattern, 0xF0F0));
    });
    const std::vector<const Item*> patterns = xlinspect::FindOperators(items, "BeginRastPattern");
    ASSERT_EQ(2u, patterns.size());
    EXPECT_EQ(16, patterns[0]->IntAttr("SourceWidth"));
    EXPECT_EQ(c.hatchSize, patterns[0]->IntAttr("DestinationSize", 0));
    EXPECT_EQ(c.hatchSize, patterns[0]->IntAttr("DestinationSize", 1));
    EXPECT_EQ(0, patterns[0]->IntAttr("ColorDepth"));
    // The 8-bit tile: a palette pattern of 256 entries.
    EXPECT_EQ(1, patterns[1]->IntAttr("ColorMapping"));
    EXPECT_EQ(2, patterns[1]->IntAttr("ColorDepth"));
    EXPECT_EQ(c.tileSize, patterns[1]->IntAttr("DestinationSize", 0));
    const std::vector<const Item*> selects = xlinspect::FindOperators(items, "SetBrushSource");
    size_t selected = 0;
    for (const Item* s : selects) selected += s->HasAttribute("PatternSelectID") ? 1 : 0;
    EXPECT_EQ(2u, selected);
    EXPECT_EQ(2u, xlinspect::CountOperators(items, "Rectangle"));
    PlatDdi_DeleteBrush(hatch);
    PlatDdi_DeleteBrush(pattern);
    // The next case enables the device afresh and prints its own job.
    for (const auto& job : plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName))) {
      plat::spooler::DeleteJob(job.id);
    }
    EngUnlockSurface(surface_);
    surface_ = nullptr;
    host::DisableDevice(driver_, &device_);
    device_ = host::EngineDevice();
  }
}

}  // namespace
