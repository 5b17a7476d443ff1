// The colour context: which adjustments the settings switch on, how they
// change text, graphics and images, the profile warning, and the image
// series of the outside engine.
#include "colour/colour_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "colour_test_settings.h"
#include "icc_test_profiles.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"

namespace {

using clrtest::Context;
using clrtest::Settings;
using Pixels = std::vector<BYTE>;

// Builds the context from empty settings first and then reads the real ones into it with
// CLR_ReadAdjustSettings, so the flags returned come from that second read. The profile paths in
// the cases below therefore need no file behind them: the expected profile flag is set by the
// settings alone.
WORD FlagsOf(Settings& s) {
  COLOUR_CONTEXT* c = nullptr;
  Settings none;
  // Source() stores a pointer to its Settings, so the Settings must be a named object that
  // outlives the source; a temporary would leave the pointer dangling.
  CLR_SETTINGS_SOURCE empty = none.Source();
  EXPECT_EQ(0, CLR_CreateColourContextFrom(&c, &empty, nullptr));
  CLR_ADJUST_VALUES values{};
  CLR_SETTINGS_SOURCE source = s.Source();
  EXPECT_EQ(0, CLR_ReadAdjustSettings(c, &values, &source));
  // The flags are copied out before the context is freed.
  const WORD flags = CLR_ContextFlags(c);
  CLR_FreeColourContext(&c);
  return flags;
}

// With 1314 set, 273 works as a bit mask of the sets in use: 1 text, 2 graphics, 4 images. The
// value 6 leaves the text bit clear, so a text brightness in 275 switches nothing on. Without 1314
// a single common set serves all kinds, and it still needs 273 to be non-zero.
TEST(ColourContextTest, SettingsSwitchTheAdjustments) {
  struct Case {
    const char* what;
    Settings settings;
    WORD flags;
  } cases[] = {
      {"nothing set", Settings(), 0},
      {"text brightness", Settings().Set(1314, 1).Set(273, 1).Set(275, 10), CLR_ADJ_TEXT_MATRIX},
      {"text with its grey table", Settings().Set(1314, 1).Set(273, 1).Set(283, 10).Set(1326, 1),
       CLR_ADJ_TEXT_MATRIX | CLR_ADJ_TEXT_GREY},
      {"no grey table in black and white",
       Settings().Set(270, 1).Set(1314, 1).Set(273, 1).Set(279, 10).Set(1326, 1), CLR_ADJ_TEXT_MATRIX},
      {"graphics", Settings().Set(1314, 1).Set(273, 2).Set(280, 5).Set(1327, 1),
       CLR_ADJ_GRAPHICS_MATRIX | CLR_ADJ_GRAPHICS_GREY},
      {"images", Settings().Set(1314, 1).Set(273, 4).Set(285, -5), CLR_ADJ_IMAGE_MATRIX},
      {"text values without the text set", Settings().Set(1314, 1).Set(273, 6).Set(275, 10), 0},
      {"one set for all", Settings().Set(273, 1).Set(274, 10).Set(1327, 1),
       CLR_ADJ_COMMON_MATRIX | CLR_ADJ_COMMON_GREY},
      {"one set for all, no set in use", Settings().Set(274, 10), 0},
      {"preset", Settings().Set(286, 1).Set(287, 1).Set(288, 3), CLR_ADJ_PRESET},
      {"preset temperature out of range", Settings().Set(286, 1).Set(287, 6), 0},
      {"object profile", Settings().Set(286, 2).Set(1303, 1).Text(1832, u"C:\\a.icc"), CLR_ADJ_OBJECT_PROFILE},
      {"object profile without a path", Settings().Set(286, 2).Set(1303, 1).Text(1832, u""), 0},
      {"profile paths without profile matching", Settings().Set(286, 1).Set(287, 9).Set(1303, 1).Text(1832, u"a"), 0},
      {"image profile shared", Settings().Set(286, 2).Set(1304, 1).Set(1305, 1).Text(1832, u"a"),
       CLR_ADJ_IMAGE_PROFILE},
      {"image profile of its own", Settings().Set(286, 2).Set(1304, 1).Text(1833, u"b"), CLR_ADJ_IMAGE_PROFILE},
      {"image profile of its own without a path", Settings().Set(286, 2).Set(1304, 1).Text(1832, u"a"), 0},
      {"outside engine", Settings().Set(291, 2), CLR_ADJ_ENGINE},
  };
  // The reference is not const because FlagsOf calls Source(), which hands out a mutable pointer
  // to the settings.
  for (Case& c : cases) EXPECT_EQ(c.flags, FlagsOf(c.settings)) << c.what;
}

// Treats the input as one row of 3-byte pixels, so 6 bytes make a width of 2. The output buffer
// always has the full input size; when the result is 2 there is just one grey byte a pixel, and
// callers look at the leading bytes only.
Pixels Object(COLOUR_CONTEXT* c, DWORD kind, Pixels in, int* result) {
  Pixels out(in.size());
  *result = CLR_AdjustObject(c, nullptr, nullptr, in.data(), out.data(), static_cast<DWORD>(in.size() / 3), 1,
                             kind, FALSE);
  return out;
}

// Brightness 50 adds 25 to a channel, so 100 becomes 125. Only the text bit of 273 is set, which
// is why graphics and images must come back unchanged.
TEST(ColourContextTest, TextBrightnessChangesOnlyText) {
  Settings s;
  s.Set(1314, 1).Set(273, 1).Set(275, 50);
  Context ctx(s);
  ASSERT_EQ(0, ctx.result);
  int r = 0;
  EXPECT_EQ(Pixels({125, 125, 125}), Object(ctx.c, CLR_KIND_TEXT, {100, 100, 100}, &r));
  EXPECT_EQ(1, r);
  EXPECT_EQ(Pixels({100, 100, 100}), Object(ctx.c, CLR_KIND_GRAPHICS, {100, 100, 100}, &r));
  // The pass flags of an image are worked out here, so this call has to come before
  // CLR_ImagePassFlags and CLR_AdjustImage.
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 10, 10, 24, 2, 0xCC, 3));
  EXPECT_EQ(0, CLR_ImagePassFlags(ctx.c));
  Pixels image = {100, 100, 100}, out(3);
  // With no pass to run the call still succeeds with 1 and fills the output with a plain copy, so
  // a caller can use the output buffer either way.
  EXPECT_EQ(1, CLR_AdjustImage(ctx.c, image.data(), out.data(), 1, 1, nullptr, nullptr, 0, CLR_IMAGE_RGB, 24, FALSE));
  EXPECT_EQ(image, out);
}

TEST(ColourContextTest, GreyTextStaysGreyAndColourTextGoesThroughItsMatrix) {
  Settings s;
  // Bit 0 of 455 keeps grey text grey. Brightness 20 adds 10 to a channel, but only for text that
  // takes the matrix route.
  s.Set(455, 1).Set(1314, 1).Set(273, 1).Set(275, 20);
  Context ctx(s);
  ASSERT_EQ(0, ctx.result);
  int r = 0;
  const Pixels grey = Object(ctx.c, CLR_KIND_TEXT, {90, 90, 90}, &r);
  // The result tells the output layout: 2 means one grey byte a pixel, 1 means three colour bytes.
  // A caller has to check it before reading the output.
  EXPECT_EQ(2, r);
  EXPECT_EQ(90, grey[0]);  // one grey byte, not brightened
  EXPECT_EQ(Pixels({20, 210, 40}), Object(ctx.c, CLR_KIND_TEXT, {10, 200, 30}, &r));
  EXPECT_EQ(1, r);
  // Graphics keep nothing grey (bit 1 of 455 is clear).
  Object(ctx.c, CLR_KIND_GRAPHICS, {90, 90, 90}, &r);
  EXPECT_EQ(1, r);
}

// Differs from the test above by 1326, which adds the grey table. Kept grey bypasses the matrix,
// so this table is the only way brightness reaches it: 90 + 50 = 140.
TEST(ColourContextTest, GreyTextWithItsGreyTable) {
  Settings s;
  s.Set(455, 1).Set(1314, 1).Set(273, 1).Set(275, 100).Set(1326, 1);
  Context ctx(s);
  int r = 0;
  const Pixels grey = Object(ctx.c, CLR_KIND_TEXT, {90, 90, 90}, &r);
  EXPECT_EQ(2, r);
  EXPECT_EQ(140, grey[0]);  // brightness 100: +50
}

// 454 is a mask like 455, with bit 0 for text and bit 1 for graphics. The value 2 therefore leaves
// text alone. The pixel 254, 255, 255 shows that white must match exactly: one step off in one
// channel already turns black.
TEST(ColourContextTest, BlackGraphicsTurnEveryNonWhiteColourBlack) {
  Settings s;
  s.Set(454, 2);
  Context ctx(s);
  int r = 0;
  EXPECT_EQ(Pixels({0, 0, 0, 255, 255, 255, 0, 0, 0}),
            Object(ctx.c, CLR_KIND_GRAPHICS, {10, 200, 30, 255, 255, 255, 254, 255, 255}, &r));
  EXPECT_EQ(Pixels({10, 200, 30}), Object(ctx.c, CLR_KIND_TEXT, {10, 200, 30}, &r));
  // Black together with kept grey: the grey bytes follow the same rule.
  Settings both;
  both.Set(454, 1).Set(455, 1);
  Context ctx2(both);
  // Two pixels go in, so two grey bytes come out: 90 becomes 0 and white stays 255.
  const Pixels grey = Object(ctx2.c, CLR_KIND_TEXT, {90, 90, 90, 255, 255, 255}, &r);
  EXPECT_EQ(2, r);
  EXPECT_EQ(0, grey[0]);
  EXPECT_EQ(255, grey[1]);
}

TEST(ColourContextTest, BlackAndWhitePrintingStillAdjustsAndMakesImagesGrey) {
  Settings s;
  // 1314 is not set, so the common set applies to text as well as images. Its brightness of 40
  // adds 20 to a channel.
  s.Set(270, 1).Set(455, 1).Set(273, 7).Set(274, 40);
  Context ctx(s);
  int r = 0;
  // Grey-keep is for colour printing only: the grey pixel is brightened.
  EXPECT_EQ(Pixels({110, 110, 110}), Object(ctx.c, CLR_KIND_TEXT, {90, 90, 90}, &r));
  EXPECT_EQ(1, r);
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 1, 1, 24, 2, 0xCC, 3));
  EXPECT_EQ(CLR_PASS_MATRIX | CLR_PASS_IMAGE_GREY, CLR_ImagePassFlags(ctx.c));
  const Pixels image = {10, 20, 30};  // blue, green, red
  Pixels out(3);
  EXPECT_EQ(2, CLR_AdjustImage(ctx.c, image.data(), out.data(), 1, 1, nullptr, nullptr, 0, CLR_IMAGE_RGB, 24, FALSE));
  // The weights are 77 red, 151 green and 28 blue, which add up to 256. After brightening, the
  // channels are 50, 40 and 30, so the sum is 10730 and the integer division gives 41.
  EXPECT_EQ((77 * 50 + 151 * 40 + 28 * 30) / 256, out[0]);
}

TEST(ColourContextTest, ImageFormatsAndLimits) {
  Settings s;
  Context ctx(s);
  const BYTE palette[6] = {10, 20, 30, 255, 255, 255};
  BYTE outPalette[6] = {};
  const Pixels bits = {0x80};
  // A palette image: only the palette changes; black and white makes it grey.
  EXPECT_EQ(1, CLR_AdjustImage(ctx.c, bits.data(), nullptr, 8, 1, palette, outPalette, 2, CLR_IMAGE_PALETTE, 1, FALSE));
  EXPECT_EQ(0, std::memcmp(palette, outPalette, 6));
  // A grey palette is packed to one byte an entry, so the second entry is found at index 1, not 3.
  // The first entry gives 5610 / 256 = 21.
  EXPECT_EQ(2, CLR_AdjustImage(ctx.c, bits.data(), nullptr, 8, 1, palette, outPalette, 2, CLR_IMAGE_PALETTE, 1, TRUE));
  EXPECT_EQ((77 * 30 + 151 * 20 + 28 * 10) / 256, outPalette[0]);
  EXPECT_EQ(255, outPalette[1]);
  Pixels out(3);
  // Format 3 is neither RGB nor palette, and the next call pairs a palette with 16 bits; both are
  // refused with -1.
  EXPECT_EQ(-1, CLR_AdjustImage(ctx.c, bits.data(), out.data(), 1, 1, nullptr, nullptr, 0, 3, 8, FALSE));
  EXPECT_EQ(-1, CLR_AdjustImage(ctx.c, bits.data(), nullptr, 1, 1, palette, outPalette, 2, CLR_IMAGE_PALETTE, 16, FALSE));
  // The buffers here hold a few bytes at most, so the size limit has to be checked before any
  // pixel is touched. 65536 is refused as a width here and as a height for objects below.
  EXPECT_EQ(CLR_ERR_TOO_LARGE,
            CLR_AdjustImage(ctx.c, bits.data(), out.data(), 65536, 1, nullptr, nullptr, 0, CLR_IMAGE_RGB, 24, FALSE));
  EXPECT_EQ(CLR_ERR_TOO_LARGE, CLR_AdjustObject(ctx.c, nullptr, nullptr, bits.data(), out.data(), 1, 65536, 0, FALSE));
  // Objects are either text or graphics; kind 2 is refused, as is a null context in the next call.
  EXPECT_EQ(-1, CLR_AdjustObject(ctx.c, nullptr, nullptr, bits.data(), out.data(), 1, 1, 2, FALSE));
  EXPECT_EQ(-1, CLR_AdjustObject(nullptr, nullptr, nullptr, bits.data(), out.data(), 1, 1, 0, FALSE));
  EXPECT_EQ(-1, CLR_EngineMode(nullptr));
  EXPECT_EQ(CLR_ENGINE_IDLE, CLR_EngineMode(ctx.c));
  EXPECT_EQ(-1, CLR_FreeColourContext(nullptr));
}

TEST(ColourContextTest, ImageSeriesOfTheOutsideEngine) {
  // All steps share this record and each is judged against what the earlier ones left in it, so
  // the order of the table matters. It starts zeroed, which makes the first image a new series.
  LAST_IMAGE_RECORD rec{};
  struct Step {
    DWORD width, height, bits, kind, rop, constant;
    int answer;
  } steps[] = {
      {100, 100, 24, 2, 0xCC, 3, CLR_SERIES_NEW},
      {100, 50, 24, 2, 0xCC, 3, CLR_SERIES_SAME},   // same width: the series goes on by its width ...
      {100, 70, 24, 2, 0xCC, 3, CLR_SERIES_SAME},
      {80, 50, 24, 2, 0xCC, 3, CLR_SERIES_NEW},     // ... so a matching height no longer counts
      {90, 50, 24, 2, 0xCC, 3, CLR_SERIES_SAME},    // the new series by its height
      {90, 50, 32, 2, 0xCC, 3, CLR_SERIES_NEW},     // other depth
      {90, 50, 32, 2, 0xCC, 4, CLR_SERIES_NEW},     // other constant
      {90, 50, 8, 2, 0xCC, 4, CLR_SERIES_NONE},     // palette image
      {90, 50, 32, 2, 0xCC, 4, CLR_SERIES_NEW},     // the record was cleared
      {90, 50, 32, 1, 0xCC, 4, CLR_SERIES_NONE},    // not a plain copy
      {90, 50, 32, 2, 0x66, 4, CLR_SERIES_NONE},
  };
  for (const Step& s : steps)
    EXPECT_EQ(s.answer, CLR_CheckImageChange(&rec, s.width, s.height, s.bits, s.kind, s.rop, s.constant))
        << s.width << "x" << s.height << " " << s.bits << " bits";
  EXPECT_EQ(-1, CLR_CheckImageChange(nullptr, 1, 1, 24, 2, 0xCC, 3));
}

// ---- profiles ----

class ColourProfileContextTest : public pcltest::SysRootTest {
 protected:
  // The message box script is shared state outside the fixture. Clearing it before and after keeps
  // queued answers and recorded calls from leaking between tests.
  void SetUp() override { plat::ui::ResetScript(); }
  void TearDown() override { plat::ui::ResetScript(); }
  // Writes a valid profile where the context will look for it, mapping the Windows path to its
  // host location. Binary mode keeps the bytes free of newline translation.
  void WriteProfile(const std::u16string& path) {
    const icctest::Bytes b = icctest::SrgbLikeMatrixProfile().Build();
    std::ofstream f(plat::ToHostPath(path), std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

TEST_F(ColourProfileContextTest, ProfilesAreLoadedAndShared) {
  WriteProfile(u"C:\\monitor.icc");
  Settings s;
  // 1305 makes images share the object profile, so the single path in 1832 serves both and 1833 is
  // not needed.
  s.Set(286, 2).Set(1303, 1).Set(1304, 1).Set(1305, 1).Text(1832, u"C:\\monitor.icc");
  Context ctx(s);
  ASSERT_EQ(0, ctx.result);
  EXPECT_EQ(CLR_ADJ_OBJECT_PROFILE | CLR_ADJ_IMAGE_PROFILE, CLR_ContextFlags(ctx.c));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  const Pixels rgb = {40, 80, 120};
  Pixels out(3);
  EXPECT_EQ(CLR_PASS_PROFILE, CLR_SetAdjustFlags(ctx.c, nullptr, nullptr, rgb.data(), 1, 1, CLR_KIND_GRAPHICS, FALSE));
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 1, 1, 24, 2, 0xCC, 3));
  EXPECT_EQ(CLR_PASS_PROFILE, CLR_ImagePassFlags(ctx.c));
  // The object and the image go through the same transform.
  Pixels objectOut(3);
  ASSERT_EQ(1, CLR_AdjustObject(ctx.c, nullptr, nullptr, rgb.data(), objectOut.data(), 1, 1, CLR_KIND_GRAPHICS, FALSE));
  ASSERT_EQ(1, CLR_AdjustImage(ctx.c, rgb.data(), out.data(), 1, 1, nullptr, nullptr, 0, CLR_IMAGE_RGB, 24, FALSE));
  EXPECT_EQ(objectOut, out);
  // Without this check, two untouched copies of the input would also pass the comparison above.
  EXPECT_NE(rgb, out);
}

TEST_F(ColourProfileContextTest, AProfileThatCannotBeUsedIsReportedAndOkPrintsWithoutIt) {
  struct Case {
    const char* what;
    Settings settings;
    int answer;
    int result;
  } cases[] = {
      {"object profile, OK", Settings().Set(286, 2).Set(1303, 1).Text(1832, u"C:\\missing.icc"), IDOK, 0},
      {"object profile, Cancel", Settings().Set(286, 2).Set(1303, 1).Text(1832, u"C:\\missing.icc"), IDCANCEL,
       CLR_CTX_OBJECT_PROFILE},
      {"image profile, Cancel", Settings().Set(286, 2).Set(1304, 1).Text(1833, u"C:\\missing.icc"), IDCANCEL,
       CLR_CTX_IMAGE_PROFILE},
  };
  for (Case& c : cases) {
    plat::ui::ResetScript();
    // The answer must be queued before the context is built, because the message box appears
    // during creation.
    plat::ui::PushMessageBoxAnswer(c.answer);
    Context ctx(c.settings);
    EXPECT_EQ(c.result, ctx.result) << c.what;
    // A context exists exactly when creation returned 0: OK goes on without the profile, while
    // Cancel gives an error code and leaves the pointer null.
    EXPECT_EQ(c.result == 0, ctx.c != nullptr) << c.what;
    if (ctx.c != nullptr) {
      EXPECT_EQ(0, CLR_ContextFlags(ctx.c) & (CLR_ADJ_OBJECT_PROFILE | CLR_ADJ_IMAGE_PROFILE));
    }
    const auto calls = plat::ui::MessageBoxCalls();
    // This has to stop the test on a mismatch, since the next lines index the first call.
    ASSERT_EQ(1u, calls.size()) << c.what;
    EXPECT_EQ(u"ICC Profile cannot be used. \nDocuments will be printed without color correction.", calls[0].text);
    EXPECT_EQ(u"Error", calls[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION | MB_OKCANCEL), calls[0].type);
  }
}

// The image profile here is valid and its file exists, yet it is dropped as well once the object
// profile fails. The user is therefore asked once, and one queued answer is enough.
TEST_F(ColourProfileContextTest, FailedObjectProfileSkipsTheImageProfile) {
  WriteProfile(u"C:\\images.icc");
  plat::ui::PushMessageBoxAnswer(IDOK);
  Settings s;
  s.Set(286, 2).Set(1303, 1).Set(1304, 1).Text(1832, u"C:\\missing.icc").Text(1833, u"C:\\images.icc");
  Context ctx(s);
  ASSERT_EQ(0, ctx.result);
  EXPECT_EQ(0, CLR_ContextFlags(ctx.c) & (CLR_ADJ_OBJECT_PROFILE | CLR_ADJ_IMAGE_PROFILE));
  EXPECT_EQ(1u, plat::ui::MessageBoxCalls().size());
}

TEST(ColourContextTest, PresetAppliesToObjectsAndImages) {
  Settings s;
  s.Set(286, 1).Set(287, 2).Set(288, 0);  // 9300 K, gamma 1.0
  Context ctx(s);
  ASSERT_EQ(0, ctx.result);
  const Pixels px = {60, 60, 60};
  EXPECT_EQ(CLR_PASS_PRESET, CLR_SetAdjustFlags(ctx.c, nullptr, nullptr, px.data(), 1, 1, CLR_KIND_TEXT, FALSE));
  int r = 0;
  const Pixels cool = Object(ctx.c, CLR_KIND_TEXT, px, &r);
  // Pixels are stored blue, green, red, so index 0 is blue and index 2 is red.
  EXPECT_GT(cool[0], cool[2]);  // bluer than red
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 1, 1, 24, 2, 0xCC, 3));
  EXPECT_EQ(CLR_PASS_PRESET, CLR_ImagePassFlags(ctx.c));
  // A preset whose temperature has no table entry is not built.
  Settings odd;
  odd.Set(286, 1).Set(287, 4);
  Context none(odd);
  ASSERT_EQ(0, none.result);
  // Temperature 4 passes the range check, so the context flag is set, unlike 6 in the settings
  // table. The flag alone does not prove that a preset was built; the pass flags below stay 0.
  EXPECT_EQ(CLR_ADJ_PRESET, CLR_ContextFlags(none.c));
  EXPECT_EQ(0, CLR_SetAdjustFlags(none.c, nullptr, nullptr, px.data(), 1, 1, CLR_KIND_TEXT, FALSE));
}

}  // namespace
