// Loading statinfo.so as the status program does, for the manager's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plat/sysroot.h"
#include "statinfo/status_manager.h"
#include "sysroot_fixture.h"
#include "win/module.h"
#include "win/wingdi.h"

namespace statinfo_test {

struct ManagerDeleter {
  void operator()(IBDDeviceStatusInfoManager* m) const {
    if (m) m->Release();
  }
};
typedef std::unique_ptr<IBDDeviceStatusInfoManager, ManagerDeleter> ManagerPtr;

// statinfo.so from the build folder, bound by its export.
inline HMODULE StatInfoModule() {
  static HMODULE module = LoadLibraryW(plat::ToWinPath(STATINFO_FILE).c_str());
  return module;
}

inline ManagerPtr NewManager() {
  HMODULE m = StatInfoModule();
  if (!m) return ManagerPtr();
  auto create = reinterpret_cast<PFN_CreateDeviceStatusInfoManager>(GetProcAddress(m, "CreateDeviceStatusInfoManager"));
  return ManagerPtr(create ? create() : nullptr);
}

// A path of the layer for a host file.
inline std::string WinPath(const std::string& host) {
  const std::u16string w = plat::ToWinPath(host);
  return std::string(w.begin(), w.end());
}

// The SNMPv3 block the status program builds with its defaults.
inline STAT_SECURITY_BLOCK DefaultSecurity() {
  STAT_SECURITY_BLOCK b{};
  std::snprintf(b.userName, sizeof(b.userName), "%s", "Pmonitor");
  b.securityLevel = 2;
  b.authProtocol = 1;
  b.privProtocol = 1;
  std::snprintf(b.authPassphrase, sizeof(b.authPassphrase), "%s", "Hq7Lm2Vx9Rt4Bn8Kc3Zs");
  std::snprintf(b.privPassphrase, sizeof(b.privPassphrase), "%s", "Gw5Dp1Yf6Nj0Ck2Mb7Te");
  return b;
}

}  // namespace statinfo_test
