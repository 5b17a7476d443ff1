// The process-wide binding to the data access library.
//
// The use count and the bound entry points change under one lock: the
// engine may create and delete PDEVs on several threads at once, and a
// count changed by two threads together would free the library under a
// live PDEV or load it twice.
#include <cstring>
#include <mutex>

#include "core/util.h"
#include "core/value_access.h"
#include "render/dma_binding.h"
#include "win/locale.h"
#include "win/module.h"

namespace {

typedef DMRESULT (*DmaGetValueFn)(DM_FEATURE_ID, const void*, const void*, DM_VALUE_TYPE*, uint32_t*, void*,
                                  DM_AREA*);
typedef DMRESULT (*DmaSetValueFn)(DM_FEATURE_ID, void*, void*, DM_VALUE_TYPE, uint32_t, const void*);

std::mutex g_bindingLock;
SHORT g_uses = 0;
HMODULE g_library = nullptr;
DmaGetValueFn g_getValue = nullptr;
DmaSetValueFn g_setValue = nullptr;

// The file name must name a file in the library's own folder.
bool IsPlainFileName(const WCHAR* name) {
  if (name[0] == 0) return false;
  for (const WCHAR* p = name; *p; ++p) {
    if (*p == u'\\' || *p == u'/' || *p == u':') return false;
  }
  return !(name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0)));
}

HMODULE LoadDataAccess(HMODULE module) {
  if (module == nullptr) return nullptr;
  WCHAR name[MAX_PATH + 1] = {};
  if (LoadStringW(module, GFX_IDS_DMACCESS_FILE, name, MAX_PATH + 1) <= 0) return nullptr;
  if (!IsPlainFileName(name)) return nullptr;
  // The folder of the graphics library itself: the core's module folder
  // when the core belongs to that module, else the module's own file name.
  WCHAR path[2 * MAX_PATH + 2] = {};
  if (UTIL_GetModuleHandle() == module) {
    if (!UTIL_GetModuleFolder(path, sizeof(path))) return nullptr;
  } else {
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return nullptr;
    int cut = -1;
    for (DWORD i = 0; i < length; ++i) {
      if (path[i] == u'\\') cut = static_cast<int>(i);
    }
    if (cut < 0) return nullptr;
    path[cut + 1] = 0;
  }
  if (lstrlenW(path) + lstrlenW(name) > 2 * MAX_PATH) return nullptr;
  lstrcatW(path, name);
  return LoadLibraryW(path);
}

// The bound reader, binding it on first use; null without a library.
DmaGetValueFn BoundGetValue() {
  std::lock_guard<std::mutex> hold(g_bindingLock);
  if (g_library == nullptr) return nullptr;
  if (g_getValue == nullptr) {
    g_getValue = reinterpret_cast<DmaGetValueFn>(GetProcAddress(g_library, "dma_GetValue"));
  }
  return g_getValue;
}

DmaSetValueFn BoundSetValue() {
  std::lock_guard<std::mutex> hold(g_bindingLock);
  if (g_library == nullptr) return nullptr;
  if (g_setValue == nullptr) {
    g_setValue = reinterpret_cast<DmaSetValueFn>(GetProcAddress(g_library, "dma_SetValue"));
  }
  return g_setValue;
}

const uint8_t* AreaStart(DM_AREA area, const void* devmode, const void* second) {
  switch (area) {
    case DM_AREA_DEVMODE:
      return static_cast<const uint8_t*>(devmode);
    case DM_AREA_EXTENSION:
      return devmode == nullptr ? nullptr : static_cast<const uint8_t*>(devmode) + DM_AREA0_SIZE;
    case DM_AREA_SECOND:
      return static_cast<const uint8_t*>(second);
    default:
      return nullptr;
  }
}

}  // namespace

BOOL GFX_DmaLoad(HMODULE module) {
  std::lock_guard<std::mutex> hold(g_bindingLock);
  if (g_uses == 0x7FFF) return FALSE;
  ++g_uses;
  if (g_uses > 1 && g_library != nullptr) return TRUE;
  if (g_library == nullptr) g_library = LoadDataAccess(module);
  if (g_library == nullptr) {
    --g_uses;
    return FALSE;
  }
  return TRUE;
}

void GFX_DmaUnload(void) {
  HMODULE toFree = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_bindingLock);
    if (g_uses <= 0) return;
    --g_uses;
    if (g_uses == 0 && g_library != nullptr) {
      toFree = g_library;
      g_library = nullptr;
      g_getValue = nullptr;
      g_setValue = nullptr;
    }
  }
  if (toFree != nullptr) FreeLibrary(toFree);
}

LONG GFX_DmaUseCount(void) {
  std::lock_guard<std::mutex> hold(g_bindingLock);
  return g_uses;
}

HMODULE GFX_DmaLibrary(void) {
  std::lock_guard<std::mutex> hold(g_bindingLock);
  return g_library;
}

DMRESULT GFX_DmaGetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                         uint32_t* size, void* value) {
  if (id == DM_FEATURE_ALWAYS_ONE) {
    if (type == nullptr || size == nullptr || value == nullptr) return DMR_FAILED;
    *type = DMT_INT32;
    *size = 4;
    const uint8_t one[4] = {1, 0, 0, 0};
    std::memcpy(value, one, sizeof(one));
    return DMR_OK;
  }
  const DmaGetValueFn read = BoundGetValue();
  if (read == nullptr) return DMR_FAILED;
  DM_AREA area = 0;
  const DMRESULT status = static_cast<DMRESULT>(read(id, devmode, second, type, size, value, &area) & 0xFFFF);
  if (status != DMR_OK) return status;
  if (*type == DMT_TEXT || *type == DMT_BLOCK) {
    // The library hands out the offset inside the value's area.
    uint64_t offset = 0;
    std::memcpy(&offset, value, sizeof(offset));
    const uint8_t* start = AreaStart(area, devmode, second);
    if (start == nullptr) return DMR_FAILED;
    const uint8_t* address = start + offset;
    uint8_t slot[8] = {};
    std::memcpy(slot, &address, sizeof(address));
    std::memcpy(value, slot, sizeof(slot));
  }
  return DMR_OK;
}

DMRESULT GFX_DmaSetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t size,
                         const void* value) {
  const DmaSetValueFn write = BoundSetValue();
  if (write == nullptr) return DMR_FAILED;
  return static_cast<DMRESULT>(write(id, devmode, second, type, size, value) & 0xFFFF);
}
