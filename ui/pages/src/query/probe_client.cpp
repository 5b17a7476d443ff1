// The device probe's ten exports, each reached by loading the probe for
// the one call.
#include "ui/pages/probe_client.h"

#include <mutex>
#include <string>

#include "win/module.h"

namespace {

std::mutex g_pathLock;
std::u16string g_path;

std::u16string KeptPath() {
  std::lock_guard<std::mutex> hold(g_pathLock);
  return g_path;
}

// Loads the probe, binds `name`, runs `call` with the export and frees the
// probe; `unavailable` when the module or the export is missing.
template <typename Fn, typename Result, typename Call>
Result WithExport(const char* name, Result unavailable, Call call) {
  const std::u16string path = KeptPath();
  if (path.empty()) return unavailable;
  // The probe finds its own libraries in its folder.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return unavailable;
  Result result = unavailable;
  if (auto fn = reinterpret_cast<Fn>(GetProcAddress(module, name))) result = call(fn);
  FreeLibrary(module);
  return result;
}

}  // namespace

extern "C" {

int PAGE_ProbeSetModulePath(LPCWSTR path) {
  if (path == nullptr) return 0;
  std::u16string cut(path);
  if (cut.size() > PAGE_PROBE_PATH_CHARS) cut.resize(PAGE_PROBE_PATH_CHARS);
  std::lock_guard<std::mutex> hold(g_pathLock);
  if (g_path.empty()) {
    g_path = cut;
    return !g_path.empty();
  }
  return g_path == path ? 1 : 0;
}

int PAGE_ProbeBindLoader(void) { return 1; }

void* PAGE_ProbeOpenDevice(const char* addressLibrary, const char* statusLibrary) {
  using Fn = void* (*)(const char*, const char*);
  return WithExport<Fn, void*>("DEVPROBE_OpenDevice", nullptr,
                               [&](Fn fn) { return fn(addressLibrary, statusLibrary); });
}

int32_t PAGE_ProbeCloseDevice(void* device) {
  using Fn = int32_t (*)(void*);
  return WithExport<Fn, int32_t>("DEVPROBE_CloseDevice", 1, [&](Fn fn) { return fn(device); });
}

int32_t PAGE_ProbeSelectDevice(void* device, HWND owner, const char* portName, const char* modelName,
                               const char* filter) {
  using Fn = int32_t (*)(void*, HWND, const char*, const char*, const char*);
  return WithExport<Fn, int32_t>("DEVPROBE_SelectDevice", 1,
                                 [&](Fn fn) { return fn(device, owner, portName, modelName, filter); });
}

int32_t PAGE_ProbeSetAttribute(void* device, const char* name, const void* value) {
  using Fn = int32_t (*)(void*, const char*, const void*);
  return WithExport<Fn, int32_t>("DEVPROBE_SetAttribute", 1, [&](Fn fn) { return fn(device, name, value); });
}

int32_t PAGE_ProbeGetValueBoolean(void* device, const char* name, uint16_t index, BOOL* value) {
  using Fn = int32_t (*)(void*, const char*, uint32_t, BOOL*);
  return WithExport<Fn, int32_t>("DEVPROBE_GetValueBoolean", 1, [&](Fn fn) { return fn(device, name, index, value); });
}

int32_t PAGE_ProbeGetValueInteger(void* device, const char* name, uint16_t index, int32_t* value) {
  using Fn = int32_t (*)(void*, const char*, uint32_t, int32_t*);
  return WithExport<Fn, int32_t>("DEVPROBE_GetValueInteger", 1, [&](Fn fn) { return fn(device, name, index, value); });
}

int32_t PAGE_ProbeGetValueUInteger(void* device, const char* name, uint16_t index, uint32_t* value) {
  using Fn = int32_t (*)(void*, const char*, uint32_t, uint32_t*);
  return WithExport<Fn, int32_t>("DEVPROBE_GetValueUInteger", 1,
                                 [&](Fn fn) { return fn(device, name, index, value); });
}

int32_t PAGE_ProbeGetValueString(void* device, const char* name, uint16_t index, char* buffer) {
  using Fn = int32_t (*)(void*, const char*, uint32_t, char*);
  const int32_t result =
      WithExport<Fn, int32_t>("DEVPROBE_GetValueString", 1, [&](Fn fn) { return fn(device, name, index, buffer); });
  // Whatever the probe wrote, the text ends within its 256 bytes.
  if (buffer != nullptr) buffer[255] = '\0';
  return result;
}

int32_t PAGE_ProbeGetNumberOfInputTrayInfo(void* device, uint32_t* count) {
  using Fn = int32_t (*)(void*, uint32_t*);
  return WithExport<Fn, int32_t>("DEVPROBE_GetNumberOfInputTrayInfo", 1, [&](Fn fn) { return fn(device, count); });
}

int32_t PAGE_ProbeGetInputTrayInfo(void* device, uint16_t index, STAT_TRAY_RECORD* record) {
  using Fn = int32_t (*)(void*, uint32_t, STAT_TRAY_RECORD*);
  return WithExport<Fn, int32_t>("DEVPROBE_GetInputTrayInfo", 1, [&](Fn fn) { return fn(device, index, record); });
}

}  // extern "C"
