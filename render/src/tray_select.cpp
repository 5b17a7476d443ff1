// The tray of each sheet side: which tray feeds it, whether the tray or the
// paper changed since the last side, whether a tray's paper may be printed
// on both sides, and the media source code that the page start names.
#include "core/ddd_model.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "xl/operators.h"

namespace {

constexpr DM_FEATURE_ID kFeatureDefaultSource = 13;  // dmDefaultSource
constexpr DM_FEATURE_ID kFeatureTray = 265;
constexpr DM_FEATURE_ID kFeatureTrayRule = 457;
constexpr DWORD kDeviceFlagSourceFromDevmode = 4;
constexpr WORD kTrayAuto = 7;
constexpr LONG kTrayBypass = 4;
constexpr WORD kTrayFromDevmode = 258;  // feature 265: "the device mode's paper source"
constexpr WORD kSourceFromTray = 15;    // dmDefaultSource: "the tray setting"

bool Duplex(const PDEV* pdev) { return pdev->layout.sidesPerSheet > 1; }

// The tray the settings ask for, before the cover and imposition rules.
WORD RequestedTray(PDEV* pdev) {
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(pdev->mainReader, &flags);
  const WORD source = GFX_GetSettingWord(pdev, kFeatureDefaultSource);
  const WORD tray = GFX_GetSettingWord(pdev, kFeatureTray);
  JOB_LAYOUT& layout = pdev->layout;
  if (DDD_TestDeviceFlag(&flags, DDD_DEVICE_FLAG(kDeviceFlagSourceFromDevmode)) &&
      GFX_GetSettingWord(pdev, kFeatureTrayRule) != 2) {
    if (source == kSourceFromTray) return tray;
    // A source the application chose overrides the first sheet's tray.
    if (layout.coverSeparatorMode == 1) layout.coverSeparatorMode = 0;
    return source;
  }
  if (tray != kTrayFromDevmode) return tray;
  if (layout.coverSeparatorMode == 1) layout.coverSeparatorMode = 0;
  return source;
}

}  // namespace

extern "C" {

DWORD GFX_MediaSourceCode(const PDEV* pdev, LONG tray) {
  if (pdev == nullptr || tray <= 0 || tray > 0xFFFF) return XL_OMIT;
  BYTE source = 0;
  if (DDD_GetTrayMediaSource(pdev->mainReader, pdev->linkedReader, static_cast<WORD>(tray), &source) != DDD_OK)
    return XL_OMIT;
  // 0 is no media source of the stream: the printer's own choice stands.
  return source != 0 ? source : XL_OMIT;
}

BOOL GFX_TrayAllowsDuplex(const PDEV* pdev, const SHEET_PAPER* paper, LONG tray) {
  if (pdev == nullptr || paper == nullptr) return FALSE;
  // The automatic tray and the bypass tray feed any paper: what the paper
  // itself allows decides. The description's tray records hold no
  // one-sided mark, so every other tray passes its paper to the duplex
  // unit as it is.
  if (tray == kTrayAuto || tray == kTrayBypass) return paper->duplexAllowed != 0 ? TRUE : FALSE;
  return TRUE;
}

LONG GFX_ChooseTray(PDEV* pdev) {
  if (pdev == nullptr) return kTrayAuto;
  JOB_LAYOUT& layout = pdev->layout;
  const JOB_PAGE_STATE& js = pdev->jobState;
  WORD tray = RequestedTray(pdev);
  if (tray == 0) tray = kTrayAuto;
  const bool first = js.sidesEnded == 0 && js.sheets == 0;
  if (first) {
    layout.documentTray = static_cast<SHORT>(tray);
    if (layout.coverSeparatorMode == 1 && Duplex(pdev) &&
        !GFX_TrayAllowsDuplex(pdev, &pdev->sheet.sheetPaper, layout.separatorTray))
      layout.firstPageAlone = 1;
  }
  // Imposed sheets are all of one paper: the tray of the document.
  if (layout.booklet || layout.nUp > 1) return layout.documentTray;
  if (layout.coverSeparatorMode == 1) {
    // The first sheet comes from the separator tray: its front, and in
    // duplex its back as well unless the first page stands alone.
    const bool coverSide = js.sidesEnded == 0 || (Duplex(pdev) && js.sidesEnded == 1 && !layout.firstPageAlone);
    if (coverSide && layout.separatorTray != 0) return layout.separatorTray;
    layout.coverSeparatorMode = 0;
    return layout.documentTray;
  }
  return tray;
}

BOOL GFX_CheckSheetChange(PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  JOB_LAYOUT& layout = pdev->layout;
  if (!layout.perPageTrayCheck && layout.coverSeparatorMode != 1) return FALSE;
  LONG tray = GFX_ChooseTray(pdev);
  if (tray <= 0 || tray > 0xFFFF) tray = kTrayAuto;
  if (static_cast<WORD>(tray) == pdev->sheet.currentTray) return FALSE;
  pdev->sheet.currentTray = static_cast<WORD>(tray);
  return TRUE;
}

}  // extern "C"
