// Comparison of two device modes, setting by setting.
//
// Used to tell whether the settings a user holds still equal a stored set
// (favorites, the settings a job began with). Fields that identify the
// buffer rather than describe the output (names, sizes, versions, the
// values the driver derives from others) are left out, and so is the stamp
// group while neither device mode has a stamp text.
#include "core/value_access.h"
#include "value_access_internal.h"

namespace {

constexpr DM_FEATURE_ID kStampText = 297;

struct IdSpan {
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
};

// Features that do not take part in the comparison.
constexpr IdSpan kSkipped[] = {
    {1, 6},       {9, 10},     {13, 14},    {17, 17},    {19, 22},    {24, 25},     {257, 258},
    {260, 261},   {266, 266},  {349, 349},  {365, 372},  {374, 374},  {439, 439},   {442, 442},
    {463, 463},   {1295, 1295}, {1339, 1339}, {1793, 1793}, {1824, 1828},
};

bool IsSkipped(DM_FEATURE_ID id) {
  for (const IdSpan& span : kSkipped) {
    if (id >= span.first && id <= span.last) return true;
  }
  return false;
}

// Reads the stamp text's first unit; false when the read fails.
bool StampTextEmpty(const void* devmode, const void* second, bool* empty) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(kStampText, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT) return false;
  const uint8_t* text = static_cast<const uint8_t*>(dmitems::SlotAddress(&slot));
  *empty = length < 2 || (text[0] == 0 && text[1] == 0);
  return true;
}

}  // namespace

extern "C" {

int DM_DevmodesEqual(const void* devmodeA, const void* devmodeB, const void* second) {
  if (devmodeA == nullptr || devmodeB == nullptr) return 0;
  bool emptyA = true;
  bool emptyB = true;
  if (!StampTextEmpty(devmodeA, second, &emptyA) || !StampTextEmpty(devmodeB, second, &emptyB)) return 0;
  const bool stampCounts = !emptyA || !emptyB;

  for (const DM_FEATURE_RANGE* range = g_dmFeatureRanges; range->descs != nullptr; ++range) {
    if (range->area == DM_AREA_SECOND) continue;
    for (const DM_FEATURE_DESC* desc = range->descs; desc->id != 0; ++desc) {
      if (IsSkipped(desc->id) || desc->type == DMT_BLOCK) continue;
      if (!stampCounts && DM_IsStampFeature(desc->id)) continue;
      DM_VALUE_TYPE typeA = 0;
      DM_VALUE_TYPE typeB = 0;
      uint32_t lengthA = 0;
      uint32_t lengthB = 0;
      DM_VALUE_SLOT slotA = {};
      DM_VALUE_SLOT slotB = {};
      if (DM_GetValue(desc->id, devmodeA, second, &typeA, &lengthA, &slotA) != DMR_OK) return 0;
      if (DM_GetValue(desc->id, devmodeB, second, &typeB, &lengthB, &slotB) != DMR_OK) return 0;
      // A text field need not hold its terminator: compare within the field.
      if (dmitems::CompareSlots(typeA, &slotA, &slotB, desc->size / 2) != 0) return 0;
    }
  }
  return 1;
}

}  // extern "C"
