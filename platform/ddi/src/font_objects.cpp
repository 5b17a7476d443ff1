// Font objects and string objects over real font files.
//
// A TrueType font object keeps the whole file in memory (what
// FONTOBJ_pvTrueTypeFontFile hands out) and a FreeType face opened on that
// memory, which renders the glyphs and gives the metrics the engine reports.
// Objects are looked up among the live ones first, so a stale or made-up
// pointer is refused instead of followed.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "win/error.h"
#include "win/winddi.h"

namespace {

struct EngFont {
  FONTOBJ fo{};  // first member: the FONTOBJ* handed out is the record's address
  bool trueType = false;
  std::vector<BYTE> file;
  FT_Face face = nullptr;
  LONG emPixels = 0;
  bool rotated = false;  // the transform turns the baseline or scales the width
  std::vector<BYTE> ifi;  // IFIMETRICS and its names, one block
  XFORMOBJ xform{};
  // Glyphs rendered so far, each once: a font object lives across text
  // calls, and its glyphs repeat.
  struct Rendered {
    bool ok = false;
    GLYPHDATA data{};
    std::vector<BYTE> bits;
  };
  std::unordered_map<HGLYPH, Rendered> rendered;
  size_t renderedBytes = 0;
  // A glyph asked for past the kept ones' bound: valid until the next one.
  Rendered scratch;
};

struct EngString {
  STROBJ so{};  // first member
  EngFont* font = nullptr;
  std::vector<GLYPHPOS> positions;
  // The rendered glyphs, one slot per distinct glyph however often the
  // string holds it (a slot's address is handed out, so the slots are made
  // once for the string's length and never moved). A slot points into the
  // font's kept glyphs, or into the string's own bits past their bound.
  // They are made at the first glyph rendered: a driver that reads only
  // the positions needs none.
  std::vector<GLYPHDEF> defs;
  std::vector<std::vector<BYTE>> bits;
  std::vector<GLYPHDATA> data;
  bool slotsMade = false;
  std::unordered_map<HGLYPH, size_t> slots;
  size_t bitBytes = 0;
  std::u16string text;
  bool enumerated = false;
  bool onDemand = false;  // glyphs are rendered when first enumerated
};

// Glyph bitmaps one string may hold: a thousand-point line of some thirty
// different letters. More is refused rather than taking the machine's
// memory (each glyph of that size is megabytes).
constexpr size_t kLargestStringBits = 256u << 20;
// Glyph bitmaps a font object keeps for the next strings: text sizes'
// glyphs are a few hundred bytes; poster-sized ones are not kept.
constexpr size_t kLargestKeptBits = 16u << 20;
constexpr long kNoGlyph = -1, kTooLarge = -2;

std::mutex g_lock;
FT_Library g_library = nullptr;
std::unordered_set<EngFont*> g_fonts;
std::unordered_set<EngString*> g_strings;
ULONG g_uniq = 1;

EngFont* FindFont(FONTOBJ* pfo) {
  auto* font = reinterpret_cast<EngFont*>(pfo);
  std::lock_guard<std::mutex> hold(g_lock);
  return g_fonts.count(font) != 0 ? font : nullptr;
}

EngString* FindString(STROBJ* pstro) {
  auto* str = reinterpret_cast<EngString*>(pstro);
  std::lock_guard<std::mutex> hold(g_lock);
  return g_strings.count(str) != 0 ? str : nullptr;
}

bool ReadWholeFile(const char* path, std::vector<BYTE>* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  BYTE buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out->insert(out->end(), buffer, buffer + got);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok && !out->empty();
}

FWORD ClampFword(long v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<FWORD>(v);
}

// Appends a wide text (zero-terminated) to the block; returns its offset.
PTRDIFF AppendName(std::vector<BYTE>* block, const std::string& text) {
  const PTRDIFF at = static_cast<PTRDIFF>(block->size());
  for (char c : text) {
    const WCHAR w = static_cast<unsigned char>(c);
    block->push_back(static_cast<BYTE>(w & 0xFF));
    block->push_back(static_cast<BYTE>(w >> 8));
  }
  block->push_back(0);
  block->push_back(0);
  return at;
}

// The metrics the engine reports for a TrueType face: names from the face,
// weight, selection and family from its OS/2 table where it has one.
void BuildIfi(EngFont* font) {
  FT_Face face = font->face;
  const std::string family = face->family_name != nullptr ? face->family_name : "";
  const std::string style = face->style_name != nullptr ? face->style_name : "";
  std::vector<BYTE> block(sizeof(IFIMETRICS), 0);
  IFIMETRICS ifi{};
  ifi.dpwszFamilyName = AppendName(&block, family);
  ifi.dpwszFaceName = ifi.dpwszFamilyName;
  ifi.dpwszStyleName = AppendName(&block, style);
  ifi.dpwszUniqueName = AppendName(&block, family + " " + style);
  while (block.size() % 4 != 0) block.push_back(0);

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool fixed = FT_IS_FIXED_WIDTH(face);
  ifi.usWinWeight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
  if (face->style_flags & FT_STYLE_FLAG_ITALIC) ifi.fsSelection |= FM_SEL_ITALIC;
  if (face->style_flags & FT_STYLE_FLAG_BOLD) ifi.fsSelection |= FM_SEL_BOLD;
  BYTE familyBits = fixed ? FF_MODERN : FF_SWISS;
  if (os2 != nullptr && os2->version != 0xFFFF) {
    if (os2->usWeightClass != 0) ifi.usWinWeight = os2->usWeightClass;
    ifi.fsSelection = static_cast<USHORT>(os2->fsSelection & 0x7F);
    const int cls = os2->sFamilyClass >> 8;
    if (!fixed && cls >= 1 && cls <= 7) familyBits = FF_ROMAN;
    ifi.fwdWinAscender = ClampFword(os2->usWinAscent);
    ifi.fwdWinDescender = ClampFword(os2->usWinDescent);
    ifi.fwdTypoAscender = ClampFword(os2->sTypoAscender);
    ifi.fwdTypoDescender = ClampFword(os2->sTypoDescender);
    ifi.fwdTypoLineGap = ClampFword(os2->sTypoLineGap);
    ifi.fwdAveCharWidth = ClampFword(os2->xAvgCharWidth);
    ifi.fwdXHeight = ClampFword(os2->sxHeight);
    ifi.fwdCapHeight = ClampFword(os2->sCapHeight);
    ifi.fwdStrikeoutSize = ClampFword(os2->yStrikeoutSize);
    ifi.fwdStrikeoutPosition = ClampFword(os2->yStrikeoutPosition);
  } else {
    ifi.fwdWinAscender = ClampFword(face->ascender);
    ifi.fwdWinDescender = ClampFword(-face->descender);
  }
  ifi.jWinCharSet = (face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_MS_SYMBOL) ? SYMBOL_CHARSET
                                                                                                  : ANSI_CHARSET;
  ifi.jWinPitchAndFamily = static_cast<BYTE>(familyBits | (fixed ? FIXED_PITCH : VARIABLE_PITCH));
  ifi.flInfo = FM_INFO_TECH_TRUETYPE | FM_INFO_ARB_XFORMS | FM_INFO_RETURNS_BITMAPS | FM_INFO_1BPP |
               FM_INFO_RIGHT_HANDED | (fixed ? FM_INFO_CONSTANT_WIDTH | FM_INFO_OPTICALLY_FIXED_PITCH : 0);
  ifi.fwdUnitsPerEm = ClampFword(face->units_per_EM);
  ifi.fwdMacAscender = ClampFword(face->ascender);
  ifi.fwdMacDescender = ClampFword(face->descender);
  ifi.fwdMacLineGap = ClampFword(face->height - face->ascender + face->descender);
  ifi.fwdMaxCharInc = ClampFword(face->max_advance_width);
  ifi.fwdUnderscoreSize = ClampFword(face->underline_thickness);
  ifi.fwdUnderscorePosition = ClampFword(face->underline_position);
  ifi.chFirstChar = 0x20;
  ifi.chLastChar = 0xFF;
  ifi.chDefaultChar = 0x1F;
  ifi.chBreakChar = 0x20;
  ifi.wcFirstChar = 0x20;
  ifi.wcLastChar = 0xFFFF;
  ifi.wcDefaultChar = 0x25A1;
  ifi.wcBreakChar = 0x20;
  ifi.ptlBaseline = {1, 0};
  ifi.ptlAspect = {1, 1};
  ifi.ptlCaret = {0, 1};
  ifi.rclFontBox = {static_cast<LONG>(face->bbox.xMin), static_cast<LONG>(face->bbox.yMax),
                    static_cast<LONG>(face->bbox.xMax), static_cast<LONG>(face->bbox.yMin)};
  std::memcpy(ifi.achVendId, os2 != nullptr ? reinterpret_cast<const char*>(os2->achVendID) : "Unkn", 4);
  ifi.cjThis = static_cast<ULONG>(block.size());
  std::memcpy(block.data(), &ifi, sizeof(ifi));
  font->ifi.swap(block);
}

void FreeFont(EngFont* font) {
  if (font->face != nullptr) FT_Done_Face(font->face);
  delete font;
}

// Renders one glyph of a TrueType face into `bits` and `gd`.
bool RenderGlyphNow(EngFont* font, HGLYPH hg, std::vector<BYTE>* bits, GLYPHDATA* gd) {
  if (font->face == nullptr || hg >= static_cast<HGLYPH>(font->face->num_glyphs)) return false;
  if (FT_Load_Glyph(font->face, static_cast<FT_UInt>(hg), FT_LOAD_TARGET_MONO) != 0) return false;
  FT_GlyphSlot slot = font->face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  const LONG width = static_cast<LONG>(bm.width);
  const LONG height = static_cast<LONG>(bm.rows);
  const size_t rowBytes = static_cast<size_t>((width + 7) / 8);
  bits->assign(offsetof(GLYPHBITS, aj) + std::max<size_t>(rowBytes * static_cast<size_t>(height), 1), 0);
  auto* gb = reinterpret_cast<GLYPHBITS*>(bits->data());
  gb->ptlOrigin = {slot->bitmap_left, -slot->bitmap_top};
  gb->sizlBitmap = {width, height};
  for (LONG y = 0; y < height; ++y) {
    const BYTE* src = bm.buffer + (bm.pitch >= 0 ? y * bm.pitch : (height - 1 - y) * -bm.pitch);
    std::memcpy(gb->aj + static_cast<size_t>(y) * rowBytes, src, rowBytes);
  }
  std::memset(gd, 0, sizeof(*gd));
  gd->hg = hg;
  gd->fxD = static_cast<FIX>(slot->advance.x / 4);  // 26.6 to 28.4
  if (font->rotated) {
    // A turned baseline: the advance is the length of the turned vector.
    gd->fxD = static_cast<FIX>(std::lround(std::hypot(static_cast<double>(slot->advance.x),
                                                      static_cast<double>(slot->advance.y)) / 4.0));
    gd->ptqD.y.QuadPart = -static_cast<LONGLONG>(slot->advance.y) * 1024;  // y grows downwards on the page
  }
  gd->fxA = static_cast<FIX>(slot->bitmap_left * FIX_ONE);
  gd->fxAB = static_cast<FIX>((slot->bitmap_left + width) * FIX_ONE);
  gd->fxInkTop = static_cast<FIX>(-slot->bitmap_top * FIX_ONE);
  gd->fxInkBottom = static_cast<FIX>((height - slot->bitmap_top) * FIX_ONE);
  gd->rclInk = {slot->bitmap_left, -slot->bitmap_top, slot->bitmap_left + width, height - slot->bitmap_top};
  gd->ptqD.x.QuadPart = static_cast<LONGLONG>(slot->advance.x) * 1024;  // 26.6 to 32.32 with 16 more bits
  return true;
}

// The glyph rendered: kept by the font object (once per font object) while
// its kept glyphs stay within their bound, else in `spare`; nullptr when it
// does not render.
const EngFont::Rendered* RenderGlyph(EngFont* font, HGLYPH hg, EngFont::Rendered* spare) {
  auto found = font->rendered.find(hg);
  if (found != font->rendered.end()) return found->second.ok ? &found->second : nullptr;
  EngFont::Rendered r;
  r.ok = RenderGlyphNow(font, hg, &r.bits, &r.data);
  if (font->renderedBytes + r.bits.size() > kLargestKeptBits) {
    *spare = std::move(r);
    if (!spare->ok) return nullptr;
    spare->data.gdf.pgb = reinterpret_cast<GLYPHBITS*>(spare->bits.data());
    return spare;
  }
  font->renderedBytes += r.bits.size();
  found = font->rendered.emplace(hg, std::move(r)).first;
  // The node's vector does not move again: the pointer is kept for good.
  if (found->second.ok) found->second.data.gdf.pgb = reinterpret_cast<GLYPHBITS*>(found->second.bits.data());
  return found->second.ok ? &found->second : nullptr;
}

// A TrueType record with the font file read into memory and FreeType's face
// over it; nullptr with the last error set when the file does not read or is
// no font FreeType knows.
std::unique_ptr<EngFont> OpenFace(const char* path, ULONG faceIndex) {
  std::unique_ptr<EngFont> font(new EngFont);
  if (!ReadWholeFile(path, &font->file)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_library == nullptr && FT_Init_FreeType(&g_library) != 0) {
    g_library = nullptr;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (FT_New_Memory_Face(g_library, font->file.data(), static_cast<FT_Long>(font->file.size()),
                         static_cast<FT_Long>(faceIndex), &font->face) != 0) {
    font->face = nullptr;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return font;
}

// Hands out a TrueType record whose face, size, transform and emPixels are
// set: its FONTOBJ gets the font's kind, widest advance and resolution, and
// the record joins the live fonts.
FONTOBJ* PublishTrueType(std::unique_ptr<EngFont> font, FLONG simulations, ULONG cxMax, LONG dpi) {
  FONTOBJ& fo = font->fo;
  fo.flFontType = FO_TYPE_TRUETYPE | (simulations & (FO_SIM_BOLD | FO_SIM_ITALIC));
  fo.cxMax = cxMax;
  fo.sizLogResPpi = {dpi, dpi};
  fo.ulStyleSize = static_cast<ULONG>(font->emPixels * 72 / dpi);
  fo.pvProducer = font.get();
  std::lock_guard<std::mutex> hold(g_lock);
  fo.iUniq = g_uniq++;
  fo.iTTUniq = reinterpret_cast<ULONG_PTR>(font.get());
  g_fonts.insert(font.get());
  return &font.release()->fo;
}

// A device font record of face `iFace` (the driver's own, 1-based) whose
// transform and emPixels are set, joined to the live fonts.
FONTOBJ* PublishDeviceFont(EngFont* font, ULONG iFace, LONG dpi) {
  font->fo.iFace = iFace;
  font->fo.flFontType = FO_TYPE_DEVICE;
  font->fo.sizLogResPpi = {dpi, dpi};
  font->fo.ulStyleSize = static_cast<ULONG>(font->emPixels * 72 / dpi);
  std::lock_guard<std::mutex> hold(g_lock);
  font->fo.iUniq = g_uniq++;
  g_fonts.insert(font);
  return &font->fo;
}

// A string record of `count` glyphs of `font` for `text`, its positions,
// glyph definitions and bitmaps still to fill.
// A text call makes a string and deletes it: a few deleted strings of
// text length are kept, with their arrays' room, for the next calls
// (g_lock held while the list is used).
constexpr size_t kSpareStrings = 4;
constexpr size_t kLongestSpareString = 1024;
std::vector<EngString*>* g_spareStrings = nullptr;

std::unique_ptr<EngString> NewString(EngFont* font, const WCHAR* text, ULONG count, const HGLYPH* glyphs = nullptr,
                                     const POINTL* places = nullptr) {
  std::unique_ptr<EngString> str;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_spareStrings != nullptr && !g_spareStrings->empty()) {
      str.reset(g_spareStrings->back());
      g_spareStrings->pop_back();
    }
  }
  if (!str) str.reset(new EngString);
  // All as a new string has it; only the room stays.
  str->so = STROBJ{};
  str->font = font;
  str->text.assign(text, text + count);
  if (glyphs != nullptr && places != nullptr) {
    // Placed glyphs: each position made once, whole.
    str->positions.resize(count);
    for (ULONG i = 0; i < count; ++i) str->positions[i] = GLYPHPOS{glyphs[i], nullptr, places[i]};
  } else {
    str->positions.assign(count, GLYPHPOS{});
  }
  str->slotsMade = false;
  str->slots.clear();
  str->bitBytes = 0;
  str->enumerated = false;
  str->onDemand = false;
  return str;
}

// The slot of the glyph in the string, rendered the first time it is
// asked for (its data in *data); kNoGlyph when it does not render,
// kTooLarge when the string's distinct glyphs pass their bound.
long StringGlyph(EngString* str, HGLYPH hg, const GLYPHDATA** data = nullptr) {
  if (!str->slotsMade) {
    const size_t count = str->positions.size();
    str->defs.assign(count, GLYPHDEF{});
    for (std::vector<BYTE>& own : str->bits) std::vector<BYTE>().swap(own);
    str->bits.resize(count);
    str->data.assign(count, GLYPHDATA{});
    str->slotsMade = true;
  }
  const auto known = str->slots.find(hg);
  if (known != str->slots.end()) {
    if (data != nullptr) *data = &str->data[known->second];
    return static_cast<long>(known->second);
  }
  const size_t slot = str->slots.size();
  EngFont::Rendered own;
  const EngFont::Rendered* glyph = RenderGlyph(str->font, hg, &own);
  if (glyph == nullptr) return kNoGlyph;
  str->bitBytes += glyph->bits.size();
  if (str->bitBytes > kLargestStringBits) return kTooLarge;
  str->data[slot] = glyph->data;
  if (glyph == &own) {
    // Not kept by the font: the string holds it.
    str->bits[slot] = std::move(own.bits);
    str->data[slot].gdf.pgb = reinterpret_cast<GLYPHBITS*>(str->bits[slot].data());
  }
  str->defs[slot].pgb = str->data[slot].gdf.pgb;
  str->slots.emplace(hg, slot);
  if (data != nullptr) *data = &str->data[slot];
  return static_cast<long>(slot);
}

}  // namespace

FONTOBJ* PlatDdi_CreateTrueTypeFont(const char* path, ULONG faceIndex, LONG emPixels, LONG dpi, FLONG simulations) {
  if (path == nullptr || emPixels <= 0 || emPixels > 0x7FFF || dpi <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<EngFont> font = OpenFace(path, faceIndex);
  if (font == nullptr) return nullptr;
  if (!FT_IS_SFNT(font->face) || FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(emPixels)) != 0) {
    FT_Done_Face(font->face);
    font->face = nullptr;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (simulations & FO_SIM_ITALIC) {
    // The engine slants an upright face by about 20 degrees.
    FT_Matrix shear = {0x10000, 0x5800, 0, 0x10000};
    FT_Set_Transform(font->face, &shear, nullptr);
  }
  font->trueType = true;
  font->emPixels = emPixels;
  BuildIfi(font.get());
  const double scale = static_cast<double>(emPixels) / font->face->units_per_EM;
  XFORML m = {static_cast<FLOATL>(scale), 0, 0, static_cast<FLOATL>(scale), 0, 0};
  XFORMOBJ_vInit(&font->xform, &m);
  const ULONG cxMax = static_cast<ULONG>(font->face->size->metrics.max_advance >> 6);
  return PublishTrueType(std::move(font), simulations, cxMax, dpi);
}

FONTOBJ* PlatDdi_CreateDeviceFont(ULONG iFace, LONG emPixels, LONG dpi) {
  if (iFace == 0 || emPixels <= 0 || dpi <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* font = new EngFont;
  font->emPixels = emPixels;
  const double scale = static_cast<double>(emPixels) / 1000.0;  // device fonts have a 1000-unit em
  XFORML m = {static_cast<FLOATL>(scale), 0, 0, static_cast<FLOATL>(scale), 0, 0};
  XFORMOBJ_vInit(&font->xform, &m);
  return PublishDeviceFont(font, iFace, dpi);
}

void PlatDdi_DeleteFont(FONTOBJ* pfo) {
  EngFont* font = FindFont(pfo);
  if (font == nullptr) return;
  std::lock_guard<std::mutex> hold(g_lock);
  g_fonts.erase(font);
  FreeFont(font);
}

PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* pfo, ULONG* pcjFile) {
  if (pcjFile != nullptr) *pcjFile = 0;
  EngFont* font = FindFont(pfo);
  if (font == nullptr || !font->trueType) return nullptr;
  if (pcjFile != nullptr) *pcjFile = static_cast<ULONG>(font->file.size());
  return font->file.data();
}

IFIMETRICS* FONTOBJ_pifi(FONTOBJ* pfo) {
  EngFont* font = FindFont(pfo);
  if (font == nullptr || font->ifi.empty()) return nullptr;
  return reinterpret_cast<IFIMETRICS*>(font->ifi.data());
}

XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* pfo) {
  EngFont* font = FindFont(pfo);
  return font != nullptr ? &font->xform : nullptr;
}

ULONG FONTOBJ_cGetGlyphs(FONTOBJ* pfo, ULONG iMode, ULONG cGlyph, HGLYPH* phg, PVOID* ppvGlyph) {
  if (ppvGlyph != nullptr) *ppvGlyph = nullptr;
  EngFont* font = FindFont(pfo);
  if (font == nullptr || !font->trueType || iMode != FO_GLYPHBITS || cGlyph == 0 || phg == nullptr ||
      ppvGlyph == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const EngFont::Rendered* glyph = RenderGlyph(font, phg[0], &font->scratch);
  if (glyph == nullptr) return 0;
  *ppvGlyph = const_cast<GLYPHDATA*>(&glyph->data);
  return 1;
}

STROBJ* PlatDdi_CreateString(FONTOBJ* pfo, const WCHAR* text, ULONG count, POINTL origin, const LONG* advances,
                             BOOL withBits) {
  EngFont* font = FindFont(pfo);
  if (font == nullptr || text == nullptr || count == 0 || count > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<EngString> str = NewString(font, text, count);
  POINTL at = origin;
  RECTL box = {origin.x, origin.y - font->emPixels, origin.x, origin.y + font->emPixels / 4};
  for (ULONG i = 0; i < count; ++i) {
    GLYPHPOS& gp = str->positions[i];
    gp.ptl = at;
    LONG advance = advances != nullptr ? advances[i] : font->emPixels / 2;
    if (font->trueType) {
      gp.hg = FT_Get_Char_Index(font->face, text[i]);
      const GLYPHDATA* data = nullptr;
      const long slot = StringGlyph(str.get(), gp.hg, &data);
      if (slot == kTooLarge) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
      if (slot >= 0) {
        if (advances == nullptr) advance = (data->fxD + FIX_ONE / 2) / FIX_ONE;
        if (withBits) gp.pgdf = &str->defs[static_cast<size_t>(slot)];
      }
    } else {
      gp.hg = text[i];
    }
    at.x += advance;
  }
  box.right = at.x;
  STROBJ& so = str->so;
  so.cGlyphs = count;
  so.flAccel = SO_HORIZONTAL | (advances == nullptr ? SO_FLAG_DEFAULT_PLACEMENT : 0);
  so.rclBkGround = box;
  so.pgp = str->positions.data();
  so.pwszOrg = reinterpret_cast<LPWSTR>(str->text.data());
  std::lock_guard<std::mutex> hold(g_lock);
  g_strings.insert(str.get());
  return &str.release()->so;
}

void PlatDdi_DeleteString(STROBJ* pstro) {
  EngString* str = FindString(pstro);
  if (str == nullptr) return;
  std::lock_guard<std::mutex> hold(g_lock);
  g_strings.erase(str);
  if (g_spareStrings == nullptr) g_spareStrings = new std::vector<EngString*>;
  if (g_spareStrings->size() < kSpareStrings && str->positions.size() <= kLongestSpareString) {
    for (std::vector<BYTE>& own : str->bits) std::vector<BYTE>().swap(own);  // glyph bitmaps go now
    str->slots.clear();
    g_spareStrings->push_back(str);
    return;
  }
  delete str;
}

void STROBJ_vEnumStart(STROBJ* pstro) {
  EngString* str = FindString(pstro);
  if (str != nullptr) str->enumerated = false;
}

namespace {

BOOL EnumPositions(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos, bool render) {
  if (pc != nullptr) *pc = 0;
  if (ppgpos != nullptr) *ppgpos = nullptr;
  EngString* str = FindString(pstro);
  if (str == nullptr || pc == nullptr || ppgpos == nullptr) return FALSE;
  // All positions come in one batch; a second call after it gives none.
  if (str->enumerated) return FALSE;
  str->enumerated = true;
  if (render && str->onDemand) {
    for (size_t i = 0; i < str->positions.size(); ++i) {
      GLYPHPOS& gp = str->positions[i];
      if (gp.pgdf != nullptr) continue;
      // A glyph past the string's bound stays without its image: the driver
      // asks for it on its own (FONTOBJ_cGetGlyphs) or does without.
      const long slot = StringGlyph(str, gp.hg);
      if (slot >= 0) gp.pgdf = &str->defs[static_cast<size_t>(slot)];
    }
  }
  *pc = static_cast<ULONG>(str->positions.size());
  *ppgpos = str->positions.data();
  return FALSE;
}

}  // namespace

BOOL STROBJ_bEnum(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos) { return EnumPositions(pstro, pc, ppgpos, true); }

BOOL STROBJ_bEnumPositionsOnly(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos) {
  return EnumPositions(pstro, pc, ppgpos, false);
}

FONTOBJ* PlatDdi_CreateTrueTypeFontXform(const char* path, ULONG faceIndex, const XFORML* xform, LONG dpi,
                                         FLONG simulations) {
  if (path == nullptr || xform == nullptr || dpi <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The em's height on the page: the length of the em's downward vector.
  const double down = std::hypot(static_cast<double>(xform->eM21), static_cast<double>(xform->eM22));
  const double along = std::hypot(static_cast<double>(xform->eM11), static_cast<double>(xform->eM12));
  if (!(down > 0) || !(along > 0) || !std::isfinite(down) || !std::isfinite(along)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<EngFont> font = OpenFace(path, faceIndex);
  if (font == nullptr) return nullptr;
  const double em = down * (FT_IS_SFNT(font->face) ? font->face->units_per_EM : 0);
  // The em's width too stays within what a glyph image can hold.
  const double emWide = along * (FT_IS_SFNT(font->face) ? font->face->units_per_EM : 0);
  if (!FT_IS_SFNT(font->face) || em < 1.0 || em > 0x7FFF || emWide > 0x7FFF ||
      FT_Set_Char_Size(font->face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72) != 0) {
    FT_Done_Face(font->face);
    font->face = nullptr;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // FreeType's outlines have y up; the transform's rows are the baseline's
  // and the em's downward direction on a page whose y grows downwards.
  double xx = xform->eM11 / down, xy = -xform->eM21 / down;
  const double yx = -xform->eM12 / down;
  double yy = xform->eM22 / down;
  if (simulations & FO_SIM_ITALIC) {
    // The engine slants an upright face by about 20 degrees, before turning it.
    const double k = 0x5800 / 65536.0;
    xy += xx * k;
    yy += yx * k;
  }
  FT_Matrix m = {static_cast<FT_Fixed>(std::lround(xx * 65536.0)), static_cast<FT_Fixed>(std::lround(xy * 65536.0)),
                 static_cast<FT_Fixed>(std::lround(yx * 65536.0)), static_cast<FT_Fixed>(std::lround(yy * 65536.0))};
  FT_Set_Transform(font->face, &m, nullptr);
  font->rotated = xform->eM12 != 0 || xform->eM21 != 0 || std::fabs(along - down) > 1e-6 * down;
  font->trueType = true;
  font->emPixels = static_cast<LONG>(std::lround(em));
  BuildIfi(font.get());
  XFORMOBJ_vInit(&font->xform, xform);
  const ULONG cxMax = static_cast<ULONG>(std::lround(font->face->max_advance_width * along));
  return PublishTrueType(std::move(font), simulations, cxMax, dpi);
}

FONTOBJ* PlatDdi_CreateDeviceFontXform(ULONG iFace, const XFORML* xform, LONG dpi) {
  if (iFace == 0 || xform == nullptr || dpi <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const double down = std::hypot(static_cast<double>(xform->eM21), static_cast<double>(xform->eM22));
  const double em = down * 1000.0;  // device fonts have a 1000-unit em
  if (!(em >= 1.0) || em > 0x7FFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* font = new EngFont;
  font->emPixels = static_cast<LONG>(std::lround(em));
  XFORMOBJ_vInit(&font->xform, xform);
  return PublishDeviceFont(font, iFace, dpi);
}

STROBJ* PlatDdi_CreatePlacedString(FONTOBJ* pfo, const WCHAR* text, const HGLYPH* glyphs, const POINTL* positions,
                                   ULONG count, const RECTL* background, FLONG accel, ULONG charInc, BOOL withBits) {
  EngFont* font = FindFont(pfo);
  if (font == nullptr || text == nullptr || glyphs == nullptr || positions == nullptr || background == nullptr ||
      count == 0 || count > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<EngString> str = NewString(font, text, count, glyphs, positions);
  for (ULONG i = 0; withBits == TRUE && font->trueType && i < count; ++i) {
    GLYPHPOS& gp = str->positions[i];
    const long slot = StringGlyph(str.get(), gp.hg);
    if (slot == kTooLarge) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (slot >= 0) gp.pgdf = &str->defs[static_cast<size_t>(slot)];
  }
  str->onDemand = withBits == PLATDDI_GLYPHS_ON_DEMAND && font->trueType;
  STROBJ& so = str->so;
  so.cGlyphs = count;
  so.flAccel = accel;
  so.ulCharInc = charInc;
  so.rclBkGround = *background;
  so.pgp = withBits == PLATDDI_GLYPHS_ON_DEMAND ? nullptr : str->positions.data();
  so.pwszOrg = reinterpret_cast<LPWSTR>(str->text.data());
  std::lock_guard<std::mutex> hold(g_lock);
  g_strings.insert(str.get());
  return &str.release()->so;
}
