// Single settings by feature ID for the job preparation.
#include <cstring>

#include "core/driver_temp.h"
#include "core/util.h"
#include "job_prep_internal.h"
#include "win/file.h"
#include "win/module.h"
#include "win/winuser.h"

namespace uiprep {

int64_t Number(const void* devmode, const void* second, DM_FEATURE_ID id, int64_t fallback) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return fallback;
  switch (type) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_INT32_B: {
      int32_t v = 0;
      std::memcpy(&v, slot.b, sizeof v);
      return v;
    }
    case DMT_UINT32: {
      uint32_t v = 0;
      std::memcpy(&v, slot.b, sizeof v);
      return v;
    }
    case DMT_INT16: {
      int16_t v = 0;
      std::memcpy(&v, slot.b, sizeof v);
      return v;
    }
    case DMT_UINT16: {
      uint16_t v = 0;
      std::memcpy(&v, slot.b, sizeof v);
      return v;
    }
    case DMT_UINT8:
      return slot.b[0];
    default:
      return fallback;
  }
}

bool SetNumber(void* devmode, void* second, DM_FEATURE_ID id, int64_t value) {
  DM_VALUE_TYPE stored = 0;
  DM_VALUE_TYPE reported = 0;
  if (DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, devmode, second, nullptr, nullptr, nullptr) !=
      DMR_OK) {
    return false;
  }
  const DM_VALUE_TYPE type = reported != 0 ? reported : stored;
  uint32_t width = 0;
  if (type == DMT_TEXT || type == DMT_BLOCK || !DM_GetValueWidth(id, type, &width)) return false;
  DM_VALUE_SLOT slot{};
  const uint64_t bits = static_cast<uint64_t>(value);
  std::memcpy(slot.b, &bits, sizeof bits);  // little-endian: the low bytes are the value
  return DM_SetValue(id, devmode, second, type, width, &slot) == DMR_OK;
}

const WCHAR* Text(const void* devmode, const void* second, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || slot.p == nullptr) {
    return nullptr;
  }
  const WCHAR* text = static_cast<const WCHAR*>(slot.p);
  // A field that holds no terminator is no text to hand on.
  for (uint32_t i = 0; i < length / sizeof(WCHAR); ++i) {
    if (text[i] == 0) return text;
  }
  return nullptr;
}

bool SetText(void* devmode, void* second, DM_FEATURE_ID id, const WCHAR* text) {
  if (text == nullptr) return false;
  size_t chars = 0;
  while (text[chars] != 0) ++chars;
  DM_VALUE_SLOT slot{};
  slot.p = text;
  return DM_SetValue(id, devmode, second, DMT_TEXT, static_cast<uint32_t>((chars + 1) * sizeof(WCHAR)), &slot) ==
         DMR_OK;
}

}  // namespace uiprep

namespace uiprep {

bool WriteFreshTempFile(const WCHAR* path, const void* bytes, DWORD size, DWORD attributes) {
  if (path == nullptr || !STORE_IsDriverTempFile(path)) return false;
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES && !DeleteFileW(path)) return false;
  int ownerOnly = 0;
  SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), &ownerOnly, FALSE};
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, &sa, CREATE_NEW, attributes, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes, size, &written, nullptr) && written == size;
  const bool closed = CloseHandle(file) != FALSE;
  if (!ok || !closed) {
    DeleteFileW(path);
    return false;
  }
  return true;
}

int ResourceBox(HWND owner, UINT textId, UINT captionId, UINT type) {
  HINSTANCE resources = UTIL_GetResourceInstance();
  WCHAR text[1024] = {};
  WCHAR caption[260] = {};
  if (resources == nullptr || LoadStringW(resources, textId, text, 1024) <= 0) return 0;
  LoadStringW(resources, captionId, caption, 260);
  return MessageBoxW(owner, text, caption, type);
}

}  // namespace uiprep
