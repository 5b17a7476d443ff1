// The XML job ticket, made by the special-pages library's ticket maker.
//
// The library is named by the description (named text 25) and loaded from
// the driver's own folder for each call; its four entry points are bound by
// name. A device or job that needs no ticket, a library that is not
// installed and a library without the four entry points all mean "no
// ticket": the job then starts with the UEL.
#include <cstring>
#include <string>
#include <vector>

#include "core/job_header.h"
#include "core/util.h"
#include "core/value_access.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

typedef void* (*InitializeFn)(HANDLE printer);
typedef BOOL (*SetSPSettingFn)(void* maker, const BYTE* blob, DWORD size, const DWORD* options);
typedef BOOL (*GetTaviFn)(void* maker, char* buffer, DWORD length, DWORD* needed);
typedef BOOL (*FinalizeFn)(void* maker);

constexpr DM_FEATURE_ID kPageLayout = 321;
constexpr LONG kPageLayoutBooklet = 2;

// The loaded library, freed on every way out.
struct Library {
  HMODULE module = nullptr;
  ~Library() {
    if (module) FreeLibrary(module);
  }
};

// The maker's handle, finalized on every way out.
struct Maker {
  FinalizeFn finalize = nullptr;
  void* handle = nullptr;
  ~Maker() {
    if (handle && finalize) finalize(handle);
  }
};

template <typename Fn>
Fn Bind(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace

extern "C" LONG JOB_MakeJobTicket(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, const BYTE* blob,
                                  DWORD blobSize, BYTE* out, DWORD capacity) {
  if (!model || !model->mainReader || !printer) return JOB_ERR_ARGUMENT;
  if (!blob || blobSize == 0) return 0;
  DDD_DEVICE_FLAGS flags;
  if (!DDD_GetDeviceFlags(model->mainReader, &flags)) return JOB_ERR_DEVICE_FLAGS;
  if (!DDD_TestDeviceFlag(&flags, DDD_DEVICE_FLAG(61))) return 0;

  WCHAR path[2 * MAX_PATH] = {};
  if (!UTIL_GetModuleFolder(path, sizeof(path))) return JOB_ERR_ATTRIBUTE;
  LPWSTR name = nullptr;
  if (DDD_GetNamedText(model->mainReader, DDD_TEXT_SPECIAL_PAGES, &name) != DDD_OK || !name) return JOB_ERR_ATTRIBUTE;
  const size_t folderChars = std::char_traits<WCHAR>::length(path);
  const size_t nameChars = std::char_traits<WCHAR>::length(name);
  if (folderChars + nameChars + 1 > sizeof(path) / sizeof(WCHAR)) {
    GlobalFree(name);
    return JOB_ERR_ATTRIBUTE;
  }
  memcpy(path + folderChars, name, (nameChars + 1) * sizeof(WCHAR));
  GlobalFree(name);

  // A special-pages library that is not installed means no ticket: the
  // job prints without one. One that is there but cannot be loaded is an
  // error of the installation.
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
  Library library;
  library.module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library.module) return JOB_ERR_ATTRIBUTE;
  auto initialize = Bind<InitializeFn>(library.module, "TAVIMaker_Initialize");
  auto setSetting = Bind<SetSPSettingFn>(library.module, "TAVIMaker_SetSPSetting");
  auto getTavi = Bind<GetTaviFn>(library.module, "TAVIMaker_GetTavi");
  auto finalize = Bind<FinalizeFn>(library.module, "TAVIMaker_finalize");
  if (!initialize || !setSetting || !getTavi || !finalize) return 0;

  Maker maker;
  maker.finalize = finalize;
  maker.handle = initialize(printer);
  if (!maker.handle) return 0;

  if (!devmode) return JOB_ERR_TICKET_SIZE;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(kPageLayout, devmode, second, &type, &length, &slot) != DMR_OK) return JOB_ERR_TICKET_SIZE;
  const LONG layout = length == 1 ? static_cast<LONG>(slot.u & 0xFF)
                      : length == 2 ? static_cast<LONG>(slot.u & 0xFFFF)
                                    : static_cast<LONG>(slot.u & 0xFFFFFFFFu);
  const DWORD options[2] = {1, layout == kPageLayoutBooklet ? 1u : 0u};
  if (!setSetting(maker.handle, blob, blobSize, options)) return 0;

  DWORD needed = 0;
  BOOL ok = getTavi(maker.handle, nullptr, 0, &needed);
  if (!ok && needed == 0) return JOB_ERR_TICKET_SIZE;
  if (ok && needed == 0) return 0;
  if (needed > 0x7FFFFFFF) return JOB_ERR_TICKET_SIZE;
  if (!out) return static_cast<LONG>(needed);

  std::vector<char> block;
  try {
    block.assign(needed, 0);
  } catch (...) {
    return JOB_ERR_TICKET_MEMORY;
  }
  DWORD again = needed;
  if (!getTavi(maker.handle, block.data(), needed, &again)) return JOB_ERR_TICKET_COPY;
  // The library's text is outside input: only the bytes up to its NUL
  // within the block it was given count.
  const size_t textLength = strnlen(block.data(), block.size());
  if (textLength > capacity) return JOB_ERR_NO_ROOM;
  memcpy(out, block.data(), textLength);
  if (textLength < capacity) out[textLength] = 0;
  return static_cast<LONG>(textLength);
}
