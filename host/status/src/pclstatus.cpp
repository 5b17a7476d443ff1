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

#include "plat/shown_text.h"
#include "plat/sysroot.h"
#include "status_report.h"
#include "win/module.h"

namespace {

int Usage() {
  std::cerr << "usage: pclstatus [--port N] [--community NAME] [--v3] [--data FILE] [--cancel JOB] [--timeout MS] "
               "ADDRESS\n";
  return 1;
}

// A time-out of ten minutes is more than any printer needs to answer.
constexpr unsigned long kLongestTimeout = 600000;

// Decimal digits only, within low..high: "70000" is no port and
// "4294967297" no time-out of 1 ms.
bool WholeNumber(const char* text, unsigned long low, unsigned long high, unsigned long* value) {
  unsigned long v = 0;
  size_t n = 0;
  for (; text[n] != '\0'; ++n) {
    if (text[n] < '0' || text[n] > '9' || n >= 9) return false;
    v = v * 10 + static_cast<unsigned long>(text[n] - '0');
  }
  if (n == 0 || v < low || v > high) return false;
  *value = v;
  return true;
}

int BadNumber(const char* option, const char* text, const char* range) {
  std::cerr << "pclstatus: " << option << " " << plat::ShownText(text) << ": not a number from " << range << "\n";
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
      unsigned long port = 0;
      if (!WholeNumber(argv[++i], 1, 65535, &port)) return BadNumber("--port", argv[i], "1 to 65535");
      setenv("PCLDRV_SNMP_PORT", std::to_string(port).c_str(), 1);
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
      unsigned long ms = 0;
      if (!WholeNumber(argv[++i], 1, kLongestTimeout, &ms)) return BadNumber("--timeout", argv[i], "1 to 600000");
      o.timeoutMs = static_cast<unsigned>(ms);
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
