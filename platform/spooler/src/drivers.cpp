// Printer drivers: what AddPrinterDriverW records and GetPrinterDriverW
// answers, and the driver folder.
#include <filesystem>

#include "plat/registry_admin.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "spooler_internal.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/sysinfo.h"

namespace plat {
namespace spl {
namespace {

struct DriverRecord {
  std::u16string name;
  std::u16string driverPath, dataFile, configFile, helpFile, monitor, datatype;
  std::vector<std::u16string> dependents;
};

std::u16string SystemFolder() {
  WCHAR buf[MAX_PATH];
  UINT n = GetSystemDirectoryW(buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return u"C:\\Windows\\System32";
  return std::u16string(buf, n);
}

std::u16string EnvironmentFolder() { return SystemFolder() + u"\\spool\\drivers\\x64"; }

void MakeFolder(const std::u16string& winPath) {
  std::error_code ec;
  std::filesystem::create_directories(plat::ToHostPath(winPath), ec);
}

// The environments of the original platform; only the first has drivers here.
const char16_t* const kEnvironments[] = {PCL_SPOOLER_ENVIRONMENT, u"Windows NT x86", u"Windows 4.0",
                                         u"Windows IA64", u"Windows ARM64"};

// 0 for this machine's environment (NULL or empty too), else the error.
DWORD CheckEnvironment(const std::u16string* env) {
  if (!env || env->empty() || EqualNoCase(*env, kEnvironments[0])) return 0;
  for (const char16_t* known : kEnvironments) {
    if (EqualNoCase(*env, known)) return ERROR_UNKNOWN_PRINTER_DRIVER;
  }
  return ERROR_INVALID_ENVIRONMENT;
}

bool IsLocalServer(LPCWSTR name) {
  if (!name || !*name) return true;
  std::u16string s = name;
  if (s.size() < 3 || s[0] != u'\\' || s[1] != u'\\') return false;
  WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1 + 64];
  DWORD size = sizeof computer / sizeof computer[0];
  return GetComputerNameW(computer, &size) && EqualNoCase(s.substr(2), computer);
}

bool IsPlainFileName(const std::u16string& s) {
  return !s.empty() && s != u"." && s != u".." && s.find_first_of(u"\\/:") == std::u16string::npos;
}

bool IsFullPath(const std::u16string& s) {
  if (s.size() >= 3 && s[1] == u':' && (s[2] == u'\\' || s[2] == u'/')) {
    char16_t d = s[0];
    return (d >= u'A' && d <= u'Z') || (d >= u'a' && d <= u'z');
  }
  return s.size() > 2 && s[0] == u'\\' && s[1] == u'\\';
}

// A driver file as a caller names it: a plain file name in the driver
// folder or a full path; nothing else (relative paths) is taken.
bool ValidDriverFile(const std::u16string& s) { return IsPlainFileName(s) || IsFullPath(s); }

std::u16string FullDriverPath(const std::u16string& s) {
  if (s.empty() || IsFullPath(s)) return s;
  return plat::spooler::DriverFolder() + u"\\" + s;
}

bool ReadDriver(const std::u16string& name, DriverRecord* out) {
  Key k;
  if (name.empty() || name.find(u'\\') != std::u16string::npos ||
      k.Open(HKEY_LOCAL_MACHINE, std::u16string(kDriversKey) + u"\\" + name) != ERROR_SUCCESS) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return false;
  }
  DriverRecord r;
  if (!k.GetString(u"Name", &r.name)) r.name = name;
  k.GetString(u"Driver", &r.driverPath);
  k.GetString(u"Data File", &r.dataFile);
  k.GetString(u"Configuration File", &r.configFile);
  k.GetString(u"Help File", &r.helpFile);
  k.GetString(u"Monitor", &r.monitor);
  k.GetString(u"Datatype", &r.datatype);
  k.GetMultiString(u"Dependent Files", &r.dependents);
  *out = std::move(r);
  return true;
}

// The driver of the printer behind a handle, with full paths.
bool DriverOfHandle(HANDLE hPrinter, DriverRecord* out) {
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return false;
  PrinterRecord p;
  if (!ReadPrinterRecord(h->printer, &p)) return false;
  if (!ReadDriver(p.driver, out)) return false;
  out->driverPath = FullDriverPath(out->driverPath);
  out->dataFile = FullDriverPath(out->dataFile);
  out->configFile = FullDriverPath(out->configFile);
  out->helpFile = FullDriverPath(out->helpFile);
  for (auto& d : out->dependents) d = FullDriverPath(d);
  return true;
}

size_t DriverInfoSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(DRIVER_INFO_1W);
    case 2: return sizeof(DRIVER_INFO_2W);
    case 3: return sizeof(DRIVER_INFO_3W);
    default: return 0;
  }
}

// Lays out the driver information of a level in UTF-16 (T = DRIVER_INFO_nW)
// or the ANSI code page (T = DRIVER_INFO_nA); both have the same layout.
template <bool Ansi>
void PutDriver(Layout& out, DWORD level, const DriverRecord& r) {
  auto text = [&](size_t field, const std::u16string& s) {
    if (Ansi) {
      out.TextA(field, ToAnsi(s));
    } else {
      out.Text(field, s);
    }
  };
  auto optional = [&](size_t field, const std::u16string& s) {
    if (!s.empty()) text(field, s);
  };
  if (level == 1) {
    out.Put(0, DRIVER_INFO_1W{});
    text(offsetof(DRIVER_INFO_1W, pName), r.name);
    return;
  }
  DRIVER_INFO_3W s{};
  s.cVersion = PCL_SPOOLER_DRIVER_VERSION;
  if (level == 2) {
    DRIVER_INFO_2W s2{};
    s2.cVersion = PCL_SPOOLER_DRIVER_VERSION;
    out.Put(0, s2);
  } else {
    out.Put(0, s);
  }
  text(offsetof(DRIVER_INFO_3W, pName), r.name);
  text(offsetof(DRIVER_INFO_3W, pEnvironment), PCL_SPOOLER_ENVIRONMENT);
  text(offsetof(DRIVER_INFO_3W, pDriverPath), r.driverPath);
  text(offsetof(DRIVER_INFO_3W, pDataFile), r.dataFile);
  text(offsetof(DRIVER_INFO_3W, pConfigFile), r.configFile);
  if (level == 2) return;
  optional(offsetof(DRIVER_INFO_3W, pHelpFile), r.helpFile);
  if (!r.dependents.empty()) {
    if (Ansi) {
      std::vector<std::string> list;
      for (const auto& d : r.dependents) list.push_back(ToAnsi(d));
      out.MultiTextA(offsetof(DRIVER_INFO_3W, pDependentFiles), list);
    } else {
      out.MultiText(offsetof(DRIVER_INFO_3W, pDependentFiles), r.dependents);
    }
  }
  optional(offsetof(DRIVER_INFO_3W, pMonitorName), r.monitor);
  optional(offsetof(DRIVER_INFO_3W, pDefaultDataType), r.datatype);
}

static_assert(sizeof(DRIVER_INFO_1W) == sizeof(DRIVER_INFO_1A), "same layouts");
static_assert(sizeof(DRIVER_INFO_2W) == sizeof(DRIVER_INFO_2A), "same layouts");
static_assert(sizeof(DRIVER_INFO_3W) == sizeof(DRIVER_INFO_3A), "same layouts");

template <bool Ansi>
BOOL GetDriverInfo(HANDLE hPrinter, const std::u16string* env, DWORD level, LPBYTE out, DWORD cbBuf,
                   LPDWORD needed) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  size_t size = DriverInfoSize(level);
  if (!size) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (DWORD e = CheckEnvironment(env)) {
    SetLastError(e);
    return FALSE;
  }
  if (!CheckOutArgs(out, cbBuf, needed)) return FALSE;
  DriverRecord r;
  if (!DriverOfHandle(hPrinter, &r)) return FALSE;
  Layout layout(size);
  PutDriver<Ansi>(layout, level, r);
  return layout.Deliver(out, cbBuf, needed);
}

}  // namespace

bool DriverExists(const std::u16string& name) {
  DriverRecord r;
  return ReadDriver(name, &r);
}

}  // namespace spl

namespace spooler {

std::u16string DriverFolder() {
  std::u16string folder = spl::EnvironmentFolder() + u"\\3";
  spl::MakeFolder(folder);
  return folder;
}

}  // namespace spooler
}  // namespace plat

using namespace plat::spl;

BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                       LPDWORD pcbNeeded) {
  std::u16string env = Wide(pEnvironment);
  return GetDriverInfo<false>(hPrinter, pEnvironment ? &env : nullptr, Level, pDriverInfo, cbBuf, pcbNeeded);
}

BOOL GetPrinterDriverA(HANDLE hPrinter, LPSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                       LPDWORD pcbNeeded) {
  std::u16string env;
  if (pEnvironment && *pEnvironment) {
    int n = MultiByteToWideChar(CP_ACP, 0, pEnvironment, -1, nullptr, 0);
    if (n > 0) {
      std::vector<WCHAR> buf(static_cast<size_t>(n));
      MultiByteToWideChar(CP_ACP, 0, pEnvironment, -1, buf.data(), n);
      env = buf.data();
    } else {
      env = u"?";
    }
  }
  return GetDriverInfo<true>(hPrinter, pEnvironment ? &env : nullptr, Level, pDriverInfo, cbBuf, pcbNeeded);
}

BOOL GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory, DWORD cbBuf,
                                LPDWORD pcbNeeded) {
  if (!IsLocalServer(pName)) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  if (Level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  std::u16string env = Wide(pEnvironment);
  if (pEnvironment && !env.empty() && !EqualNoCase(env, PCL_SPOOLER_ENVIRONMENT)) {
    SetLastError(ERROR_INVALID_ENVIRONMENT);
    return FALSE;
  }
  if (!CheckOutArgs(pDriverDirectory, cbBuf, pcbNeeded)) return FALSE;
  std::lock_guard<SpoolerLock> g(Lock());
  plat::spooler::DriverFolder();  // the folder and its version folder exist once asked for
  std::u16string dir = EnvironmentFolder();
  DWORD bytes = static_cast<DWORD>((dir.size() + 1) * 2);
  *pcbNeeded = bytes;
  if (!pDriverDirectory || cbBuf < bytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(pDriverDirectory, dir.c_str(), bytes);
  return TRUE;
}

BOOL AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo) {
  if (!IsLocalServer(pName)) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  if (Level != 2 && Level != 3) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!pDriverInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DRIVER_INFO_3W in{};
  std::memcpy(&in, pDriverInfo, Level == 2 ? sizeof(DRIVER_INFO_2W) : sizeof(DRIVER_INFO_3W));
  std::lock_guard<SpoolerLock> g(Lock());
  if (!UserIsAdmin()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::u16string env = Wide(in.pEnvironment);
  if (in.pEnvironment && !env.empty() && !EqualNoCase(env, PCL_SPOOLER_ENVIRONMENT)) {
    SetLastError(ERROR_INVALID_ENVIRONMENT);
    return FALSE;
  }
  DriverRecord r;
  r.name = Wide(in.pName);
  r.driverPath = Wide(in.pDriverPath);
  r.dataFile = Wide(in.pDataFile);
  r.configFile = Wide(in.pConfigFile);
  r.helpFile = Wide(in.pHelpFile);
  r.monitor = Wide(in.pMonitorName);
  r.datatype = Wide(in.pDefaultDataType);
  bool ok = in.cVersion == PCL_SPOOLER_DRIVER_VERSION && !r.name.empty() && r.name.size() <= 255 &&
            r.name.find_first_of(u"\\,") == std::u16string::npos && ValidDriverFile(r.driverPath) &&
            ValidDriverFile(r.dataFile) && ValidDriverFile(r.configFile) &&
            (r.helpFile.empty() || ValidDriverFile(r.helpFile)) && ReadMultiString(in.pDependentFiles, &r.dependents);
  for (const auto& d : r.dependents) ok = ok && ValidDriverFile(d);
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string path = std::u16string(kDriversKey) + u"\\" + r.name;
  // The record replaces the old one in one change: a printer of the driver
  // that prints meanwhile, in this process or another, finds the old
  // record or the new one, never none.
  const auto text = [](const char16_t* name, const std::u16string& value) {
    const std::u16string withEnd = value + u'\0';
    return plat::reg::KeyValue{name, REG_SZ,
                               std::string(reinterpret_cast<const char*>(withEnd.data()), withEnd.size() * 2)};
  };
  std::u16string dependents;
  for (const auto& d : r.dependents) dependents += d + u'\0';
  dependents += u'\0';
  const DWORD version = PCL_SPOOLER_DRIVER_VERSION;
  const std::vector<plat::reg::KeyValue> values = {
      text(u"Name", r.name),
      text(u"Driver", r.driverPath),
      text(u"Data File", r.dataFile),
      text(u"Configuration File", r.configFile),
      text(u"Help File", r.helpFile),
      text(u"Monitor", r.monitor),
      text(u"Datatype", r.datatype),
      {u"Dependent Files", REG_MULTI_SZ,
       std::string(reinterpret_cast<const char*>(dependents.data()), dependents.size() * 2)},
      {u"Version", REG_DWORD, std::string(reinterpret_cast<const char*>(&version), sizeof version)},
  };
  const LONG rc = plat::reg::ReplaceKey(HKEY_LOCAL_MACHINE, path.c_str(), values);
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return FALSE;
  }
  plat::spooler::DriverFolder();
  return TRUE;
}
