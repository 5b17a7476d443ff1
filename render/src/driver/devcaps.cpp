// GDIINFO and DEVINFO of a PDEV.
#include "render/devcaps.h"

#include <algorithm>
#include <cstring>

#include "core/forms.h"
#include "render/device_fonts.h"
#include "render/escape.h"
#include "render/paper.h"
#include "render/settings.h"
#include "render/units.h"

namespace {

// Builds the GDIINFO and DEVINFO of a PDEV in zeroed locals and copies out no more than the
// caller's buffer takes. GFX_BuildGdiInfo first settles the page lengths, from the paper's own
// rectangle or from form and model record, then lets settings override them, and only then
// converts to millimetres and pixels. GFX_BuildDevInfo relies on font counts already in the PDEV,
// so the device-font list has to be built before it, and it leaves a new palette there.
DEVMODEW PublicPart(const PDEV* pdev) {
  DEVMODEW dm;
  std::memcpy(&dm, pdev->devmode, sizeof(dm));
  return dm;
}

// a x 10 / s rounded half up.
ULONG MillimetresOf(LONG tenths, LONG scale) {
  if (scale <= 0 || tenths <= 0) return 0;
  // Doubling both sides keeps the half in integers: 2159 tenths at scale 100 give (43180 + 100) /
  // 200 = 216. The 64-bit product cannot overflow.
  return static_cast<ULONG>((static_cast<int64_t>(tenths) * 20 + scale) / (2 * scale));
}

void SetFace(LOGFONTW* font, const char* face) {
  // Clearing the whole field and stopping one short of LF_FACESIZE keeps the name terminated
  // whatever its length.
  std::memset(font->lfFaceName, 0, sizeof(font->lfFaceName));
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font->lfFaceName[i] = static_cast<WCHAR>(face[i]);
}

}  // namespace

void GFX_FillColorInfo(COLORINFO* ci) {
  std::memset(ci, 0, sizeof(*ci));
  ci->Red = {6380, 3350, 0};
  ci->Green = {2345, 6075, 0};
  ci->Blue = {1410, 932, 0};
  ci->Cyan = {2000, 2450, 0};
  ci->Magenta = {5210, 2100, 0};
  ci->Yellow = {4750, 5100, 0};
  ci->AlignmentWhite = {3127, 3290, 0};
  ci->RedGamma = 12500;
  ci->GreenGamma = 12500;
  ci->BlueGamma = 12500;
  ci->MagentaInCyanDye = 585;
  ci->YellowInCyanDye = 120;
  ci->CyanInMagentaDye = 0;
  ci->YellowInMagentaDye = 0;
  ci->CyanInYellowDye = 0;
  ci->MagentaInYellowDye = 10000;
}

ULONG GFX_PickHalftonePattern(ULONG xDpi, ULONG yDpi, BOOL eightBit) {
  // With unequal axes the coarser one decides.
  const ULONG r = std::min(xDpi, yDpi);
  ULONG size;
  if (r >= 2400) {
    size = HT_PATSIZE_16x16_M;
  } else if (r >= 1800) {
    size = HT_PATSIZE_14x14_M;
  } else if (r >= 1200) {
    size = HT_PATSIZE_12x12_M;
  } else if (r >= 900) {
    size = HT_PATSIZE_10x10_M;
  } else if (r >= 400) {
    size = HT_PATSIZE_8x8_M;
  } else if (r >= 180) {
    size = HT_PATSIZE_6x6_M;
  } else {
    size = HT_PATSIZE_4x4_M;
  }
  // The constants alternate plain and _M sizes, so two down is the next smaller _M pattern: 600
  // dpi gives 8x8_M, or 6x6_M for eight bits. Even 4x4_M has 2x2_M below it.
  return eightBit ? size - 2 : size;
}

int GFX_BuildGdiInfo(PDEV* pdev, ULONG cjCaps, void* pdevcaps) {
  if (pdev == nullptr) return 0;
  const DEVMODEW dm = PublicPart(pdev);
  const LONG dpi = dm.dmPrintQuality;
  const PAPER_GEOMETRY& paper = pdev->logicalPaper;

  // Lengths in tenths of a millimetre: printable width e and height d,
  // paper width f and length n, left margin c and top margin g.
  LONG e, d, f, n, c, g;
  GFX_MODEL_PAPER record{};
  // A size that the selection completed itself (a variable model paper
  // kept for a custom size) has no form name: its own rectangle is its
  // printable area, as for a paper without a model record.
  if (paper.modelPaper == nullptr || paper.formName[0] == 0 || !GFX_ReadModelPaper(paper.modelPaper, &record)) {
    e = GFX_UnitsToTenthMm(static_cast<LONG>(paper.right - paper.left));
    d = GFX_UnitsToTenthMm(static_cast<LONG>(paper.bottom - paper.top));
    f = GFX_UnitsToTenthMm(static_cast<LONG>(paper.width));
    n = GFX_UnitsToTenthMm(static_cast<LONG>(paper.length));
    // The margins split the unprintable rest evenly, wherever the rectangle lies on the sheet:
    // width 2100 with 2020 printable gives 40.
    c = (f - e) / 2;
    g = (n - d) / 2;
  } else {
    WORD form[GFX_GEOMETRY_COUNT] = {};
    // Failing here leaves the caller's buffer and the escape state untouched.
    if (GFX_GetFormGeometry(pdev->printer, paper.formName, 0, form) != 1) return 0;
    const LONG W = form[GFX_GEOMETRY_WIDTH];
    const LONG L = form[GFX_GEOMETRY_HEIGHT];
    LONG printWidth = W - record.marginRight - record.marginLeft;
    // The minimum is applied last, so it wins should the record's limits conflict. A width of 2000
    // with a maximum of 1900 becomes 1900.
    printWidth = std::max(std::min(printWidth, record.maxPrintWidth), record.minPrintWidth);
    LONG printLength = L - record.marginBottom - record.marginTop;
    printLength = std::max(std::min(printLength, record.maxPrintLength), record.minPrintLength);
    if (!paper.landscape) {
      e = printWidth;
      d = printLength;
      f = W;
      n = L;
      c = record.marginLeft;
      g = record.marginBottom;
    } else {
      // The form is stored upright, so landscape exchanges its axes here; the code below sees the
      // page as it is viewed.
      e = printLength;
      d = printWidth;
      f = L;
      n = W;
      c = record.marginTop;
      g = record.marginLeft;
    }
  }
  if (GFX_GetSettingWord(pdev, GFX_FEATURE_EDGE_TO_EDGE) == 1) {
    e = f;
    d = n;
    c = 0;
    g = 0;
  }
  // This follows the edge-to-edge step, so these margins win when both settings are on. Neither
  // step changes f or n.
  if (GFX_GetSettingWord(pdev, GFX_FEATURE_TRAILER_MARGINS) == 1 &&
      static_cast<SHORT>(pdev->trailerPaperCode) == dm.dmPaperSize) {
    const LONG m1 = pdev->margins[0], m2 = pdev->margins[1], m3 = pdev->margins[2], m4 = pdev->margins[3];
    if (dm.dmOrientation == 1) {
      c = m1;
      g = m3;
      e = f - m2 - c;
      d = n - m4 - g;
    } else {
      // Margins 0 to 3 are left, right, top and bottom in portrait; on the turned sheet they serve
      // as top, bottom, right and left.
      c = m4;
      g = m1;
      e = f - m3 - c;
      d = n - m2 - g;
    }
  }

  // Scale changes only the millimetre sizes. At 50 the page reports twice the millimetres over the
  // same pixels, so drawing laid out in millimetres comes out half as large.
  const LONG scale = (dm.dmFields & DM_SCALE) ? dm.dmScale : 100;
  const bool colour = dm.dmColor == 2;
  GDIINFO info;
  std::memset(&info, 0, sizeof(info));
  info.ulVersion = GDIINFO_VERSION_400;
  info.ulTechnology = DT_RASPRINTER;
  info.ulHorzSize = MillimetresOf(e, scale);
  info.ulVertSize = MillimetresOf(d, scale);
  info.ulHorzRes = static_cast<ULONG>(GFX_TenthMmToPixels(e, dpi));
  info.ulVertRes = static_cast<ULONG>(GFX_TenthMmToPixels(d, dpi));
  info.cBitsPixel = colour ? 24 : 1;
  info.cPlanes = 1;
  if (colour) {
    info.ulNumColors = (GFX_GetSettingWord(pdev, GFX_FEATURE_TRUE_COLOUR) & 0xFF) == 1 ? 0xFFFFFF : 16;
  } else {
    info.ulNumColors = 2;
  }
  info.flRaster = 0;
  info.ulLogPixelsX = pdev->logicalDpi;
  info.ulLogPixelsY = pdev->logicalDpi;
  info.flTextCaps = GFX_TEXT_CAPS;
  info.ulAspectX = static_cast<ULONG>(dpi);
  info.ulAspectY = static_cast<ULONG>(dpi);
  // The diagonal of a square pixel grid, dpi times the root of two in integers: 600 gives 848.
  info.ulAspectXY = static_cast<ULONG>(dpi * 1414 / 1000);
  info.xStyleStep = 1;
  info.yStyleStep = 1;
  info.denStyleStep = dpi / 25;
  info.ptlPhysOffset.x = GFX_TenthMmToPixels(c, dpi);
  info.ptlPhysOffset.y = GFX_TenthMmToPixels(g, dpi);
  info.szlPhysSize.cx = GFX_TenthMmToPixels(f, dpi);
  info.szlPhysSize.cy = GFX_TenthMmToPixels(n, dpi);
  GFX_FillColorInfo(&info.ciDevice);
  info.ulHTPatternSize = GFX_PickHalftonePattern(static_cast<ULONG>(dpi), static_cast<ULONG>(dpi), FALSE);
  // Colour output can still halftone to one bit here, while cBitsPixel above stays 24.
  info.ulHTOutputFormat =
      colour && GFX_GetSettingWord(pdev, GFX_FEATURE_COLOR_MODE) != 1 ? HT_FORMAT_4BPP : HT_FORMAT_1BPP;
  info.flHTFlags = HT_FLAG_HAS_BLACK_DYE;
  // A shorter buffer gets the leading fields; bytes beyond the structure in a longer one are not
  // written.
  if (pdevcaps != nullptr) std::memcpy(pdevcaps, &info, std::min<size_t>(cjCaps, sizeof(info)));
  // The application escape state starts afresh with the device.
  GFX_InitEscapeState(pdev);
  return 1;
}

int GFX_BuildDevInfo(PDEV* pdev, ULONG cjDevInfo, void* pdi) {
  if (pdev == nullptr) return 0;
  DEVINFO info;
  std::memset(&info, 0, sizeof(info));
  info.flGraphicsCaps = GFX_GRAPHICS_CAPS;
  if (GFX_GetSettingLong(pdev, GFX_FEATURE_NO_JOURNAL) == 0) info.flGraphicsCaps |= GCAPS_DONTJOURNAL;
  if (pdev->fontCount != 0) {
    if (!FONT_FillDefaultDeviceFont(pdev, &info)) return 0;
    // Both stock fonts start from the default device font to inherit its height and weight, so
    // this copy has to follow the fill above.
    info.lfAnsiVarFont = info.lfDefaultFont;
    SetFace(&info.lfAnsiVarFont, "Helvetica");
    info.lfAnsiVarFont.lfPitchAndFamily = 0x22;
    info.lfAnsiVarFont.lfCharSet = 0;
    info.lfAnsiFixFont = info.lfDefaultFont;
    SetFace(&info.lfAnsiFixFont, "Courier");
    info.lfAnsiFixFont.lfPitchAndFamily = 0x31;
    info.lfAnsiFixFont.lfCharSet = 0;
  }
  // Either setting hides the device fonts from the engine, yet the default fonts above stay filled
  // in.
  const bool noFonts = GFX_GetSettingWord(pdev, GFX_FEATURE_FONT_SUBSTITUTION) == 1 ||
                       GFX_GetSettingLong(pdev, GFX_FEATURE_NO_DEVICE_FONTS) == 1;
  // The engine asks DrvQueryFont for faces 1..cFonts: the count is that of
  // the reported fonts (fonts named like an installed TrueType face, or
  // repeating the family before them, are in the device list only).
  info.cFonts = noFonts ? 0 : pdev->reportedFontCount;
  info.iDitherFormat = BMF_24BPP;
  info.cxDither = 0;
  info.cyDither = 0;
  HPALETTE palette = EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
  if (palette == nullptr) return 0;
  // The old palette goes only once its replacement exists, so a failed creation leaves the PDEV's
  // palette valid and a repeated call leaks none.
  if (pdev->palette != nullptr) EngDeletePalette(pdev->palette);
  pdev->palette = palette;
  info.hpalDefault = palette;
  info.flGraphicsCaps2 = 0;
  if (pdi != nullptr) std::memcpy(pdi, &info, std::min<size_t>(cjDevInfo, sizeof(info)));
  return 1;
}
