// Pieces shared by the defaults, the device-mode rules and the merge: typed
// number reads and writes by feature ID, and small holders.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/ddd_reader.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "win/heap.h"
#include "win/types.h"

namespace dm_settings {

// A slot read as a number of `type`: 2 sign-extended, 3 and 8 zero-extended,
// 1, 4 and 10 signed 32-bit, 5 unsigned 32-bit. False for texts, blocks and
// unknown types.
inline bool SlotNumber(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot, int64_t* value) {
  switch (type) {
    case DMT_INT16:
      *value = static_cast<int16_t>(slot.u & 0xFFFF);
      return true;
    case DMT_UINT16:
      *value = static_cast<uint16_t>(slot.u & 0xFFFF);
      return true;
    case DMT_UINT8:
      *value = static_cast<uint8_t>(slot.u & 0xFF);
      return true;
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_INT32_B:
      *value = static_cast<int32_t>(slot.u & 0xFFFFFFFFu);
      return true;
    case DMT_UINT32:
      *value = static_cast<uint32_t>(slot.u & 0xFFFFFFFFu);
      return true;
    default:
      return false;
  }
}

// Reads a number feature (not its effective value). False when the read
// fails or the feature is a text or block.
inline bool GetNumber(DM_FEATURE_ID id, const void* devmode, const void* second, int64_t* value,
                      DM_VALUE_TYPE* typeOut = nullptr) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  if (!SlotNumber(type, slot, value)) return false;
  if (typeOut) *typeOut = type;
  return true;
}

// Writes a number to a feature with the type its reads hand out (so the
// feature keeps its own type and width). False when the feature cannot be
// read or written.
inline bool PutNumber(DM_FEATURE_ID id, void* devmode, void* second, int64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  uint32_t width = 0;
  if (type == DMT_TEXT || type == DMT_BLOCK || !DM_GetValueWidth(id, type, &width)) return false;
  DM_VALUE_SLOT out{};
  out.u = static_cast<uint64_t>(value);
  if (width < 8) out.u &= (UINT64_C(1) << (8 * width)) - 1;
  return DM_SetValue(id, devmode, second, type, width, &out) == DMR_OK;
}

// Writes a number with a given type and that type's width.
inline bool PutTyped(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, int64_t value) {
  uint32_t width = 0;
  if (!DM_GetValueWidth(id, type, &width) || type == DMT_TEXT || type == DMT_BLOCK) return false;
  DM_VALUE_SLOT out{};
  out.u = static_cast<uint64_t>(value);
  if (width < 8) out.u &= (UINT64_C(1) << (8 * width)) - 1;
  return DM_SetValue(id, devmode, second, type, width, &out) == DMR_OK;
}

// Reads a text feature: the address of the text inside the caller's buffer.
inline bool GetText(DM_FEATURE_ID id, const void* devmode, const void* second, LPCWSTR* text) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT) return false;
  *text = static_cast<LPCWSTR>(slot.p);
  return *text != nullptr;
}

// The size in bytes of a text field.
inline bool TextFieldSize(DM_FEATURE_ID id, uint32_t* size) {
  // Without buffers the lookup cannot give an address, but it still
  // describes the row.
  DM_VALUE_TYPE stored = 0;
  DM_LookupFeature(id, &stored, nullptr, nullptr, size, nullptr, nullptr, nullptr, nullptr, nullptr);
  return stored == DMT_TEXT;
}

// Writes a text into a text feature, cut to what the field holds with its
// terminator. The rest of the field is cleared first so that no old
// characters stay behind the new text.
bool PutTextCut(DM_FEATURE_ID id, void* devmode, void* second, LPCWSTR text);

// A DDD_VALUE as a number: truth values, 16-bit (sign-extended for type 2),
// 32-bit and byte values. False for texts, floats and arrays.
inline bool DddNumber(const DDD_VALUE& v, int64_t* value) {
  if (!v.data || v.size == 0) return false;
  const uint8_t* p = static_cast<const uint8_t*>(v.data);
  uint32_t u32 = 0;
  switch (v.type) {
    case DDD_VT_BOOL:
      if (v.size >= 4) {
        memcpy(&u32, p, 4);
        *value = u32 != 0;
      } else {
        *value = p[0] != 0;
      }
      return true;
    case DDD_VT_BYTE:
      *value = p[0];
      return true;
    case DDD_VT_INT16:
    case DDD_VT_UINT16: {
      if (v.size < 2) return false;
      uint16_t u16 = 0;
      memcpy(&u16, p, 2);
      *value = v.type == DDD_VT_INT16 ? static_cast<int16_t>(u16) : u16;
      return true;
    }
    case DDD_VT_INT32:
    case DDD_VT_UINT32:
    case DDD_VT_NUMBER:
      if (v.size < 4) return false;
      memcpy(&u32, p, 4);
      *value = v.type == DDD_VT_UINT32 ? static_cast<int64_t>(u32) : static_cast<int32_t>(u32);
      return true;
    default:
      return false;
  }
}

// Length of a wide text bounded by `limit` characters.
inline size_t WideLength(LPCWSTR s, size_t limit = SIZE_MAX) {
  size_t n = 0;
  if (!s) return 0;
  while (n < limit && s[n]) ++n;
  return n;
}

// A global-heap block freed at the end of a scope.
struct HeapBlock {
  void* p = nullptr;
  HeapBlock() = default;
  explicit HeapBlock(void* block) : p(block) {}
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  ~HeapBlock() {
    if (p) GlobalFree(p);
  }
  void* release() {
    void* q = p;
    p = nullptr;
    return q;
  }
};

}  // namespace dm_settings
