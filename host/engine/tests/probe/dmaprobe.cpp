// A data access library that passes every call on to the real one and
// counts them: put in the driver folder under the real one's name, it shows
// which reads of the graphics library went through the data access library.
#include <dlfcn.h>

#include "core/feature_table.h"
#include "win/types.h"

namespace {

typedef DMRESULT (*GetFn)(DM_FEATURE_ID, const void*, const void*, DM_VALUE_TYPE*, uint32_t*, void*, DM_AREA*);
typedef DMRESULT (*SetFn)(DM_FEATURE_ID, void*, void*, DM_VALUE_TYPE, uint32_t, const void*);

int g_gets = 0;
int g_sets = 0;
void* g_real = nullptr;

void* Real(const char* name) {
  if (g_real == nullptr) g_real = dlopen(DMACCESS_REAL_PATH, RTLD_NOW | RTLD_LOCAL);
  return g_real ? dlsym(g_real, name) : nullptr;
}

__attribute__((destructor)) void CloseReal() {
  if (g_real) dlclose(g_real);
}

}  // namespace

PCL_EXPORT DMRESULT dma_GetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                                 uint32_t* length, void* slot, DM_AREA* area) {
  ++g_gets;
  auto f = reinterpret_cast<GetFn>(Real("dma_GetValue"));
  return f ? f(id, devmode, second, type, length, slot, area) : 16;
}

PCL_EXPORT DMRESULT dma_SetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t length,
                                 const void* slot) {
  ++g_sets;
  auto f = reinterpret_cast<SetFn>(Real("dma_SetValue"));
  return f ? f(id, devmode, second, type, length, slot) : 16;
}

PCL_EXPORT int dmaprobe_Gets(void) { return g_gets; }
PCL_EXPORT int dmaprobe_Sets(void) { return g_sets; }
