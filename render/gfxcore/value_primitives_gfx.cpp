// The core's two value primitives as the graphics library builds them:
// every typed read and write of the core library goes through the data
// access library.
#include "core/value_access.h"
#include "render/dma_binding.h"

DMRESULT DM_GetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                     uint32_t* length, void* slot) {
  return GFX_DmaGetValue(id, devmode, second, type, length, slot);
}

DMRESULT DM_SetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t length,
                     const void* slot) {
  return GFX_DmaSetValue(id, devmode, second, type, length, slot);
}
