// The finishing and imposition values of the job's sheet, read once at the
// job's first page, and the turn of the sheet that each side's page
// transform starts from.
//
// A value the sheet cannot be laid out with fails the job's first page:
// printing it some other way than asked would waste the paper.
#include "core/ddd_model.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"

namespace {

constexpr DM_FEATURE_ID kFeatureOrientation = GFX_FEATURE_ORIENTATION;  // 7
constexpr DM_FEATURE_ID kFeatureZoomPercent = 263;
constexpr DM_FEATURE_ID kFeatureSetting264 = 264;
constexpr DM_FEATURE_ID kFeatureStaple = 267;
constexpr DM_FEATURE_ID kFeatureStapleValue1 = 268;
constexpr DM_FEATURE_ID kFeatureStapleValue2 = 269;
constexpr DM_FEATURE_ID kFeatureLayoutOrientation = 294;
constexpr DM_FEATURE_ID kFeatureBookletBinding = 322;
constexpr DM_FEATURE_ID kFeatureCreepValue1 = 324;
constexpr DM_FEATURE_ID kFeatureOutputOption = 382;
constexpr DM_FEATURE_ID kFeatureBindingKind = 437;
constexpr DM_FEATURE_ID kFeatureFold = 459;
constexpr DM_FEATURE_ID kFeatureFoldValue1 = 460;
constexpr DM_FEATURE_ID kFeatureFoldValue2 = 461;
constexpr DM_FEATURE_ID kFeatureCoverTraySelect = 480;
constexpr DM_FEATURE_ID kFeatureCoverTrayOther = 481;
constexpr DM_FEATURE_ID kFeatureBackCoverTray = 482;
constexpr DM_FEATURE_ID kFeatureZoomOn = 1281;
constexpr DM_FEATURE_ID kFeatureSetting1283 = 1283;
constexpr DM_FEATURE_ID kFeatureCreep = 1291;
constexpr DM_FEATURE_ID kFeatureCreepValue2 = 1292;  // also: a back cover
constexpr DM_FEATURE_ID kFeatureBookletCover = 1363;
constexpr DM_FEATURE_ID kFeatureCoverTrayFirst = 4370;
constexpr DM_FEATURE_ID kFeatureCoverTraySecond = 4371;
constexpr DWORD kDeviceFlagNoStapleForKind3 = 42;
constexpr WORD kJobKindNoStaple = 3;
constexpr WORD kZoomMin = 25;
constexpr WORD kZoomMax = 400;
constexpr WORD kDefaultDpi = 600;

WORD Word(const PDEV* pdev, DM_FEATURE_ID id) { return GFX_GetSettingWord(pdev, id); }
SHORT Short(const PDEV* pdev, DM_FEATURE_ID id) { return static_cast<SHORT>(GFX_GetSettingWord(pdev, id)); }

// The staple kind of setting 267; -1 for a value the device has no
// staples for.
LONG StapleKind(WORD value) {
  switch (value) {
    case 0: return 0;
    case 1: case 3: return 1;
    case 2: case 7: return 2;
    case 4: case 8: return 4;
    case 5: case 6: return 3;
    default: return -1;
  }
}

// A tray value must be one of the trays the description lists for the
// feature; a description that gives no range for it leaves nothing to
// check against.
bool TrayInRange(const PDEV* pdev, DM_FEATURE_ID id, WORD tray) {
  LONG minimum = 0;
  LONG maximum = 0;
  if (!DDD_GetFeatureRange(id, pdev->mainReader, pdev->linkedReader, &minimum, &maximum)) return true;
  return static_cast<LONG>(tray) >= minimum && static_cast<LONG>(tray) <= maximum;
}

// The booklet's cover trays: the front cover's tray by setting 480, the
// back cover's (setting 482) when a back cover is asked for.
bool SetCoverTrays(SHEET_SETUP* sheet, const PDEV* pdev) {
  DM_FEATURE_ID front = 0;
  switch (Word(pdev, kFeatureCoverTraySelect)) {
    case 0: front = kFeatureCoverTrayFirst; break;
    case 1: front = kFeatureCoverTraySecond; break;
    case 2: front = kFeatureCoverTrayOther; break;
    default: return false;
  }
  sheet->bookletCoverTrays[0] = Word(pdev, front);
  if (!TrayInRange(pdev, front, sheet->bookletCoverTrays[0])) return false;
  if (Word(pdev, kFeatureCreepValue2) != 0) {
    sheet->bookletCoverTrays[1] = Word(pdev, kFeatureBackCoverTray);
    if (!TrayInRange(pdev, kFeatureBackCoverTray, sheet->bookletCoverTrays[1])) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int GFX_ComputeSheetLayout(SHEET_SETUP* sheet, const JOB_LAYOUT* layout, const PDEV* pdev) {
  if (sheet == nullptr || layout == nullptr || pdev == nullptr) return -1;
  const bool poster = layout->poster != 0;
  const bool booklet = layout->booklet != 0;
  const bool imposedSheet = poster || booklet;

  const WORD binding = Word(pdev, kFeatureBindingKind);
  if (binding > 3) return -1;
  sheet->bindingKind = static_cast<BYTE>(binding);

  // A setting the model does not have reads as 0: simplex, as the job
  // layout takes it.
  switch (Word(pdev, GFX_FEATURE_DUPLEX)) {
    case 0: case 1: sheet->duplexKind = 0; break;
    case 2: sheet->duplexKind = 2; break;
    case 3: sheet->duplexKind = 1; break;
    default: return -1;
  }
  // A poster tile and a booklet side are whole sheets of their own: the
  // job header selects their duplex printing, not the page start.
  if (imposedSheet) sheet->duplexKind = 0;

  const LONG staple = StapleKind(Word(pdev, kFeatureStaple));
  if (staple < 0) return -1;
  sheet->stapleKind = static_cast<DWORD>(staple);
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(pdev->mainReader, &flags);
  if (imposedSheet || (DDD_TestDeviceFlag(&flags, DDD_DEVICE_FLAG(kDeviceFlagNoStapleForKind3)) &&
                       Word(pdev, GFX_FEATURE_JOB_TYPE) == kJobKindNoStaple))
    sheet->stapleKind = 0;
  sheet->stapleValues[0] = sheet->stapleKind != 0 ? Short(pdev, kFeatureStapleValue1) : 0;
  sheet->stapleValues[1] = sheet->stapleKind != 0 ? Short(pdev, kFeatureStapleValue2) : 0;
  // A bound document keeps its binding margin clear: the inner margin on
  // fronts, the outer one on backs (and the gutter of a booklet).
  sheet->bindingMargins[0] = sheet->bindingKind != 0 || booklet ? Short(pdev, kFeatureStapleValue1) : 0;
  sheet->bindingMargins[1] = sheet->bindingKind != 0 ? Short(pdev, kFeatureStapleValue2) : 0;

  WORD nUp = layout->nUp > 1 ? layout->nUp : 1;
  if (poster) nUp = 1;
  sheet->nUp = nUp;
  // With several pages per side zoom is off: each page is fitted to its
  // slot instead, so its percentage is not looked at.
  sheet->zoomOn = nUp == 1 && Word(pdev, kFeatureZoomOn) != 0 ? 1 : 0;
  sheet->zoomPercent = 100;
  if (sheet->zoomOn) {
    const WORD percent = Word(pdev, kFeatureZoomPercent);
    if (percent < kZoomMin || percent > kZoomMax) return -1;
    sheet->zoomPercent = percent;
  }
  sheet->setting1283 = sheet->zoomOn ? 0 : Word(pdev, kFeatureSetting1283);

  const WORD value264 = Word(pdev, kFeatureSetting264);
  if (value264 > 6) return -1;
  sheet->setting264 = poster ? 0 : value264;

  sheet->rotatedLayout = nUp == 2 || nUp == 8 || nUp == 32 ? 1 : 0;
  switch (nUp) {
    case 2: sheet->grid[0] = 1; sheet->grid[1] = 2; break;
    case 4: sheet->grid[0] = 2; sheet->grid[1] = 2; break;
    case 8: sheet->grid[0] = 2; sheet->grid[1] = 4; break;
    case 16: sheet->grid[0] = 4; sheet->grid[1] = 4; break;
    case 32: sheet->grid[0] = 4; sheet->grid[1] = 8; break;
    default: sheet->grid[0] = 1; sheet->grid[1] = 1; break;
  }
  const WORD layoutOrientation = Word(pdev, kFeatureLayoutOrientation);
  const WORD orientation = layoutOrientation != 0 ? layoutOrientation : Word(pdev, kFeatureOrientation);
  sheet->landscapeSetting = orientation == 2 ? 1 : 0;
  sheet->sheetRotated = sheet->landscapeSetting ^ sheet->rotatedLayout;

  // The placement works in the pixels the session's units give.
  const SHORT dpiX = Short(pdev, GFX_FEATURE_RESOLUTION_X);
  const SHORT dpiY = Short(pdev, GFX_FEATURE_RESOLUTION_Y);
  sheet->resolutionX = dpiX > 0 ? static_cast<WORD>(dpiX) : kDefaultDpi;
  sheet->resolutionY = dpiY > 0 ? static_cast<WORD>(dpiY) : sheet->resolutionX;

  sheet->bookletCover = booklet ? Word(pdev, kFeatureBookletCover) : 0;
  sheet->bookletNUp = booklet && nUp > 1 ? 1 : 0;
  sheet->bookletCreep = Word(pdev, kFeatureCreep) != 0 ? 1 : 0;
  sheet->creepValues[0] = sheet->bookletCreep ? Short(pdev, kFeatureCreepValue1) : 0;
  sheet->creepValues[1] = sheet->bookletCreep ? Short(pdev, kFeatureCreepValue2) : 0;
  sheet->bindingEdge = 0;
  if (booklet) {
    switch (Word(pdev, kFeatureBookletBinding)) {
      case 0: sheet->bindingEdge = 1; break;
      case 1: sheet->bindingEdge = 2; break;
      default: return -1;
    }
  }
  sheet->bookletCoverTrays[0] = sheet->bookletCoverTrays[1] = 0;
  if (sheet->bookletCover && !SetCoverTrays(sheet, pdev)) return -1;

  sheet->posterTiles[0] = poster ? layout->posterAcross : 1;
  sheet->posterTiles[1] = poster ? layout->posterDown : 1;
  const WORD output = Word(pdev, kFeatureOutputOption);
  sheet->outputOption = !poster && output >= 1 && output <= 4 ? output : 0;

  const WORD fold = Word(pdev, kFeatureFold);
  sheet->foldKind = fold == 1 || fold == 2 ? fold : 0;
  sheet->foldValues[0] = sheet->foldKind == 1 ? Short(pdev, kFeatureFoldValue1) : 0;
  sheet->foldValues[1] = sheet->foldKind == 1 ? Short(pdev, kFeatureFoldValue2) : 0;
  return 0;
}

void GFX_PlainPageSheet(SHEET_SETUP* sheet) {
  if (sheet == nullptr) return;
  sheet->landscape = 0;
  sheet->landscapeSetting = 0;
  sheet->sheetRotated = 0;
  sheet->rotatedLayout = 0;
  sheet->duplexKind = 0;
  sheet->nUp = 1;
  sheet->grid[0] = sheet->grid[1] = 1;
  sheet->posterTiles[0] = sheet->posterTiles[1] = 1;
  sheet->zoomOn = 0;
  sheet->zoomPercent = 100;
  sheet->bindingKind = 0;
  sheet->stapleKind = 0;
  sheet->stapleValues[0] = sheet->stapleValues[1] = 0;
  sheet->bindingMargins[0] = sheet->bindingMargins[1] = 0;
  sheet->setting264 = 0;
  sheet->outputOption = 0;
  sheet->foldKind = 0;
  sheet->foldValues[0] = sheet->foldValues[1] = 0;
  sheet->bookletCover = 0;
  sheet->bookletNUp = 0;
}

LONG GFX_SheetRotationKind(const PDEV* pdev, BOOL firstSide) {
  if (pdev == nullptr) return GFX_SHEET_TURN_NONE;
  const SHEET_SETUP& sheet = pdev->sheet;
  const JOB_LAYOUT& layout = pdev->layout;
  // Imposed sides all lie on the sheet as the first one does.
  if (layout.booklet) {
    if (!firstSide) return pdev->jobState.sheetRotationKind;
    const DWORD turned = sheet.bookletNUp ? sheet.sheetRotated : sheet.landscape;
    if (sheet.bindingEdge == 1) return turned ? GFX_SHEET_TURN_180 : GFX_SHEET_TURN_90;
    if (sheet.bindingEdge == 2) return turned ? GFX_SHEET_TURN_UPRIGHT : GFX_SHEET_TURN_270;
    return GFX_SHEET_TURN_NONE;
  }
  if (sheet.nUp >= 2) {
    if (!firstSide) return pdev->jobState.sheetRotationKind;
    return sheet.sheetRotated ? GFX_SHEET_TURN_90 : GFX_SHEET_TURN_UPRIGHT;
  }
  if (layout.poster && layout.posterAcross == 2 && layout.posterDown == 1)
    return sheet.landscape ? GFX_SHEET_TURN_UPRIGHT : GFX_SHEET_TURN_90;
  return sheet.landscape ? GFX_SHEET_TURN_90 : GFX_SHEET_TURN_UPRIGHT;
}

}  // extern "C"
