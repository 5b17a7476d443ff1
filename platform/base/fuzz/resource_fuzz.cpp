// Fuzz target of the resource module reader.
//
// Input: the bytes of a resource module file. It is written into a fresh
// system root, loaded as data the way the driver loads its resource modules,
// and every lookup a caller makes is run over it: strings by number (copied
// and in place), and the resources of the common types under the numbers
// and names a module is likely to use. The sanitizers report any read
// outside the file's bytes, any leak and any undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plat/sysroot.h"
#include "win/module.h"

namespace {

const char16_t kFile[] = u"C:\\drv\\fuzz.res";

bool PrepareRoot() {
  static bool ready = false;
  if (ready) return true;
  const char* root = getenv("PCLDRV_ROOT");
  if (!root || !*root) setenv("PCLDRV_ROOT", "./root", 1);
  plat::ResetMachineState();
  std::string dir = plat::ToHostPath(u"C:\\drv");
  std::string cmd = "mkdir -p '" + dir + "'";
  ready = system(cmd.c_str()) == 0;
  return ready;
}

// Touches every byte a caller would read, so that a size past the file shows.
unsigned Sum(const void* data, size_t size) {
  const volatile unsigned char* p = static_cast<const unsigned char*>(data);
  unsigned s = 0;
  for (size_t i = 0; i < size; ++i) s += p[i];
  return s;
}

void Lookup(HMODULE m, LPCWSTR type, LPCWSTR name) {
  HRSRC r = FindResourceW(m, name, type);
  if (!r) return;
  DWORD size = SizeofResource(m, r);
  HGLOBAL g = LoadResource(m, r);
  if (const void* p = LockResource(g)) Sum(p, size);
  FreeResource(g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PrepareRoot()) return 0;
  FILE* f = fopen(plat::ToHostPath(kFile).c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);

  HMODULE m = LoadLibraryExW(kFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!m) return 0;
  WCHAR text[64];
  for (UINT id : {0u, 1u, 2u, 7u, 100u, 1000u, 0xFFFFu, 0x10000u}) {
    int n = LoadStringW(m, id, text, 64);
    if (n > 0) Sum(text, static_cast<size_t>(n) * sizeof(WCHAR));
    LoadStringW(m, id, text, 1);
    const WCHAR* in_place = nullptr;
    n = LoadStringW(m, id, reinterpret_cast<LPWSTR>(&in_place), 0);
    if (n > 0 && in_place) Sum(in_place, static_cast<size_t>(n) * sizeof(WCHAR));
  }
  for (WORD id = 0; id <= 40; ++id) Lookup(m, RT_STRING, MAKEINTRESOURCEW(id));
  for (LPCWSTR type : {RT_RCDATA, RT_BITMAP, RT_ICON, RT_GROUP_ICON, RT_VERSION}) {
    for (WORD id : {0, 1, 2, 100, 0xFFFF}) Lookup(m, type, MAKEINTRESOURCEW(id));
    for (LPCWSTR name : {u"name", u"NAME", u"#1", u"#", u"#65536", u"a"}) Lookup(m, type, name);
  }
  Lookup(m, u"TEXT", u"name");
  Lookup(m, u"#10", u"#1");
  FreeLibrary(m);
  return 0;
}
