// The stamp and annotation values of the job's layout: whether the
// user-interface library will be asked to draw a stamp on each sheet
// (kind 1, tiled over the sheet) or each logical page (kind 2), and which
// annotation items it prints where. Made once with the rest of the layout.
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"

namespace {

constexpr DM_FEATURE_ID kStampName = 297;
constexpr DM_FEATURE_ID kStampText = 299;
constexpr DM_FEATURE_ID kStampPicture = 1857;
constexpr DM_FEATURE_ID kStampTiled = 1288;
constexpr DM_FEATURE_ID kStampFirstOnly = 1286;
constexpr DM_FEATURE_ID kStampTransparent = 1287;
constexpr DM_FEATURE_ID kFirstAnnotationSwitch = 1296;  // 1296-1301
constexpr DM_FEATURE_ID kFirstAnnotationPosition = 351;  // 351-356
constexpr DWORD kDeviceFlagSheetAnnotations = 53;

bool HasText(const PDEV* pdev, DM_FEATURE_ID id) {
  const auto* text = static_cast<const WCHAR*>(GFX_GetSettingText(pdev, id));
  return text != nullptr && text[0] != 0;
}

}  // namespace

extern "C" void GFX_ComputeMarkLayout(JOB_LAYOUT* layout, const PDEV* pdev, const DDD_DEVICE_FLAGS* flags) {
  if (layout == nullptr || pdev == nullptr) return;
  layout->stampKind1 = layout->stampKind2 = 0;
  if (HasText(pdev, kStampName) && (HasText(pdev, kStampText) || HasText(pdev, kStampPicture))) {
    if (GFX_GetSettingWord(pdev, kStampTiled) != 0) {
      layout->stampKind1 = 1;
    } else {
      layout->stampKind2 = 1;
    }
  }
  layout->stampOptions[0] = GFX_GetSettingWord(pdev, kStampFirstOnly);
  layout->stampOptions[1] = GFX_GetSettingWord(pdev, kStampTransparent);

  layout->optionalFlag = 0;
  for (int i = 0; i < 6; ++i) {
    const bool on = GFX_GetSettingWord(pdev, static_cast<DM_FEATURE_ID>(kFirstAnnotationSwitch + i)) != 0;
    layout->optionalValues[i] =
        on ? static_cast<SHORT>(GFX_GetSettingWord(pdev, static_cast<DM_FEATURE_ID>(kFirstAnnotationPosition + i)))
           : SHORT{-1};
    if (on) layout->optionalFlag = 1;
  }
  layout->optionalSecondFlag =
      layout->optionalFlag && layout->booklet && layout->nUp == 1 && flags != nullptr &&
              DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(kDeviceFlagSheetAnnotations))
          ? 1
          : 0;
}
