// The PDEV's typed getters and setters over the data access binding.
#include "render/settings.h"

#include <cstring>

#include "core/value_access.h"
#include "render/dma_binding.h"
#include "render/pdev.h"

namespace {

bool Read(const PDEV* pdev, DM_FEATURE_ID id, DM_VALUE_TYPE* type, uint32_t* size, uint8_t slot[8]) {
  if (pdev == nullptr) return false;
  std::memset(slot, 0, 8);
  return GFX_DmaGetValue(id, pdev->devmode, pdev->second, type, size, slot) == DMR_OK;
}

uint64_t SlotBits(const uint8_t slot[8]) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | slot[i];
  return v;
}

}  // namespace

WORD GFX_GetSettingWord(const PDEV* pdev, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8];
  if (!Read(pdev, id, &type, &size, slot)) return 0;
  return static_cast<WORD>(SlotBits(slot) & 0xFFFF);
}

DWORD GFX_GetSettingLong(const PDEV* pdev, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8];
  if (!Read(pdev, id, &type, &size, slot)) return 0;
  return static_cast<DWORD>(SlotBits(slot) & 0xFFFFFFFFu);
}

const void* GFX_GetSettingText(const PDEV* pdev, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8];
  if (!Read(pdev, id, &type, &size, slot)) return nullptr;
  if (type != DMT_TEXT && type != DMT_BLOCK) return nullptr;
  const void* address = nullptr;
  std::memcpy(&address, slot, sizeof(address));
  return address;
}

DMRESULT GFX_SetSettingWord(PDEV* pdev, DM_FEATURE_ID id, WORD value) {
  if (pdev == nullptr) return DMR_FAILED;
  uint8_t slot[8] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return GFX_DmaSetValue(id, pdev->devmode, pdev->second, DMT_INT16, 2, slot);
}

int GFX_CarryBundleSettings(void* newDevmode, const void* oldDevmode) {
  if (newDevmode == nullptr || oldDevmode == nullptr) return -1;
  static const DM_FEATURE_ID kWords[] = {376, 377, 379, 380, 381};
  static const DM_FEATURE_ID kTexts[] = {374, 375};
  int result = 0;
  for (DM_FEATURE_ID id : kWords) {
    DM_VALUE_TYPE type = 0;
    uint32_t size = 0;
    uint8_t slot[8] = {};
    if (GFX_DmaGetValue(id, oldDevmode, nullptr, &type, &size, slot) != DMR_OK) continue;
    if (GFX_DmaSetValue(id, newDevmode, nullptr, type, size, slot) != DMR_OK) result = -1;
  }
  for (DM_FEATURE_ID id : kTexts) {
    DM_VALUE_TYPE type = 0;
    uint32_t size = 0;
    uint8_t slot[8] = {};
    if (GFX_DmaGetValue(id, oldDevmode, nullptr, &type, &size, slot) != DMR_OK || type != DMT_TEXT) continue;
    // The slot holds the text's address in the old device mode; the write
    // takes it from there.
    if (GFX_DmaSetValue(id, newDevmode, nullptr, type, size, slot) != DMR_OK) result = -1;
  }
  return result;
}
