// The entry points of the graphics library as the graphics engine calls
// them: the driver-level exports and the 25 rows of the function table.
//
// Each entry point is a thin wrapper: an "IN <<" trace line with its name,
// its worker, and an "OUT>>" line with the worker's result.
#include <cstring>

#include "core/feature_rules.h"

#include "core/forms.h"
#include "core/trace.h"
#include "core/util.h"
#include "raster/blt.h"
#include "raster/brush.h"
#include "render/driver.h"
#include "render/escape.h"
#include "render/paths.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/device_fonts.h"
#include "text/font_metrics.h"
#include "text/text_out.h"
#include "win/error.h"
#include "win/module.h"
#include "win/winddi.h"

namespace {

// ---- trace lines ----

void TraceIn(const char16_t* name) {
  // The tracer is reached through the settings services table. Both the table and its entry are
  // checked, so a call made while either is missing drops the line and the entry point goes on as
  // usual.
  const DM_SETTINGS_SERVICES* s = DM_GetSettingsServices();
  if (s != nullptr && s->traceIn != nullptr) s->traceIn(name);
}

// The format must hold exactly one conversion, for the worker's result; text without a conversion
// goes through TraceOutPlain.
void TraceOut(const char16_t* format, long value) {
  const DM_SETTINGS_SERVICES* s = DM_GetSettingsServices();
  if (s != nullptr && s->traceOut != nullptr) s->traceOut(format, value);
}

// Keeps the low 32 bits so that the value fits the eight digits of %08X: 0x00007F12A0B0C0D0 is
// logged as 0xA0B0C0D0. On a 64-bit platform the logged value identifies a pointer but is not its
// full address.
void TraceOutPointer(const char16_t* format, const void* value) {
  TraceOut(format, static_cast<long>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value))));
}

// For entry points without a result. The text takes the place of the format, so a percent sign in
// it would be read as a conversion with no argument behind it.
void TraceOutPlain(const char16_t* text) {
  const DM_SETTINGS_SERVICES* s = DM_GetSettingsServices();
  if (s != nullptr && s->traceOut != nullptr) s->traceOut(text);
}

// For workers that take the surface itself and need just a yes or no; entry points that work on
// the PDEV call GFX_PdevOfSurface and keep the pointer.
bool CheckSurfacePdev(const SURFOBJ* surface) { return GFX_PdevOfSurface(surface) != nullptr; }

// A DHPDEV is the PDEV pointer that DrvEnablePDEV handed out, so a cast is enough to get it back
// before it is checked.
bool CheckDevicePdev(DHPDEV dhpdev) { return GFX_CheckPdev(reinterpret_cast<PDEV*>(dhpdev)) != FALSE; }

// The library's own module: its folder is where dmaccess and the resource
// module are loaded from, its string table names them.
__attribute__((constructor)) void LibraryEntry() {
  HMODULE self = nullptr;
  // The function's own address tells the loader which module is meant, so no file name is needed.
  // The reference count stays unchanged, so the handle needs no matching FreeLibrary. If the
  // lookup fails, the handle is not set and the steps below still run.
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&LibraryEntry), &self)) {
    UTIL_SetModuleHandle(self);
  }
  // The graphics library's copy of the built-in feature rules: it has no
  // component test of its own.
  CST_SetRulesVariant(CST_RULES_GRAPHICS);
  // Its rules see the user's stored stamps, as the user-interface
  // library's do.
  CST_UseStampStore();
  // The graphics library's trace lines go to a file of their own.
  UTIL_SetTraceLibrary(UTIL_TRACE_LIBRARY_GRAPHICS);
}

}  // namespace

// ---- the function table's entry points ----

PCL_EXPORT DHPDEV DrvEnablePDEV(DEVMODEW* pdm, LPWSTR pwszLogAddress, ULONG cPat, HSURF* phsurfPatterns, ULONG cjCaps,
                                ULONG* pdevcaps, ULONG cjDevInfo, DEVINFO* pdi, HDEV hdev, LPWSTR pwszDeviceName,
                                HANDLE hDriver) {
  // A new device context is when changed trace switches take effect.
  UTIL_InitTraceLog();
  // Comes after UTIL_InitTraceLog so that this call's own IN line already follows the changed
  // switches.
  TraceIn(u"DrvEnablePDEV");
  PDEV* pdev = GFX_EnablePdev(pdm, pwszLogAddress, cPat, phsurfPatterns, cjCaps, pdevcaps, cjDevInfo, pdi, hdev,
                              pwszDeviceName, hDriver);
  TraceOutPointer(u"DrvEnablePDEV RetValue = 0x%08X", pdev);
  // The PDEV pointer itself becomes the engine's handle, and the other entry points cast it back.
  // A null PDEV goes out as a zero handle, which the engine takes as failure.
  return reinterpret_cast<DHPDEV>(pdev);
}

// The engine calls this when a document's device mode changes: the new PDEV is already enabled and
// the old one not yet disabled, so both exist while job state moves from one to the other.
PCL_EXPORT BOOL DrvResetPDEV(DHPDEV dhpdevOld, DHPDEV dhpdevNew) {
  TraceIn(u"DrvResetPDEV");
  const BOOL result = GFX_ResetPdev(reinterpret_cast<PDEV*>(dhpdevOld), reinterpret_cast<PDEV*>(dhpdevNew));
  TraceOut(u"DrvResetPDEV RetValue = %d", result);
  return result;
}

// The engine calls this once its own device object is complete; hdev is the handle that the driver
// passes to later engine calls for this device.
PCL_EXPORT void DrvCompletePDEV(DHPDEV dhpdev, HDEV hdev) {
  TraceIn(u"DrvCompletePDEV");
  GFX_CompletePdev(reinterpret_cast<PDEV*>(dhpdev), hdev);
  TraceOutPlain(u"DrvCompletePDEV");
}

// The last call for a PDEV; the engine has disabled its surface by then, and the handle must not
// be used afterwards.
PCL_EXPORT void DrvDisablePDEV(DHPDEV dhpdev) {
  TraceIn(u"DrvDisablePDEV");
  GFX_DisablePdev(reinterpret_cast<PDEV*>(dhpdev));
  TraceOutPlain(u"DrvDisablePDEV");
}

PCL_EXPORT HSURF DrvEnableSurface(DHPDEV dhpdev) {
  TraceIn(u"DrvEnableSurface");
  HSURF surface = GFX_EnableSurface(reinterpret_cast<PDEV*>(dhpdev));
  TraceOutPointer(u"DrvEnableSurface RetValue = 0x%08X", surface);
  return surface;
}

PCL_EXPORT void DrvDisableSurface(DHPDEV dhpdev) {
  TraceIn(u"DrvDisableSurface");
  GFX_DisableSurface(reinterpret_cast<PDEV*>(dhpdev));
  TraceOutPlain(u"DrvDisableSurface");
}

PCL_EXPORT BOOL DrvBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                          RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush,
                          ROP4 rop4) {
  TraceIn(u"DrvBitBlt");
  BOOL result = FALSE;
  // Only the target and its rectangle are required here. Source, mask and brush may be null,
  // because which of them take part depends on rop4.
  if (psoTrg == nullptr || prclTrg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else {
    // The source rectangle of a transfer without stretching is the
    // destination's.
    RECTL source = *prclTrg;
    // Source and target rectangles have the same size, so nothing is scaled; where the source
    // pixels start comes from pptlSrc. Colour adjustment and stretch mode have no meaning here and
    // go in as null and 0.
    result = RAST_BitBltWorker(psoTrg, psoSrc, psoMask, pco, pxlo, prclTrg, &source, pptlSrc, pptlMask, pbo,
                               pptlBrush, rop4, RAST_BLT_BITBLT, nullptr, 0);
  }
  TraceOut(u"DrvBitBlt RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                              COLORADJUSTMENT* pca, POINTL* /*pptlHTOrg*/, RECTL* prclDest, RECTL* prclSrc,
                              POINTL* pptlMask, ULONG iMode) {
  TraceIn(u"DrvStretchBlt");
  BOOL result = FALSE;
  // The source rectangle is read just below to form the corner, so it has to be tested before
  // that.
  if (psoDest == nullptr || prclSrc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else {
    // The worker takes a source point as well as a source rectangle, and here the point is the
    // rectangle's top left: (10, 20, 110, 70) gives (10, 20).
    POINTL corner{prclSrc->left, prclSrc->top};
    // 0xCCCC is the plain source copy in both the foreground and the background byte of the ROP4.
    // It uses no pattern, so brush and brush origin are null.
    result = RAST_BitBltWorker(psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, &corner, pptlMask, nullptr,
                               nullptr, 0xCCCC, RAST_BLT_STRETCHBLT, pca, iMode);
  }
  TraceOut(u"DrvStretchBlt RetValue = %d", result);
  return result;
}

// The source type is tested before the destination type, so a source that is not a bitmap leads to
// the white erase whatever the destination is. A bitmap source is then drawn only onto a device
// surface.
PCL_EXPORT BOOL DrvCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDest,
                            POINTL* pptlSrc) {
  TraceIn(u"DrvCopyBits");
  BOOL result = FALSE;
  if (psoDest == nullptr || psoSrc == nullptr || prclDest == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (psoSrc->iType != STYPE_BITMAP) {
    // A source the driver cannot read: the destination is erased to white.
    result = EngEraseSurface(psoDest, prclDest, 0xFFFFFFFF);
  } else if (psoDest->iType == STYPE_DEVICE) {
    RECTL source = *prclDest;
    result = RAST_BitBltWorker(psoDest, psoSrc, nullptr, pco, pxlo, prclDest, &source, pptlSrc, nullptr, nullptr,
                               nullptr, 0xCCCC, RAST_BLT_COPYBITS, nullptr, 0);
  } else {
    // A bitmap source with a destination that is not a device surface, such as bitmap to bitmap,
    // is refused.
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  TraceOut(u"DrvCopyBits RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                           RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix) {
  TraceIn(u"DrvTextOut");
  // All arguments go on unchanged and no error is set at this level; the worker's answer is the
  // whole result.
  const BOOL result =
      FONT_TextOutWorker(pso, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque, pptlOrg, mix);
  TraceOut(u"DrvTextOut RetValue = %d", result);
  return result;
}

PCL_EXPORT IFIMETRICS* DrvQueryFont(DHPDEV dhpdev, ULONG_PTR /*iFile*/, ULONG iFace, ULONG_PTR* pid) {
  TraceIn(u"DrvQueryFont");
  IFIMETRICS* result = nullptr;
  // Cleared before the handle is checked, so the caller finds 0 on failure too. The function table
  // has no DrvFree row, so the engine does not hand the metrics back for release; they stay the
  // driver's memory.
  if (pid != nullptr) *pid = 0;
  if (CheckDevicePdev(dhpdev)) {
    result = FONT_QueryFont(reinterpret_cast<PDEV*>(dhpdev), iFace);
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  TraceOutPointer(u"DrvQueryFont RetValue = 0x%08X", result);
  return result;
}

PCL_EXPORT PVOID DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR /*iFile*/, ULONG iFace, ULONG iMode, ULONG_PTR* pid) {
  TraceIn(u"DrvQueryFontTree");
  PVOID result = nullptr;
  if (pid != nullptr) *pid = 0;
  if (CheckDevicePdev(dhpdev)) {
    // The glyph sets are shared by every PDEV of the process.
    FONT_LockGlyphSets();
    // The call must stay between lock and unlock with no early return, or the lock would remain
    // held. The result is used by the engine after the unlock, so the lock alone does not keep it
    // in place.
    result = FONT_QueryFontTree(reinterpret_cast<PDEV*>(dhpdev), iFace, iMode);
    FONT_UnlockGlyphSets();
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  TraceOutPointer(u"DrvQueryFontTree RetValue = 0x%08X", result);
  return result;
}

PCL_EXPORT LONG DrvQueryFontData(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg, GLYPHDATA* pgd, PVOID pv,
                                 ULONG cjSize) {
  TraceIn(u"DrvQueryFontData");
  // Failure is FD_ERROR, which is -1 as a LONG, and not 0, because this query returns byte counts.
  LONG result = static_cast<LONG>(FD_ERROR);
  if (CheckDevicePdev(dhpdev)) {
    result = FONT_QueryFontData(reinterpret_cast<PDEV*>(dhpdev), pfo, iMode, hg, pgd, pv, cjSize);
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  TraceOut(u"DrvQueryFontData RetValue = %ld", result);
  return result;
}

PCL_EXPORT BOOL DrvQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH* phg, PVOID pvWidths,
                                      ULONG cGlyphs) {
  TraceIn(u"DrvQueryAdvanceWidths");
  BOOL result = FALSE;
  if (CheckDevicePdev(dhpdev)) {
    // The engine passes the widths as an untyped buffer; it is an array of 16-bit values, one for
    // each of the cGlyphs handles in phg.
    result = FONT_QueryAdvanceWidths(reinterpret_cast<PDEV*>(dhpdev), pfo, iMode, phg,
                                     static_cast<USHORT*>(pvWidths), cGlyphs);
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  TraceOut(u"DrvQueryAdvanceWidths RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvSendPage(SURFOBJ* pso) {
  TraceIn(u"DrvSendPage");
  BOOL result = FALSE;
  if (PDEV* pdev = GFX_PdevOfSurface(pso)) {
    // An escape image cut off by the page end is ended before anything
    // else of the page's end is written.
    const bool imageClosed = GFX_CloseEscapeImage(pdev, TRUE) == 0;
    // GFX_SendPage stands first so that the page is sent even when closing the image failed; with
    // the operands swapped, the && would skip it. A failed close still shows in the result: closed
    // and sent gives TRUE, not closed but sent gives FALSE.
    result = GFX_SendPage(pdev) && imageClosed ? TRUE : FALSE;
  }
  TraceOut(u"DrvSendPage RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                              POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
  TraceIn(u"DrvStrokePath");
  BOOL result = FALSE;
  // Two kinds of failure: a missing argument sets ERROR_INVALID_PARAMETER, while a surface without
  // a valid PDEV returns FALSE with no error set here. The other path entry points do the same.
  if (pso == nullptr || ppo == nullptr || plineattrs == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (CheckSurfacePdev(pso)) {
    // Stroke, fill and both share one worker. The stroke brush and line attributes stand before
    // the fill brush, so here the fill brush is null and the fill options are 0.
    result = PATH_DrawPath(pso, ppo, pco, pxo, pbo, plineattrs, nullptr, pptlBrushOrg, mix, 0, PATH_MODE_STROKE);
  }
  TraceOut(u"DrvStrokePath RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                            MIX mix, FLONG flOptions) {
  TraceIn(u"DrvFillPath");
  BOOL result = FALSE;
  if (pso == nullptr || ppo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (CheckSurfacePdev(pso)) {
    // The three nulls are the transform, stroke brush and line attributes, which matter only for
    // drawing outlines.
    result = PATH_DrawPath(pso, ppo, pco, nullptr, nullptr, nullptr, pbo, pptlBrushOrg, mix, flOptions,
                           PATH_MODE_FILL);
  }
  TraceOut(u"DrvFillPath RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                     BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                     POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
  TraceIn(u"DrvStrokeAndFillPath");
  BOOL result = FALSE;
  if (pso == nullptr || ppo == nullptr || plineattrs == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (CheckSurfacePdev(pso)) {
    // Both brushes are passed, but there is a single mix, mixFill, for outline and interior
    // together.
    result = PATH_DrawPath(pso, ppo, pco, pxo, pboStroke, plineattrs, pboFill, pptlBrushOrg, mixFill, flOptions,
                           PATH_MODE_STROKE_FILL);
  }
  TraceOut(u"DrvStrokeAndFillPath RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvRealizeBrush(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern, SURFOBJ* psoMask,
                                XLATEOBJ* pxlo, ULONG iHatch) {
  TraceIn(u"DrvRealizeBrush");
  BOOL result = FALSE;
  if (pbo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (CheckSurfacePdev(psoTarget)) {
    // The engine calls this from inside BRUSHOBJ_pvGetRbrush when a brush has no realization yet,
    // so its trace lines can appear between the IN and OUT lines of a drawing call.
    result = RAST_RealizeBrush(pbo, psoTarget, psoPattern, psoMask, pxlo, iHatch);
  }
  TraceOut(u"DrvRealizeBrush RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvStartPage(SURFOBJ* pso) {
  TraceIn(u"DrvStartPage");
  BOOL result = FALSE;
  if (PDEV* pdev = GFX_PdevOfSurface(pso)) result = GFX_StartPage(pdev);
  TraceOut(u"DrvStartPage RetValue = %d", result);
  return result;
}

PCL_EXPORT BOOL DrvStartDoc(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId) {
  TraceIn(u"DrvStartDoc");
  BOOL result = FALSE;
  // The engine starts the document before its first page; each page is then a DrvStartPage and
  // DrvSendPage pair, and DrvEndDoc closes the job.
  if (PDEV* pdev = GFX_PdevOfSurface(pso)) result = GFX_StartDoc(pdev, pwszDocName, dwJobId);
  TraceOut(u"DrvStartDoc RetValue = %d", result);
  return result;
}

PCL_EXPORT ULONG DrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
  TraceIn(u"DrvEscape");
  // The support query is answered without a device (the PDEV only refines
  // some answers); every other code needs a valid PDEV behind the surface.
  PDEV* pdev = pso != nullptr ? reinterpret_cast<PDEV*>(pso->dhpdev) : nullptr;
  // The pointer comes straight from the surface and may be null or unchecked at this point, so
  // GFX_Escape has to validate it before using it for any code that needs a device.
  const ULONG result = GFX_Escape(pdev, iEsc, cjIn, pvIn, cjOut, pvOut);
  TraceOut(u"DrvEscape RetValue = %ld", static_cast<long>(result));
  return result;
}

PCL_EXPORT BOOL DrvEndDoc(SURFOBJ* pso, FLONG fl) {
  TraceIn(u"DrvEndDoc");
  BOOL result = FALSE;
  if (PDEV* pdev = GFX_PdevOfSurface(pso)) {
    constexpr FLONG kAbortDoc = 1;  // ED_ABORTDOC: nothing more is sent
    // Must come before GFX_EndDoc, so that an open image is dealt with before the document ends.
    // fl = 0 passes TRUE, fl = 1 (abort) passes FALSE. Unlike in DrvSendPage, a failed close does
    // not change the result.
    GFX_CloseEscapeImage(pdev, (fl & kAbortDoc) ? FALSE : TRUE);
    result = GFX_EndDoc(pdev, fl);
  }
  TraceOut(u"DrvEndDoc RetValue = %d", result);
  return result;
}

PCL_EXPORT ULONG DrvGetGlyphMode(DHPDEV /*dhpdev*/, FONTOBJ* /*pfo*/) {
  TraceIn(u"DrvGetGlyphMode");
  // The same answer for every device and font: the engine is to cache glyphs as bitmaps.
  const ULONG result = FO_GLYPHBITS;
  TraceOut(u"DrvGetGlyphMode RetValue = %ld", static_cast<long>(result));
  return result;
}

PCL_EXPORT BOOL DrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                 COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                 POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, ROP4 rop4) {
  TraceIn(u"DrvStretchBltROP");
  BOOL result = FALSE;
  if (psoDest == nullptr || prclSrc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else {
    // The halftone origin stands in the brush origin's place.
    POINTL corner{prclSrc->left, prclSrc->top};
    // Unlike DrvStretchBlt, the brush and rop4 are the caller's, so a pattern can be combined with
    // the stretched source.
    result = RAST_BitBltWorker(psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, &corner, pptlMask, pbo,
                               pptlHTOrg, rop4, RAST_BLT_STRETCHBLTROP, pca, iMode);
  }
  TraceOut(u"DrvStretchBltROP RetValue = %d", result);
  return result;
}

// ---- the function table ----

namespace {

// Erases the signature so that functions of different types fit one table. The engine calls
// through the prototype that belongs to the index, so a changed parameter list still compiles here
// but breaks at the call.
template <typename F>
PFN Entry(F f) {
  return reinterpret_cast<PFN>(f);
}

// The engine finds a function by its index, not its position, so the rows may stand in any order.
// The number of rows must match GFX_FUNCTION_COUNT: too many do not compile, and a missing one
// leaves a zero row, which reads as index 0 (DrvEnablePDEV) with a null function.
DRVFN g_functionTable[GFX_FUNCTION_COUNT] = {
    {INDEX_DrvEnablePDEV, Entry(&DrvEnablePDEV)},
    {INDEX_DrvResetPDEV, Entry(&DrvResetPDEV)},
    {INDEX_DrvCompletePDEV, Entry(&DrvCompletePDEV)},
    {INDEX_DrvDisablePDEV, Entry(&DrvDisablePDEV)},
    {INDEX_DrvEnableSurface, Entry(&DrvEnableSurface)},
    {INDEX_DrvDisableSurface, Entry(&DrvDisableSurface)},
    {INDEX_DrvBitBlt, Entry(&DrvBitBlt)},
    {INDEX_DrvStretchBlt, Entry(&DrvStretchBlt)},
    {INDEX_DrvCopyBits, Entry(&DrvCopyBits)},
    {INDEX_DrvTextOut, Entry(&DrvTextOut)},
    {INDEX_DrvQueryFont, Entry(&DrvQueryFont)},
    {INDEX_DrvQueryFontTree, Entry(&DrvQueryFontTree)},
    {INDEX_DrvQueryFontData, Entry(&DrvQueryFontData)},
    {INDEX_DrvQueryAdvanceWidths, Entry(&DrvQueryAdvanceWidths)},
    {INDEX_DrvSendPage, Entry(&DrvSendPage)},
    {INDEX_DrvStrokePath, Entry(&DrvStrokePath)},
    {INDEX_DrvFillPath, Entry(&DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, Entry(&DrvStrokeAndFillPath)},
    {INDEX_DrvRealizeBrush, Entry(&DrvRealizeBrush)},
    {INDEX_DrvStartPage, Entry(&DrvStartPage)},
    {INDEX_DrvStartDoc, Entry(&DrvStartDoc)},
    {INDEX_DrvEscape, Entry(&DrvEscape)},
    {INDEX_DrvEndDoc, Entry(&DrvEndDoc)},
    {INDEX_DrvGetGlyphMode, Entry(&DrvGetGlyphMode)},
    {INDEX_DrvStretchBltROP, Entry(&DrvStretchBltROP)},
};

}  // namespace

// ---- driver-level exports ----

PCL_EXPORT BOOL DrvEnableDriver(ULONG iEngineVersion, ULONG cj, DRVENABLEDATA* pded) {
  TraceIn(u"DrvEnableDriver");
  // The table has static storage, so a pointer to it stays valid after this call, while the engine
  // uses the driver.
  const BOOL result = GFX_EnableDriver(iEngineVersion, cj, pded, g_functionTable, GFX_FUNCTION_COUNT);
  TraceOut(u"DrvEnableDriver RetValue = %d", result);
  return result;
}

PCL_EXPORT void DrvDisableDriver(void) {
  TraceIn(u"DrvDisableDriver");
  GFX_DisableDriver();
  TraceOutPlain(u"DrvDisableDriver");
}

// Not a row of the function table, so it is reached through its exported name. The buffer, its
// size and the place for the needed size go on unchecked; the worker decides what a short buffer
// means.
PCL_EXPORT BOOL DrvQueryDriverInfo(DWORD dwMode, PVOID pBuffer, DWORD cbBuf, PDWORD pcbNeeded) {
  TraceIn(u"DrvQueryDriverInfo");
  const BOOL result = GFX_QueryDriverInfo(dwMode, pBuffer, cbBuf, pcbNeeded);
  TraceOut(u"DrvQueryDriverInfo RetValue = %d", result);
  return result;
}

// The library entry point of the original platform: the module handle is
// kept when the library is loaded (above); every notification answers TRUE.
PCL_EXPORT BOOL DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }
