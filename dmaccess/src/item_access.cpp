// Shared steps of the item calls.
#include "item_access.h"

#include <cstring>

#include "core/value_access.h"
#include "win/locale.h"

namespace dmaccess {

DMA_RESULT ResolveItem(const DMA_CONTEXT* context, DMAID id, Item* item) {
  if (context == nullptr || item == nullptr) return DMA_E_FAILED;
  const DM_FEATURE_ID feature = DMA_MapId(id);
  if (feature == 0) return DMA_E_UNKNOWN_ID;

  DM_VALUE_TYPE type = 0;
  DM_VALUE_TYPE reported = 0;
  uint32_t width = 0;
  uint32_t size = 0;
  const uint8_t* address = nullptr;
  uint64_t offset = 0;
  DM_AREA area = 0;
  if (DM_LookupFeature(feature, &type, &reported, &width, &size, context->devmode, context->tmbInfo, &address,
                       &offset, &area) != DMR_OK ||
      address == nullptr) {
    return DMA_E_FAILED;
  }
  item->id = id;
  item->feature = feature;
  item->type = type;
  item->reportedType = reported;
  item->width = width;
  item->size = size;
  // The buffers are the caller's and writable; the lookup hands out a
  // read-only view of them.
  item->address = const_cast<uint8_t*>(address);
  return DMA_OK;
}

WideCopy::WideCopy(const void* source, uint32_t capacityChars)
    : block(static_cast<size_t>(capacityChars) * sizeof(WCHAR)) {
  if (!block.ok() || source == nullptr || capacityChars == 0) return;
  WCHAR* copy = block.as<WCHAR>();
  std::memcpy(copy, source, static_cast<size_t>(capacityChars) * sizeof(WCHAR));
  while (chars < capacityChars && copy[chars] != 0) ++chars;
}

DMA_RESULT AnsiToWide(const char* text, uint32_t capacityChars, HeapBlock* out, uint32_t* chars) {
  if (text == nullptr || out == nullptr || chars == nullptr) return DMA_E_FAILED;
  if (capacityChars == 0) return DMA_E_TOO_LONG;
  // A text that fits has at most capacityChars - 1 characters, each of at
  // most two bytes: no need to look further for its terminator.
  const size_t maxBytes = 2 * static_cast<size_t>(capacityChars - 1);
  const size_t bytes = strnlen(text, maxBytes + 1);
  if (bytes > maxBytes) return DMA_E_TOO_LONG;

  int wide = 0;
  if (bytes > 0) {
    wide = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes), nullptr, 0);
    if (wide <= 0) return DMA_E_FAILED;
  }
  if (static_cast<uint32_t>(wide) >= capacityChars) return DMA_E_TOO_LONG;

  if (!out->Allocate((static_cast<size_t>(wide) + 1) * sizeof(WCHAR))) return DMA_E_FAILED;
  if (wide > 0 && MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes), out->as<WCHAR>(), wide) != wide) {
    return DMA_E_FAILED;
  }
  out->as<WCHAR>()[wide] = 0;
  *chars = static_cast<uint32_t>(wide);
  return DMA_OK;
}

int64_t WideToAnsiLength(const WCHAR* wide, uint32_t chars) {
  if (chars == 0) return 0;
  if (wide == nullptr) return -1;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(chars), nullptr, 0, nullptr, nullptr);
  return bytes > 0 ? bytes : -1;
}

bool WideToAnsi(const WCHAR* wide, uint32_t chars, char* buffer, uint32_t bufferBytes) {
  if (buffer == nullptr || bufferBytes == 0) return false;
  if (chars == 0) {
    buffer[0] = 0;
    return true;
  }
  const int64_t needed = WideToAnsiLength(wide, chars);
  if (needed < 0 || static_cast<uint64_t>(needed) >= bufferBytes) return false;
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(chars), buffer,
                                          static_cast<int>(needed), nullptr, nullptr);
  if (written != needed) return false;
  buffer[written] = 0;
  return true;
}

}  // namespace dmaccess
