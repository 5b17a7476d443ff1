// The in-process servers' registrations, for the component object model
// of the base layer: HKEY_CLASSES_ROOT\CLSID\{class}\InprocServer32 names
// the library of a class.
#include <cstdio>

#include "win/com.h"
#include "win/error.h"
#include "win/registry.h"

namespace {

bool LocateServer(REFCLSID clsid, LPWSTR path, DWORD chars) {
  if (path == nullptr || chars == 0) return false;
  char key[80];
  std::snprintf(key, sizeof key, "CLSID\\{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}\\InprocServer32",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
  WCHAR wide[80] = {};
  for (size_t n = 0; key[n] != 0 && n + 1 < sizeof wide / sizeof wide[0]; ++n) wide[n] = static_cast<WCHAR>(key[n]);
  DWORD bytes = chars * sizeof(WCHAR);
  DWORD type = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, wide, nullptr, RRF_RT_REG_SZ, &type, path, &bytes) != ERROR_SUCCESS) {
    path[0] = 0;
    return false;
  }
  path[chars - 1] = 0;
  return path[0] != 0;
}

// Installed as the library loads, before any caller can create a class.
struct Install {
  Install() { PlatCom_SetServerLocator(LocateServer); }
} g_install;

}  // namespace
