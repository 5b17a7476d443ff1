// The application escapes 4209, 4211, 4212 and 4216: switching them on,
// the capability answers, the colour override, duplex and N-up overrides
// and the kept blob, and how the overrides reach the device mode at each
// page and leave it at the job end.
#include <cstring>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "render/dma_binding.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/heap.h"

#include "escape_internal.h"

namespace {

constexpr DM_FEATURE_ID kFeatureClass21 = 1332;
constexpr DM_FEATURE_ID kFeatureNoImages = 1333;
constexpr DM_FEATURE_ID kFeature4103 = 4103;
constexpr DM_FEATURE_ID kFeature5202 = 5202;
constexpr DM_FEATURE_ID kFeatureNupCount = 295;
constexpr DM_FEATURE_ID kFeatureNupCode = 264;
constexpr DM_FEATURE_ID kFeatureOverride3 = 294;
constexpr DM_FEATURE_ID kFeatureOverride4 = 321;
constexpr DM_FEATURE_ID kFeatureOverride5 = 296;
constexpr DM_FEATURE_ID kFeatureColourMode = 270;
constexpr DM_FEATURE_ID kFeatureDuplex = 16;

constexpr WORD kAppOn = 1;
constexpr WORD kAppOff = 2;
constexpr WORD kAppCapability = 3;
constexpr WORD kAppSignature = 25989;

bool ClassInRange(DWORD c) { return c >= APP_ESCAPE_CLASS_20 && c <= APP_ESCAPE_CLASS_21; }

bool EscapesOn(const PDEV* pdev) { return pdev->appEscapes.on == 1; }

bool HasCapability(const PDEV* pdev, WORD subCode) {
  ESCAPE_CAPABILITY row;
  return GFX_FindEscapeCapability(pdev, subCode, &row) == 0;
}

SHORT DevmodeDuplex(const PDEV* pdev) {
  SHORT v = 0;
  std::memcpy(&v, pdev->devmode + offsetof(DEVMODEW, dmDuplex), sizeof(v));
  return v;
}

DWORD DevmodeFields(const PDEV* pdev) {
  DWORD v = 0;
  std::memcpy(&v, pdev->devmode + offsetof(DEVMODEW, dmFields), sizeof(v));
  return v;
}

// The override slots in the order they are applied, with their features
// and value types.
struct OverrideSlot {
  DM_FEATURE_ID feature;
  DM_VALUE_TYPE type;
  APP_ESCAPE_SAVED_SLOT saved;
  SHORT APP_ESCAPE_STATE::*value;
};
constexpr OverrideSlot kSlots[] = {
    {kFeatureDuplex, DMT_INT16, APP_SAVED_DUPLEX, &APP_ESCAPE_STATE::duplex},
    {kFeatureNupCount, DMT_UINT16, APP_SAVED_NUP_COUNT, &APP_ESCAPE_STATE::nupCount},
    {kFeatureNupCode, DMT_UINT16, APP_SAVED_NUP_CODE, &APP_ESCAPE_STATE::nupCode},
    {kFeatureOverride3, DMT_UINT16, APP_SAVED_OVERRIDE3, &APP_ESCAPE_STATE::override3},
    {kFeatureOverride4, DMT_UINT16, APP_SAVED_OVERRIDE4, &APP_ESCAPE_STATE::override4},
    {kFeatureOverride5, DMT_UINT16, APP_SAVED_OVERRIDE5, &APP_ESCAPE_STATE::override5},
};

bool Write(PDEV* pdev, DM_FEATURE_ID id, DM_VALUE_TYPE type, SHORT value) {
  uint8_t slot[8] = {static_cast<uint8_t>(value), static_cast<uint8_t>(static_cast<WORD>(value) >> 8)};
  return GFX_DmaSetValue(id, pdev->devmode, pdev->second, type, 2, slot) == DMR_OK;
}

}  // namespace

extern "C" {

const ESCAPE_CAPABILITY g_escapeCapabilities[ESC_CAPABILITY_ROWS] = {
    {4353, 4209, APP_ESCAPE_CLASS_20, 143, 65280, 65280},
    {4354, 4210, APP_ESCAPE_CLASS_21, 16, 0, 0},
    {4354, 4210, APP_ESCAPE_CLASS_20, 0, 0, 0},
    {4355, 4211, APP_ESCAPE_CLASS_21, 31, 0, 0},
    {4356, 4212, APP_ESCAPE_CLASS_20, 799, 139, 0},
    {4360, 4216, APP_ESCAPE_CLASS_20, 1, 0, 0},
    {4357, 4213, APP_ESCAPE_CLASS_20, 0, 0, 0},
    {4358, 4215, APP_ESCAPE_CLASS_20, 0, 0, 0},
    {4359, 4215, APP_ESCAPE_CLASS_20, 0, 0, 0},
};

void GFX_ResetAppEscapeState(APP_ESCAPE_STATE* state, DWORD xlClass, DWORD feature4103, DWORD modelFlag) {
  if (state == nullptr) return;
  std::memset(state, 0, sizeof(*state));
  state->xlClass = xlClass;
  state->feature4103 = feature4103;
  state->modelFlag = modelFlag;
  state->nupCount = state->nupCode = state->override3 = state->override4 = state->override5 =
      APP_ESCAPE_NO_OVERRIDE;
  state->duplex = APP_ESCAPE_NO_OVERRIDE;
}

void GFX_InitEscapeState(PDEV* pdev) {
  if (pdev == nullptr) return;
  const DWORD version = GFX_PclXlVersion(GFX_GetSettingLong(pdev, GFX_FEATURE_XL_VERSION));
  const DWORD xlClass = ClassInRange(version) && GFX_GetSettingLong(pdev, kFeatureClass21) != 0
                            ? APP_ESCAPE_CLASS_21
                            : APP_ESCAPE_CLASS_20;
  const DWORD modelFlag = pdev->model != nullptr && DDD_GetColorCapability(pdev->model) == 2 ? 1 : 0;
  GFX_ResetAppEscapeState(&pdev->appEscapes, xlClass, GFX_GetSettingLong(pdev, kFeature4103), modelFlag);
}

int GFX_FindEscapeCapability(const PDEV* pdev, WORD subCode, ESCAPE_CAPABILITY* out) {
  if (pdev == nullptr || out == nullptr) return -1;
  if (subCode == 4354 && GFX_GetSettingLong(pdev, kFeatureNoImages) != 0) return -1;
  const APP_ESCAPE_STATE& s = pdev->appEscapes;
  for (const ESCAPE_CAPABILITY& row : g_escapeCapabilities) {
    if (row.subCode != subCode || !ClassInRange(s.xlClass) || s.xlClass < row.minClass) continue;
    if (subCode == 4355 &&
        (!s.modelFlag || (GFX_GetSettingLong(pdev, kFeature5202) & 0xFF) == 1 || pdev->refuse4211 != 0)) {
      continue;
    }
    *out = row;
    if (subCode == 4356 && s.feature4103 == 0) out->a &= ~0xCu;
    return 0;
  }
  return -1;
}

int GFX_ApplyAppEscapeSettings(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  int result = s.saved ? GFX_RestoreAppEscapeSettings(pdev) : 0;
  for (const OverrideSlot& slot : kSlots) {
    s.savedValues[slot.saved] = slot.feature == kFeatureDuplex
                                    ? DevmodeDuplex(pdev)
                                    : static_cast<SHORT>(GFX_GetSettingWord(pdev, slot.feature));
    const SHORT value = s.*slot.value;
    if (value != APP_ESCAPE_NO_OVERRIDE && !Write(pdev, slot.feature, slot.type, value)) result = -1;
  }
  s.savedValues[APP_SAVED_COLOUR_MODE] = static_cast<SHORT>(GFX_GetSettingWord(pdev, kFeatureColourMode));
  if (s.colourOverride && !Write(pdev, kFeatureColourMode, DMT_UINT16, 0)) result = -1;
  s.saved = 1;
  return result;
}

int GFX_RestoreAppEscapeSettings(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  if (!s.saved) return 0;
  int result = 0;
  for (const OverrideSlot& slot : kSlots) {
    if (!Write(pdev, slot.feature, slot.type, s.savedValues[slot.saved])) result = -1;
  }
  if (!Write(pdev, kFeatureColourMode, DMT_UINT16, s.savedValues[APP_SAVED_COLOUR_MODE])) result = -1;
  s.saved = 0;
  return result;
}

}  // extern "C"

ULONG GFX_EscAppControl(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (pdev == nullptr || in == nullptr || cjIn == 0) return ESC_FAILED;
  // The block states its size (8); fewer bytes than that were not sent.
  if (cjIn < 8 || EscLoad32(in) != 8) return ESC_APP_BAD_SIZE;
  const WORD sub = EscLoad16(in + 4);
  const WORD argument = EscLoad16(in + 6);
  switch (sub) {
    case kAppOn:
      pdev->appEscapes.on = 1;
      return 1;
    case kAppOff:
      pdev->appEscapes.on = 0;
      return 1;
    case kAppCapability: {
      // The answer is 18 bytes: the caller says so by the output size or by
      // the size field it filled in, and must have room for all of them.
      if (out == nullptr || cjOut < ESC_CAPABILITY_ANSWER_SIZE) return ESC_APP_BAD_SIZE;
      if (cjOut != ESC_CAPABILITY_ANSWER_SIZE && EscLoad32(out) != ESC_CAPABILITY_ANSWER_SIZE) {
        return ESC_APP_BAD_SIZE;
      }
      ESCAPE_CAPABILITY row;
      if (GFX_FindEscapeCapability(pdev, argument, &row) != 0) return ESC_APP_NOT_SUPPORTED;
      EscStore16(out + 4, row.escape);
      EscStore32(out + 6, row.a);
      EscStore32(out + 10, row.b);
      EscStore32(out + 14, row.c);
      return 1;
    }
    case kAppSignature:
      if (out == nullptr || cjOut < 4) return ESC_FAILED;
      EscStore32(out, ESC_APP_SIGNATURE);
      return 1;
    default:
      return ESC_APP_UNKNOWN_SUBCODE;
  }
}

ULONG GFX_EscColorOverride(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (!EscapesOn(pdev) || !HasCapability(pdev, 4355)) return 0;
  if (in == nullptr || cjIn < 2) return ESC_FAILED;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  const bool documentOpen = (pdev->state & PDEV_DOC_OPEN) != 0;
  switch (EscLoad16(in)) {
    case 4609:
      if (documentOpen) return ESC_APP_NOT_NOW;
      s.colourOverride = 1;
      s.colourValue = 0;
      return 1;
    case 4610:
      if (documentOpen) return ESC_APP_NOT_NOW;
      s.colourOverride = 0;
      return 1;
    case 4611:
    case 4612:
    case 4613: {
      if (!s.colourOverride) return ESC_APP_NOT_NOW;
      static const WORD kValues[] = {1, 2, 0};
      s.colourValue = kValues[EscLoad16(in) - 4611];
      return 1;
    }
    default:
      return ESC_APP_NOT_SUPPORTED;
  }
}

ULONG GFX_EscDocumentSettings(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (!EscapesOn(pdev) || !HasCapability(pdev, 4356)) return 0;
  if (in == nullptr || cjIn == 0) return ESC_FAILED;  // no data, as for 4209
  if (cjIn < 8 || EscLoad32(in) != 8) return ESC_APP_BAD_SIZE;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  const WORD command = EscLoad16(in + 4);
  const WORD value = EscLoad16(in + 6);
  switch (command) {
    case 4865: {  // query duplex
      const SHORT duplex = DevmodeDuplex(pdev);
      if (duplex < 1 || duplex > 3 || out == nullptr || cjOut < 2) return ESC_FAILED;
      EscStore16(out, static_cast<WORD>(4880 + duplex));
      return 1;
    }
    case 4866:  // set duplex
      if (value == 4881) {
        s.duplex = 1;
      } else if (value == 4882 || value == 4883) {
        if (!(DevmodeFields(pdev) & DM_DUPLEX)) return ESC_APP_NOT_NOW;
        s.duplex = static_cast<SHORT>(value - 4880);
      } else if (value == 4884) {
        s.duplex = APP_ESCAPE_NO_OVERRIDE;
      } else {
        return ESC_APP_BAD_VALUE;
      }
      return 1;
    case 4867: {  // query N-up
      if (out == nullptr || cjOut < 2) return ESC_FAILED;
      if (GFX_GetSettingWord(pdev, kFeatureOverride4) != 0) {
        EscStore16(out, 0);
        return 1;
      }
      const WORD n = GFX_GetSettingWord(pdev, kFeatureNupCount);
      if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32) return ESC_FAILED;
      EscStore16(out, n);
      return 1;
    }
    case 4868: {  // set N-up
      if (value == 0) {
        s.nupCount = s.nupCode = s.override3 = s.override4 = s.override5 = APP_ESCAPE_NO_OVERRIDE;
        return 1;
      }
      static const struct {
        WORD count;
        SHORT code;
      } kNup[] = {{1, 0}, {2, 1}, {4, 3}, {8, 3}, {16, 3}, {32, 3}};
      for (const auto& row : kNup) {
        if (row.count != value) continue;
        s.nupCount = static_cast<SHORT>(row.count);
        s.nupCode = row.code;
        s.override3 = 1;
        s.override4 = APP_ESCAPE_NO_OVERRIDE;
        s.override5 = 0;
        return 1;
      }
      return ESC_APP_BAD_VALUE;
    }
    default:
      return ESC_APP_NOT_SUPPORTED;
  }
}

ULONG GFX_EscKeepBlob(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (pdev == nullptr || in == nullptr || cjIn < 4) return ESC_FAILED;
  // The length counts the whole record, its own four bytes included, and
  // the record must have been sent whole.
  const DWORD length = EscLoad32(in);
  if (length > ESC_KEEP_BLOB_MAX || length > cjIn) return ESC_APP_BAD_SIZE;
  PDEV_BLOB& blob = pdev->blob5031;
  if (length < 4) {
    GFX_FreeEscapeBlob(&blob);
    return ESC_FAILED;
  }
  if (blob.data != nullptr && blob.size == length) {
    std::memcpy(blob.data, in, length);
    return 1;
  }
  return GFX_ReplaceEscapeBlob(&blob, in, length) ? 1 : ESC_FAILED;
}
