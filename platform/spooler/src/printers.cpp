// Printers: adding, reading, changing, listing and deleting them.
#include "spooler_internal.h"
#include "win/error.h"
#include "win/sysinfo.h"

namespace plat {
namespace spl {
namespace {

size_t InfoSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1W);
    case 2: return sizeof(PRINTER_INFO_2W);
    case 4: return sizeof(PRINTER_INFO_4W);
    case 5: return sizeof(PRINTER_INFO_5W);
    case 8: return sizeof(PRINTER_INFO_8W);
    case 9: return sizeof(PRINTER_INFO_9W);
    default: return 0;
  }
}

void PutDevMode(Layout& out, size_t field, const std::vector<BYTE>& dm) {
  if (!dm.empty()) out.Blob(field, dm.data(), dm.size(), 8);
}

// Lays out one printer's information of a level at offset `at`.
void PutInfo(Layout& out, size_t at, DWORD level, const PrinterRecord& r) {
  switch (level) {
    case 1: {
      PRINTER_INFO_1W s{};
      s.Flags = PRINTER_ENUM_ICON8;
      out.Put(at, s);
      out.Text(at + offsetof(PRINTER_INFO_1W, pDescription), r.name + u"," + r.driver + u"," + r.location);
      out.Text(at + offsetof(PRINTER_INFO_1W, pName), r.name);
      out.Text(at + offsetof(PRINTER_INFO_1W, pComment), r.comment);
      break;
    }
    case 2: {
      PRINTER_INFO_2W s{};
      s.Attributes = r.attributes;
      s.Priority = r.priority;
      s.DefaultPriority = r.defaultPriority;
      s.StartTime = r.startTime;
      s.UntilTime = r.untilTime;
      s.Status = r.status;
      s.cJobs = ActiveJobsOf(r.name);
      out.Put(at, s);
      out.Text(at + offsetof(PRINTER_INFO_2W, pPrinterName), r.name);
      out.Text(at + offsetof(PRINTER_INFO_2W, pShareName), r.share);
      out.Text(at + offsetof(PRINTER_INFO_2W, pPortName), r.port);
      out.Text(at + offsetof(PRINTER_INFO_2W, pDriverName), r.driver);
      out.Text(at + offsetof(PRINTER_INFO_2W, pComment), r.comment);
      out.Text(at + offsetof(PRINTER_INFO_2W, pLocation), r.location);
      std::vector<BYTE> user;
      PutDevMode(out, at + offsetof(PRINTER_INFO_2W, pDevMode), ReadUserDevMode(r.name, &user) ? user : r.devmode);
      out.Text(at + offsetof(PRINTER_INFO_2W, pSepFile), r.sepFile);
      out.Text(at + offsetof(PRINTER_INFO_2W, pPrintProcessor), r.printProcessor);
      out.Text(at + offsetof(PRINTER_INFO_2W, pDatatype), r.datatype);
      out.Text(at + offsetof(PRINTER_INFO_2W, pParameters), r.parameters);
      break;
    }
    case 4: {
      PRINTER_INFO_4W s{};
      s.Attributes = r.attributes;
      out.Put(at, s);
      out.Text(at + offsetof(PRINTER_INFO_4W, pPrinterName), r.name);
      break;
    }
    case 5: {
      PRINTER_INFO_5W s{};
      s.Attributes = r.attributes;
      s.DeviceNotSelectedTimeout = r.notSelectedTimeout;
      s.TransmissionRetryTimeout = r.retryTimeout;
      out.Put(at, s);
      out.Text(at + offsetof(PRINTER_INFO_5W, pPrinterName), r.name);
      out.Text(at + offsetof(PRINTER_INFO_5W, pPortName), r.port);
      break;
    }
    case 8: {
      out.Put(at, PRINTER_INFO_8W{});
      PutDevMode(out, at + offsetof(PRINTER_INFO_8W, pDevMode), r.devmode);
      break;
    }
    case 9: {
      out.Put(at, PRINTER_INFO_9W{});
      std::vector<BYTE> user;
      if (ReadUserDevMode(r.name, &user)) PutDevMode(out, at + offsetof(PRINTER_INFO_9W, pDevMode), user);
      break;
    }
    default: break;
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The attributes a local printer keeps of what a caller gives.
DWORD LocalAttributes(DWORD given) { return (given | PRINTER_ATTRIBUTE_LOCAL) & ~PRINTER_ATTRIBUTE_NETWORK; }

bool IsRaw(const std::u16string& datatype) { return EqualNoCase(datatype, u"RAW"); }

// Takes the texts and numbers of a caller's level-2 record into `r`; NULL
// texts keep what `r` holds. False with the error set.
bool TakeInfo2(const PRINTER_INFO_2W& in, PrinterRecord* r) {
  if (in.pDriverName) {
    std::u16string driver = in.pDriverName;
    if (driver.empty() || !DriverExists(driver)) {
      SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
      return false;
    }
    r->driver = driver;
  }
  if (in.pPortName) {
    if (!*in.pPortName) {
      SetLastError(ERROR_UNKNOWN_PORT);
      return false;
    }
    r->port = in.pPortName;
  }
  if (in.pDatatype && *in.pDatatype) {
    if (!IsRaw(in.pDatatype)) {
      SetLastError(ERROR_INVALID_DATATYPE);
      return false;
    }
    r->datatype = in.pDatatype;
  }
  if (in.Priority > 99 || in.DefaultPriority > 99) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (in.pDevMode && !DevModeFromCaller(in.pDevMode, &r->devmode)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (in.pShareName) r->share = in.pShareName;
  if (in.pComment) r->comment = in.pComment;
  if (in.pLocation) r->location = in.pLocation;
  if (in.pSepFile) r->sepFile = in.pSepFile;
  if (in.pPrintProcessor && *in.pPrintProcessor) r->printProcessor = in.pPrintProcessor;
  if (in.pParameters) r->parameters = in.pParameters;
  r->attributes = LocalAttributes(in.Attributes);
  r->priority = in.Priority ? in.Priority : 1;
  r->defaultPriority = in.DefaultPriority;
  r->startTime = in.StartTime;
  r->untilTime = in.UntilTime;
  return true;
}

bool IsThisComputer(const std::u16string& name) {
  if (name.size() < 3 || name[0] != u'\\' || name[1] != u'\\') return false;
  WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1 + 64];
  DWORD size = sizeof computer / sizeof computer[0];
  if (!GetComputerNameW(computer, &size)) return false;
  return EqualNoCase(name.substr(2), computer);
}

}  // namespace
}  // namespace spl
}  // namespace plat

using namespace plat::spl;

HANDLE AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter) {
  if (pName && *pName && !IsThisComputer(pName)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  if (Level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return nullptr;
  }
  if (!pPrinter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PRINTER_INFO_2W in;
  std::memcpy(&in, pPrinter, sizeof in);
  std::lock_guard<SpoolerLock> g(Lock());
  if (!UserIsAdmin()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  PrinterRecord r;
  if (!ParsePrinterName(in.pPrinterName, false, &r.name)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  {
    Key existing;
    if (existing.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(r.name)) == ERROR_SUCCESS) {
      SetLastError(ERROR_PRINTER_ALREADY_EXISTS);
      return nullptr;
    }
  }
  if (!in.pDriverName) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return nullptr;
  }
  if (!in.pPortName) {
    SetLastError(ERROR_UNKNOWN_PORT);
    return nullptr;
  }
  r.printProcessor = u"winprint";
  r.datatype = u"RAW";
  if (!TakeInfo2(in, &r)) return nullptr;
  LONG rc = WritePrinterRecord(r);
  if (rc != ERROR_SUCCESS) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, PrinterKeyPath(r.name).c_str());
    SetLastError(static_cast<DWORD>(rc));
    return nullptr;
  }
  Key data;
  rc = data.Create(HKEY_LOCAL_MACHINE, PrinterKeyPath(r.name) + u"\\" + kPrinterDataKey);
  if (rc != ERROR_SUCCESS) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, PrinterKeyPath(r.name).c_str());
    SetLastError(static_cast<DWORD>(rc));
    return nullptr;
  }
  return NewPrinterHandle(r.name, PRINTER_ALL_ACCESS);
}

BOOL DeletePrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return FALSE;
  if (!(h->access & (PRINTER_ACCESS_ADMINISTER | DELETE))) return Fail(ERROR_ACCESS_DENIED);
  const std::u16string name = h->printer;
  for (PrinterHandle* other : HandlesOf(name)) {
    if (other->job) DropJob(other);
  }
  RemoveJobsOf(name);
  LONG rc = RegDeleteTreeW(HKEY_LOCAL_MACHINE, PrinterKeyPath(name).c_str());
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  Key user;
  if (user.Open(HKEY_CURRENT_USER, kUserDevModeKey, KEY_ALL_ACCESS) == ERROR_SUCCESS) {
    RegDeleteValueW(user.get(), name.c_str());
  }
  return TRUE;
}

BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return FALSE;
  size_t size = InfoSize(Level);
  if (!size) return Fail(ERROR_INVALID_LEVEL);
  if (!CheckOutArgs(pPrinter, cbBuf, pcbNeeded)) return FALSE;
  PrinterRecord r;
  if (!ReadPrinterRecord(h->printer, &r)) return FALSE;
  Layout out(size);
  PutInfo(out, 0, Level, r);
  return out.Deliver(pPrinter, cbBuf, pcbNeeded);
}

BOOL SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return FALSE;
  if (Command != 0) return Fail(ERROR_INVALID_PRINTER_COMMAND);
  if (Level != 2 && Level != 8 && Level != 9) return Fail(ERROR_INVALID_LEVEL);
  if (!pPrinter) return Fail(ERROR_INVALID_PARAMETER);
  if (Level == 9) {
    // The user's own device mode: no administer rights needed.
    PRINTER_INFO_9W in;
    std::memcpy(&in, pPrinter, sizeof in);
    Key user;
    if (!in.pDevMode) {
      if (user.Open(HKEY_CURRENT_USER, kUserDevModeKey, KEY_ALL_ACCESS) == ERROR_SUCCESS) {
        LONG rc = RegDeleteValueW(user.get(), h->printer.c_str());
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return Fail(static_cast<DWORD>(rc));
      }
      return TRUE;
    }
    std::vector<BYTE> dm;
    if (!DevModeFromCaller(in.pDevMode, &dm)) return Fail(ERROR_INVALID_PARAMETER);
    LONG rc = user.Create(HKEY_CURRENT_USER, kUserDevModeKey);
    if (rc == ERROR_SUCCESS) rc = user.SetBinary(h->printer.c_str(), dm.data(), dm.size());
    if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
    return TRUE;
  }
  if (!HasAdminAccess(*h)) return Fail(ERROR_ACCESS_DENIED);
  PrinterRecord r;
  if (!ReadPrinterRecord(h->printer, &r)) return FALSE;
  if (Level == 8) {
    PRINTER_INFO_8W in;
    std::memcpy(&in, pPrinter, sizeof in);
    if (!DevModeFromCaller(in.pDevMode, &r.devmode)) return Fail(ERROR_INVALID_PARAMETER);
  } else {
    PRINTER_INFO_2W in;
    std::memcpy(&in, pPrinter, sizeof in);
    if (in.pPrinterName && !EqualNoCase(in.pPrinterName, r.name)) return Fail(ERROR_NOT_SUPPORTED);
    if (!TakeInfo2(in, &r)) return FALSE;
  }
  plat::reg::BeginChangeBatch();
  LONG rc = WritePrinterRecord(r);
  if (rc == ERROR_SUCCESS) rc = CountPrinterChange(h->printer);
  const LONG written = plat::reg::EndChangeBatch();
  if (rc == ERROR_SUCCESS) rc = written;
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}

BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned) {
  if (!pcReturned) return Fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  if (Level != 1 && Level != 2 && Level != 4 && Level != 5) return Fail(ERROR_INVALID_LEVEL);
  if (!CheckOutArgs(pPrinterEnum, cbBuf, pcbNeeded)) return FALSE;
  bool local = (Flags & PRINTER_ENUM_LOCAL) != 0;
  if (Flags & PRINTER_ENUM_NAME) {
    if (!Name || !*Name || IsThisComputer(Name)) {
      local = true;
    } else {
      return Fail(ERROR_INVALID_NAME);
    }
  }
  std::lock_guard<SpoolerLock> g(Lock());
  std::vector<PrinterRecord> printers;
  if (local) {
    Key all;
    if (all.Open(HKEY_LOCAL_MACHINE, kPrintersKey) == ERROR_SUCCESS) {
      for (const auto& name : all.SubKeys()) {
        PrinterRecord r;
        if (ReadPrinterRecord(name, &r)) printers.push_back(std::move(r));
      }
    }
  }
  const size_t size = InfoSize(Level);
  Layout out(size * printers.size());
  for (size_t i = 0; i < printers.size(); ++i) PutInfo(out, i * size, Level, printers[i]);
  if (!out.Deliver(pPrinterEnum, cbBuf, pcbNeeded)) return FALSE;
  *pcReturned = static_cast<DWORD>(printers.size());
  return TRUE;
}
