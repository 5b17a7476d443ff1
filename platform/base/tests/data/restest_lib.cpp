// A test library that carries its own string table and finds its own
// module handle while it starts, as the driver libraries do.
#include "win/module.h"

namespace {
HMODULE g_selfAtLoad = nullptr;

__attribute__((constructor)) void FindSelf() {
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&g_selfAtLoad), &g_selfAtLoad);
}
}  // namespace

PCL_EXPORT HMODULE restest_self_at_load(void) { return g_selfAtLoad; }

PCL_EXPORT HMODULE restest_self_now(void) {
  HMODULE m = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&restest_self_now), &m);
  return m;
}

PCL_EXPORT int restest_answer(void) { return 42; }
