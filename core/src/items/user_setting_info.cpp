// The constant layout of the per-user settings record and the conversion of
// its older versions. Kept with the item access so that the data access
// library, which moves whole records in and out of a settings buffer, uses
// the very same table as the driver libraries.
#include <cstring>
#include <initializer_list>

#include "core/feature_table.h"
#include "core/user_store.h"

namespace {

// One table for the record's filler, its writer into a settings buffer and
// the feature test: the order within a section is the order of the fields.
const USI_FIELD kSectionA[] = {
    {5129, DMT_TEXT, 76, 50},   {5130, DMT_TEXT, 126, 10}, {5146, DMT_UINT16, 136, 2},
    {5147, DMT_TEXT, 138, 258}, {5159, DMT_TEXT, 396, 34},
};
const USI_FIELD kSectionB[] = {
    {5150, DMT_TEXT, 432, 66},  {5148, DMT_TEXT, 498, 26},   {5161, DMT_TEXT, 524, 34},
    {5167, DMT_TEXT, 558, 66},  {5165, DMT_UINT8, 624, 1},   {5169, DMT_INT32, 628, 4},
    {5171, DMT_INT32, 632, 4},  {5173, DMT_INT32, 636, 4},   {5178, DMT_UINT16, 640, 2},
    {5180, DMT_TEXT, 642, 50},  {5182, DMT_TEXT, 692, 34},
};
const USI_FIELD kSectionC[] = {
    {5174, DMT_TEXT, 730, 66}, {5175, DMT_TEXT, 796, 34}, {5176, DMT_TEXT, 830, 66},
    {5184, DMT_TEXT, 896, 50}, {5185, DMT_TEXT, 946, 34}, {5183, DMT_UINT8, 980, 1},
};

template <size_t N>
constexpr DWORD CountOf(const USI_FIELD (&)[N]) {
  return static_cast<DWORD>(N);
}

// Where a field of an older layout sits, and where it goes in version 4.
struct Move {
  WORD from;
  WORD to;
  WORD size;
};

// Version 1: six fields at their own offsets.
const Move kVersion1[] = {
    {72, 432, 66}, {138, 498, 26}, {164, 76, 50}, {214, 126, 10}, {224, 136, 2}, {226, 138, 258},
};
// Version 2: section A whole (without a size word before it), then 5150,
// 5148 and 5161.
const Move kVersion2[] = {
    {74, 76, 354},
    {430, 432, 126},
};
// Version 3: section A whole, section B up to 5178 in place, the rest moved.
const Move kVersion3[] = {
    {74, 76, 354}, {432, 432, 210}, {642, 730, 66}, {708, 796, 34}, {742, 830, 66},
    {808, 642, 50}, {858, 692, 34}, {892, 980, 1},  {894, 896, 50}, {944, 946, 34},
};

template <size_t N>
bool Apply(const Move (&moves)[N], const BYTE* stored, DWORD storedBytes, BYTE* target) {
  for (const Move& m : moves) {
    if (static_cast<DWORD>(m.from) + m.size > storedBytes) return false;
  }
  for (const Move& m : moves) memcpy(target + m.to, stored + m.from, m.size);
  return true;
}

}  // namespace

extern "C" {

const USI_FIELD* DM_GetUserSettingInfoFields(DWORD section, DWORD* count) {
  const USI_FIELD* fields = nullptr;
  DWORD n = 0;
  switch (section) {
    case USI_SECTION_A:
      fields = kSectionA;
      n = CountOf(kSectionA);
      break;
    case USI_SECTION_B:
      fields = kSectionB;
      n = CountOf(kSectionB);
      break;
    case USI_SECTION_C:
      fields = kSectionC;
      n = CountOf(kSectionC);
      break;
    default:
      break;
  }
  if (count) *count = n;
  return fields;
}

BOOL DM_IsUserSettingInfoFeature(DWORD featureId) {
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      if (fields[i].featureId == featureId) return TRUE;
    }
  }
  return FALSE;
}

int DM_UpgradeUserSettingInfo(const void* stored, DWORD storedBytes, void* target, int oldLayoutMark) {
  if (!stored || !target || storedBytes < 2) return 0;
  const auto* in = static_cast<const BYTE*>(stored);
  auto* out = static_cast<BYTE*>(target);
  const WORD version = static_cast<WORD>(in[0] | (in[1] << 8));
  bool ok = false;
  switch (version) {
    case 4:
      if (storedBytes < USI_BYTES) return 0;
      memcpy(out, in, USI_BYTES);
      return 1;
    case 1:
      ok = Apply(kVersion1, in, storedBytes, out);
      break;
    case 2:
      ok = Apply(kVersion2, in, storedBytes, out);
      break;
    case 3:
      ok = Apply(kVersion3, in, storedBytes, out);
      break;
    default:
      return 0;
  }
  if (!ok) return 0;
  if ((version == 1 || version == 2) && oldLayoutMark) {
    out[640] = 7;  // feature 5178, 16-bit
    out[641] = 0;
  }
  return 1;
}

}  // extern "C"
