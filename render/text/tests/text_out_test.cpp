// Text output: the transform arithmetic, the font names, the spacing
// arrays, and text calls through the worker with a real TrueType face,
// read back with the stream inspector (font headers, characters, codes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../raster/tests/blt_test_support.h"
#include "raster/blt.h"
#include "render/device_fonts.h"
#include "text/font_download_list.h"
#include "text/text_out.h"
#include "win/error.h"
#include "xlinspect/fonts.h"

namespace {

using xlinspect::Item;

// The path comes from the build's PCLDRV_FONT_DIR, so the tests that draw with a font need that
// face on disk. They assert that Sans() is not null before using it, and stop there if the face
// cannot be loaded.
const std::string kSans = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf";

// ---- arithmetic ----

TEST(TextXform, FunctionsAgreeWithTheLibraryToSinglePrecision) {
  for (float x : {0.0f, 0.3f, 1.0f, 1.5707f, 2.5f, 3.1f, 4.0f, 6.0f}) {
    EXPECT_NEAR(FONT_Sine(x), std::sin(x), 2e-5) << x;
  }
  for (float x : {0.0f, 1.0f, 2.0f, 3.1f}) EXPECT_NEAR(FONT_Cosine(x), std::cos(x), 2e-5) << x;
  // The allowed error grows with x, so that one line can cover very small and very large input: it
  // is 0.0001 at x = 0 but about 100 at x = 1e6, where the root is 1000.
  for (float x : {0.0f, 0.25f, 1.0f, 2.0f, 1e6f}) EXPECT_NEAR(FONT_SquareRoot(x), std::sqrt(x), 1e-4 * (1 + x)) << x;
  for (float x : {-5.0f, -1.0f, -0.2f, 0.0f, 0.7f, 1.0f, 30.0f}) {
    EXPECT_NEAR(FONT_ArcTangent(x), std::atan(x), 2e-5) << x;
  }
  // Both ends of the domain, -1 and 1, are included because the slope of the arc sine is infinite
  // there. The tolerance is ten times that of the arc tangent.
  for (float x : {-1.0f, -0.5f, 0.0f, 0.9f, 1.0f}) EXPECT_NEAR(FONT_ArcSine(x), std::asin(x), 2e-4) << x;
  // With one component zero the length has to be the absolute value of the other. The negative
  // inputs catch a shortcut that returns the component with its sign.
  EXPECT_FLOAT_EQ(FONT_VectorLength(0, -3), 3);
  EXPECT_FLOAT_EQ(FONT_VectorLength(-4, 0), 4);
  EXPECT_NEAR(FONT_VectorLength(3, 4), 5, 1e-5);
}

// The angle is counted from the positive x axis towards positive y, and these cases stay within 0
// to 315 with no negative result. The zero vector has no direction and must give 0. The fraction
// is dropped, not rounded: (2, 1) lies at 26.57 degrees and gives 26.
TEST(TextXform, VectorAnglesInWholeDegrees) {
  struct Case {
    float x, y;
    LONG angle;
  } cases[] = {
      {0, 0, 0},    {1, 0, 0},     {0, 2, 90},     {-1, 0, 180},  {0, -2, 270},
      {1, 1, 45},   {-1, 1, 135},  {-1, -1, 225},  {1, -1, 315},  {2, 1, 26},
  };
  for (const Case& c : cases) EXPECT_EQ(FONT_VectorAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST(TextXform, UprightRotatedMirroredAndSlantedTransforms) {
  TEXT_XFORM_PARTS p;
  // Upright: the y axis goes down the page, as the device's does.
  XFORML upright{0.05f, 0, 0, 0.05f, 0, 0};
  FONT_DecomposeXform(&upright, &p);
  EXPECT_EQ(p.angle, 0);
  EXPECT_NEAR(p.scaleX, 0.05f, 1e-6);
  EXPECT_NEAR(p.scaleY, 0.05f, 1e-6);
  EXPECT_EQ(p.shearX, 0);
  // Turned a quarter to the left: the baseline runs up the page.
  XFORML left{0, -0.05f, 0.05f, 0, 0, 0};
  // The baseline vector is (eM11, eM12) = (0, -0.05). On a device whose y axis goes down the page
  // a negative y points up, hence 90 and not 270.
  FONT_DecomposeXform(&left, &p);
  EXPECT_EQ(p.angle, 90);
  EXPECT_NEAR(p.scaleY, 0.05f, 1e-6);
  // Upside-down characters (the y axis flipped) have a negative y scale.
  XFORML flipped{0.05f, 0, 0, -0.05f, 0, 0};
  // The baseline is still (0.05, 0), so the angle stays 0 and the flip shows only in the sign of
  // scaleY. A decomposition that took plain vector lengths would lose it.
  FONT_DecomposeXform(&flipped, &p);
  EXPECT_EQ(p.angle, 0);
  EXPECT_NEAR(p.scaleY, -0.05f, 1e-6);
  // The top of the characters leaning to the right is a positive shear.
  XFORML slanted{0.05f, 0, -0.015f, 0.05f, 0, 0};
  FONT_DecomposeXform(&slanted, &p);
  EXPECT_EQ(p.angle, 0);
  // The expected shear is the sideways part of the y vector over its height, 0.015 / 0.05 = 0.3,
  // with the sign turned so that leaning right is positive.
  EXPECT_NEAR(p.shearX, 0.3f, 0.03f);
  // The tolerance is tight enough to tell the height of the slanted y vector from its length: the
  // length is about 0.0522, which is 0.0022 away from 0.05 and would fail.
  EXPECT_NEAR(p.scaleY, 0.05f, 0.002f);
}

// ---- names ----

TEST(TextFontNames, OutlineBitmapAndDeviceNames) {
  TEXT_FONT_INFO info{};
  // An outline name holds the face, the mode and the style but no size, angle or scale, because
  // one downloaded outline serves them all. The style comes from the selection flags in the third
  // argument.
  ASSERT_EQ(FONT_NameDownloadFont(u"Arial", TEXT_MODE_TRUETYPE, FM_SEL_BOLD | FM_SEL_ITALIC, 0, nullptr, &info), 0);
  EXPECT_STREQ(info.fontName, "Arial:OL:B:I");
  EXPECT_EQ(info.symbolSet, 590);
  // The engine's simulations do not name an outline font: the printer
  // simulates them.
  ASSERT_EQ(FONT_NameDownloadFont(u"Arial", TEXT_MODE_TRUETYPE, 0, FO_SIM_BOLD, nullptr, &info), 0);
  EXPECT_STREQ(info.fontName, "Arial:OL");

  info.charSize = 50.0f;  // 0x42480000
  info.angle = 90;
  info.scaleX = 0.5f;     // 0x3F000000
  // Bitmap images are fixed in size, turn and width, so all three go into the name: the bits of
  // the size, the angle in hex (90 is 005A) and the bits of the scale. Bold is both selected and
  // simulated here but gives a single ":B", and the simulated italic alone is enough for ":I".
  ASSERT_EQ(FONT_NameDownloadFont(u"Arial", TEXT_MODE_BITMAP, FM_SEL_BOLD, FO_SIM_BOLD | FO_SIM_ITALIC, nullptr,
                                  &info),
            0);
  EXPECT_STREQ(info.fontName, "Arial:42480000:005A:3F000000:BM:B:I");
  EXPECT_EQ(info.symbolSet, 309);
  // Angle and scale are put back to neutral once they are in the name. The images already contain
  // the turn and the width, and leaving the values in place would have them applied a second time.
  EXPECT_EQ(info.angle, 0);
  EXPECT_EQ(info.scaleX, 1.0f);

  DEVICE_FONT_ENTRY device{};
  // Exactly 16 bytes are copied, without a terminator. The name must come out with its padding
  // spaces, as the comparison below includes them.
  std::memcpy(device.xlName, "Courier         ", 16);
  device.symbolSet = 277;
  ASSERT_EQ(FONT_NameDownloadFont(u"Courier New", TEXT_MODE_DEVICE, 0, 0, &device, &info), 0);
  EXPECT_STREQ(info.fontName, "Courier         ");
  EXPECT_EQ(info.symbolSet, 277);
  // Device mode takes its name from the font entry, so without an entry there is nothing to name
  // and the call fails.
  EXPECT_EQ(FONT_NameDownloadFont(u"Courier New", TEXT_MODE_DEVICE, 0, 0, nullptr, &info), -1);
}

TEST(TextFontNames, ALongFaceIsShortenedAndItsSuffixesKept) {
  std::u16string face(120, u'F');
  TEXT_FONT_INFO a{}, b{};
  a.charSize = 40.0f;
  b.charSize = 41.0f;
  a.scaleX = b.scaleX = 1.0f;
  // The sizes differ only in the suffix: 40.0 is written as 42200000 and 41.0 as 42240000. Cutting
  // the end of the name instead of the face would make both fonts the same and mix their glyphs.
  ASSERT_EQ(FONT_NameDownloadFont(face.c_str(), TEXT_MODE_BITMAP, 0, 0, nullptr, &a), 0);
  ASSERT_EQ(FONT_NameDownloadFont(face.c_str(), TEXT_MODE_BITMAP, 0, 0, nullptr, &b), 0);
  // The list of downloaded fonts holds names of 95 bytes: two sizes of the
  // face must still be two fonts.
  EXPECT_LE(std::strlen(a.fontName), static_cast<size_t>(DOWNLOADED_FONT_NAME_MAX));
  EXPECT_STRNE(a.fontName, b.fontName);
  EXPECT_NE(std::string(a.fontName).find(":BM"), std::string::npos);
  ASSERT_EQ(FONT_NameDownloadFont(face.c_str(), TEXT_MODE_TRUETYPE, FM_SEL_BOLD | FM_SEL_ITALIC, 0, nullptr, &a), 0);
  // The name is filled up to the limit: the seven characters of ":OL:B:I" are kept whole and the
  // face gives way, leaving 88 of its 120 characters.
  EXPECT_EQ(std::strlen(a.fontName), static_cast<size_t>(DOWNLOADED_FONT_NAME_MAX));
  EXPECT_EQ(std::string(a.fontName).substr(std::strlen(a.fontName) - 7), ":OL:B:I");
}

// ---- spacing ----

TEST(TextSpacing, ArraysByPitchDirectionAndPositions) {
  // A nonzero charInc is used as the advance, and is negated for reversed text. With zero the
  // advances are differences of neighbouring positions: x at 10, 25, 31 gives 15 and 6. The last
  // entry is 0, since no glyph follows it. useX and useY tell which arrays the text operator
  // needs, and when the glyphs share one point neither is needed.
  struct Case {
    const char* what;
    FLONG accel;
    ULONG charInc;
    std::vector<POINTL> at;
    int result;
    BOOL useX, useY;
    std::vector<SHORT> x, y;
  } cases[] = {
      {"one glyph", SO_HORIZONTAL, 0, {{5, 5}}, 0, TRUE, FALSE, {0}, {0}},
      {"fixed pitch", SO_HORIZONTAL, 20, {{0, 0}, {20, 0}, {40, 0}}, 0, TRUE, FALSE, {20, 20, 0}, {0, 0, 0}},
      {"fixed pitch reversed", SO_HORIZONTAL | SO_REVERSED, 20, {{40, 0}, {20, 0}, {0, 0}}, 0, TRUE, FALSE,
       {-20, -20, 0}, {0, 0, 0}},
      {"fixed pitch vertical", SO_VERTICAL, 30, {{0, 0}, {0, 30}}, 0, FALSE, TRUE, {0, 0}, {30, 0}},
      {"proportional", SO_HORIZONTAL, 0, {{10, 7}, {25, 7}, {31, 7}}, 0, TRUE, FALSE, {15, 6, 0}, {0, 0, 0}},
      {"both vary", 0, 0, {{10, 10}, {20, 5}, {25, 0}}, 0, TRUE, TRUE, {10, 5, 0}, {-5, -5, 0}},
      {"one point", 0, 0, {{9, 9}, {9, 9}}, 0, FALSE, FALSE, {0, 0}, {0, 0}},
      {"gap past 16 bits", SO_HORIZONTAL, 0, {{0, 0}, {40000, 0}}, -1, FALSE, FALSE, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GLYPHPOS> pos(c.at.size());
    for (size_t i = 0; i < pos.size(); ++i) pos[i].ptl = c.at[i];
    STROBJ so{};
    so.cGlyphs = static_cast<ULONG>(pos.size());
    so.flAccel = c.accel;
    so.ulCharInc = c.charInc;
    // The arrays start at 99 and the flags at 7, values that no case expects, so an entry or a
    // flag that the function leaves unwritten fails the comparison.
    std::vector<SHORT> x(pos.size(), 99), y(pos.size(), 99);
    BOOL useX = 7, useY = 7;
    ASSERT_EQ(FONT_BuildSpacing(&so, so.cGlyphs, pos.data(), x.data(), y.data(), &useX, &useY), c.result) << c.what;
    // A gap of 40000 does not fit a signed 16-bit entry (at most 32767), so the call fails. The
    // outputs are not looked at after a failure.
    if (c.result != 0) continue;
    EXPECT_EQ(useX, c.useX) << c.what;
    EXPECT_EQ(useY, c.useY) << c.what;
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

// ---- text calls ----

struct FontDeleter {
  void operator()(FONTOBJ* f) const { PlatDdi_DeleteFont(f); }
};
struct StringDeleter {
  void operator()(STROBJ* s) const { PlatDdi_DeleteString(s); }
};
using FontPtr = std::unique_ptr<FONTOBJ, FontDeleter>;
using StringPtr = std::unique_ptr<STROBJ, StringDeleter>;

// Adds fonts, strings and a drawing call to the blit fixture. A test draws into surface_, then
// calls Take() for the operators written since the last Take(), so a leftover from one step would
// be counted in the next unless it is taken first.
class TextOutTest : public blttest::BltTest {
 protected:
  // The downloaded fonts belong to the PDEV and have to be released while it still exists. This
  // body runs before the base class destroys pdev_.
  ~TextOutTest() override { FONT_ReleaseDownloadedFonts(pdev_.get()); }
  FontPtr Sans(LONG em = 50, FLONG sims = 0) {
    return FontPtr(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, em, 600, sims));
  }
  // With bits set the glyph positions carry their images. Without it the bitmap path has to ask
  // the engine to render them.
  StringPtr Text(FONTOBJ* font, const std::u16string& text, POINTL at = {100, 200}, bool bits = false) {
    return StringPtr(
        PlatDdi_CreateString(font, text.c_str(), static_cast<ULONG>(text.size()), at, nullptr, bits ? TRUE : FALSE));
  }
  // Goes through the worker with black ink, white paper and a plain copy mix. The paper is passed
  // on every call, but matters only when there is an opaque rectangle to fill.
  BOOL Draw(FONTOBJ* font, STROBJ* string, CLIPOBJ* clip = nullptr, RECTL* extra = nullptr, RECTL* opaque = nullptr) {
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, 0x000000);
    BRUSHOBJ paper;
    BRUSHOBJ_vInitSolid(&paper, 0xFFFFFF);
    POINTL origin{0, 0};
    return FONT_TextOutWorker(&surface_, string, font, clip, extra, opaque, &ink, &paper, &origin, MIX_COPYPEN);
  }
  // Returns an empty list when the operator has no TextData, so a missing attribute shows up as a
  // failed comparison and not as a null dereference.
  static std::vector<WORD> Codes(const Item& text) {
    std::vector<WORD> codes;
    const xlinspect::Attribute* a = text.FindAttribute("TextData");
    if (a != nullptr) {
      for (size_t i = 0; i < a->value.Count(); ++i) codes.push_back(static_cast<WORD>(a->value.Int(i)));
    }
    return codes;
  }
};

TEST_F(TextOutTest, OutlineTextDownloadsTheFaceOnceAndEachGlyphOnce) {
  FontPtr font = Sans();
  ASSERT_NE(font, nullptr);
  StringPtr hello = Text(font.get(), u"Hello");
  ASSERT_TRUE(Draw(font.get(), hello.get()));
  std::vector<Item> items = Take();

  std::vector<xlinspect::FontHeader> headers;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 1u);
  const xlinspect::FontHeader& h = headers[0];
  EXPECT_EQ(h.font_name, "Liberation Sans:OL");
  EXPECT_EQ(h.technology, 1);
  EXPECT_EQ(h.symbol_set, 590);
  EXPECT_EQ(h.characters, 1024);
  const xlinspect::FontSegment* gt = h.Segment("GT");
  ASSERT_NE(gt, nullptr);
  EXPECT_EQ(gt->num_tables, 8);  // class 0 characters: hhea and hmtx in the header
  for (const xlinspect::TrueTypeSlot& slot : gt->slots) EXPECT_TRUE(slot.checksum_ok) << slot.tag;
  // The segment list has to be closed by the null segment, so it must be the last one.
  EXPECT_EQ(h.segments.back().name, "null");

  std::vector<xlinspect::CharDownload> chars;
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  // "l" twice: one character, one code.
  ASSERT_EQ(chars.size(), 4u);
  // Codes are handed out in order of first appearance, starting at 0: H is 0, e is 1, l is 2 and o
  // is 3. The second "l" reuses 2, which gives the run 0, 1, 2, 2, 3 below.
  for (size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i].code, i);
    EXPECT_EQ(chars[i].data.format, 1);
    EXPECT_EQ(chars[i].data.char_class, 0);
  }
  const Item* text = xlinspect::FindOperator(items, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Codes(*text), (std::vector<WORD>{0, 1, 2, 2, 3}));
  // Proportional advances on one baseline: an X array only.
  EXPECT_TRUE(text->HasAttribute("XSpacingData"));
  EXPECT_FALSE(text->HasAttribute("YSpacingData"));
  const Item* setFont = xlinspect::FindOperator(items, "SetFont");
  ASSERT_NE(setFont, nullptr);
  EXPECT_EQ(setFont->TextAttr("FontName"), "Liberation Sans:OL");
  EXPECT_NEAR(*setFont->RealAttr("CharSize"), 50.0, 0.01);
  EXPECT_EQ(setFont->IntAttr("SymbolSet"), 590);
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->IntAttr("Point", 0), 100);
  EXPECT_EQ(cursor->IntAttr("Point", 1), 200);
  // The order of the run's operators.
  std::vector<std::string> names = Names(items);
  // Gives the first position of an operator, so the comparisons below are between first
  // occurrences, or -1 when it is absent.
  auto index = [&names](const char* n) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) return static_cast<int>(i);
    return -1;
  };
  // The characters need their font header first, and the text needs the font selected and the
  // cursor placed before it is shown.
  EXPECT_LT(index("EndFontHeader"), index("BeginChar"));
  EXPECT_LT(index("EndChar"), index("SetCharBoldValue"));
  EXPECT_LT(index("SetCharBoldValue"), index("SetFont"));
  EXPECT_LT(index("SetFont"), index("SetCursor"));
  EXPECT_LT(index("SetCursor"), index("SetCharAngle"));
  EXPECT_LT(index("SetCharAngle"), index("Text"));

  // The next call finds the font and its glyphs: only the new "w" goes.
  StringPtr more = Text(font.get(), u"Hellow", {100, 300});
  ASSERT_TRUE(Draw(font.get(), more.get()));
  items = Take();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginFontHeader"), 0u);
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error));
  ASSERT_EQ(chars.size(), 1u);
  // The five letters seen before keep their codes, and the new one takes the next free code after
  // 3.
  EXPECT_EQ(chars[0].code, 4);
  text = xlinspect::FindOperator(items, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Codes(*text), (std::vector<WORD>{0, 1, 2, 2, 3, 4}));
  // The font state is known now: no second SetFont.
  EXPECT_EQ(xlinspect::CountOperators(items, "SetFont"), 0u);
}

TEST_F(TextOutTest, SimulatedBoldAndItalicAreThePrintersForOutlines) {
  FontPtr font = Sans(50, FO_SIM_BOLD | FO_SIM_ITALIC);
  ASSERT_NE(font, nullptr);
  StringPtr s = Text(font.get(), u"Ab");
  ASSERT_TRUE(Draw(font.get(), s.get()));
  std::vector<Item> items = Take();
  const Item* bold = xlinspect::FindOperator(items, "SetCharBoldValue");
  ASSERT_NE(bold, nullptr);
  EXPECT_NEAR(*bold->RealAttr("CharBoldValue"), 0.015, 1e-6);
  const Item* shear = xlinspect::FindOperator(items, "SetCharShear");
  ASSERT_NE(shear, nullptr);
  EXPECT_NEAR(*shear->RealAttr("CharShear", 0), 0.3162, 1e-4);
  EXPECT_NEAR(*shear->RealAttr("CharShear", 1), 0.0, 1e-6);
  // The simulated styles travel as character attributes, so the name stays the plain one and the
  // same downloaded outline can serve upright, bold and slanted text.
  EXPECT_EQ(xlinspect::FindOperator(items, "SetFont")->TextAttr("FontName"), "Liberation Sans:OL");
}

TEST_F(TextOutTest, NonTrueTypeFontsGoAsBitmapsFromTheirGlyphImages) {
  FontPtr font = Sans(40);
  ASSERT_NE(font, nullptr);
  // A font the engine renders but that is not a TrueType face.
  font->flFontType &= ~static_cast<FLONG>(FO_TYPE_TRUETYPE);
  StringPtr withBits = Text(font.get(), u"oo", {50, 60}, true);
  ASSERT_TRUE(Draw(font.get(), withBits.get()));
  std::vector<Item> items = Take();
  std::vector<xlinspect::FontHeader> headers;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].technology, 254);
  EXPECT_EQ(headers[0].symbol_set, 309);
  EXPECT_EQ(headers[0].size, 24u);
  ASSERT_NE(headers[0].Segment("BR"), nullptr);
  const std::string name = headers[0].font_name;
  // No turn and no stretch are still written out: 40.0 is 42200000, the angle is 0000 and a scale
  // of 1.0 is 3F800000.
  EXPECT_EQ(name, "Liberation Sans:42200000:0000:3F800000:BM");

  std::vector<xlinspect::CharDownload> chars;
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(chars.size(), 1u);
  const xlinspect::CharData& o = chars[0].data;
  EXPECT_EQ(o.format, 0);
  const GLYPHBITS* image = withBits->pgp[0].pgdf->pgb;
  EXPECT_EQ(o.width, image->sizlBitmap.cx);
  EXPECT_EQ(o.height, image->sizlBitmap.cy);
  EXPECT_EQ(o.left, image->ptlOrigin.x);
  // The image counts its origin downwards from the baseline while the character counts its top
  // upwards, hence the changed sign: an origin y of -20 is a top of 20.
  EXPECT_EQ(o.top, -image->ptlOrigin.y);
  EXPECT_GT(o.top, 0);  // an "o" stands above the baseline
  const Item* setFont = xlinspect::FindOperator(items, "SetFont");
  ASSERT_NE(setFont, nullptr);
  EXPECT_EQ(setFont->TextAttr("FontName"), name);
  EXPECT_EQ(setFont->IntAttr("SymbolSet"), 309);
  const Item* text = xlinspect::FindOperator(items, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Codes(*text), (std::vector<WORD>{0, 0}));

  // Without images in the positions the engine renders the glyphs.
  StringPtr noBits = Text(font.get(), u"ox", {50, 160}, false);
  ASSERT_TRUE(Draw(font.get(), noBits.get()));
  items = Take();
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(chars.size(), 1u);  // "o" is known
  EXPECT_EQ(chars[0].code, 1);
  EXPECT_GT(chars[0].data.width, 0);
}

TEST_F(TextOutTest, RotatedTextTurnsTheOutlineAndNamesTheBitmap) {
  FontPtr font = Sans(50);
  ASSERT_NE(font, nullptr);
  XFORMOBJ* xo = FONTOBJ_pxoGetXform(font.get());
  XFORML m{};
  XFORMOBJ_iGetXform(xo, &m);
  // A quarter turn to the left: the baseline runs up the page.
  const XFORML turned{0, -m.eM22, m.eM22, 0, 0, 0};
  XFORMOBJ_vInit(xo, &turned);
  StringPtr s = Text(font.get(), u"Up");
  ASSERT_TRUE(Draw(font.get(), s.get()));
  std::vector<Item> items = Take();
  const Item* angle = xlinspect::FindOperator(items, "SetCharAngle");
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->IntAttr("CharAngle"), 90);
  EXPECT_NEAR(*xlinspect::FindOperator(items, "SetFont")->RealAttr("CharSize"), 50.0, 0.01);

  // As bitmaps the angle is in the name and the images.
  font->flFontType &= ~static_cast<FLONG>(FO_TYPE_TRUETYPE);
  // The same string is drawn again with only the font's type changed, so the difference in the
  // output comes from the choice of mode.
  ASSERT_TRUE(Draw(font.get(), s.get()));
  items = Take();
  const Item* setFont = xlinspect::FindOperator(items, "SetFont");
  ASSERT_NE(setFont, nullptr);
  EXPECT_NE(setFont->TextAttr("FontName")->find(":005A:"), std::string::npos);
  angle = xlinspect::FindOperator(items, "SetCharAngle");
  ASSERT_NE(angle, nullptr);
  // The 90 degrees of the first call are still in force in the printer. The angle has to be set
  // back to 0, or images that are already turned would be turned again.
  EXPECT_EQ(angle->IntAttr("CharAngle"), 0);
}

TEST_F(TextOutTest, BackgroundClipAndBarsAroundTheText) {
  FontPtr font = Sans();
  ASSERT_NE(font, nullptr);
  StringPtr s = Text(font.get(), u"Bar");
  blttest::ClipPtr clip = blttest::RectClip(90, 150, 400, 260);
  RECTL opaque{90, 150, 300, 215};
  // The bars end at the all-zero rectangle; what follows it is not drawn.
  RECTL extra[] = {{100, 205, 200, 208}, {100, 185, 200, 188}, {0, 0, 0, 0}, {1, 1, 2, 2}};
  ASSERT_TRUE(Draw(font.get(), s.get(), clip.get(), extra, &opaque));
  std::vector<Item> items = Take();
  std::vector<std::string> names = Names(items);
  std::vector<const Item*> rects = xlinspect::FindOperators(items, "Rectangle");
  // One rectangle is the background and two are bars. A fourth would mean that the entry after the
  // terminator had been drawn.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0]->IntAttr("BoundingBox", 3), 215);
  EXPECT_EQ(rects[1]->IntAttr("BoundingBox", 1), 205);
  EXPECT_EQ(rects[2]->IntAttr("BoundingBox", 1), 185);
  size_t clipAt = 0, textAt = 0, firstRect = 0, lastRect = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsOperator("SetClipRectangle")) clipAt = i;
    if (items[i].IsOperator("Text")) textAt = i;
    if (items[i].IsOperator("Rectangle")) {
      // Index 0 doubles as "not found yet". That works because the clip has to come before the
      // first rectangle, so a rectangle at index 0 fails the check below anyway.
      if (firstRect == 0) firstRect = i;
      lastRect = i;
    }
  }
  // The clip has to be in force before anything is painted, the background must lie under the
  // text, and the bars are drawn after it.
  EXPECT_LT(clipAt, firstRect);
  EXPECT_LT(firstRect, textAt);
  EXPECT_GT(lastRect, textAt);
  // The background is white, the text and its bars black (the bars find
  // the text's colour in force).
  std::vector<const Item*> brushes = xlinspect::FindOperators(items, "SetBrushSource");
  // A third brush would mean that the bars had set the ink again instead of using the text's.
  ASSERT_EQ(brushes.size(), 2u);
  EXPECT_EQ(brushes[0]->FindAttribute("RGBColor")->value.elements, (std::vector<double>{255, 255, 255}));
  EXPECT_EQ(brushes[1]->FindAttribute("RGBColor")->value.elements, (std::vector<double>{0, 0, 0}));
}

TEST_F(TextOutTest, RefusedCallsAndStatesThatStopOrSkipTheText) {
  FontPtr font = Sans();
  ASSERT_NE(font, nullptr);
  StringPtr s = Text(font.get(), u"No");
  BRUSHOBJ ink;
  BRUSHOBJ_vInitSolid(&ink, 0);
  RECTL opaque{0, 0, 10, 10};
  struct Case {
    const char* what;
    SURFOBJ* surface;
    STROBJ* string;
    FONTOBJ* font;
    BRUSHOBJ* fore;
    RECTL* opaque;
  } cases[] = {
      {"no surface", nullptr, s.get(), font.get(), &ink, nullptr},
      {"no string", &surface_, nullptr, font.get(), &ink, nullptr},
      {"no font", &surface_, s.get(), nullptr, &ink, nullptr},
      {"no brush", &surface_, s.get(), font.get(), nullptr, nullptr},
      {"background without its brush", &surface_, s.get(), font.get(), &ink, &opaque},
  };
  for (const Case& c : cases) {
    // The error code is cleared for each case, so that a code left by the case before cannot make
    // this one pass.
    SetLastError(0);
    EXPECT_FALSE(FONT_TextOutWorker(c.surface, c.string, c.font, nullptr, nullptr, c.opaque, c.fore, nullptr, nullptr,
                                    MIX_COPYPEN))
        << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
  }
  SURFOBJ stranger = surface_;
  PDEV other{};
  // A pointer that is not null is not enough: a surface leading to a zeroed PDEV is refused with
  // the same error as a missing surface.
  stranger.dhpdev = reinterpret_cast<DHPDEV>(&other);
  SetLastError(0);
  EXPECT_FALSE(
      FONT_TextOutWorker(&stranger, s.get(), font.get(), nullptr, nullptr, nullptr, &ink, nullptr, nullptr, MIX_COPYPEN));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(Take().empty());

  // An aborted job draws nothing and fails; suppressed drawing succeeds
  // without output.
  pdev_->state |= RAST_STATE_ABORTED;
  EXPECT_FALSE(Draw(font.get(), s.get()));
  // Each state bit is cleared before the next step, so that the failure of the aborted job and the
  // success of the suppressed one are seen separately.
  pdev_->state &= ~RAST_STATE_ABORTED;
  pdev_->state |= RAST_STATE_SUPPRESSED;
  EXPECT_TRUE(Draw(font.get(), s.get()));
  pdev_->state &= ~RAST_STATE_SUPPRESSED;
  EXPECT_TRUE(Take().empty());

  // A device font the PDEV does not have fails its run.
  FONTOBJ* device = PlatDdi_CreateDeviceFont(3, 50, 600);
  ASSERT_NE(device, nullptr);
  StringPtr d = Text(device, u"Dev");
  EXPECT_FALSE(Draw(device, d.get()));
  EXPECT_EQ(xlinspect::CountOperators(Take(), "Text"), 0u);
  // The string was made from the font, so it goes first. The font is a raw pointer here and has to
  // be deleted by hand.
  d.reset();
  PlatDdi_DeleteFont(device);
}

TEST_F(TextOutTest, GlyphIndexTextNeverUsesADeviceFontAndARunOfNothingIsFine) {
  FontPtr font = Sans();
  ASSERT_NE(font, nullptr);
  StringPtr s = Text(font.get(), u"Gi");
  s->flAccel |= SO_GLYPHINDEX_TEXTOUT;
  int mode = -1;
  WORD index = 0;
  int glyphIndex = 0;
  ASSERT_EQ(FONT_ChooseTextMode(pdev_.get(), font.get(), s.get(), &mode, &index, &glyphIndex), 0);
  EXPECT_EQ(mode, TEXT_MODE_TRUETYPE);
  EXPECT_EQ(index, TEXT_NO_DEVICE_FONT);
  EXPECT_EQ(glyphIndex, 1);
  BRUSHOBJ ink;
  BRUSHOBJ_vInitSolid(&ink, 0);
  // A count of zero succeeds before the null positions matter.
  EXPECT_EQ(FONT_DrawGlyphRun(pdev_.get(), &ink, 0, nullptr, font.get(), s.get(), nullptr, MIX_COPYPEN, 0), 1);
  // A run without its characters cannot be printed.
  EXPECT_EQ(FONT_DrawGlyphRun(pdev_.get(), &ink, 2, s->pgp, font.get(), s.get(), nullptr, MIX_COPYPEN, 0), 0);
}

TEST_F(TextOutTest, DeviceFontCharacterSetsFixTheCharacters) {
  DEVICE_FONT_ENTRY japanese{}, symbol{};
  japanese.charSet = SHIFTJIS_CHARSET;
  symbol.charSet = SYMBOL_CHARSET;
  DEVICE_FONT_ENTRY* table[] = {&japanese, &symbol};
  pdev_->fontTable = table;
  pdev_->fontCount = 2;
  FONTOBJ* device = PlatDdi_CreateDeviceFont(1, 50, 600);
  ASSERT_NE(device, nullptr);
  int mode = TEXT_MODE_DEVICE;
  std::u16string text = u"\u00A0\u00A5A\uF041";
  // Font 0 is the Japanese one: the no-break space becomes a plain space and the yen sign becomes
  // 5C, where Shift-JIS has it. The other two characters stay, and the text is changed in place.
  ASSERT_EQ(FONT_CheckDeviceFontText(pdev_.get(), device, 4, &mode, &text[0], 0), 0);
  EXPECT_EQ(text, u"\u0020\u005CA\uF041");
  text = u"\u00A0\uF041\uF0FF\uF100";
  // Font 1 is the symbol one: F000 to F0FF are folded to their low byte, so F041 becomes 41 and
  // F0FF becomes FF. F100 is just past that range and stays, and so does the no-break space.
  ASSERT_EQ(FONT_CheckDeviceFontText(pdev_.get(), device, 4, &mode, &text[0], 1), 0);
  EXPECT_EQ(text, (std::u16string{0x00A0, 0x0041, 0x00FF, 0xF100}));
  EXPECT_EQ(mode, TEXT_MODE_DEVICE);  // the engine's own device font needs no check
  EXPECT_NE(FONT_CheckDeviceFontText(pdev_.get(), device, 4, &mode, &text[0], 2), 0);  // no such font
  // The table and its entries are locals of this test, while the PDEV lives on into the fixture's
  // teardown, so the pointer must not be left behind.
  pdev_->fontTable = nullptr;
  pdev_->fontCount = 0;
  PlatDdi_DeleteFont(device);
}

TEST_F(TextOutTest, InsideTheStampSectionTheApplicationsClipIsLeftOut) {
  pdev_->jobState.stampSectionOpen = 1;
  pdev_->layout.stampKind1 = 1;
  FontPtr font = Sans();
  ASSERT_NE(font, nullptr);
  StringPtr s = Text(font.get(), u"Stamp");
  // The clip ends at (50, 50) and the text starts at (100, 200). The text is written all the same,
  // and no clip rectangle goes out.
  blttest::ClipPtr clip = blttest::RectClip(0, 0, 50, 50);
  ASSERT_TRUE(Draw(font.get(), s.get(), clip.get()));
  const std::vector<Item> items = Take();
  EXPECT_EQ(xlinspect::CountOperators(items, "SetClipRectangle"), 0u);
  EXPECT_EQ(xlinspect::CountOperators(items, "Text"), 1u);
}

TEST_F(TextOutTest, ABitmapFontWithItsOwnMapIsMadeAnewWhenARunMayNotFit) {
  // A run of 1,024 glyphs makes a font whose map holds that many codes.
  ASSERT_EQ(FONT_EnsureFontHeader(pdev_.get(), 1024, TEXT_MODE_BITMAP, "Big:BM", nullptr, FALSE, 600, 600), 0);
  for (WORD g = 0; g < 1000; ++g) {
    WORD code = 0;
    int known = 0;
    ASSERT_EQ(FONT_AssignCharCode(pdev_.get(), g, &code, "Big:BM", &known), 0);
  }
  // Drops the output of the first header, so that the next check sees only what the second call
  // writes.
  Take();
  // 1,000 used + 10 fits; 1,000 + 30 may not.
  ASSERT_EQ(FONT_EnsureFontHeader(pdev_.get(), 10, TEXT_MODE_BITMAP, "Big:BM", nullptr, FALSE, 600, 600), 0);
  EXPECT_TRUE(Take().empty());
  // The test is on the length of the run, not on its new glyphs: 1,000 + 30 = 1,030 is more than
  // the 1,024 codes of the map, even if the run should repeat known glyphs.
  ASSERT_EQ(FONT_EnsureFontHeader(pdev_.get(), 30, TEXT_MODE_BITMAP, "Big:BM", nullptr, FALSE, 600, 600), 0);
  const std::vector<Item> items = Take();
  // The old font is removed before the new header, because both have the same name.
  EXPECT_EQ(Names(items).front(), "RemoveFont");
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginFontHeader"), 1u);
  WORD code = 99;
  int known = 1;
  // Glyph 500 had a code in the old font. It now gets code 0 and counts as unknown, so the map was
  // emptied with the font and its image has to be sent again. The starting values 99 and 1 make
  // sure that both outputs are written.
  ASSERT_EQ(FONT_AssignCharCode(pdev_.get(), 500, &code, "Big:BM", &known), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(known, 0);
}

}  // namespace
