// A stand-in for the data access library: answers reads from a small table
// and counts every call, so that tests see which reads went through it.
#include <cstring>

#include "core/feature_table.h"
#include "win/types.h"

namespace {
int g_gets = 0;
int g_sets = 0;
DM_FEATURE_ID g_lastId = 0;
}  // namespace

// Feature 20 reads 600 (type 2); 100 is a text at byte 40 of area 0; 101 a
// text at byte 8 of area 1; 102 a block at byte 16 of area 2; anything else
// status 1.
PCL_EXPORT DMRESULT dma_GetValue(DM_FEATURE_ID id, const void* /*devmode*/, const void* /*second*/,
                                 DM_VALUE_TYPE* type, uint32_t* length, void* slot, DM_AREA* area) {
  ++g_gets;
  g_lastId = id;
  uint8_t bytes[8] = {};
  switch (id) {
    case 20:
      *type = 2;
      *length = 2;
      bytes[0] = 600 & 0xFF;
      bytes[1] = 600 >> 8;
      *area = 0;
      break;
    case 100:
      *type = 6;
      *length = 8;
      bytes[0] = 40;
      *area = 0;
      break;
    case 101:
      *type = 6;
      *length = 8;
      bytes[0] = 8;
      *area = 1;
      break;
    case 102:
      *type = 9;
      *length = 92;
      bytes[0] = 16;
      *area = 2;
      break;
    default:
      return 1;
  }
  std::memcpy(slot, bytes, sizeof(bytes));
  return 0;
}

PCL_EXPORT DMRESULT dma_SetValue(DM_FEATURE_ID id, void* /*devmode*/, void* /*second*/, DM_VALUE_TYPE /*type*/,
                                 uint32_t /*length*/, const void* /*slot*/) {
  ++g_sets;
  g_lastId = id;
  return 0;
}

PCL_EXPORT int fakedma_Gets(void) { return g_gets; }
PCL_EXPORT int fakedma_Sets(void) { return g_sets; }
PCL_EXPORT int fakedma_LastId(void) { return g_lastId; }
