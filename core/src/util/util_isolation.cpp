/*
 * Refuses a null or empty path, then loads the library with dependencies sought in its path's
 * folder.
 */
#include "core/isolation_loader.h"

#include "win/error.h"
#include "win/module.h"

extern "C" {

HMODULE UTIL_IsolationAwareLoadLibraryW(LPCWSTR path) {
  if (path == nullptr || path[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // extern "C"
