// The engine's font and string objects over a real TrueType face.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/winddi.h"

namespace {

const std::string kSans = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf";
const std::string kMono = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationMono-Regular.ttf";

std::u16string Name(const IFIMETRICS* ifi, PTRDIFF offset) {
  const auto* p = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + offset);
  return std::u16string(p);
}

struct FontHolder {
  FONTOBJ* fo;
  explicit FontHolder(FONTOBJ* f) : fo(f) {}
  ~FontHolder() { PlatDdi_DeleteFont(fo); }
};

TEST(FontObjects, TrueTypeFileAndMetricsComeFromTheFace) {
  FontHolder font(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0));
  ASSERT_NE(font.fo, nullptr);
  EXPECT_EQ(font.fo->flFontType & FO_TYPE_TRUETYPE, FO_TYPE_TRUETYPE);

  ULONG size = 0;
  const BYTE* file = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font.fo, &size));
  ASSERT_NE(file, nullptr);
  EXPECT_GT(size, 1000u);
  // An sfnt file starts with version 1.0 (big-endian 0x00010000).
  EXPECT_EQ(std::memcmp(file, "\x00\x01\x00\x00", 4), 0);

  const IFIMETRICS* ifi = FONTOBJ_pifi(font.fo);
  ASSERT_NE(ifi, nullptr);
  EXPECT_EQ(Name(ifi, ifi->dpwszFamilyName), u"Liberation Sans");
  EXPECT_EQ(Name(ifi, ifi->dpwszFaceName), u"Liberation Sans");
  EXPECT_EQ(ifi->usWinWeight, 400);
  EXPECT_EQ(ifi->fwdUnitsPerEm, 2048);
  EXPECT_EQ(ifi->jWinPitchAndFamily & 0x0F, VARIABLE_PITCH);
  EXPECT_EQ(ifi->fsSelection & FM_SEL_ITALIC, 0);
  EXPECT_GE(ifi->cjThis, sizeof(IFIMETRICS));

  FontHolder mono(PlatDdi_CreateTrueTypeFont(kMono.c_str(), 0, 50, 600, FO_SIM_BOLD));
  ASSERT_NE(mono.fo, nullptr);
  EXPECT_EQ(FONTOBJ_pifi(mono.fo)->jWinPitchAndFamily & 0x0F, FIXED_PITCH);
  EXPECT_EQ(mono.fo->flFontType & FO_SIM_BOLD, FO_SIM_BOLD);

  XFORML m{};
  XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font.fo), &m);
  EXPECT_FLOAT_EQ(m.eM11, 50.0f / 2048.0f);
}

TEST(FontObjects, RefusesBadFilesAndForeignObjects) {
  EXPECT_EQ(PlatDdi_CreateTrueTypeFont("/nonexistent/font.ttf", 0, 50, 600, 0), nullptr);
  // A file that is not a font.
  EXPECT_EQ(PlatDdi_CreateTrueTypeFont(__FILE__, 0, 50, 600, 0), nullptr);
  EXPECT_EQ(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 0, 600, 0), nullptr);

  FONTOBJ made_up{};
  ULONG size = 7;
  EXPECT_EQ(FONTOBJ_pvTrueTypeFontFile(&made_up, &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(FONTOBJ_pifi(&made_up), nullptr);
  HGLYPH hg = 3;
  PVOID glyph = &hg;
  EXPECT_EQ(FONTOBJ_cGetGlyphs(&made_up, FO_GLYPHBITS, 1, &hg, &glyph), 0u);
  EXPECT_EQ(glyph, nullptr);

  // A device font has no file and no engine metrics.
  FontHolder device(PlatDdi_CreateDeviceFont(2, 50, 600));
  ASSERT_NE(device.fo, nullptr);
  EXPECT_EQ(device.fo->iFace, 2u);
  EXPECT_EQ(FONTOBJ_pvTrueTypeFontFile(device.fo, &size), nullptr);
  EXPECT_EQ(FONTOBJ_pifi(device.fo), nullptr);
}

TEST(FontObjects, GlyphsRenderAsOneBitImages) {
  FontHolder font(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 100, 600, 0));
  ASSERT_NE(font.fo, nullptr);
  STROBJ* str = PlatDdi_CreateString(font.fo, u"Hi .", 4, POINTL{100, 200}, nullptr, TRUE);
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(str->cGlyphs, 4u);

  STROBJ_vEnumStart(str);
  ULONG count = 0;
  GLYPHPOS* pos = nullptr;
  EXPECT_FALSE(STROBJ_bEnum(str, &count, &pos));  // one batch holds them all
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(pos[0].ptl.x, 100);
  EXPECT_EQ(pos[0].ptl.y, 200);
  EXPECT_GT(pos[1].ptl.x, pos[0].ptl.x);
  EXPECT_NE(pos[0].hg, pos[1].hg);
  EXPECT_NE(pos[0].hg, 0u);  // glyph indexes, not character codes
  EXPECT_NE(pos[0].hg, static_cast<HGLYPH>('H'));

  // "H" is an upright block: ink above the baseline, some rows fully
  // dark on its bar; the blank has no ink.
  const GLYPHBITS* h = pos[0].pgdf->pgb;
  EXPECT_LT(h->ptlOrigin.y, 0);
  EXPECT_GT(h->sizlBitmap.cx, 10);
  EXPECT_GT(h->sizlBitmap.cy, 50);
  const GLYPHBITS* blank = pos[2].pgdf->pgb;
  int ink = 0;
  for (LONG i = 0; i < (blank->sizlBitmap.cx + 7) / 8 * blank->sizlBitmap.cy; ++i) ink |= blank->aj[i];
  EXPECT_EQ(ink, 0);

  // The same glyph through FONTOBJ_cGetGlyphs.
  HGLYPH hg = pos[0].hg;
  PVOID out = nullptr;
  ASSERT_EQ(FONTOBJ_cGetGlyphs(font.fo, FO_GLYPHBITS, 1, &hg, &out), 1u);
  const auto* gd = static_cast<const GLYPHDATA*>(out);
  EXPECT_EQ(gd->hg, hg);
  EXPECT_EQ(gd->gdf.pgb->sizlBitmap.cx, h->sizlBitmap.cx);
  EXPECT_EQ(gd->gdf.pgb->sizlBitmap.cy, h->sizlBitmap.cy);
  const size_t bytes = static_cast<size_t>((h->sizlBitmap.cx + 7) / 8 * h->sizlBitmap.cy);
  EXPECT_EQ(std::memcmp(gd->gdf.pgb->aj, h->aj, bytes), 0);
  EXPECT_EQ(pos[1].ptl.x - pos[0].ptl.x, (gd->fxD + 8) / 16);

  // An out-of-range handle is refused.
  HGLYPH bad = 0xFFFFFF;
  EXPECT_EQ(FONTOBJ_cGetGlyphs(font.fo, FO_GLYPHBITS, 1, &bad, &out), 0u);
  PlatDdi_DeleteString(str);
}

// A glyph is rendered once for a string however often it stands in it, so
// a long line of large letters takes the memory of its distinct letters;
// one whose distinct glyphs would take more than the bound is refused.
TEST(FontObjects, AStringKeepsOneBitmapPerDistinctGlyphWithinABound) {
  // 1000 points at 600 dpi: each glyph is megabytes.
  FontHolder font(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 8333, 600, 0));
  ASSERT_NE(font.fo, nullptr);
  const std::u16string same(3000, u'W');
  STROBJ* str = PlatDdi_CreateString(font.fo, same.c_str(), static_cast<ULONG>(same.size()), POINTL{0, 8000},
                                     nullptr, TRUE);
  ASSERT_NE(str, nullptr);
  STROBJ_vEnumStart(str);
  ULONG count = 0;
  GLYPHPOS* pos = nullptr;
  STROBJ_bEnum(str, &count, &pos);
  ASSERT_EQ(3000u, count);
  ASSERT_NE(nullptr, pos[0].pgdf);
  EXPECT_GT(pos[0].pgdf->pgb->sizlBitmap.cy, 5000);
  EXPECT_EQ(pos[0].pgdf, pos[2999].pgdf);
  EXPECT_GT(pos[1].ptl.x, pos[0].ptl.x);
  PlatDdi_DeleteString(str);

  // Placed glyphs share theirs too.
  std::vector<HGLYPH> handles;
  std::vector<POINTL> at(3000);
  {
    STROBJ* one = PlatDdi_CreateString(font.fo, u"W", 1, POINTL{0, 0}, nullptr, FALSE);
    ASSERT_NE(one, nullptr);
    handles.assign(3000, one->pgp[0].hg);
    PlatDdi_DeleteString(one);
  }
  for (size_t i = 0; i < at.size(); ++i) at[i] = POINTL{static_cast<LONG>(i * 10), 8000};
  const RECTL box{0, 0, 30000, 10000};
  str = PlatDdi_CreatePlacedString(font.fo, same.c_str(), handles.data(), at.data(), 3000, &box, 0, 0, TRUE);
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(str->pgp[0].pgdf, str->pgp[2999].pgdf);
  PlatDdi_DeleteString(str);

  // Some two hundred different letters of that size are too many.
  std::u16string many;
  for (char16_t c = u'A'; c <= u'Z'; ++c) many += c;
  for (char16_t c = u'a'; c <= u'z'; ++c) many += c;
  for (char16_t c = 0xC0; c <= 0x17F; ++c) many += c;
  SetLastError(0);
  EXPECT_EQ(nullptr, PlatDdi_CreateString(font.fo, many.c_str(), static_cast<ULONG>(many.size()), POINTL{0, 8000},
                                          nullptr, TRUE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
}

TEST(FontObjects, PlacedStringsOnDemandRenderGlyphsOnlyWhenEnumeratedForThem) {
  FontHolder font(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 100, 600, 0));
  ASSERT_NE(font.fo, nullptr);
  const HGLYPH glyphs[] = {43, 43};  // the same glyph twice
  const POINTL at[] = {{0, 100}, {60, 100}};
  const RECTL box{0, 0, 120, 120};
  STROBJ* str = PlatDdi_CreatePlacedString(font.fo, u"HH", glyphs, at, 2, &box, SO_HORIZONTAL, 0,
                                           PLATDDI_GLYPHS_ON_DEMAND);
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(str->pgp, nullptr);  // the driver enumerates
  ULONG count = 0;
  GLYPHPOS* pos = nullptr;
  STROBJ_vEnumStart(str);
  STROBJ_bEnumPositionsOnly(str, &count, &pos);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(pos[0].pgdf, nullptr);
  EXPECT_EQ(pos[1].ptl.x, 60);
  STROBJ_vEnumStart(str);
  STROBJ_bEnum(str, &count, &pos);
  ASSERT_EQ(count, 2u);
  ASSERT_NE(pos[0].pgdf, nullptr);
  ASSERT_NE(pos[1].pgdf, nullptr);
  // One image per glyph of the font, the one FONTOBJ_cGetGlyphs gives too.
  EXPECT_EQ(pos[0].pgdf->pgb, pos[1].pgdf->pgb);
  HGLYPH hg = glyphs[0];
  PVOID out = nullptr;
  ASSERT_EQ(FONTOBJ_cGetGlyphs(font.fo, FO_GLYPHBITS, 1, &hg, &out), 1u);
  EXPECT_EQ(static_cast<const GLYPHDATA*>(out)->gdf.pgb, pos[0].pgdf->pgb);
  PlatDdi_DeleteString(str);
}

TEST(FontObjects, DeviceFontStringsCarryCodesAndGivenAdvances) {
  FontHolder device(PlatDdi_CreateDeviceFont(1, 50, 600));
  const LONG advances[] = {30, 20, 10};
  STROBJ* str = PlatDdi_CreateString(device.fo, u"AB\u00e9", 3, POINTL{0, 100}, advances, FALSE);
  ASSERT_NE(str, nullptr);
  ULONG count = 0;
  GLYPHPOS* pos = nullptr;
  STROBJ_bEnum(str, &count, &pos);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(pos[0].hg, static_cast<HGLYPH>('A'));
  EXPECT_EQ(pos[2].hg, static_cast<HGLYPH>(0xE9));
  EXPECT_EQ(pos[1].ptl.x, 30);
  EXPECT_EQ(pos[2].ptl.x, 50);
  EXPECT_EQ(pos[0].pgdf, nullptr);
  // A second enumeration without a restart gives nothing more.
  EXPECT_FALSE(STROBJ_bEnum(str, &count, &pos));
  EXPECT_EQ(count, 0u);
  PlatDdi_DeleteString(str);
}

}  // namespace
