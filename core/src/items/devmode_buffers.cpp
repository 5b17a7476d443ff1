// Device-mode buffers and the descriptor groups.
#include "core/devmode_buffers.h"

#include <cstring>

#include "win/heap.h"

namespace {

uint32_t SizeOfKind(int kind) { return kind == DM_KIND_SHORT ? DM_AREA0_SIZE : DM_FULL_SIZE; }

}  // namespace

extern "C" {

void* DM_AllocDevmode(int kind) {
  const uint32_t size = SizeOfKind(kind);
  void* buffer = GlobalAlloc(GPTR, size);
  // A new device mode reads 0 for every number and an empty text for every
  // text; do not rely on the heap for that.
  if (buffer != nullptr) std::memset(buffer, 0, size);
  return buffer;
}

uint32_t DM_GetDevmodeSize(int kind) { return SizeOfKind(kind); }

int DM_CopyDevmode(void* destination, const void* source, int kind) {
  if (destination == nullptr || source == nullptr) return 0;
  std::memcpy(destination, source, SizeOfKind(kind));
  return 1;
}

int DM_ClearDevmode(void* buffer, int kind) {
  if (buffer == nullptr) return 0;
  std::memset(buffer, 0, SizeOfKind(kind));
  return 1;
}

int DM_CopyDevmodeExtension(void* destination, const void* source) {
  if (destination == nullptr || source == nullptr) return 0;
  std::memcpy(static_cast<uint8_t*>(destination) + DM_AREA0_SIZE, static_cast<const uint8_t*>(source) + DM_AREA0_SIZE,
              DM_AREA1_SIZE);
  return 1;
}

int DM_GetGroupArea(uint32_t group, DM_AREA* area) {
  if (group >= DM_RANGE_COUNT || area == nullptr) return 0;
  *area = g_dmFeatureRanges[group].area;
  return 1;
}

DM_FEATURE_ID DM_GetGroupFeatureId(uint32_t group, uint32_t n) {
  if (group >= DM_RANGE_COUNT) return 0;
  const DM_FEATURE_DESC* desc = g_dmFeatureRanges[group].descs;
  if (desc == nullptr) return 0;
  for (uint32_t i = 0; i < n; ++i, ++desc) {
    if (desc->id == 0) return 0;
  }
  return desc->id;
}

}  // extern "C"
