// The field tables of the setting-set records and the two routines that
// move a record's fields between the record and the settings.
#include "record_fields.h"

#include <cstring>

#include "core/value_access.h"
#include "item_access.h"

namespace dmaccess {
namespace {

const Field kStampFields[] = {
    {297, DMT_TEXT, 0, 66},    {299, DMT_TEXT, 66, 130},  {301, DMT_UINT32, 196, 4},
    {300, DMT_UINT8, 200, 1},  {1287, DMT_INT32, 204, 4}, {302, DMT_UINT8, 208, 1},
    {303, DMT_UINT16, 210, 2}, {1288, DMT_INT32, 212, 4}, {304, DMT_BLOCK, 216, 92},
};
const Field kTextSetFields[] = {
    {1819, DMT_TEXT, 0, 82},    {1820, DMT_TEXT, 82, 82},  {1821, DMT_TEXT, 164, 418},
    {1822, DMT_TEXT, 582, 62},  {1823, DMT_TEXT, 644, 62},
};
// The four values of a PAPER_MARGIN as the settings hold them.
const Field kMarginValueFields[] = {
    {1827, DMT_SINT32, 0, 4}, {1828, DMT_SINT32, 4, 4}, {1826, DMT_SINT32, 8, 4}, {1825, DMT_SINT32, 12, 4},
};
// 1813's field (9 characters) is wider than its setting (5 characters).
const Field kFaxDestinationFields[] = {
    {1794, DMT_UINT16, 0, 2},   {1795, DMT_TEXT, 2, 258},   {1796, DMT_UINT16, 260, 2},
    {1797, DMT_TEXT, 262, 82},  {1798, DMT_TEXT, 344, 166}, {1810, DMT_UINT16, 510, 2},
    {1811, DMT_UINT16, 512, 2}, {1812, DMT_UINT16, 514, 2}, {1813, DMT_TEXT, 516, 18},
    {1814, DMT_UINT16, 534, 2}, {1815, DMT_UINT16, 536, 2}, {1816, DMT_TEXT, 538, 120},
    {1817, DMT_TEXT, 658, 42},  {1818, DMT_TEXT, 700, 42},
};

template <size_t N>
const Field* Table(const Field (&table)[N], uint32_t* count) {
  *count = static_cast<uint32_t>(N);
  return table;
}

bool IsNumber(DM_VALUE_TYPE type) { return type != DMT_TEXT && type != DMT_BLOCK; }

// The stored bytes of a text or block setting.
bool Locate(const DMA_CONTEXT* context, DM_FEATURE_ID feature, const uint8_t** address, uint32_t* size) {
  return DM_LookupFeature(feature, nullptr, nullptr, nullptr, size, context->devmode, context->tmbInfo, address,
                          nullptr, nullptr) == DMR_OK &&
         *address != nullptr;
}

}  // namespace

const Field* KindFields(DWORD kind, uint32_t* count) {
  switch (kind) {
    case DMA_KIND_STAMP:
      return Table(kStampFields, count);
    case DMA_KIND_TEXT_SET:
      return Table(kTextSetFields, count);
    case DMA_KIND_PAPER_MARGIN:
      return Table(kMarginValueFields, count);
    case DMA_KIND_FAX_DESTINATION:
      return Table(kFaxDestinationFields, count);
    default:
      *count = 0;
      return nullptr;
  }
}

bool ReadNumber(const DMA_CONTEXT* context, DM_FEATURE_ID feature, DWORD* value) {
  DM_VALUE_SLOT slot{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_AREA area = 0;
  if (dma_GetValue(feature, context->devmode, context->tmbInfo, &type, &length, &slot, &area) != DMR_OK) {
    return false;
  }
  if (!IsNumber(type)) return false;
  DWORD result = 0;
  std::memcpy(&result, slot.b, length < sizeof(result) ? length : sizeof(result));
  *value = result;
  return true;
}

bool WriteNumber(DMA_CONTEXT* context, DM_FEATURE_ID feature, DM_VALUE_TYPE type, uint32_t width, DWORD value) {
  uint32_t slotWidth = 0;
  if (!DM_GetValueWidth(feature, type, &slotWidth)) return false;
  DM_VALUE_SLOT slot{};
  const DWORD masked = width >= 4 ? value : value & ((1u << (8 * width)) - 1);
  slot.u = masked;
  return dma_SetValue(feature, context->devmode, context->tmbInfo, type, slotWidth, &slot) == DMR_OK;
}

bool ReadField(const DMA_CONTEXT* context, uint8_t* record, const Field& field) {
  uint8_t* out = record + field.offset;
  if (IsNumber(field.type)) {
    DWORD value = 0;
    if (!ReadNumber(context, field.feature, &value)) return false;
    for (uint32_t i = 0; i < field.width; ++i) out[i] = i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
    return true;
  }
  const uint8_t* stored = nullptr;
  uint32_t size = 0;
  if (!Locate(context, field.feature, &stored, &size)) return false;
  std::memset(out, 0, field.width);
  std::memcpy(out, stored, size < field.width ? size : field.width);
  return true;
}

bool WriteField(DMA_CONTEXT* context, const uint8_t* record, const Field& field) {
  const uint8_t* in = record + field.offset;
  if (IsNumber(field.type)) {
    DWORD value = 0;
    for (uint32_t i = 0; i < field.width && i < 4; ++i) value |= static_cast<DWORD>(in[i]) << (8 * i);
    return WriteNumber(context, field.feature, field.type, field.width, value);
  }
  if (field.type == DMT_BLOCK) {
    // The setting takes a whole block of its own size: never more than
    // the field holds.
    const uint8_t* stored = nullptr;
    uint32_t size = 0;
    if (!Locate(context, field.feature, &stored, &size) || size > field.width) return false;
  }
  // An aligned copy with room for a terminator the field may lack.
  HeapBlock copy(static_cast<size_t>(field.width) + sizeof(WCHAR));
  if (!copy.ok()) return false;
  std::memcpy(copy.as<uint8_t>(), in, field.width);
  uint32_t length = field.width;
  if (field.type == DMT_TEXT) {
    const WCHAR* text = copy.as<const WCHAR>();
    uint32_t units = 0;
    while (units < field.width / 2 && text[units] != 0) ++units;
    length = 2 * units + 2;
  }
  DM_VALUE_SLOT slot{};
  slot.p = copy.as<const void>();
  return dma_SetValue(field.feature, context->devmode, context->tmbInfo, field.type, length, &slot) == DMR_OK;
}

}  // namespace dmaccess
