// Numbers by DMAID: DMA_GetValue and DMA_SetValue.
#include <cstring>

#include "core/value_access.h"
#include "item_access.h"

using dmaccess::Item;

namespace {

// The checks both calls make before touching a value: fax texts and text
// items are no numbers, LOGFONT items neither.
DMA_RESULT ResolveNumber(const DMA_CONTEXT* context, DWORD dmaId, Item* item) {
  const DMAID id = dmaccess::ToDmaId(dmaId);
  if (dmaccess::IsFaxTextId(id)) return DMA_E_NOT_A_NUMBER;
  const DMA_RESULT r = dmaccess::ResolveItem(context, id, item);
  if (r != DMA_OK) return r;
  if (item->type == DMT_TEXT) return DMA_E_NOT_A_NUMBER;
  if (item->type == DMT_BLOCK) return DMA_E_LOGFONT_ITEM;
  return DMA_OK;
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_GetValue(DMA_CONTEXT* context, DWORD dmaId, DWORD* value) {
  Item item{};
  const DMA_RESULT r = ResolveNumber(context, dmaId, &item);
  if (r != DMA_OK) return r;
  if (value == nullptr) return DMA_E_FAILED;

  *value = 0;
  // The typed read may fill the whole 8-byte slot (a bit feature reported
  // as one byte still writes its 32-bit word); only the value's own width
  // reaches the caller's 32 bits, zero-extended.
  DM_VALUE_SLOT slot{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_AREA area = 0;
  if (dma_GetValue(item.feature, context->devmode, context->tmbInfo, &type, &length, &slot, &area) != DMR_OK) {
    return DMA_E_FAILED;
  }
  if (type == DMT_TEXT || type == DMT_BLOCK) return DMA_E_FAILED;
  DWORD result = 0;
  std::memcpy(&result, slot.b, length < sizeof(result) ? length : sizeof(result));
  *value = result;
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_SetValue(DMA_CONTEXT* context, DWORD dmaId, DWORD value) {
  Item item{};
  const DMA_RESULT r = ResolveNumber(context, dmaId, &item);
  if (r != DMA_OK) return r;

  // The item's stored type with its width: the write takes that many low
  // bytes of the value and applies the item's own checks.
  DM_VALUE_SLOT slot{};
  slot.u = value;
  if (dma_SetValue(item.feature, context->devmode, context->tmbInfo, item.type, item.width, &slot) != DMR_OK) {
    return DMA_E_FAILED;
  }
  return DMA_OK;
}
