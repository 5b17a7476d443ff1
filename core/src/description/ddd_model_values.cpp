// Description model: copies of values and texts, and the comparisons of
// option values.
#include <cmath>

#include "ddd_model_internal.h"
#include "win/heap.h"
#include "win/locale.h"

namespace ddd_model {

namespace {

WORD Load16(const void* p) {
  const BYTE* b = static_cast<const BYTE*>(p);
  return static_cast<WORD>(b[0] | (b[1] << 8));
}

DWORD Load32(const void* p) {
  const BYTE* b = static_cast<const BYTE*>(p);
  return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
         (static_cast<DWORD>(b[3]) << 24);
}

// Width of the number kept in a value of this type; 0 for texts and types
// that hold no plain number.
DWORD NumberWidth(BYTE type) {
  switch (type) {
    case DDD_VT_BOOL:
    case DDD_VT_INT32:
    case DDD_VT_UINT32:
    case DDD_VT_NUMBER:
      return 4;
    case DDD_VT_INT16:
    case DDD_VT_UINT16:
      return 2;
    case DDD_VT_BYTE:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void* Alloc(size_t bytes) { return GlobalAlloc(GPTR, bytes ? bytes : 1); }

void Free(void* block) {
  if (block) GlobalFree(block);
}

size_t TextLength(LPCWSTR s) {
  size_t n = 0;
  if (s) {
    while (s[n]) ++n;
  }
  return n;
}

WCHAR* CopyText(LPCWSTR s) {
  const size_t n = TextLength(s);
  WCHAR* copy = static_cast<WCHAR*>(Alloc((n + 1) * sizeof(WCHAR)));
  if (copy && n) memcpy(copy, s, n * sizeof(WCHAR));
  return copy;
}

bool EqualNoCase(LPCWSTR a, LPCWSTR b) { return a && b && lstrcmpiW(a, b) == 0; }

DWORD FormatOf(const DDD_RECORD* record) { return record ? DDD_GetFormatVersion(record->reader) : 0; }

DDD_STATUS CopyValue(const DDD_VALUE& src, DDD_VALUE* dst) {
  DDD_VALUE out;
  memset(&out, 0, sizeof(out));
  out.type = src.type;
  if (src.data && src.count > 0) {
    if (src.type == DDD_VT_TEXT) {
      WCHAR* text = CopyText(static_cast<LPCWSTR>(src.data));
      if (!text) return DDD_ERR_MEMORY;
      out.data = text;
      out.count = 1;
    } else {
      const size_t bytes = static_cast<size_t>(src.size) * src.count;
      if (bytes > 0) {
        void* copy = Alloc(bytes);
        if (!copy) return DDD_ERR_MEMORY;
        memcpy(copy, src.data, bytes);
        out.data = copy;
        out.count = src.count;
      }
    }
    if (out.data) {
      out.size = src.size;
      out.owned = 1;
    }
  }
  DDD_FreeValue(dst);
  *dst = out;
  return DDD_OK;
}

DDD_STATUS SetNumber(DDD_VALUE* value, DWORD number) {
  const DWORD width = NumberWidth(value->type);
  if (width && value->data && value->count == 1 && value->size >= width) {
    if (!value->owned) {
      // Raw values point into the file buffer, which is never written.
      DDD_VALUE copy;
      memset(&copy, 0, sizeof(copy));
      DDD_STATUS s = CopyValue(*value, &copy);
      if (s != DDD_OK) return s;
      *value = copy;
    }
    BYTE* b = static_cast<BYTE*>(value->data);
    for (DWORD i = 0; i < width; ++i) b[i] = static_cast<BYTE>(number >> (8 * i));
    return DDD_OK;
  }
  WORD* word = static_cast<WORD*>(Alloc(sizeof(WORD)));
  if (!word) return DDD_ERR_MEMORY;
  *word = static_cast<WORD>(number);
  DDD_FreeValue(value);
  value->type = DDD_VT_UINT16;
  value->owned = 1;
  value->size = 2;
  value->count = 1;
  value->data = word;
  return DDD_OK;
}

DDD_STATUS SetText(DDD_VALUE* value, LPCWSTR text) {
  WCHAR* copy = CopyText(text);
  if (!copy) return DDD_ERR_MEMORY;
  DDD_FreeValue(value);
  value->type = DDD_VT_TEXT;
  value->owned = 1;
  // Not read from a file: the size is that of the wide text with its NUL.
  const size_t bytes = (TextLength(copy) + 1) * sizeof(WCHAR);
  value->size = static_cast<WORD>(bytes > 0xFFFF ? 0xFFFF : bytes);
  value->count = 1;
  value->data = copy;
  return DDD_OK;
}

bool ValueNumber(const DDD_VALUE& v, bool signExtend16, DWORD* number) {
  if (!v.data || v.count == 0) return false;
  switch (v.type) {
    case DDD_VT_BOOL:
    case DDD_VT_INT32:
    case DDD_VT_UINT32:
    case DDD_VT_NUMBER:
    case DDD_VT_FLOAT:
      if (v.size < 4) return false;
      *number = Load32(v.data);
      return true;
    case DDD_VT_INT16:
    case DDD_VT_UINT16: {
      if (v.size < 2) return false;
      const WORD w = Load16(v.data);
      *number = signExtend16 ? static_cast<DWORD>(static_cast<LONG>(static_cast<SHORT>(w))) : w;
      return true;
    }
    case DDD_VT_BYTE:
      if (v.size < 1) return false;
      *number = *static_cast<const BYTE*>(v.data);
      return true;
    default:
      return false;
  }
}

bool ValueKey(const DDD_VALUE& v, DWORD* slot, const void** key) {
  if (v.type == DDD_VT_TEXT) {
    if (!v.data) return false;
    *key = v.data;
    return true;
  }
  if (!ValueNumber(v, false, slot)) return false;
  *key = slot;
  return true;
}

bool OptionValueMatches(const DDD_VALUE& option, const void* key) {
  if (!key || !option.data || option.count == 0) return false;
  switch (option.type) {
    case DDD_VT_BOOL:
    case DDD_VT_INT32:
    case DDD_VT_UINT32:
    case DDD_VT_NUMBER: {
      DWORD n = 0;
      return ValueNumber(option, false, &n) && n == Load32(key);
    }
    case DDD_VT_INT16:
    case DDD_VT_UINT16:
      return option.size >= 2 && Load16(option.data) == Load16(key);
    case DDD_VT_TEXT: {
      LPCWSTR a = static_cast<LPCWSTR>(option.data);
      LPCWSTR b = static_cast<LPCWSTR>(key);
      size_t i = 0;
      while (a[i] && a[i] == b[i]) ++i;
      return a[i] == b[i];
    }
    case DDD_VT_FLOAT: {
      if (option.size < 4) return false;
      float a, b;
      memcpy(&a, option.data, 4);
      memcpy(&b, key, 4);
      return !std::isnan(a) && !std::isnan(b) && a == b;
    }
    case DDD_VT_BYTE:
      return option.size >= 1 && *static_cast<const BYTE*>(option.data) == *static_cast<const BYTE*>(key);
    default:
      return false;
  }
}

}  // namespace ddd_model
