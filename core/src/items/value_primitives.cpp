// The core's two value primitives: every typed read and write of the core
// library ends here. They sit in a file of their own because the graphics
// library builds the core with a version of these two that reads settings
// through the data access library instead.
#include <cstring>

#include "core/value_access.h"
#include "value_access_internal.h"

DMRESULT DM_GetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                     uint32_t* length, void* slot) {
  if (type == nullptr || length == nullptr || slot == nullptr) return DMR_FAILED;
  if (id == DM_FEATURE_ALWAYS_ONE) {
    *type = DMT_INT32;
    *length = 4;
    const uint8_t one[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(slot, one, 4);
    return DMR_OK;
  }
  DM_AREA area = 0;
  const DMRESULT r = dma_GetValue(id, devmode, second, type, length, slot, &area);
  if (r != DMR_OK) return r;
  if (*type == DMT_TEXT || *type == DMT_BLOCK) {
    // The slot holds the value's offset within its area; hand out its address.
    uint64_t offset = 0;
    std::memcpy(&offset, slot, sizeof(offset));
    const uint8_t* address = dmitems::AreaStart(area, devmode, second) + offset;
    std::memcpy(slot, &address, sizeof(address));
    if (sizeof(address) < 8) std::memset(static_cast<uint8_t*>(slot) + sizeof(address), 0, 8 - sizeof(address));
  }
  return DMR_OK;
}

DMRESULT DM_SetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t length,
                     const void* slot) {
  return dma_SetValue(id, devmode, second, type, length, slot);
}
