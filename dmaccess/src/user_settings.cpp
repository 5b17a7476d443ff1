// The per-user settings record (USER_SETTING_INFO) filled from and stored
// into the second settings buffer. The record's layout is the core's own
// table, so that the record this library hands out is the one the driver
// libraries store.
#include <cstring>

#include "core/user_store.h"
#include "core/value_access.h"
#include "item_access.h"
#include "record_fields.h"

using dmaccess::Field;
using dmaccess::HeapBlock;

namespace {

// Item 5163 = 1: a record of version 1 or 2 came from the old layout.
constexpr DM_FEATURE_ID kOldLayoutFeature = 5163;

// The header group: layout words and the model family code.
const Field kHeaderFields[] = {
    {8203, DMT_UINT16, 2, 2},
    {8204, DMT_UINT16, 4, 2},
    {5137, DMT_UINT16, 6, 2},
};

constexpr DWORD kSections[] = {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C};

Field FieldOf(const USI_FIELD& f) { return Field{f.featureId, f.valueType, f.offset, f.size}; }

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_GetUserSettingInfo(DMA_CONTEXT* context, void* buffer, DWORD* size) {
  if (context == nullptr || size == nullptr) return DMA_E_FAILED;
  if (buffer == nullptr) {
    if (*size != 0) return DMA_E_FAILED;
    *size = USI_BYTES;
    return DMA_E_MORE_DATA;
  }
  if (*size < USI_BYTES) return DMA_E_MORE_DATA;

  // Built in a work record first: the caller's buffer only ever receives a
  // whole record.
  HeapBlock work(USI_BYTES);
  if (!work.ok()) return DMA_E_FAILED;
  uint8_t* record = work.as<uint8_t>();
  Put16(record + USI_OFFSET_VERSION, USI_VERSION);

  HeapBlock name;
  uint32_t chars = 0;
  const size_t modelBytes = strnlen(context->modelName, sizeof(context->modelName));
  if (modelBytes == sizeof(context->modelName)) return DMA_E_FAILED;
  if (dmaccess::AnsiToWide(context->modelName, USI_MODEL_NAME_BYTES / 2, &name, &chars) != DMA_OK) {
    return DMA_E_FAILED;
  }
  std::memcpy(record + USI_OFFSET_MODEL_NAME, name.as<WCHAR>(), static_cast<size_t>(chars) * sizeof(WCHAR));

  for (const Field& f : kHeaderFields) {
    if (!dmaccess::ReadField(context, record, f)) return DMA_E_FAILED;
  }
  for (DWORD section : kSections) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      if (!dmaccess::ReadField(context, record, FieldOf(fields[i]))) return DMA_E_FAILED;
    }
  }
  Put16(record + USI_OFFSET_FLAGS, USI_SECTIONS_ALL);
  std::memcpy(buffer, record, USI_BYTES);
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_SetUserSettingInfo(DMA_CONTEXT* context, const void* record) {
  if (context == nullptr || record == nullptr) return DMA_E_FAILED;
  HeapBlock work(USI_BYTES);
  if (!work.ok()) return DMA_E_FAILED;

  DWORD oldLayout = 0;
  if (!dmaccess::ReadNumber(context, kOldLayoutFeature, &oldLayout)) return DMA_E_FAILED;
  // The caller gives no size: a record is as long as its version's layout,
  // which the conversion reads no further than.
  if (!DM_UpgradeUserSettingInfo(record, USI_BYTES, work.as<void>(), oldLayout == 1 ? 1 : 0)) return DMA_E_FAILED;

  for (DWORD section : kSections) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      if (!dmaccess::WriteField(context, work.as<uint8_t>(), FieldOf(fields[i]))) return DMA_E_FAILED;
    }
  }
  return DMA_OK;
}
