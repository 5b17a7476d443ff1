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
  std::u16string environment;
  DWORD version = PCL_SPOOLER_DRIVER_VERSION;
  std::u16string driverPath, dataFile, configFile, helpFile, monitor, datatype;
  std::vector<std::u16string> dependents;
  // What level 6 adds.
  uint64_t date = 0;  // FILETIME
  uint64_t driverVersion = 0;
  std::u16string manufacturer, oemUrl, hardwareId, provider;
};

std::u16string SystemFolder() {
  WCHAR buf[MAX_PATH];
  UINT n = GetSystemDirectoryW(buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return u"C:\\Windows\\System32";
  return std::u16string(buf, n);
}

// The environments of the original platform with the names of their driver
// folders; drivers can be added for the first two.
struct Environment {
  const char16_t* name;
  const char16_t* folder;
};
const Environment kEnvironments[] = {{u"Windows x64", u"x64"},   {u"Windows NT x86", u"W32X86"},
                                     {u"Windows 4.0", u"WIN40"}, {u"Windows IA64", u"IA64"},
                                     {u"Windows ARM64", u"ARM64"}};
constexpr size_t kInstallableEnvironments = 2;
constexpr DWORD kMinDriverVersion = 2;
constexpr DWORD kMaxDriverVersion = 4;

// The environment a caller names (NULL or empty: the caller's own); NULL
// when the name is no environment.
const Environment* FindEnvironment(const std::u16string* env) {
  const std::u16string name = (!env || env->empty()) ? std::u16string(PCL_SPOOLER_ENVIRONMENT) : *env;
  for (const Environment& e : kEnvironments) {
    if (EqualNoCase(name, e.name)) return &e;
  }
  return nullptr;
}

bool Installable(const Environment* e) { return e && e < kEnvironments + kInstallableEnvironments; }

std::u16string EnvironmentFolder(const Environment& e) { return SystemFolder() + u"\\spool\\drivers\\" + e.folder; }

std::u16string VersionFolder(const Environment& e, DWORD version) {
  return EnvironmentFolder(e) + u"\\" + std::u16string(1, static_cast<char16_t>(u'0' + version));
}

std::u16string EnvironmentKey(const Environment& e) {
  return std::u16string(kPrintKey) + u"\\Environments\\" + e.name + u"\\Drivers";
}

std::u16string VersionKey(const Environment& e, DWORD version) {
  return EnvironmentKey(e) + u"\\Version-" + std::u16string(1, static_cast<char16_t>(u'0' + version));
}

void MakeFolder(const std::u16string& winPath) {
  std::error_code ec;
  std::filesystem::create_directories(plat::ToHostPath(winPath), ec);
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

std::u16string FullDriverPath(const std::u16string& folder, const std::u16string& s) {
  if (s.empty() || IsFullPath(s)) return s;
  return folder + u"\\" + s;
}

// Reads one driver's key; its plain file names become full paths.
bool ReadDriverKey(const Environment& env, DWORD version, const std::u16string& name, DriverRecord* out) {
  Key k;
  if (name.empty() || name.find(u'\\') != std::u16string::npos ||
      k.Open(HKEY_LOCAL_MACHINE, VersionKey(env, version) + u"\\" + name) != ERROR_SUCCESS) {
    return false;
  }
  DriverRecord r;
  if (!k.GetString(u"Name", &r.name)) r.name = name;
  r.environment = env.name;
  r.version = version;
  k.GetString(u"Driver", &r.driverPath);
  k.GetString(u"Data File", &r.dataFile);
  k.GetString(u"Configuration File", &r.configFile);
  k.GetString(u"Help File", &r.helpFile);
  k.GetString(u"Monitor", &r.monitor);
  k.GetString(u"Datatype", &r.datatype);
  k.GetMultiString(u"Dependent Files", &r.dependents);
  k.GetQword(u"DriverDate", &r.date);
  k.GetQword(u"DriverVersion", &r.driverVersion);
  k.GetString(u"Manufacturer", &r.manufacturer);
  k.GetString(u"OEM URL", &r.oemUrl);
  k.GetString(u"HardwareID", &r.hardwareId);
  k.GetString(u"Provider", &r.provider);
  const std::u16string folder = VersionFolder(env, version);
  r.driverPath = FullDriverPath(folder, r.driverPath);
  r.dataFile = FullDriverPath(folder, r.dataFile);
  r.configFile = FullDriverPath(folder, r.configFile);
  r.helpFile = FullDriverPath(folder, r.helpFile);
  for (auto& d : r.dependents) d = FullDriverPath(folder, d);
  *out = std::move(r);
  return true;
}

// The versions in the order a printer's driver is looked for.
const DWORD kVersionPreference[] = {3, 4, 2};

// The driver of a name in an environment; ERROR_UNKNOWN_PRINTER_DRIVER
// without one.
bool ReadDriver(const Environment& env, const std::u16string& name, DriverRecord* out) {
  for (DWORD v : kVersionPreference) {
    if (ReadDriverKey(env, v, name, out)) return true;
  }
  SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
  return false;
}

// The driver of the printer behind a handle, with full paths.
bool DriverOfHandle(HANDLE hPrinter, const Environment& env, DriverRecord* out) {
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return false;
  PrinterRecord p;
  if (!ReadPrinterRecord(h->printer, &p)) return false;
  return ReadDriver(env, p.driver, out);
}

size_t DriverInfoSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(DRIVER_INFO_1W);
    case 2: return sizeof(DRIVER_INFO_2W);
    case 3: return sizeof(DRIVER_INFO_3W);
    case 6: return sizeof(DRIVER_INFO_6W);
    default: return 0;
  }
}

// Lays out the driver information of a level at `at` in UTF-16 or in the
// ANSI code page; both forms have the same layout.
template <bool Ansi>
void PutDriver(Layout& out, size_t at, DWORD level, const DriverRecord& r) {
  auto text = [&](size_t field, const std::u16string& s) {
    if (Ansi) {
      out.TextA(at + field, ToAnsi(s));
    } else {
      out.Text(at + field, s);
    }
  };
  auto optional = [&](size_t field, const std::u16string& s) {
    if (!s.empty()) text(field, s);
  };
  if (level == 1) {
    out.Put(at, DRIVER_INFO_1W{});
    text(offsetof(DRIVER_INFO_1W, pName), r.name);
    return;
  }
  if (level == 2) {
    DRIVER_INFO_2W s2{};
    s2.cVersion = r.version;
    out.Put(at, s2);
  } else if (level == 3) {
    DRIVER_INFO_3W s3{};
    s3.cVersion = r.version;
    out.Put(at, s3);
  } else {
    DRIVER_INFO_6W s6{};
    s6.cVersion = r.version;
    s6.ftDriverDate.dwLowDateTime = static_cast<DWORD>(r.date);
    s6.ftDriverDate.dwHighDateTime = static_cast<DWORD>(r.date >> 32);
    s6.dwlDriverVersion = r.driverVersion;
    out.Put(at, s6);
  }
  text(offsetof(DRIVER_INFO_3W, pName), r.name);
  text(offsetof(DRIVER_INFO_3W, pEnvironment), r.environment);
  text(offsetof(DRIVER_INFO_3W, pDriverPath), r.driverPath);
  text(offsetof(DRIVER_INFO_3W, pDataFile), r.dataFile);
  text(offsetof(DRIVER_INFO_3W, pConfigFile), r.configFile);
  if (level == 2) return;
  optional(offsetof(DRIVER_INFO_3W, pHelpFile), r.helpFile);
  if (!r.dependents.empty()) {
    if (Ansi) {
      std::vector<std::string> list;
      for (const auto& d : r.dependents) list.push_back(ToAnsi(d));
      out.MultiTextA(at + offsetof(DRIVER_INFO_3W, pDependentFiles), list);
    } else {
      out.MultiText(at + offsetof(DRIVER_INFO_3W, pDependentFiles), r.dependents);
    }
  }
  optional(offsetof(DRIVER_INFO_3W, pMonitorName), r.monitor);
  optional(offsetof(DRIVER_INFO_3W, pDefaultDataType), r.datatype);
  if (level != 6) return;
  optional(offsetof(DRIVER_INFO_6W, pszMfgName), r.manufacturer);
  optional(offsetof(DRIVER_INFO_6W, pszOEMUrl), r.oemUrl);
  optional(offsetof(DRIVER_INFO_6W, pszHardwareID), r.hardwareId);
  optional(offsetof(DRIVER_INFO_6W, pszProvider), r.provider);
}

static_assert(sizeof(DRIVER_INFO_1W) == sizeof(DRIVER_INFO_1A), "same layouts");
static_assert(sizeof(DRIVER_INFO_2W) == sizeof(DRIVER_INFO_2A), "same layouts");
static_assert(sizeof(DRIVER_INFO_3W) == sizeof(DRIVER_INFO_3A), "same layouts");
static_assert(offsetof(DRIVER_INFO_3W, pDefaultDataType) == offsetof(DRIVER_INFO_6W, pDefaultDataType),
              "level 6 begins with level 3");

template <bool Ansi>
BOOL GetDriverInfo(HANDLE hPrinter, const std::u16string* env, DWORD level, LPBYTE out, DWORD cbBuf,
                   LPDWORD needed) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  size_t size = DriverInfoSize(level);
  if (!size || (Ansi && level == 6)) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  const Environment* e = FindEnvironment(env);
  if (!e) {
    SetLastError(ERROR_INVALID_ENVIRONMENT);
    return FALSE;
  }
  if (!CheckOutArgs(out, cbBuf, needed)) return FALSE;
  DriverRecord r;
  if (!DriverOfHandle(hPrinter, *e, &r)) return FALSE;
  Layout layout(size);
  PutDriver<Ansi>(layout, 0, level, r);
  return layout.Deliver(out, cbBuf, needed);
}

}  // namespace

bool DriverExists(const std::u16string& name) {
  DriverRecord r;
  return ReadDriver(*FindEnvironment(nullptr), name, &r);
}

}  // namespace spl

namespace spooler {

std::u16string DriverFolder() {
  std::u16string folder = spl::VersionFolder(*spl::FindEnvironment(nullptr), PCL_SPOOLER_DRIVER_VERSION);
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
  const Environment* e = FindEnvironment(&env);
  if (!e) {
    SetLastError(ERROR_INVALID_ENVIRONMENT);
    return FALSE;
  }
  if (!CheckOutArgs(pDriverDirectory, cbBuf, pcbNeeded)) return FALSE;
  std::lock_guard<SpoolerLock> g(Lock());
  // The folder and its version folder exist once asked for.
  MakeFolder(VersionFolder(*e, PCL_SPOOLER_DRIVER_VERSION));
  std::u16string dir = EnvironmentFolder(*e);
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
  if (Level != 2 && Level != 3 && Level != 6) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!pDriverInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DRIVER_INFO_6W in{};
  std::memcpy(&in, pDriverInfo, DriverInfoSize(Level));
  std::lock_guard<SpoolerLock> g(Lock());
  if (!UserIsAdmin()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::u16string envName = Wide(in.pEnvironment);
  const Environment* env = FindEnvironment(&envName);
  if (!Installable(env)) {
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
  if (Level == 6) {
    r.date = (static_cast<uint64_t>(in.ftDriverDate.dwHighDateTime) << 32) | in.ftDriverDate.dwLowDateTime;
    r.driverVersion = in.dwlDriverVersion;
    r.manufacturer = Wide(in.pszMfgName);
    r.oemUrl = Wide(in.pszOEMUrl);
    r.hardwareId = Wide(in.pszHardwareID);
    r.provider = Wide(in.pszProvider);
  }
  bool ok = in.cVersion >= kMinDriverVersion && in.cVersion <= kMaxDriverVersion && !r.name.empty() &&
            r.name.size() <= 255 && r.name.find_first_of(u"\\,") == std::u16string::npos &&
            ValidDriverFile(r.driverPath) && ValidDriverFile(r.dataFile) && ValidDriverFile(r.configFile) &&
            (r.helpFile.empty() || ValidDriverFile(r.helpFile)) && ReadMultiString(in.pDependentFiles, &r.dependents);
  for (const auto& d : r.dependents) ok = ok && ValidDriverFile(d);
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string path = VersionKey(*env, in.cVersion) + u"\\" + r.name;
  // The record replaces the old one in one change: a printer of the driver
  // that prints meanwhile, in this process or another, finds the old
  // record or the new one, never none.
  const auto bytesOf = [](const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); };
  const auto text = [&](const char16_t* name, const std::u16string& value) {
    const std::u16string withEnd = value + u'\0';
    return plat::reg::KeyValue{name, REG_SZ, bytesOf(withEnd.data(), withEnd.size() * 2)};
  };
  std::u16string dependents;
  for (const auto& d : r.dependents) dependents += d + u'\0';
  dependents += u'\0';
  const DWORD version = in.cVersion;
  std::vector<plat::reg::KeyValue> values = {
      text(u"Name", r.name),
      text(u"Driver", r.driverPath),
      text(u"Data File", r.dataFile),
      text(u"Configuration File", r.configFile),
      text(u"Help File", r.helpFile),
      text(u"Monitor", r.monitor),
      text(u"Datatype", r.datatype),
      {u"Dependent Files", REG_MULTI_SZ, bytesOf(dependents.data(), dependents.size() * 2)},
      {u"Version", REG_DWORD, bytesOf(&version, sizeof version)},
  };
  if (Level == 6) {
    values.push_back(text(u"Manufacturer", r.manufacturer));
    values.push_back(text(u"OEM URL", r.oemUrl));
    values.push_back(text(u"HardwareID", r.hardwareId));
    values.push_back(text(u"Provider", r.provider));
    values.push_back({u"DriverDate", REG_QWORD, bytesOf(&r.date, sizeof r.date)});
    values.push_back({u"DriverVersion", REG_QWORD, bytesOf(&r.driverVersion, sizeof r.driverVersion)});
  }
  const LONG rc = plat::reg::ReplaceKey(HKEY_LOCAL_MACHINE, path.c_str(), values);
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return FALSE;
  }
  MakeFolder(VersionFolder(*env, in.cVersion));
  return TRUE;
}

BOOL EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                         LPDWORD pcbNeeded, LPDWORD pcReturned) {
  if (!IsLocalServer(pName)) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  const size_t size = DriverInfoSize(Level);
  if (!size) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!CheckOutArgs(pDriverInfo, cbBuf, pcbNeeded) || !pcReturned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *pcReturned = 0;
  std::u16string envName = Wide(pEnvironment);
  const Environment* env = FindEnvironment(&envName);
  std::lock_guard<SpoolerLock> g(Lock());
  Key envKey;
  const bool known = env && envKey.Open(HKEY_LOCAL_MACHINE, EnvironmentKey(*env)) == ERROR_SUCCESS;
  if (!env || (!known && env != FindEnvironment(nullptr))) {
    SetLastError(ERROR_INVALID_ENVIRONMENT);
    return FALSE;
  }
  std::vector<DriverRecord> drivers;
  for (DWORD v = kMinDriverVersion; v <= kMaxDriverVersion; ++v) {
    Key versionKey;
    if (versionKey.Open(HKEY_LOCAL_MACHINE, VersionKey(*env, v)) != ERROR_SUCCESS) continue;
    for (const std::u16string& name : versionKey.SubKeys()) {
      DriverRecord r;
      if (ReadDriverKey(*env, v, name, &r)) drivers.push_back(std::move(r));
    }
  }
  Layout layout(size * drivers.size());
  for (size_t i = 0; i < drivers.size(); ++i) PutDriver<false>(layout, i * size, Level, drivers[i]);
  if (!layout.Deliver(pDriverInfo, cbBuf, pcbNeeded)) return FALSE;
  *pcReturned = static_cast<DWORD>(drivers.size());
  return TRUE;
}
