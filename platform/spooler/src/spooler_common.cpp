// The spooler's shared pieces: its lock, registry places, names, device
// modes, the printer records and the layout of answers in callers' buffers.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "plat/registry_admin.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "spooler_internal.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/sysinfo.h"

namespace plat {
namespace spl {

// Supplies what the spooler's calls share: a lock on two levels, typed access to registry values,
// checks of names and device modes, and answers built for callers' buffers. A printer's settings
// travel between a PrinterRecord and its registry key through Key, whose getters leave numbers and
// texts untouched when a value is missing, so the record's defaults stand. Answers are collected
// in a Layout with pointers held as offsets, and Deliver turns them into addresses once the
// caller's buffer is known. The lock's depth and file descriptor belong to whoever holds its
// mutex, so lock and unlock must pair up on one thread.
void SpoolerLock::lock() {
  mutex_.lock();
  // A nested call must stop here. flock locks belong to an open file description, so opening the
  // file a second time and locking it would wait for this process's own first lock without end.
  if (depth_++ > 0) return;
  // The reads of one spooler call look at each hive file once.
  plat::reg::BeginReadSnapshot();
  // The lock file of the current system root, taken afresh by each
  // outermost holder: a test may have pointed the process at a new root.
  const std::string path = plat::SysRoot() + "/spooler.lock";
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ >= 0) {
    // A signal can interrupt the wait, which is not a refusal, so the call is repeated.
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
}

// Undoes lock in reverse. The snapshot and the file lock last until the outermost holder leaves:
// after two nested lock calls depth_ is 2, the first unlock just lowers it to 1, and the second
// releases the file.
void SpoolerLock::unlock() {
  if (--depth_ == 0) {
    plat::reg::EndReadSnapshot();
    if (fd_ >= 0) {
      flock(fd_, LOCK_UN);
      close(fd_);
      fd_ = -1;
    }
  }
  // The mutex goes last, because depth_ and fd_ above may be touched only while it is held.
  mutex_.unlock();
}

SpoolerLock& Lock() {
  static SpoolerLock* lock = new SpoolerLock;  // used from exit handlers too
  return *lock;
}

const char16_t kPrintKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Print";
// Each printer has a sub key here under its own name, see PrinterKeyPath.
const char16_t kPrintersKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
const char16_t kFormsKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms";
const char16_t kJobsKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Jobs";
const char16_t kPrinterDataKey[] = u"PrinterDriverData";
const char16_t kUserDevModeKey[] = u"Printers\\DevModePerUser";
const char16_t kChangeIdValue[] = u"ChangeId";

// Reads, raises and writes back the counter, so the caller should hold the spooler's lock, or two
// changes may count as one.
LONG CountPrinterChange(const std::u16string& printer) {
  Key k;
  LONG rc = k.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(printer), KEY_ALL_ACCESS);
  if (rc != ERROR_SUCCESS) return rc;
  DWORD id = 0;
  // The result is ignored on purpose: without a stored counter id stays 0 and the first change
  // makes it 1.
  k.GetDword(kChangeIdValue, &id);
  // The counter wraps past zero: 0xFFFFFFFF becomes 0 and is stored as 1.
  if (++id == 0) id = 1;  // 0 stays "never changed"
  rc = k.SetDword(kChangeIdValue, id);
  // Inside a batch the hive is written here, with the change counted, and
  // its write's failure is the caller's.
  if (rc == ERROR_SUCCESS) rc = RegFlushKey(k.get());
  return rc;
}

// ---- Key ----

Key::~Key() {
  if (key_) RegCloseKey(key_);
}

// Reusing a Key closes what it held. key_ is cleared before the call, so a failed open leaves the
// object empty and the destructor has nothing to close twice.
LONG Key::Open(HKEY root, const std::u16string& path, REGSAM sam) {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
  return RegOpenKeyExW(root, path.c_str(), 0, sam, &key_);
}

// Opens the key when it exists already and creates it otherwise, with full access in both cases.
LONG Key::Create(HKEY root, const std::u16string& path) {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
  return RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
}

// Asks for the size first and then reads. The value may grow between the two calls, so the pair is
// tried up to four times before ERROR_MORE_DATA is handed on. On failure the output is empty.
LONG Key::GetRaw(const char16_t* name, DWORD* type, std::vector<BYTE>* out) const {
  out->clear();
  if (!key_) return ERROR_INVALID_HANDLE;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    LONG rc = RegQueryValueExW(key_, name, nullptr, type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    out->resize(size);
    DWORD got = size;
    // A value of no bytes passes a null buffer, since data() of an empty vector need not be
    // usable.
    rc = RegQueryValueExW(key_, name, nullptr, type, out->empty() ? nullptr : out->data(), &got);
    if (rc == ERROR_MORE_DATA) continue;  // changed in between
    if (rc != ERROR_SUCCESS) {
      out->clear();
      return rc;
    }
    // The value may also have shrunk in between: with 10 bytes announced and 6 read, the last 4
    // are cut off.
    out->resize(got);
    return ERROR_SUCCESS;
  }
  out->clear();
  return ERROR_MORE_DATA;
}

// Takes plain and expandable strings alike, and returns the latter with their %NAME% parts
// unexpanded. On failure *out keeps its old content, which ReadPrinterRecord relies on.
bool Key::GetString(const char16_t* name, std::u16string* out) const {
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (GetRaw(name, &type, &bytes) != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  // Whole characters are counted, so 7 stored bytes give 3 and the odd byte is dropped.
  std::u16string s(bytes.size() / 2, u'\0');
  if (!s.empty()) std::memcpy(&s[0], bytes.data(), s.size() * 2);
  // The registry doesn't guarantee a terminator. "RAW" stored in 8 bytes is cut at index 3; stored
  // in 6 bytes it has no zero and is taken whole.
  size_t end = s.find(u'\0');
  if (end != std::u16string::npos) s.resize(end);
  *out = s;
  return true;
}

bool Key::GetDword(const char16_t* name, DWORD* out) const {
  DWORD type = 0;
  std::vector<BYTE> bytes;
  // The length is checked along with the type, because the registry accepts a REG_DWORD of any
  // size and the copy below takes exactly 4 bytes.
  if (GetRaw(name, &type, &bytes) != ERROR_SUCCESS || type != REG_DWORD || bytes.size() != 4) return false;
  std::memcpy(out, bytes.data(), 4);
  return true;
}

bool Key::GetQword(const char16_t* name, uint64_t* out) const {
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (GetRaw(name, &type, &bytes) != ERROR_SUCCESS || type != REG_QWORD || bytes.size() != 8) return false;
  std::memcpy(out, bytes.data(), 8);
  return true;
}

// Unlike the string and number getters, this one empties *out on failure.
bool Key::GetBinary(const char16_t* name, std::vector<BYTE>* out) const {
  DWORD type = 0;
  if (GetRaw(name, &type, out) != ERROR_SUCCESS || type != REG_BINARY) {
    out->clear();
    return false;
  }
  return true;
}

bool Key::GetMultiString(const char16_t* name, std::vector<std::u16string>* out) const {
  out->clear();
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (GetRaw(name, &type, &bytes) != ERROR_SUCCESS || type != REG_MULTI_SZ) return false;
  std::u16string all(bytes.size() / 2, u'\0');
  if (!all.empty()) std::memcpy(&all[0], bytes.data(), all.size() * 2);
  size_t pos = 0;
  // For the characters a, 0, b, 0, 0 this yields "a" and "b" and stops at index 4. A last text
  // without its terminator is still taken, up to the end of the value.
  while (pos < all.size()) {
    size_t end = all.find(u'\0', pos);
    if (end == std::u16string::npos) end = all.size();
    if (end == pos) break;  // the empty text ends the list
    out->push_back(all.substr(pos, end - pos));
    pos = end + 1;
  }
  return true;
}

LONG Key::SetString(const char16_t* name, const std::u16string& value) {
  return SetBinaryTyped(name, REG_SZ, value);
}

LONG Key::SetDword(const char16_t* name, DWORD value) {
  return RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
}

LONG Key::SetQword(const char16_t* name, uint64_t value) {
  return RegSetValueExW(key_, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), 8);
}

LONG Key::SetBinary(const char16_t* name, const void* data, size_t bytes) {
  // The registry takes a 32-bit length; a larger size would be cut by the cast below and store
  // just a part.
  if (bytes > std::numeric_limits<DWORD>::max()) return ERROR_INVALID_PARAMETER;
  return RegSetValueExW(key_, name, 0, REG_BINARY, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes));
}

// Joins the texts in the form GetMultiString reads: {"a", "bc"} becomes 2 + 3 + 1 = 6 characters,
// 12 bytes. A text must not be empty, as an empty one marks the end of the list when it is read
// back.
LONG Key::SetMultiString(const char16_t* name, const std::vector<std::u16string>& texts) {
  std::u16string all;
  for (const auto& t : texts) {
    all += t;
    all += u'\0';
  }
  all += u'\0';
  return RegSetValueExW(key_, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(all.data()),
                        static_cast<DWORD>(all.size() * 2));
}

// Stores the terminator too and counts it in the size, so "RAW" takes 8 bytes.
LONG Key::SetBinaryTyped(const char16_t* name, DWORD type, const std::u16string& text) {
  std::u16string withEnd = text;
  withEnd += u'\0';
  return RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(withEnd.data()),
                        static_cast<DWORD>(withEnd.size() * 2));
}

// Collects the names before anything is done with them. Deleting keys while enumerating by index
// would shift the later ones and skip some.
std::vector<std::u16string> Key::SubKeys() const {
  std::vector<std::u16string> out;
  if (!key_) return out;
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    // Holds the longest key name, 255 characters, and its terminator. The call overwrites chars
    // with the length found, so it is set anew for each name.
    DWORD chars = 256;
    if (RegEnumKeyExW(key_, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    out.emplace_back(name, chars);
  }
  return out;
}

std::vector<std::u16string> Key::ValueNames() const {
  std::vector<std::u16string> out;
  if (!key_) return out;
  // A value name can have 16383 characters and a terminator, far more than a key name, so the
  // buffer is on the heap.
  std::vector<WCHAR> name(16384);
  for (DWORD i = 0;; ++i) {
    DWORD chars = static_cast<DWORD>(name.size());
    if (RegEnumValueW(key_, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    out.emplace_back(name.data(), chars);
  }
  return out;
}

// ---- text ----

std::u16string Wide(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(); }

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  // Comparing the lengths first keeps texts of different length unequal, whatever the locale's
  // rules say of them.
  return a.size() == b.size() && lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

bool ReadMultiString(const WCHAR* list, std::vector<std::u16string>* out) {
  out->clear();
  if (!list) return true;
  // Bounds the walk over a list whose end the caller may have forgotten: about a million
  // characters, after which the list is refused and *out emptied.
  constexpr size_t kMaxChars = 1 << 20;
  size_t pos = 0;
  while (pos < kMaxChars) {
    if (list[pos] == 0) return true;
    size_t end = pos;
    while (end < kMaxChars && list[end] != 0) ++end;
    if (end >= kMaxChars) break;
    out->emplace_back(list + pos, end - pos);
    pos = end + 1;
  }
  out->clear();
  return false;
}

std::string ToAnsi(const std::u16string& s) {
  // WideCharToMultiByte treats a length of 0 as an error, so the empty text is answered here.
  if (s.empty()) return std::string();
  // With an explicit length the result has no terminator, so n is exactly the string's size.
  int n = WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], n, nullptr, nullptr);
  return out;
}

namespace {

bool EndsWithNoCase(const std::u16string& s, const std::u16string& tail) {
  return s.size() >= tail.size() && EqualNoCase(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

// Checks a name before it becomes part of a registry path. *name is set only on success.
bool ParsePrinterName(const WCHAR* given, bool allowLocalSuffix, std::u16string* name) {
  if (!given) return false;
  size_t len = 0;
  while (len <= kMaxPrinterNameChars + 16 && given[len]) ++len;
  // The 16 spare characters leave room for the longer suffix, 13 characters, after a name of full
  // length. The name itself is measured against the limit again below.
  if (len > kMaxPrinterNameChars + 16) return false;
  std::u16string s(given, len);
  if (allowLocalSuffix) {
    for (const char16_t* tail : {u",LocalOnly", u",LocalsplOnly"}) {
      if (EndsWithNoCase(s, tail)) {
        s.resize(s.size() - std::char_traits<char16_t>::length(tail));
        // One suffix is removed at most. "P,LocalOnly" becomes "P", while "P,LocalOnly,LocalOnly"
        // keeps a comma and is refused below.
        break;
      }
    }
  }
  if (s.empty() || s.size() > kMaxPrinterNameChars) return false;
  // Runs after the suffix is gone, since that has a comma of its own. A backslash would make the
  // name address a deeper registry key.
  if (s.find_first_of(u"\\,") != std::u16string::npos) return false;
  *name = s;
  return true;
}

bool ParseFormName(const WCHAR* given, std::u16string* name) {
  if (!given) return false;
  size_t len = 0;
  while (len <= kMaxFormNameChars && given[len]) ++len;
  // The scan stops at 32 characters, enough to tell that a name is too long without reading
  // further.
  if (len == 0 || len > kMaxFormNameChars) return false;
  std::u16string s(given, len);
  if (s.find(u'\\') != std::u16string::npos) return false;
  *name = s;
  return true;
}

// Does no checking, so the name should have passed ParsePrinterName.
std::u16string PrinterKeyPath(const std::u16string& name) { return std::u16string(kPrintersKey) + u"\\" + name; }

bool UserIsAdmin() {
  const std::string machineWide = plat::MachineSetting("printer_admin", "1");
  // A thread that impersonates another user (win/process.h) is checked as
  // that user: "printer_admin.<user>", by default the machine's answer.
  WCHAR name[257] = {};
  DWORD size = 257;
  if (GetUserNameW(name, &size)) {
    const std::string user = plat::WideToUtf8(name);
    if (user != plat::MachineSetting("user", "user")) {
      // A user without an entry gets the machine's answer: with "printer_admin" at "0" and no
      // "printer_admin.guest", guest is refused. Any text other than "0" grants the right.
      return plat::MachineSetting("printer_admin." + user, machineWide) != "0";
    }
  }
  return machineWide != "0";
}

// ---- device modes ----

namespace {

// Copies the field out, because the bytes may not be aligned for a DEVMODEW.
WORD DevModeWord(const BYTE* p, size_t offset) {
  WORD w;
  std::memcpy(&w, p + offset, 2);
  return w;
}

}  // namespace

bool DevModeFromCaller(const DEVMODEW* dm, std::vector<BYTE>* out) {
  out->clear();
  if (!dm) return false;
  const BYTE* p = reinterpret_cast<const BYTE*>(dm);
  WORD size = DevModeWord(p, offsetof(DEVMODEW, dmSize));
  WORD extra = DevModeWord(p, offsetof(DEVMODEW, dmDriverExtra));
  if (size < kMinDevModeBytes) return false;
  // Copies the public part and the driver's private part behind it: dmSize 220 and dmDriverExtra
  // 100 give 320 bytes. The caller's memory must really be that long, as the sizes are taken from
  // the structure itself.
  out->assign(p, p + size + extra);
  return true;
}

bool CheckStoredDevMode(std::vector<BYTE>* bytes) {
  if (bytes->size() < kMinDevModeBytes) {
    bytes->clear();
    return false;
  }
  // Added as size_t because the sum of two WORDs can reach 131070, more than a WORD holds.
  size_t whole = size_t{DevModeWord(bytes->data(), offsetof(DEVMODEW, dmSize))} +
                 DevModeWord(bytes->data(), offsetof(DEVMODEW, dmDriverExtra));
  if (whole < kMinDevModeBytes || whole > bytes->size()) {
    bytes->clear();
    return false;
  }
  // Bytes behind the stated size are dropped: 400 stored bytes that state 220 + 100 become 320.
  bytes->resize(whole);
  return true;
}

// ---- printers ----

bool ReadPrinterRecord(const std::u16string& name, PrinterRecord* out) {
  Key k;
  if (k.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(name)) != ERROR_SUCCESS) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return false;
  }
  // Filled apart from *out, which is replaced at the end, so a failed call leaves the caller's
  // record alone and missing values keep the structure's defaults.
  PrinterRecord r;
  if (!k.GetString(u"Name", &r.name)) r.name = name;
  k.GetString(u"Share Name", &r.share);
  k.GetString(u"Port", &r.port);
  k.GetString(u"Printer Driver", &r.driver);
  k.GetString(u"Description", &r.comment);
  k.GetString(u"Location", &r.location);
  k.GetString(u"Separator File", &r.sepFile);
  k.GetString(u"Print Processor", &r.printProcessor);
  k.GetString(u"Datatype", &r.datatype);
  k.GetString(u"Parameters", &r.parameters);
  k.GetDword(u"Attributes", &r.attributes);
  k.GetDword(u"Priority", &r.priority);
  k.GetDword(u"Default Priority", &r.defaultPriority);
  k.GetDword(u"StartTime", &r.startTime);
  k.GetDword(u"UntilTime", &r.untilTime);
  k.GetDword(u"Status", &r.status);
  k.GetDword(u"dnsTimeout", &r.notSelectedTimeout);
  k.GetDword(u"txTimeout", &r.retryTimeout);
  // A stored device mode that is not whole is emptied here, and the printer then reads as having
  // none.
  if (k.GetBinary(u"Default DevMode", &r.devmode)) CheckStoredDevMode(&r.devmode);
  *out = std::move(r);
  return true;
}

// Stops at the first failure, and the values written before it stay. The change counter is not
// touched; that is CountPrinterChange's part.
LONG WritePrinterRecord(const PrinterRecord& r) {
  Key k;
  LONG rc = k.Create(HKEY_LOCAL_MACHINE, PrinterKeyPath(r.name));
  if (rc != ERROR_SUCCESS) return rc;
  const std::pair<const char16_t*, const std::u16string*> texts[] = {
      {u"Name", &r.name},
      {u"Share Name", &r.share},
      {u"Port", &r.port},
      {u"Printer Driver", &r.driver},
      {u"Description", &r.comment},
      {u"Location", &r.location},
      {u"Separator File", &r.sepFile},
      {u"Print Processor", &r.printProcessor},
      {u"Datatype", &r.datatype},
      {u"Parameters", &r.parameters},
  };
  for (const auto& t : texts) {
    rc = k.SetString(t.first, *t.second);
    if (rc != ERROR_SUCCESS) return rc;
  }
  const std::pair<const char16_t*, DWORD> numbers[] = {
      {u"Attributes", r.attributes},
      {u"Priority", r.priority},
      {u"Default Priority", r.defaultPriority},
      {u"StartTime", r.startTime},
      {u"UntilTime", r.untilTime},
      {u"Status", r.status},
      {u"dnsTimeout", r.notSelectedTimeout},
      {u"txTimeout", r.retryTimeout},
  };
  for (const auto& n : numbers) {
    rc = k.SetDword(n.first, n.second);
    if (rc != ERROR_SUCCESS) return rc;
  }
  if (r.devmode.empty()) {
    // An empty device mode means none, so the old value has to go or the next read would bring it
    // back. Its absence beforehand counts as success.
    rc = RegDeleteValueW(k.get(), u"Default DevMode");
    if (rc == ERROR_FILE_NOT_FOUND) rc = ERROR_SUCCESS;
  } else {
    rc = k.SetBinary(u"Default DevMode", r.devmode.data(), r.devmode.size());
  }
  return rc;
}

bool ReadUserDevMode(const std::u16string& printer, std::vector<BYTE>* out) {
  out->clear();
  Key k;
  if (k.Open(HKEY_CURRENT_USER, kUserDevModeKey) != ERROR_SUCCESS) return false;
  // The printer's name serves as the value's name, one value for each printer under the user's
  // key.
  if (!k.GetBinary(printer.c_str(), out)) return false;
  return CheckStoredDevMode(out);
}

// ---- caller buffers ----

size_t Layout::Append(const void* data, size_t bytes, size_t align) {
  // Rounds up to a multiple of align, which must not be 0: at 13 bytes with align 2 the data goes
  // to 14, and the gap is filled with zero. The offset is aligned in memory only if the caller's
  // buffer is.
  size_t at = (bytes_.size() + align - 1) / align * align;
  bytes_.resize(at + bytes, 0);
  if (bytes) std::memcpy(&bytes_[at], data, bytes);
  return at;
}

void Layout::Text(size_t field, const std::u16string& s) {
  std::u16string withEnd = s;
  withEnd += u'\0';
  // An offset is recorded instead of a pointer, because bytes_ may move as it grows and the final
  // address is known only in Deliver.
  fixups_.emplace_back(field, Append(withEnd.data(), withEnd.size() * 2, 2));
}

void Layout::MultiText(size_t field, const std::vector<std::u16string>& texts) {
  std::u16string all;
  for (const auto& t : texts) {
    all += t;
    all += u'\0';
  }
  all += u'\0';
  fixups_.emplace_back(field, Append(all.data(), all.size() * 2, 2));
}

void Layout::TextA(size_t field, const std::string& s) { fixups_.emplace_back(field, Append(s.c_str(), s.size() + 1, 1)); }

void Layout::MultiTextA(size_t field, const std::vector<std::string>& texts) {
  std::string all;
  for (const auto& t : texts) {
    all += t;
    all += '\0';
  }
  all += '\0';
  fixups_.emplace_back(field, Append(all.data(), all.size(), 1));
}

void Layout::Blob(size_t field, const void* data, size_t bytes, size_t align) {
  fixups_.emplace_back(field, Append(data, bytes, align));
}

// Pointer fields without a recorded text or blob stay zero from the constructor and so reach the
// caller as NULL.
BOOL Layout::Deliver(LPBYTE out, DWORD cbBuf, LPDWORD needed) const {
  if (bytes_.size() > std::numeric_limits<DWORD>::max()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  *needed = static_cast<DWORD>(bytes_.size());
  // An answer of no bytes succeeds even without a buffer, as an enumeration that found nothing
  // needs.
  if (bytes_.empty()) return TRUE;
  if (!out || cbBuf < bytes_.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if (!bytes_.empty()) std::memcpy(out, bytes_.data(), bytes_.size());
  for (const auto& f : fixups_) {
    // Offset 200 becomes out + 200, an address in the caller's buffer. It is stored with memcpy
    // since the buffer may be unaligned.
    BYTE* target = out + f.second;
    std::memcpy(out + f.first, &target, sizeof target);
  }
  return TRUE;
}

bool CheckOutArgs(LPBYTE out, DWORD cbBuf, LPDWORD needed) {
  // A null buffer with size 0 passes: that is how a caller asks for the size needed.
  if (!needed || (!out && cbBuf)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace spl

// ---- the administrator right and the folders ----
namespace spooler {

bool UserIsPrinterAdmin() { return spl::UserIsAdmin(); }

// Sets the machine-wide answer; a user's own "printer_admin.<user>" entry still goes before it in
// UserIsAdmin.
void SetUserIsPrinterAdmin(bool admin) { plat::SetMachineSetting("printer_admin", admin ? "1" : "0"); }

}  // namespace spooler
}  // namespace plat
