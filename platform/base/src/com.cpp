// The component object model, as far as the driver asks for it: per-thread
// initialisation counts, and no component that could be created.
#include "win/com.h"

namespace {
thread_local unsigned t_initCount = 0;
thread_local bool t_multiThreaded = false;
}  // namespace

HRESULT CoInitializeEx(LPVOID /*reserved*/, DWORD coInit) {
  bool multi = (coInit & COINIT_APARTMENTTHREADED) == 0;
  if (t_initCount > 0 && multi != t_multiThreaded) return RPC_E_CHANGED_MODE;  // no use is taken
  t_multiThreaded = multi;
  return t_initCount++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize(void) {
  if (t_initCount > 0) --t_initCount;
}

HRESULT CoCreateInstance(REFCLSID /*clsid*/, void* /*outer*/, DWORD /*context*/, REFIID /*iid*/, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return REGDB_E_CLASSNOTREG;
}
