// pclstatus: prints a printer's status from its SNMP address.
//
//   pclstatus [--port N] [--community NAME] [--v3] [--data FILE]
//             [--cancel JOB] [--timeout MS] ADDRESS
//
// The community is the read community ("public" when none is given); a
// given community also writes (a job cancel). --v3 speaks SNMPv3 with the
// user and pass phrases of the environment's PCLSTATUS_V3_USER,
// PCLSTATUS_V3_AUTH and PCLSTATUS_V3_PRIV, or the status program's
// defaults. --data names the status data file (default: OCC45.sts beside
// the program). --port talks to an agent on another UDP port than 161.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "plat/sysroot.h"
#include "status_report.h"
#include "win/module.h"

namespace {

int Usage() {
  std::cerr << "usage: pclstatus [--port N] [--community NAME] [--v3] [--data FILE] [--cancel JOB] [--timeout MS] "
               "ADDRESS\n";
  return 1;
}

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

std::string ProgramFolder() {
  WCHAR path[1024];
  const DWORD n = GetModuleFileNameW(nullptr, path, 1024);
  std::string host = n ? plat::ToHostPath(std::u16string(path, n)) : std::string();
  const size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : host.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  host::StatusOptions o;
  bool dataGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--port" && more) {
      setenv("PCLDRV_SNMP_PORT", argv[++i], 1);
    } else if (a == "--community" && more) {
      o.community = argv[++i];
    } else if (a == "--v3") {
      o.v3 = true;
    } else if (a == "--data" && more) {
      o.dataFile = argv[++i];
      dataGiven = true;
    } else if (a == "--cancel" && more) {
      o.cancelJob = argv[++i];
    } else if (a == "--timeout" && more) {
      o.timeoutMs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (!a.empty() && a[0] != '-' && o.address.empty()) {
      o.address = a;
    } else {
      return Usage();
    }
  }
  if (o.address.empty()) return Usage();
  if (!dataGiven) o.dataFile = ProgramFolder() + "/OCC45.sts";
  o.user = Env("PCLSTATUS_V3_USER", "Pmonitor");
  o.authPassphrase = Env("PCLSTATUS_V3_AUTH", "Hq7Lm2Vx9Rt4Bn8Kc3Zs");
  o.privPassphrase = Env("PCLSTATUS_V3_PRIV", "Gw5Dp1Yf6Nj0Ck2Mb7Te");
  return host::PrintStatusReport(o, std::cout, std::cerr);
}
