// The component object model, as far as the driver asks for it: per-thread
// initialisation counts, the classes the layer's own libraries registered,
// and objects of in-process servers.
#include "win/com.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "plat/com_classes.h"
#include "win/module.h"

namespace {
thread_local unsigned t_initCount = 0;
thread_local bool t_multiThreaded = false;
std::atomic<PLATCOM_SERVER_LOCATOR> g_locator{nullptr};

// The first entries of a class factory's function table.
struct Factory;
struct FactoryTable {
  HRESULT (*QueryInterface)(Factory* self, REFIID iid, void** object);
  ULONG (*AddRef)(Factory* self);
  ULONG (*Release)(Factory* self);
  HRESULT (*CreateInstance)(Factory* self, void* outer, REFIID iid, void** object);
  HRESULT (*LockServer)(Factory* self, BOOL lock);
};
struct Factory {
  const FactoryTable* table;
};
typedef HRESULT (*GetClassObjectProc)(REFCLSID clsid, REFIID iid, void** object);

struct Classes {
  std::mutex lock;
  std::vector<std::pair<CLSID, plat::ComClassMaker>> all;
};
Classes& Registered() {
  static Classes* classes = new Classes;  // used by other libraries' start-up and end; never destroyed
  return *classes;
}
}  // namespace

void PlatCom_SetServerLocator(PLATCOM_SERVER_LOCATOR locator) { g_locator.store(locator); }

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
  // The layer's own classes live in the process and none can be aggregated.
  plat::ComClassMaker maker = nullptr;
  if ((context & CLSCTX_INPROC_SERVER) != 0) {
    Classes& classes = Registered();
    std::lock_guard<std::mutex> hold(classes.lock);
    for (const auto& entry : classes.all) {
      if (IsEqualGUID(entry.first, clsid)) maker = entry.second;
    }
  }
  if (maker) {
    if (outer) return CLASS_E_NOAGGREGATION;
    const HRESULT made = maker(iid, object);
    if (FAILED(made)) *object = nullptr;
    return made;
  }
  const PLATCOM_SERVER_LOCATOR locator = g_locator.load();
  WCHAR path[MAX_PATH + 1] = {};
  if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0 || locator == nullptr ||
      !locator(clsid, path, MAX_PATH + 1) || path[0] == 0) {
    return REGDB_E_CLASSNOTREG;
  }
  // The server stays loaded for the process: its objects may outlive any
  // one call, and nothing here counts them.
  HMODULE server = LoadLibraryW(path);
  if (server == nullptr) return REGDB_E_CLASSNOTREG;
  auto entry = reinterpret_cast<GetClassObjectProc>(GetProcAddress(server, "DllGetClassObject"));
  if (entry == nullptr) return REGDB_E_CLASSNOTREG;
  Factory* factory = nullptr;
  HRESULT result = entry(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(result) || factory == nullptr) return FAILED(result) ? result : E_NOINTERFACE;
  result = factory->table->CreateInstance(factory, outer, iid, object);
  factory->table->Release(factory);
  if (FAILED(result)) *object = nullptr;
  return result;
}

LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }
