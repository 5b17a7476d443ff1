// Small device-mode rules shared by the item logic, the merge and the paper
// tests: custom paper slots, the user-defined size, collation, copies,
// resolution, the user prompt, pass codes and favorites file keys.
#include "core/dm_rules.h"

#include "core/ddd_model.h"
#include "core/dmaid_map.h"
#include "core/util.h"
#include "dm_rules_access.h"
#include "win/heap.h"

using dm_settings::GetNumber;
using dm_settings::PutTyped;

namespace {

// Features read here.
constexpr DM_FEATURE_ID kPaperLength = 9;
constexpr DM_FEATURE_ID kPaperWidth = 10;
constexpr DM_FEATURE_ID kPrintQuality = 20;
constexpr DM_FEATURE_ID kYResolution = 21;
constexpr DM_FEATURE_ID kCollateSwitch = 1344;
constexpr DM_FEATURE_ID kCollateDevice = 4099;
constexpr DM_FEATURE_ID kCollateHdd = 4123;
constexpr DM_FEATURE_ID kCustomWidth = 1863;
constexpr DM_FEATURE_ID kCustomLength = 1864;
constexpr DM_FEATURE_ID kFirmwareVersion = 4365;
constexpr DM_FEATURE_ID kPasscodeMinimum = 4366;
constexpr DM_FEATURE_ID kPromptB = 4367;
constexpr DM_FEATURE_ID kPromptA = 5204;
constexpr DM_FEATURE_ID kPasscodePlain = 5130;
constexpr DM_FEATURE_ID kPasscodeScrambled = 5159;
constexpr DM_FEATURE_ID kUserSizeTaken = 5200;

// One inch is 254 tenths of a millimetre: a side of L tenths holds
// 28,000 dots at 28,000 * 254 / L dots per inch.
constexpr uint32_t kDotsTimesTenthsPerInch = DM_MAX_LONG_SIDE_DOTS * 254;

// A switch that cannot be read counts as off, so callers cannot tell a failure from a zero.
bool SwitchSet(DM_FEATURE_ID id, const void* devmode, const void* second) {
  int64_t v = 0;
  return GetNumber(id, devmode, second, &v) && v != 0;
}

// Keys of kind 0x5002 files that are feature IDs already.
bool IsPlainFeatureKey(DWORD key) { return (key >= 448 && key <= 450) || (key >= 1281 && key <= 1330); }

}  // namespace

extern "C" {

BOOL DM_IsCustomPaperCode(DWORD paperCode) {
  return (paperCode >= DM_CUSTOM_CODE_FIRST_A && paperCode <= DM_CUSTOM_CODE_LAST_A) ||
                 (paperCode >= DM_CUSTOM_CODE_FIRST_B && paperCode <= DM_CUSTOM_CODE_LAST_B)
             ? TRUE
             : FALSE;
}

BOOL DM_IsUserPaperCode(DWORD paperCode) {
  return paperCode == DM_PAPER_USER_SIZE || DM_IsCustomPaperCode(paperCode) ? TRUE : FALSE;
}

// Inverse of DM_CustomPaperCodeOfSlot. The first code range begins at slot 0 and the second at
// slot 5, so the second code of range B is slot 6.
WORD DM_CustomPaperSlotOfCode(DWORD paperCode) {
  if (paperCode >= DM_CUSTOM_CODE_FIRST_A && paperCode <= DM_CUSTOM_CODE_LAST_A) {
    return static_cast<WORD>(paperCode - DM_CUSTOM_CODE_FIRST_A);
  }
  if (paperCode >= DM_CUSTOM_CODE_FIRST_B && paperCode <= DM_CUSTOM_CODE_LAST_B) {
    return static_cast<WORD>(paperCode - DM_CUSTOM_CODE_FIRST_B + 5);
  }
  // Callers must test for this marker before they use the result as an index.
  return DM_CUSTOM_SLOT_NONE;
}

// Slots 0 to 4 lie in range A and the rest in range B; slot 6 gives DM_CUSTOM_CODE_FIRST_B + 1.
// Slots from DM_CUSTOM_PAPER_SLOTS on give -1. The 5 here and in DM_CustomPaperSlotOfCode must
// change together.
LONG DM_CustomPaperCodeOfSlot(DWORD slot) {
  if (slot < 5) return static_cast<LONG>(DM_CUSTOM_CODE_FIRST_A + slot);
  if (slot < DM_CUSTOM_PAPER_SLOTS) return static_cast<LONG>(DM_CUSTOM_CODE_FIRST_B + slot - 5);
  return -1;
}

BOOL DM_IsCustomPaperSizeFeature(DWORD featureId) {
  // One test spans widths and lengths, from the first width ID to the last length ID. It therefore
  // depends on how the two ID blocks are placed: an ID between them would count as well.
  return featureId >= DM_CUSTOM_WIDTH_FIRST && featureId < DM_CUSTOM_LENGTH_FIRST + DM_CUSTOM_PAPER_SLOTS ? TRUE
                                                                                                          : FALSE;
}

BOOL DM_GetCustomSize(const void* devmode, const void* second, DWORD* width, DWORD* length) {
  if (!width || !length) return FALSE;
  int64_t w = 0, l = 0;
  // Both values are read before either output is written, so the caller's variables stay unchanged
  // on failure.
  if (!GetNumber(kCustomWidth, devmode, second, &w) || !GetNumber(kCustomLength, devmode, second, &l)) return FALSE;
  *width = static_cast<DWORD>(w);
  *length = static_cast<DWORD>(l);
  return TRUE;
}

BOOL DM_SyncCustomSize(int direction, void* devmode, void* second) {
  DM_FEATURE_ID fromLength, toLength, fromWidth, toWidth;
  // The direction only chooses source and target IDs; the copying below is the same both ways.
  if (direction == DM_CUSTOM_TO_PUBLIC) {
    fromLength = kCustomLength, toLength = kPaperLength, fromWidth = kCustomWidth, toWidth = kPaperWidth;
  } else if (direction == DM_PUBLIC_TO_CUSTOM) {
    fromLength = kPaperLength, toLength = kCustomLength, fromWidth = kPaperWidth, toWidth = kCustomWidth;
  } else {
    return FALSE;
  }
  int64_t v = 0;
  // The length is copied before the width. If the width then fails, the result is FALSE although
  // the new length is already stored.
  if (!GetNumber(fromLength, devmode, second, &v) || !dm_settings::PutNumber(toLength, devmode, second, v)) {
    return FALSE;
  }
  if (!GetNumber(fromWidth, devmode, second, &v) || !dm_settings::PutNumber(toWidth, devmode, second, v)) {
    return FALSE;
  }
  return TRUE;
}

DWORD DM_GetValue5200(const void* devmode, const void* second) {
  int64_t v = 0;
  // A failed read gives 0, the same as a stored zero.
  return GetNumber(kUserSizeTaken, devmode, second, &v) ? static_cast<DWORD>(v) : 0;
}

int DM_GetCollateSupport(const void* devmode, const void* second, const DDD_DEVICE_FLAGS* flags) {
  if (!devmode || !second || !flags) return 0;
  // The settings are asked before the device flag, so any one of these switches yields
  // DM_COLLATE_BY_SETTINGS even on a device that has the flag.
  if (SwitchSet(kCollateSwitch, devmode, second) || SwitchSet(kCollateHdd, devmode, second) ||
      SwitchSet(kCollateDevice, devmode, second)) {
    return DM_COLLATE_BY_SETTINGS;
  }
  if (DDD_TestDeviceFlag(flags, DDD_DEVICE_FLAG(DM_DEVICE_FLAG_COLLATE))) return DM_COLLATE_BY_DEVICE;
  return DM_COLLATE_NONE;
}

// The caller must fill *limit beforehand. It is overwritten only for a device with the limit flag
// and firmware below the model's threshold; TRUE alone does not mean it was changed.
BOOL DM_GetCopiesLimit(const void* devmode, const void* second, DDD_READER* mainReader, DDD_READER* linkedReader,
                       DWORD* limit) {
  if (!limit) return FALSE;
  if (!DDD_HasDeviceFlag(mainReader, DDD_DEVICE_FLAG(DM_DEVICE_FLAG_COPIES_LIMIT))) return TRUE;
  DDD_VALUE fromVersion{};
  if (DDD_ReadFeatureDefault(mainReader, linkedReader, DM_FEATURE_COPIES_FIRMWARE, &fromVersion) != DDD_OK) {
    return FALSE;
  }
  int64_t threshold = 0;
  const bool numeric = dm_settings::DddNumber(fromVersion, &threshold);
  // The value is released before the test of numeric, so both outcomes free it. The threshold was
  // already copied out as a number.
  DDD_FreeValue(&fromVersion);
  if (!numeric) return FALSE;
  int64_t firmware = 0;
  if (!GetNumber(kFirmwareVersion, devmode, second, &firmware)) return FALSE;
  // Firmware equal to the threshold counts as new enough and keeps the caller's limit.
  if (firmware < threshold) *limit = DM_COPIES_LIMIT_OLD_DEVICE;
  return TRUE;
}

BOOL DM_LimitResolutionForPaper(void* devmode) {
  int64_t width = 0, length = 0;
  if (!GetNumber(kPaperWidth, devmode, nullptr, &width) || !GetNumber(kPaperLength, devmode, nullptr, &length)) {
    return FALSE;
  }
  // The sizes are 16-bit fields read without sign: papers longer than
  // 3.2 m exist (banners) and must still be found too long.
  width &= 0xFFFF;
  length &= 0xFFFF;
  const int64_t longer = width > length ? width : length;
  // Guards the division below when both sides are zero.
  if (longer <= 0) return FALSE;
  // A longer side of 2970 tenths allows 7,112,000 / 2970 = 2394 dpi, so 1200 dpi stays. A side of
  // 12,000 tenths allows 592, so 600 dpi is lowered to 300.
  const int64_t allowed = kDotsTimesTenthsPerInch / longer;
  if (allowed == 0) return FALSE;
  int64_t resolution = 0;
  if (!GetNumber(kPrintQuality, devmode, nullptr, &resolution)) return FALSE;
  if (resolution <= allowed) return TRUE;
  int64_t lowered = 0;
  // The comparisons are strict: an allowed value of exactly 600 selects 300. At 200 or less no
  // step is left, and the function fails without changing the device mode.
  if (allowed > 600) {
    lowered = 600;
  } else if (allowed > 300) {
    lowered = 300;
  } else if (allowed > 200) {
    lowered = 200;
  } else {
    return FALSE;
  }
  // Both resolution fields receive the same value; writing only one would leave the two directions
  // with different resolutions.
  return PutTyped(kPrintQuality, devmode, nullptr, DMT_INT16, lowered) &&
                 PutTyped(kYResolution, devmode, nullptr, DMT_INT16, lowered)
             ? TRUE
             : FALSE;
}

BOOL DM_UserPromptNeeded(const void* devmode, const void* second, BOOL strict) {
  int64_t a = 0, b = 0;
  if (!GetNumber(kPromptA, devmode, second, &a) || !GetNumber(kPromptB, devmode, second, &b)) return FALSE;
  // Only the low byte of each setting counts, so 0x0103 is treated as 3.
  a &= 0xFF;
  b &= 0xFF;
  if (a == 0 && b == 3) return FALSE;
  // The strict form turns the prompt off in more cases. With a = 1 and b = 0 the prompt is needed
  // normally but not when strict is set; with a = 2 and b = 3 the same holds.
  if (strict && (a == 1 || b == 3)) return FALSE;
  return TRUE;
}

// The limits are handed out as soon as the minimum has been read, so a caller can use them even
// when the result is FALSE because the code is too short or too long. Either pointer may be null.
BOOL DM_CheckPasscodeLength(const void* devmode, const void* second, BOOL scrambled, DWORD* maximum,
                            DWORD* minimum) {
  int64_t low = 0;
  if (!GetNumber(kPasscodeMinimum, devmode, second, &low)) return FALSE;
  const DWORD high = scrambled ? DM_PASSCODE_MAX_SCRAMBLED : DM_PASSCODE_MAX_PLAIN;
  if (maximum) *maximum = high;
  if (minimum) *minimum = static_cast<DWORD>(low);
  LPCWSTR stored = nullptr;
  if (!dm_settings::GetText(scrambled ? kPasscodeScrambled : kPasscodePlain, devmode, second, &stored)) return FALSE;
  uint32_t fieldSize = 0;
  // If the size cannot be found, fieldSize stays 0 and no characters are counted.
  dm_settings::TextFieldSize(scrambled ? kPasscodeScrambled : kPasscodePlain, &fieldSize);
  // The field need not hold a terminator: never count past it.
  const size_t fieldChars = fieldSize / sizeof(WCHAR);
  size_t length = 0;
  if (scrambled) {
    // The stored text is copied out terminated before it is decoded.
    const size_t n = dm_settings::WideLength(stored, fieldChars);
    // GPTR fills the block with zeros, so the extra character already is the terminator after the
    // copy.
    dm_settings::HeapBlock copy(GlobalAlloc(GPTR, (n + 1) * sizeof(WCHAR)));
    if (!copy.p) return FALSE;
    memcpy(copy.p, stored, n * sizeof(WCHAR));
    LPWSTR plain = nullptr;
    // An empty field is not decoded. Both an empty field and a failed decode leave length at 0,
    // which passes the final test only if the minimum is not above 0.
    if (n > 0 && UTIL_ScrambleText(2, static_cast<LPCWSTR>(copy.p), &plain) && plain) {
      length = dm_settings::WideLength(plain);
      GlobalFree(plain);
    }
  } else {
    length = dm_settings::WideLength(stored, fieldChars);
  }
  // Both ends are inclusive. The lower test is done in signed 64-bit arithmetic so that length and
  // low are compared without a change of sign.
  return static_cast<int64_t>(length) >= low && length <= high ? TRUE : FALSE;
}

// The file kind matters only for the plain key ranges. Key 448 is returned unchanged for the
// features kind, but for another kind it goes through the ID map like any other key.
BOOL DM_FeatureIdFromFileKey(DWORD fileKey, DM_FEATURE_ID* featureId, DWORD fileKind) {
  if (!featureId) return FALSE;
  if (fileKind == DM_FAVORITES_FILE_KIND_FEATURES && IsPlainFeatureKey(fileKey)) {
    *featureId = static_cast<DM_FEATURE_ID>(fileKey);
    return TRUE;
  }
  // Tested before the cast to DMAID, so a key such as 0x10001 is refused instead of being cut to a
  // different key.
  if (fileKey == 0 || fileKey > 0xFFFF) return FALSE;
  const DM_FEATURE_ID id = DMA_MapIdInRows(static_cast<DMAID>(fileKey), DMAID_MAP_UI_ROW_COUNT);
  if (id == 0) return FALSE;
  *featureId = id;
  return TRUE;
}

BOOL DM_FileKeyFromFeatureId(DM_FEATURE_ID featureId, DWORD* fileKey) {
  if (!fileKey || featureId == 0) return FALSE;
  // Only the map is used here; the plain key ranges of DM_FeatureIdFromFileKey have no
  // counterpart. An ID without a map row gives FALSE and leaves *fileKey unchanged.
  const DMAID key = DMA_MapFeatureToIdInRows(featureId, DMAID_MAP_UI_ROW_COUNT);
  if (key == 0) return FALSE;
  *fileKey = key;
  return TRUE;
}

}  // extern "C"
