// The job's layout: the settings of the document condensed once, before
// its first page, into the values the job and page flow decides from.
#include <cstring>

#include "core/dm_rules.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"

namespace {

constexpr DM_FEATURE_ID kFeaturePosterTiles = 296;
constexpr DM_FEATURE_ID kFeaturePosterMarks = 1285;
constexpr DM_FEATURE_ID kFeatureBookletMode = 446;
constexpr DM_FEATURE_ID kFeatureBookletSheetsAuto = 4364;
constexpr DM_FEATURE_ID kFeatureBookletSheetsFixed = 323;
constexpr DWORD kDeviceFlagBookletOrder = 10;
constexpr DWORD kDeviceFlagSeparatorMarker = 60;
constexpr DWORD kDeviceFlagSeparatorSheets = 38;
constexpr DM_FEATURE_ID kFeatureSeparatorSheets = 404;
constexpr DM_FEATURE_ID kFeatureSeparatorIsCover = 1340;
constexpr DM_FEATURE_ID kFeatureSeparatorTray = 407;
constexpr DM_FEATURE_ID kFeatureSeparatorAfter = 405;
constexpr DM_FEATURE_ID kFeatureSeparatorAfterTray = 408;
constexpr DM_FEATURE_ID kFeatureCoverSeparator = 332;
constexpr DM_FEATURE_ID kFeatureCoverSeparatorTray = 333;
constexpr DM_FEATURE_ID kFeatureListedSeparators = 406;
constexpr DM_FEATURE_ID kFeatureListedSeparatorTray = 409;
constexpr DM_FEATURE_ID kFeatureFirstListedSheet = 1834;  // to 1853

}  // namespace

extern "C" {

DWORD GFX_PclXlVersion(DWORD setting) {
  if (setting > GFX_XL_VERSION_MAX) return GFX_XL_VERSION_MAX;
  if (setting < GFX_XL_VERSION_MIN) return GFX_XL_VERSION_MIN;
  return setting;
}

int GFX_ComputeJobLayout(JOB_LAYOUT* layout, DWORD version, const PDEV* pdev, const DDD_DEVICE_FLAGS* flags) {
  if (layout == nullptr || pdev == nullptr || flags == nullptr) return -1;
  if (version < GFX_XL_VERSION_MIN || version > GFX_XL_VERSION_MAX) return -1;
  layout->pclXlVersion = version;

  const DWORD detection = GFX_GetSettingWord(pdev, GFX_FEATURE_COLOR_DETECTION);
  layout->colorDetection = detection != 0;
  switch (GFX_GetSettingWord(pdev, GFX_FEATURE_COLOR_MODE)) {
    case 0: layout->colorMode = 0; break;
    case 1: layout->colorMode = 1; break;
    case 2: layout->colorMode = 2; break;
    case 3: layout->colorMode = detection ? 0 : 2; break;
    default: return -1;
  }

  // A setting the model does not have reads as 0: simplex, one page per
  // side, rather than a job that can never print.
  switch (GFX_GetSettingWord(pdev, GFX_FEATURE_DUPLEX)) {
    case 0:
    case 1: layout->sidesPerSheet = 1; break;
    case 2:
    case 3: layout->sidesPerSheet = 2; break;
    default: return -1;
  }

  WORD nUp = GFX_GetSettingWord(pdev, GFX_FEATURE_NUP);
  if (nUp == 0) nUp = 1;
  switch (nUp) {
    case 1: case 2: case 4: case 8: case 16: case 32: layout->nUp = nUp; break;
    default: return -1;
  }

  layout->skipBlankPages = GFX_GetSettingWord(pdev, GFX_FEATURE_SKIP_BLANK) != 0;
  switch (GFX_GetSettingWord(pdev, GFX_FEATURE_LAYOUT_KIND)) {
    case 0: break;
    case 1: layout->poster = 1; break;
    case 2: layout->booklet = 1; break;
    default: return -1;
  }

  if (layout->poster) {
    switch (GFX_GetSettingWord(pdev, kFeaturePosterTiles)) {
      case 514: layout->posterAcross = layout->posterDown = 2; break;
      case 771: layout->posterAcross = layout->posterDown = 3; break;
      case 1028: layout->posterAcross = layout->posterDown = 4; break;
      default: return -1;
    }
    layout->posterMarks = GFX_GetSettingWord(pdev, kFeaturePosterMarks) != 0;
  }
  if (layout->booklet) {
    switch (GFX_GetSettingWord(pdev, kFeatureBookletMode)) {
      case 0: layout->bookletMode = 0; break;
      case 1:
        layout->bookletMode = 1;
        layout->bookletSheets = static_cast<SHORT>(GFX_GetSettingWord(pdev, kFeatureBookletSheetsAuto));
        break;
      case 2:
        layout->bookletMode = 2;
        layout->bookletSheets = static_cast<SHORT>(GFX_GetSettingWord(pdev, kFeatureBookletSheetsFixed));
        break;
      default: return -1;
    }
    // A booklet of a fixed number of sheets needs that number.
    if (layout->bookletMode == 2 && layout->bookletSheets <= 0) return -1;
    layout->bookletSideOrder = DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(kDeviceFlagBookletOrder)) ? 0 : 1;
  }
  layout->separatorMarker = DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(kDeviceFlagSeparatorMarker)) ? 1 : 0;

  // Cover and separator sheets: a device with separator sheets of its own
  // takes them from its newer settings, any other from the older switch
  // (1 the first sheet from the separator tray, 2 a separator before the
  // document).
  const bool separatorSheets = DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(kDeviceFlagSeparatorSheets));
  if (separatorSheets && GFX_GetSettingWord(pdev, kFeatureSeparatorSheets) == 1) {
    layout->coverSeparatorMode = GFX_GetSettingWord(pdev, kFeatureSeparatorIsCover) != 0 ? 1 : 2;
    layout->separatorTray = GFX_GetSettingWord(pdev, kFeatureSeparatorTray);
  } else {
    const WORD mode = GFX_GetSettingWord(pdev, kFeatureCoverSeparator);
    if (mode > 2) return -1;
    layout->coverSeparatorMode = mode;
    layout->separatorTray = GFX_GetSettingWord(pdev, kFeatureCoverSeparatorTray);
  }
  if (separatorSheets && GFX_GetSettingWord(pdev, kFeatureSeparatorAfter) == 1) {
    layout->separatorAfterDocument = 1;
    layout->separatorAfterTray = GFX_GetSettingWord(pdev, kFeatureSeparatorAfterTray);
  }
  // Separator sheets before the listed sheets of the document (numbers
  // from 1; 0 lists nothing).
  if (separatorSheets && GFX_GetSettingWord(pdev, kFeatureListedSeparators) == 1) {
    layout->listedSeparators = 1;
    layout->listedSeparatorTray = GFX_GetSettingWord(pdev, kFeatureListedSeparatorTray);
    for (WORD i = 0; i < JOB_LAYOUT_LISTED_SEPARATORS; ++i)
      layout->listedSeparatorSheets[i] = GFX_GetSettingWord(pdev, static_cast<DM_FEATURE_ID>(kFeatureFirstListedSheet + i));
  }

  switch (GFX_GetSettingWord(pdev, GFX_FEATURE_FORM_OVERLAY)) {
    case 0: break;
    case 1: layout->formOverlayCreate = 1; break;
    case 2: layout->formOverlayUse = 1; break;
    default: break;
  }

  // The device's own colour detection in automatic colour mode: the sides'
  // colour sets count their colours for the job information.
  constexpr DM_FEATURE_ID kFeatureDeviceDetection = 4129;
  constexpr DM_FEATURE_ID kFeatureDeviceDetectionModel = 5153;
  constexpr DM_FEATURE_ID kFeatureDetectionLevel = 5126;
  layout->deviceColorDetection = GFX_GetSettingLong(pdev, kFeatureDeviceDetection) == 1 &&
                                 GFX_GetSettingLong(pdev, kFeatureDeviceDetectionModel) == 1 &&
                                 layout->colorMode == 0;
  if (layout->deviceColorDetection) {
    const WORD level = GFX_GetSettingWord(pdev, kFeatureDetectionLevel);
    const WORD flag = static_cast<WORD>((level >> 8) & 0xF);
    if (flag > 1) return -1;
    layout->detectionLevel = static_cast<SHORT>(level & 0xFF);
    layout->detectionFlag = flag;
  }

  layout->duplexMarkers[0] = GFX_GetSettingWord(pdev, GFX_FEATURE_SR_FIRST) == 1;
  layout->duplexMarkers[1] = GFX_GetSettingWord(pdev, GFX_FEATURE_SR_SECOND) == 1;
  layout->placement = 1;
  layout->perPageTrayCheck = nUp == 1 && !layout->booklet;
  // An output paper other than the document's: each side is fed on it.
  // Imposed sides and poster tiles keep the document's paper, which their
  // pages are fitted to and cut from.
  const WORD outputPaper = GFX_GetSettingWord(pdev, GFX_FEATURE_OUTPUT_PAPER);
  layout->devicePaperOption = outputPaper != 0 && outputPaper != GFX_OUTPUT_SAME_AS_PAPER && nUp == 1 &&
                                      !layout->booklet && !layout->poster
                                  ? 1
                                  : 0;

  layout->copies = GFX_GetSettingWord(pdev, GFX_FEATURE_COPIES);
  if (layout->copies == 0) layout->copies = 1;
  layout->collate = GFX_GetSettingWord(pdev, GFX_FEATURE_COLLATE) == 1;
  layout->reverseOrder = GFX_GetSettingWord(pdev, GFX_FEATURE_REVERSE_ORDER) != 0;
  layout->driverCollation = layout->copies != 1 && layout->collate &&
                            DM_GetCollateSupport(pdev->devmode, pdev->second, flags) == DM_COLLATE_BY_DEVICE;
  layout->separateJobs = 0;  // needs the request of a private escape
  layout->pagesKept = layout->driverCollation || layout->reverseOrder;
  layout->jobInfoAtEnd = DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(GFX_DEVICE_FLAG_INFO_AT_END)) ? 1 : 0;
  // The job kind the job information names: secure (1), proof (2) and
  // user-box (3) jobs as the job type says, a direct fax (5) as kind 4.
  const DWORD jobType = GFX_GetSettingWord(pdev, GFX_FEATURE_JOB_TYPE);
  layout->jobKind = jobType >= 1 && jobType <= 3 ? static_cast<LONG>(jobType) : jobType == 5 ? 4 : 0;
  return 0;
}

void GFX_ApplySeparateJobRequest(JOB_LAYOUT* layout, DWORD setting) {
  if (layout == nullptr) return;
  // Separate jobs need both the setting and the request with a count; a
  // form-creation job writes one file, never several jobs.
  const bool on = setting != 0 && layout->separateJobRequest[0] != 0 && layout->separateJobRequest[1] != 0 &&
                  !layout->formOverlayCreate;
  layout->separateJobs = on ? 1 : 0;
  if (on) {
    layout->pagesKept = 1;
    layout->deferredHeader = 1;
  }
}

int GFX_CheckLayoutSupported(const JOB_LAYOUT* layout) {
  if (layout == nullptr) return -1;
  // Pages are composed on a side by their page transforms; copies,
  // reverse order, posters, booklets and separate jobs are recorded and
  // replayed, form overlays defined and executed with each side. A poster
  // of several pages per side or a booklet poster cannot be laid out.
  if ((layout->poster && (layout->booklet || layout->nUp > 1))) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return -1;
  }
  return 0;
}

}  // extern "C"
