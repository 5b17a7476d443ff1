// Printer handles: opening with the rights asked for, the handle table,
// closing.
#include <map>

#include "spooler_internal.h"
#include "win/error.h"

namespace plat {
namespace spl {
namespace {

struct HandleTable {
  std::map<uintptr_t, std::unique_ptr<PrinterHandle>> open;
  uintptr_t next = 0x5100;  // handle values are never used twice
};

HandleTable& Table() {
  static HandleTable* t = new HandleTable;
  return *t;
}

// The rights a handle gets for what the caller asked; false with
// ERROR_ACCESS_DENIED for rights that cannot be had.
bool GrantAccess(ACCESS_MASK wanted, ACCESS_MASK* granted) {
  const bool admin = UserIsAdmin();
  if (wanted == 0) wanted = PRINTER_ACCESS_USE;
  if (wanted & MAXIMUM_ALLOWED) wanted = (wanted & ~MAXIMUM_ALLOWED) | (admin ? PRINTER_ALL_ACCESS : PRINTER_READ);
  if (wanted & GENERIC_READ) wanted = (wanted & ~GENERIC_READ) | PRINTER_READ;
  if (wanted & GENERIC_WRITE) wanted = (wanted & ~GENERIC_WRITE) | PRINTER_WRITE;
  if (wanted & GENERIC_EXECUTE) wanted = (wanted & ~GENERIC_EXECUTE) | PRINTER_EXECUTE;
  if (wanted & GENERIC_ALL) wanted = (wanted & ~GENERIC_ALL) | PRINTER_ALL_ACCESS;
  const ACCESS_MASK known =
      STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE | PRINTER_ACCESS_MANAGE_LIMITED;
  const ACCESS_MASK adminOnly =
      PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_MANAGE_LIMITED | DELETE | WRITE_DAC | WRITE_OWNER;
  if ((wanted & ~known) || ((wanted & adminOnly) && !admin)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *granted = wanted;
  return true;
}

}  // namespace

HANDLE NewPrinterHandle(const std::u16string& printer, ACCESS_MASK access) {
  HandleTable& t = Table();
  auto h = std::make_unique<PrinterHandle>();
  h->printer = printer;
  h->access = access;
  uintptr_t value = t.next;
  t.next += 4;
  t.open[value] = std::move(h);
  return reinterpret_cast<HANDLE>(value);
}

PrinterHandle* LookupPrinter(HANDLE h, bool printerMustExist) {
  HandleTable& t = Table();
  auto it = t.open.find(reinterpret_cast<uintptr_t>(h));
  if (it == t.open.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (printerMustExist) {
    Key k;
    if (k.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(it->second->printer)) != ERROR_SUCCESS) {
      SetLastError(ERROR_INVALID_PRINTER_NAME);
      return nullptr;
    }
  }
  return it->second.get();
}

std::vector<PrinterHandle*> HandlesOf(const std::u16string& printer) {
  std::vector<PrinterHandle*> out;
  for (auto& entry : Table().open) {
    if (EqualNoCase(entry.second->printer, printer)) out.push_back(entry.second.get());
  }
  return out;
}

std::vector<PrinterHandle*> AllHandles() {
  std::vector<PrinterHandle*> out;
  for (auto& entry : Table().open) out.push_back(entry.second.get());
  return out;
}

bool HasAdminAccess(const PrinterHandle& h) { return (h.access & PRINTER_ACCESS_ADMINISTER) != 0; }

}  // namespace spl
}  // namespace plat

using namespace plat::spl;

BOOL OpenPrinterW(LPWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW* pDefault) {
  if (!phPrinter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phPrinter = nullptr;
  std::u16string name;
  if (!ParsePrinterName(pPrinterName, true, &name)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterRecord rec;
  if (!ReadPrinterRecord(name, &rec)) return FALSE;
  if (pDefault && pDefault->pDatatype && !EqualNoCase(pDefault->pDatatype, u"RAW")) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return FALSE;
  }
  ACCESS_MASK granted = 0;
  if (!GrantAccess(pDefault ? pDefault->DesiredAccess : 0, &granted)) return FALSE;
  *phPrinter = NewPrinterHandle(rec.name, granted);
  return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter, false);
  if (!h) return FALSE;
  // A job that was not ended is not a whole job: it is dropped.
  if (h->job) DropJob(h);
  Table().open.erase(reinterpret_cast<uintptr_t>(hPrinter));
  return TRUE;
}
