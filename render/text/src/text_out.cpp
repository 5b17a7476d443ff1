// The text output worker behind DrvTextOut: the background rectangle, the
// glyph runs and the underline and strike-out bars of one text call, and
// the colour of the text.
#include <cstring>
#include <vector>

#include "colour/colour_detect.h"
#include "raster/blt.h"
#include "raster/brush.h"
#include "raster/image_queue.h"
#include "render/driver.h"
#include "render/escape.h"
#include "render/job_flow.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "text/font_download_list.h"
#include "text/text_out.h"
#include "win/error.h"
#include "win/heap.h"
#include "xl/operators.h"

namespace {

bool InStampSection(const PDEV* pdev) { return GFX_InEscapeSection(pdev) != FALSE; }

// Inside the stamp section with the stamp option on, everything is drawn
// twice: a screen, then the colour.
bool StampSecondPass(const PDEV* pdev) { return InStampSection(pdev) && GFX_StampSectionOption(pdev) != 0; }

// The page's colour detection of one colour (blue, green, red).
int ClassifyColour(PDEV* pdev, ULONG colour) {
  const BYTE pixel[3] = {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16)};
  static_assert(sizeof(COLOUR_SET) == sizeof(pdev->jobState.colorTable), "one colour table layout");
  COLOUR_SET set;
  std::memcpy(&set, &pdev->jobState.colorTable, sizeof set);
  const int rc = CLR_ClassifyImage(static_cast<DWORD*>(pdev->colourClasses), &set, pdev, pixel, 1, 1, nullptr, 0,
                                   IMAGE_FORMAT_RGB, 24);
  std::memcpy(&pdev->jobState.colorTable, &set, sizeof set);
  return rc;
}

// Filled rectangles (the background, the bars) in the brush at the brush
// origin with the text's mix.
bool FillRectangles(PDEV* pdev, BRUSHOBJ* brush, const POINTL* origin, MIX mix, const RECTL* rects, bool list) {
  const POINTL at = origin != nullptr ? *origin : POINTL{0, 0};
  if (RAST_SelectBrush(pdev, RAST_TARGET_BRUSH, &at, brush, RAST_MixToRop4(mix)) == 0) return false;
  if (XL_SetNullPen(pdev) != 0 || XL_SetFillMode(pdev, 1) != 0) return false;
  for (const RECTL* r = rects;; ++r) {
    // The list of bars ends at the all-zero rectangle.
    if (list && r->left == 0 && r->top == 0 && r->right == 0 && r->bottom == 0) break;
    if (XL_Rectangle(pdev, r->left, r->top, r->right, r->bottom) != 0) return false;
    if (!list) break;
  }
  return true;
}

struct RunBuffer {
  WORD* codes = nullptr;
  explicit RunBuffer(ULONG count) { codes = static_cast<WORD*>(GlobalAlloc(GPTR, sizeof(WORD) * count)); }
  ~RunBuffer() {
    if (codes != nullptr) GlobalFree(codes);
  }
  RunBuffer(const RunBuffer&) = delete;
  RunBuffer& operator=(const RunBuffer&) = delete;
};

}  // namespace

extern "C" {

int FONT_SetTextColor(PDEV* pdev, BRUSHOBJ* foreground, MIX mix, int pass) {
  if (pdev == nullptr || foreground == nullptr) return 0;
  if (XL_SetROP(pdev, static_cast<BYTE>(RAST_MixToRop4(mix))) != 0) return 0;
  // A pattern brush prints its text black.
  const ULONG colour = foreground->iSolidColor == BRUSHOBJ_NOT_SOLID ? 0 : foreground->iSolidColor & 0xFFFFFF;
  const bool inSection = InStampSection(pdev);
  if (inSection && ClassifyColour(pdev, colour) != 0) return 0;
  if (XL_SetPaintTxMode(pdev, 0) != 0 || XL_SetSourceTxMode(pdev, 0) != 0) return 0;
  if (inSection && StampSecondPass(pdev)) {
    if (RAST_SetStampScreen(pdev, RAST_TARGET_BRUSH, colour, pass) == 0) return 0;
  } else if (RAST_SetSolidColour(pdev, colour, RAST_TARGET_BRUSH, 0) == 0) {
    return 0;
  }
  return XL_SetFillMode(pdev, 1) == 0 ? 1 : 0;
}

int FONT_DrawGlyphRun(PDEV* pdev, BRUSHOBJ* foreground, ULONG count, GLYPHPOS* positions, FONTOBJ* font,
                      STROBJ* string, const WCHAR* chars, MIX mix, int pass) {
  if (count == 0) return 1;
  if (pdev == nullptr || positions == nullptr || chars == nullptr || count > 0xFFFF) return 0;
  if (FONT_SetTextColor(pdev, foreground, mix, pass) == 0) return 0;
  RunBuffer buffer(count);
  if (buffer.codes == nullptr) return 0;
  for (ULONG i = 0; i < count; ++i) buffer.codes[i] = chars[i];

  int mode = TEXT_MODE_TRUETYPE;
  WORD deviceFont = TEXT_NO_DEVICE_FONT;
  int glyphIndex = 0;
  if (FONT_ChooseTextMode(pdev, font, string, &mode, &deviceFont, &glyphIndex) != 0) return 0;
  if (mode == TEXT_MODE_DEVICE) {
    // The check fixes the characters for the device font's character set;
    // they are the codes the device font prints.
    std::vector<WCHAR> text(chars, chars + count);
    if (FONT_CheckDeviceFontText(pdev, font, count, &mode, text.data(), deviceFont) != 0) return 0;
    for (ULONG i = 0; i < count; ++i) buffer.codes[i] = text[i];
  }
  TEXT_FONT_INFO info;
  TT_TABLE_DIRECTORY dir;
  std::memset(&dir, 0, sizeof dir);
  dir.tables[0].tag = TT_TAG_END;
  if (FONT_GetTextFontInfo(pdev, font, string, &mode, deviceFont, &info, &dir) != 0) return 0;
  if (mode == TEXT_MODE_TRUETYPE || mode == TEXT_MODE_BITMAP) {
    for (ULONG i = 0; i < count; ++i) buffer.codes[i] = static_cast<WORD>(positions[i].hg);
    const BOOL classOne = FONT_CharactersCarryMetrics(pdev);
    if (FONT_EnsureFontHeader(pdev, count, mode, info.fontName, mode == TEXT_MODE_TRUETYPE ? &dir : nullptr,
                              classOne, GFX_GetSettingWord(pdev, TEXT_FEATURE_RESOLUTION_X),
                              GFX_GetSettingWord(pdev, TEXT_FEATURE_RESOLUTION_Y)) != 0) {
      return 0;
    }
    if (FONT_DownloadGlyphs(pdev, font, string, count, positions, mode, &info, &dir, buffer.codes) != 0) return 0;
  }
  return FONT_WriteText(pdev, font, string, count, positions, buffer.codes, &info) == 0 ? 1 : 0;
}

BOOL FONT_TextOutWorker(SURFOBJ* surface, STROBJ* string, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                        BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* brushOrigin, MIX mix) {
  PDEV* pdev = surface != nullptr ? reinterpret_cast<PDEV*>(surface->dhpdev) : nullptr;
  // A background rectangle without its brush would be filled with whatever
  // brush the printer holds.
  if (string == nullptr || font == nullptr || foreground == nullptr || !GFX_CheckPdev(pdev) ||
      (opaque != nullptr && opaqueBrush == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pdev->state & RAST_STATE_ABORTED) return FALSE;
  if (pdev->state & RAST_STATE_SUPPRESSED) return TRUE;
  if (const int page = GFX_EnsurePageStarted(pdev); page != 0) return page == GFX_PAGE_NO_OUTPUT ? TRUE : FALSE;
  // The text lies above the images queued so far.
  if (RAST_FlushImageQueue(pdev, 1) != 0) return FALSE;
  // A stamp drawn inside its own clip keeps it; other stamp text ignores
  // the application's clip.
  if (!GFX_SuppressClipInSection(pdev) && PATH_ApplyClip(pdev, InStampSection(pdev) ? nullptr : clip, nullptr) == 0) {
    return FALSE;
  }

  if (opaque != nullptr && !FillRectangles(pdev, opaqueBrush, brushOrigin, mix, opaque, false)) return FALSE;

  const int passes = StampSecondPass(pdev) ? 2 : 1;
  auto drawRun = [&](ULONG count, GLYPHPOS* positions, const WCHAR* chars) {
    for (int pass = 0; pass < passes; ++pass) {
      if (FONT_DrawGlyphRun(pdev, foreground, count, positions, font, string, chars, mix, pass) == 0) return false;
    }
    return true;
  };
  const WCHAR* chars = string->pwszOrg;
  if (string->pgp != nullptr) {
    if (!drawRun(string->cGlyphs, string->pgp, chars)) return FALSE;
  } else {
    STROBJ_vEnumStart(string);
    ULONG consumed = 0;
    BOOL more;
    do {
      ULONG count = 0;
      GLYPHPOS* positions = nullptr;
      // Glyph images are asked for one by one where a run needs them.
      more = STROBJ_bEnumPositionsOnly(string, &count, &positions);
      // The characters are the string's: a batch past its glyph count has
      // none of its own.
      if (count > string->cGlyphs - consumed) return FALSE;
      if (count > 0 && !drawRun(count, positions, chars != nullptr ? chars + consumed : nullptr)) return FALSE;
      consumed += count;
    } while (more);
  }

  // Underline and strike-out bars belong to the text: its brush and mix.
  if (extra != nullptr && !FillRectangles(pdev, foreground, brushOrigin, mix, extra, true)) return FALSE;
  return TRUE;
}

}  // extern "C"
