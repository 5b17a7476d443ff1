// Loading an outside library on behalf of the driver (the colour engine,
// the fax library, the system's own user-interface libraries read for
// their texts).
//
// On the original system such a load runs inside the driver module's
// activation context so that the library binds the side-by-side components
// the driver was built against. The platform layer has no activation
// contexts: the load is the plain one, with the library's own folder first
// in its search path, so that callers keep one place that says how these
// libraries are loaded.
#pragma once

#include "win/types.h"

extern "C" {

// Loads `path` (a full path or a file name; LoadLibraryExW with
// LOAD_WITH_ALTERED_SEARCH_PATH). NULL with the loader's last error when it
// cannot be loaded, and NULL with ERROR_INVALID_PARAMETER for a NULL or
// empty path. The caller frees the module with FreeLibrary.
HMODULE UTIL_IsolationAwareLoadLibraryW(LPCWSTR path);

}  // extern "C"
