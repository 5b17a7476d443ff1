// The component object model, as far as the driver asks for it: per-thread
// initialisation counts, and the classes the layer's own libraries
// registered; nothing from outside can be created.
#include "win/com.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "plat/com_classes.h"

namespace {
thread_local unsigned t_initCount = 0;
thread_local bool t_multiThreaded = false;

struct Classes {
  std::mutex lock;
  std::vector<std::pair<CLSID, plat::ComClassMaker>> all;
};
Classes& Registered() {
  static Classes* classes = new Classes;  // used by other libraries' start-up and end; never destroyed
  return *classes;
}
}  // namespace

namespace plat {

void RegisterComClass(const CLSID& clsid, ComClassMaker maker) {
  Classes& classes = Registered();
  std::lock_guard<std::mutex> hold(classes.lock);
  for (auto& entry : classes.all) {
    if (IsEqualGUID(entry.first, clsid)) {
      entry.second = maker;
      return;
    }
  }
  classes.all.emplace_back(clsid, maker);
}

}  // namespace plat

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

HRESULT CoCreateInstance(REFCLSID clsid, void* outer, DWORD context, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Every registered class lives in the process and none can be aggregated.
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  plat::ComClassMaker maker = nullptr;
  {
    Classes& classes = Registered();
    std::lock_guard<std::mutex> hold(classes.lock);
    for (const auto& entry : classes.all) {
      if (IsEqualGUID(entry.first, clsid)) maker = entry.second;
    }
  }
  if (!maker) return REGDB_E_CLASSNOTREG;
  const HRESULT made = maker(iid, object);
  if (FAILED(made)) *object = nullptr;
  return made;
}

LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }
