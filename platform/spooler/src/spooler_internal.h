// Pieces shared by the spooler's source files. Nothing here is visible
// outside libpclplatspl.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plat/registry_admin.h"
#include "win/registry.h"
#include "win/types.h"
#include "win/winspool.h"

namespace plat {
namespace spl {

// Every spooler call runs under this lock: the handle table, the jobs and
// the read-modify-write steps on the registry are one state. It is held
// against the other processes of the system root too (a lock file taken
// with flock while the outermost holder of this process has it), so that
// two programs printing or installing at once never interleave those steps.
class SpoolerLock {
 public:
  void lock();
  void unlock();
  // This process's part of the lock alone, for what only this process's
  // own handles hold (a job's appends): no other process can meet it there.
  std::recursive_mutex& local() { return mutex_; }

 private:
  std::recursive_mutex mutex_;
  int depth_ = 0;
  int fd_ = -1;
};
SpoolerLock& Lock();

// ---- registry places (below HKEY_LOCAL_MACHINE) ----
extern const char16_t kPrintKey[];     // SYSTEM\CurrentControlSet\Control\Print
extern const char16_t kPrintersKey[];  // ...\Printers
extern const char16_t kFormsKey[];     // ...\Forms
extern const char16_t kJobsKey[];      // ...\Jobs
// The jobs' records live below kJobsKey in the registry root of their own
// (plat/registry_admin.h), not in the machine's hive.
const HKEY kJobsRoot = PLAT_HKEY_PRINT_JOBS;
extern const char16_t kPrinterDataKey[];  // "PrinterDriverData", below a printer's key
extern const char16_t kUserDevModeKey[];  // HKCU Printers\DevModePerUser

// Longest printer name; longest form name (the device mode's form field
// holds 31 characters and the terminator).
constexpr size_t kMaxPrinterNameChars = 220;
constexpr size_t kMaxFormNameChars = 31;

// A registry key held open for the length of a scope.
class Key {
 public:
  Key() = default;
  ~Key();
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  LONG Open(HKEY root, const std::u16string& path, REGSAM sam = KEY_READ);
  LONG Create(HKEY root, const std::u16string& path);
  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

  // Reads a value of the given type; false when it is missing or of another type.
  bool GetString(const char16_t* name, std::u16string* out) const;
  bool GetDword(const char16_t* name, DWORD* out) const;
  bool GetQword(const char16_t* name, uint64_t* out) const;
  bool GetBinary(const char16_t* name, std::vector<BYTE>* out) const;
  // A REG_MULTI_SZ value as its texts.
  bool GetMultiString(const char16_t* name, std::vector<std::u16string>* out) const;
  // Any value: its type and bytes.
  LONG GetRaw(const char16_t* name, DWORD* type, std::vector<BYTE>* out) const;

  LONG SetString(const char16_t* name, const std::u16string& value);
  LONG SetDword(const char16_t* name, DWORD value);
  LONG SetQword(const char16_t* name, uint64_t value);
  LONG SetBinary(const char16_t* name, const void* data, size_t bytes);
  LONG SetMultiString(const char16_t* name, const std::vector<std::u16string>& texts);

  // The names of the key's sub keys and values, in registry order.
  std::vector<std::u16string> SubKeys() const;
  std::vector<std::u16string> ValueNames() const;

 private:
  LONG SetBinaryTyped(const char16_t* name, DWORD type, const std::u16string& text);
  HKEY key_ = nullptr;
};

// ---- text ----
std::u16string Wide(const WCHAR* s);  // empty for NULL
bool EqualNoCase(const std::u16string& a, const std::u16string& b);
// Reads a caller's list of texts ended by an empty one; false when it has
// no end within a sane length.
bool ReadMultiString(const WCHAR* list, std::vector<std::u16string>* out);
std::string ToAnsi(const std::u16string& s);

// A printer name as given by a caller: not empty, not too long, no "\" or
// ","; OpenPrinterW also takes a ",LocalOnly" or ",LocalsplOnly" suffix.
bool ParsePrinterName(const WCHAR* given, bool allowLocalSuffix, std::u16string* name);
// A form name as given by a caller: not empty, at most 31 characters, no "\".
bool ParseFormName(const WCHAR* given, std::u16string* name);
std::u16string PrinterKeyPath(const std::u16string& name);
// The value of a printer's key that counts its changes (printer data and
// settings), read as the printer data value of that name.
extern const char16_t kChangeIdValue[];  // "ChangeId"
// Counts one change of the printer; the registry's result.
LONG CountPrinterChange(const std::u16string& printer);

// ---- the machine's user ----
bool UserIsAdmin();

// ---- device modes ----
constexpr WORD kMinDevModeBytes = 76;  // up to and including dmFields
// A caller's device mode as its bytes (dmSize + dmDriverExtra); false for
// one too small to be a device mode.
bool DevModeFromCaller(const DEVMODEW* dm, std::vector<BYTE>* out);
// A stored device mode: cut to dmSize + dmDriverExtra; false (and emptied)
// when it is not whole.
bool CheckStoredDevMode(std::vector<BYTE>* bytes);

// ---- printers ----
struct PrinterRecord {
  std::u16string name;  // as it was added
  std::u16string share, port, driver, comment, location, sepFile, printProcessor, datatype, parameters;
  DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
  DWORD priority = 1, defaultPriority = 0, startTime = 0, untilTime = 0, status = 0;
  DWORD notSelectedTimeout = 15000, retryTimeout = 45000;
  std::vector<BYTE> devmode;  // empty: none
};
// False (ERROR_INVALID_PRINTER_NAME) when there is no such printer.
bool ReadPrinterRecord(const std::u16string& name, PrinterRecord* out);
LONG WritePrinterRecord(const PrinterRecord& rec);
// The user's own device mode of a printer; false when there is none.
bool ReadUserDevMode(const std::u16string& printer, std::vector<BYTE>* out);

// ---- handles ----
struct Job {
  DWORD id = 0;
  HANDLE file = nullptr;
  std::vector<DWORD> pieces;
  uint64_t bytes = 0;
  DWORD pages = 0;
  bool pageOpen = false;
  DWORD writeError = 0;  // the first failed write's error, 0 while all went in
  std::string buffered;  // appended bytes not yet in the file (at most kJobBufferBytes)
  // The record's values as the job started, written again with the
  // finished job's counts in one change at its end.
  std::vector<plat::reg::KeyValue> record;
};

struct PrinterHandle {
  std::u16string printer;  // the printer's name as it was added
  ACCESS_MASK access = 0;
  std::unique_ptr<Job> job;
};

// The handle's object while the lock is held; NULL with ERROR_INVALID_HANDLE
// for a handle that is not open. With `printerMustExist`, a handle whose
// printer was deleted answers NULL with ERROR_INVALID_PRINTER_NAME.
PrinterHandle* LookupPrinter(HANDLE h, bool printerMustExist = true);
HANDLE NewPrinterHandle(const std::u16string& printer, ACCESS_MASK access);
// Every open handle of a printer (the lock held).
std::vector<PrinterHandle*> HandlesOf(const std::u16string& printer);
std::vector<PrinterHandle*> AllHandles();
bool HasAdminAccess(const PrinterHandle& h);

// ---- jobs ----
// Drops a handle's job with its file and record (the lock held).
void DropJob(PrinterHandle* h);
// Removes every job record and file of a printer (the lock held).
void RemoveJobsOf(const std::u16string& printer);
// Number of jobs being written for a printer.
DWORD ActiveJobsOf(const std::u16string& printer);

// ---- drivers ----
bool DriverExists(const std::u16string& name);

// ---- forms ----
struct BuiltinForm {
  const char16_t* name;
  LONG cx;
  LONG cy;
};
// The built-in forms; entry i is paper code i + 1.
const BuiltinForm* BuiltinForms(size_t* count);

// ---- caller buffers ----

// Builds a Get/Enum answer: fixed structures at the start, texts and blobs
// after them. Pointer fields are kept as offsets and made into addresses
// when the answer is copied into the caller's buffer.
class Layout {
 public:
  explicit Layout(size_t fixedBytes) : bytes_(fixedBytes, 0) {}
  template <class T>
  void Put(size_t at, const T& value) {
    std::memcpy(&bytes_[at], &value, sizeof value);
  }
  // Appends a text with its terminator; the pointer field at `field` points at it.
  void Text(size_t field, const std::u16string& s);
  // Texts each with its terminator, then one more terminator.
  void MultiText(size_t field, const std::vector<std::u16string>& texts);
  void TextA(size_t field, const std::string& s);
  void MultiTextA(size_t field, const std::vector<std::string>& texts);
  void Blob(size_t field, const void* data, size_t bytes, size_t align);
  size_t size() const { return bytes_.size(); }
  // Sets *needed; copies the answer when the buffer holds it, else FALSE
  // with ERROR_INSUFFICIENT_BUFFER (the buffer untouched).
  BOOL Deliver(LPBYTE out, DWORD cbBuf, LPDWORD needed) const;

 private:
  size_t Append(const void* data, size_t bytes, size_t align);
  std::vector<BYTE> bytes_;
  std::vector<std::pair<size_t, size_t>> fixups_;  // pointer field, target offset
};

// Checks the size-protocol arguments of a Get/Enum call: a size pointer,
// and a buffer whenever a size is given. FALSE with ERROR_INVALID_PARAMETER.
bool CheckOutArgs(LPBYTE out, DWORD cbBuf, LPDWORD needed);

}  // namespace spl
}  // namespace plat
