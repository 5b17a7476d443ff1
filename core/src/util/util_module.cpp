// The driver's own module, its folder, and the resource module that holds
// every text and dialog the driver shows.
//
// The resource module is loaded by the file name that string 32767 of the
// driver's own string table gives, from the driver's own folder, and lives
// from the first use to the last matching leave. Every exported entry point
// of the user-interface library takes one use on entry and gives it back on
// exit, so the module stays loaded for a call and is freed when the
// outermost call ends.

#include <mutex>

#include "core/util.h"
#include "util_internal.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/sysinfo.h"

namespace {

// Room for a path: MAX_PATH characters and the NUL.
constexpr int kPathRoom = MAX_PATH + 1;

HMODULE g_ownModule = nullptr;

// The module folder is read once and then handed out from here.
std::mutex g_folderLock;
bool g_folderKnown = false;
WCHAR g_folder[kPathRoom] = {};

// The resource module and its use count change together under this lock;
// it is recursive because UTIL_GetResourceModule enters while holding it.
std::recursive_mutex g_resourceLock;
HMODULE g_resourceModule = nullptr;
unsigned g_resourceUses = 0;

// Reads the folder of the own module into g_folder; false when it has none.
bool LoadModuleFolder() {
  if (!g_ownModule) return false;
  WCHAR path[kPathRoom] = {};
  const DWORD length = GetModuleFileNameW(g_ownModule, path, kPathRoom);
  if (length == 0 || length >= static_cast<DWORD>(kPathRoom)) return false;
  int cut = -1;
  for (DWORD i = 0; i < length; ++i) {
    if (path[i] == u'\\') cut = static_cast<int>(i);
  }
  if (cut < 0) return false;
  path[cut + 1] = 0;
  lstrcpynW(g_folder, path, kPathRoom);
  return true;
}

// A resource module's file name must stay in the driver's folder: a name
// with a folder or drive part would load a file from elsewhere.
bool IsPlainFileName(const WCHAR* name) {
  for (const WCHAR* p = name; *p; ++p) {
    if (*p == u'\\' || *p == u'/' || *p == u':') return false;
  }
  return name[0] != 0 && !(name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0)));
}

// Loads the resource module; called with the lock held, count 0.
HMODULE LoadResourceModule() {
  if (!g_ownModule) return nullptr;  // the program's own strings are not the driver's
  WCHAR name[MAX_PATH] = {};  // at most 259 characters
  if (LoadStringW(g_ownModule, UTIL_IDS_RESOURCE_MODULE, name, MAX_PATH) <= 0) return nullptr;
  if (!IsPlainFileName(name)) return nullptr;
  WCHAR path[kPathRoom] = {};
  if (!UTIL_GetModuleFolder(path, sizeof(path))) return nullptr;
  if (lstrlenW(path) + lstrlenW(name) > MAX_PATH) return nullptr;
  lstrcatW(path, name);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
}

// Loads resource string `id` of the resource module into buffer; its length.
int LoadResourceText(UINT id, WCHAR* buffer, int bufferChars) {
  buffer[0] = 0;
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (!resources) return 0;
  const int length = LoadStringW(resources, id, buffer, bufferChars);
  if (length <= 0) {
    buffer[0] = 0;
    return 0;
  }
  return length;
}

}  // namespace

namespace core_util {

void ResetModuleState() {
  {
    std::lock_guard<std::mutex> guard(g_folderLock);
    g_folderKnown = false;
    g_folder[0] = 0;
  }
  std::lock_guard<std::recursive_mutex> guard(g_resourceLock);
  if (g_resourceModule) FreeLibrary(g_resourceModule);
  g_resourceModule = nullptr;
  g_resourceUses = 0;
}

void ResetProcessState() {
  ResetModuleState();
  ResetCountryState();
  ResetSystemInfoState();
}

void ResourceModuleState(HMODULE* module, unsigned* uses) {
  std::lock_guard<std::recursive_mutex> guard(g_resourceLock);
  if (module) *module = g_resourceModule;
  if (uses) *uses = g_resourceUses;
}

}  // namespace core_util

extern "C" {

void UTIL_SetModuleHandle(HMODULE module) {
  g_ownModule = module;
  std::lock_guard<std::mutex> guard(g_folderLock);
  g_folderKnown = false;
  g_folder[0] = 0;
}

HMODULE UTIL_GetModuleHandle(void) { return g_ownModule; }

BOOL UTIL_GetModuleFolder(LPWSTR buffer, DWORD bufferBytes) {
  if (!buffer) return FALSE;
  if (bufferBytes >= sizeof(WCHAR)) buffer[0] = 0;
  if (bufferBytes < 2 * MAX_PATH) return FALSE;
  std::lock_guard<std::mutex> guard(g_folderLock);
  if (!g_folderKnown) g_folderKnown = LoadModuleFolder();
  if (!g_folderKnown) return FALSE;
  lstrcpynW(buffer, g_folder, static_cast<int>(bufferBytes / sizeof(WCHAR)));
  return TRUE;
}

void UTIL_EnterResourceModule(void) {
  std::lock_guard<std::recursive_mutex> guard(g_resourceLock);
  if (g_resourceUses == 0 && !g_resourceModule) g_resourceModule = LoadResourceModule();
  if (g_resourceModule) ++g_resourceUses;
}

void UTIL_LeaveResourceModule(void) {
  std::lock_guard<std::recursive_mutex> guard(g_resourceLock);
  if (g_resourceUses == 0) return;
  if (g_resourceUses == 1 && g_resourceModule) {
    FreeLibrary(g_resourceModule);
    g_resourceModule = nullptr;
  }
  --g_resourceUses;
}

HMODULE UTIL_GetResourceModule(void) {
  std::lock_guard<std::recursive_mutex> guard(g_resourceLock);
  if (!g_resourceModule) UTIL_EnterResourceModule();
  return g_resourceModule;
}

HINSTANCE UTIL_GetResourceInstance(void) { return UTIL_GetResourceModule(); }

BOOL UTIL_AppendResourceString(UINT id, LPWSTR path, DWORD* remaining) {
  if (!path || !remaining) return FALSE;
  WCHAR text[kPathRoom] = {};  // at most 260 characters
  const int length = LoadResourceText(id, text, kPathRoom);
  if (length <= 0) return FALSE;
  if (static_cast<DWORD>(length) + 1 >= *remaining) return FALSE;
  const int end = lstrlenW(path);
  path[end] = u'\\';
  lstrcpyW(path + end + 1, text);
  *remaining -= static_cast<DWORD>(length) + 1;
  return TRUE;
}

BOOL UTIL_GetSharedDocumentsPath(int kind, LPWSTR buffer, DWORD bufferChars) {
  if (!buffer || bufferChars == 0) return FALSE;
  buffer[0] = 0;
  if (kind < 0 || kind > 3) return FALSE;

  WCHAR path[kPathRoom] = {};
  // S_FALSE gives the path of a folder not made yet: still the path.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, path)) || path[0] == 0) {
    lstrcpyW(path, u"C:");
  }
  // A folder path ending in a backslash would give a doubled one below.
  int length = lstrlenW(path);
  if (length > 0 && path[length - 1] == u'\\') path[--length] = 0;
  if (length >= kPathRoom) return FALSE;
  DWORD room = static_cast<DWORD>(kPathRoom - length);
  if (!UTIL_AppendResourceString(UTIL_IDS_SHARED_FOLDER, path, &room)) return FALSE;
  if (kind > 0 && !UTIL_AppendResourceString(UTIL_IDS_SHARED_SUBFOLDER_1 + kind - 1, path, &room)) return FALSE;
  if (static_cast<DWORD>(lstrlenW(path)) >= bufferChars) return FALSE;
  lstrcpyW(buffer, path);
  return TRUE;
}

LPWSTR UTIL_GetSharedSubfolder(void) {
  WCHAR path[kPathRoom] = {};
  if (!UTIL_GetSharedDocumentsPath(1, path, kPathRoom)) return nullptr;
  const int length = lstrlenW(path);
  LPWSTR copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, (static_cast<SIZE_T>(length) + 2) * sizeof(WCHAR)));
  if (!copy) return nullptr;
  lstrcpyW(copy, path);
  copy[length] = u'\\';
  copy[length + 1] = 0;
  return copy;
}

BOOL UTIL_GetResourceLanguage(DWORD* language) {
  if (!language) return FALSE;
  WCHAR text[5] = {};  // at most 4 characters
  if (LoadResourceText(UTIL_IDS_RESOURCE_LANGUAGE, text, 5) <= 0) return FALSE;
  DWORD value = 0;
  for (const WCHAR* p = text; *p >= u'0' && *p <= u'9'; ++p) value = value * 10 + static_cast<DWORD>(*p - u'0');
  *language = value;
  return TRUE;
}

BOOL UTIL_MakeCustomName(int slot, LPWSTR buffer, DWORD bufferChars) {
  if (!buffer || bufferChars == 0) return FALSE;
  buffer[0] = 0;
  if (slot < 0) return FALSE;
  WCHAR base[32] = {};  // at most 31 characters
  if (LoadResourceText(UTIL_IDS_CUSTOM_NAME, base, 32) <= 0) lstrcpyW(base, u"Custom");
  if (FormatWide(buffer, bufferChars, u"%s%d", base, slot + 1) < 0) {
    buffer[0] = 0;
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
