/*
 * Reads and writes typed values below the printer's "PrinterDriverData" key and keeps a printer
 * identifier there. The public readers go through ReadValue and then check the type, and the
 * writers lay out their bytes and hand them to Write. GetPrinterId joins both paths: it answers
 * the stored identifier, or makes one from the time and the printer's name and stores it. A null
 * printer handle makes each of these calls fail.
 */
#include <md5.h>

#include <cstring>

#include "model/printer_files.h"
#include "win/error.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

// The length of an MD5 digest, so MD5Final fills an identifier exactly and HexUpper turns it into
// 32 characters.
constexpr size_t kIdBytes = 16;
const WCHAR kIdValue[] = u"PRNID";
// Seconds between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kEpochDifference = 11644473600ULL;

// An empty subkey means the root key itself; "A" gives "PrinterDriverData\A".
WString KeyOf(const WString& subkey) {
  WString key = u"PrinterDriverData";
  if (!subkey.empty()) key += u"\\" + subkey;
  return key;
}

// The value's type and bytes; false when it does not exist or cannot be read.
bool ReadValue(HANDLE printer, const WString& subkey, const WString& name, DWORD* type, std::vector<uint8_t>* data) {
  if (!printer) return false;
  const WString key = KeyOf(subkey);
  DWORD needed = 0;
  DWORD t = 0;
  // The first call passes no buffer and learns only the type and the size.
  const DWORD rc = GetPrinterDataExW(printer, key.c_str(), name.c_str(), &t, nullptr, 0, &needed);
  // An existing value with data answers that more room is needed.
  if (rc != ERROR_MORE_DATA && rc != ERROR_SUCCESS) return false;
  std::vector<uint8_t> bytes(needed + 2, 0);  // room for a terminator
  DWORD got = 0;
  if (needed && GetPrinterDataExW(printer, key.c_str(), name.c_str(), &t, bytes.data(), needed, &got) !=
                    ERROR_SUCCESS) {
    return false;
  }
  // The second call may give fewer bytes than the first announced, so the length follows what
  // arrived. A value without data is a success with no bytes.
  bytes.resize(needed ? got : 0);
  *type = t;
  data->swap(bytes);
  return true;
}

WString TextOf(const std::vector<uint8_t>& bytes) {
  WString text;
  // Pairs are joined low byte first, so 41 00 42 00 00 00 gives "AB". An odd last byte is left
  // out, and the text ends at the first zero even when more bytes follow.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

bool Write(HANDLE printer, const WString& subkey, const WString& name, DWORD type, const void* data, size_t bytes) {
  if (!printer) return false;
  const WString key = KeyOf(subkey);
  // The API takes a non-const pointer for its input, hence the const_cast.
  return SetPrinterDataExW(printer, key.c_str(), name.c_str(), type,
                           static_cast<LPBYTE>(const_cast<void*>(data)), static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

// The printer's name from level 1; empty when it cannot be had.
WString PrinterName(HANDLE printer) {
  PrinterInfoBuffer info;
  info.printer = printer;
  info.level = 1;
  if (!LoadPrinterInfo(&info)) return WString();
  const auto* p1 = static_cast<const PRINTER_INFO_1W*>(info.Get());
  return p1->pName ? WString(p1->pName) : WString();
}

// A new binary identifier, made as the driver libraries make theirs: the
// MD5 digest of the time in seconds (8 bytes, little-endian) followed by
// the printer name's UTF-16 bytes (little-endian).
bool MakeBinaryId(HANDLE printer, uint8_t* id) {
  const WString name = PrinterName(printer);
  if (name.empty()) return false;
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  // The two halves count steps of 100 nanoseconds since 1601, and 10,000,000 of them make a
  // second. A count of 116,444,736,010,000,000 becomes 1 second after the 1970 epoch.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const ULONGLONG seconds = ticks / 10000000ULL - kEpochDifference;
  uint8_t time[8];
  for (int i = 0; i < 8; ++i) time[i] = static_cast<uint8_t>(seconds >> (8 * i));
  std::vector<uint8_t> bytes;
  for (char16_t c : name) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  MD5_CTX md5;
  MD5Init(&md5);
  // The order counts: the time goes into the digest before the name, and swapping the two would
  // give other identifiers.
  MD5Update(&md5, time, sizeof(time));
  MD5Update(&md5, bytes.data(), bytes.size());
  MD5Final(id, &md5);
  return true;
}

WString HexUpper(const uint8_t* id) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  WString text;
  for (size_t i = 0; i < kIdBytes; ++i) {
    // The high half of the byte comes first, so 0x3F is written as "3F".
    text.push_back(kDigits[id[i] >> 4]);
    text.push_back(kDigits[id[i] & 15]);
  }
  return text;
}

}  // namespace

bool ReadPrinterDataString(HANDLE printer, const WString& subkey, const WString& name, WString* text) {
  DWORD type = 0;
  std::vector<uint8_t> bytes;
  // The type is checked before *text is touched, so a failed call leaves the caller's text as it
  // was.
  if (!text || !ReadValue(printer, subkey, name, &type, &bytes) || type != REG_SZ) return false;
  *text = TextOf(bytes);
  return true;
}

bool ReadPrinterDataMultiString(HANDLE printer, const WString& subkey, const WString& name,
                                std::list<WString>* texts) {
  if (!texts) return false;
  // Unlike the string reader, this one empties the output first, so no old entries survive a
  // failure.
  texts->clear();
  DWORD type = 0;
  std::vector<uint8_t> bytes;
  if (!ReadValue(printer, subkey, name, &type, &bytes) || type != REG_MULTI_SZ || bytes.empty()) return false;
  WString current;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (c != 0) {
      current.push_back(c);
    } else if (current.empty()) {
      // An empty text marks the end of the list, and whatever follows it is ignored.
      break;
    } else {
      texts->push_back(current);
      current.clear();
    }
  }
  // Keeps a last text whose closing zero is absent from the data.
  if (!current.empty()) texts->push_back(current);
  return true;
}

bool ReadPrinterDataBinary(HANDLE printer, const WString& subkey, const WString& name, std::vector<uint8_t>* bytes) {
  if (!bytes) return false;
  bytes->clear();
  DWORD type = 0;
  std::vector<uint8_t> data;
  if (!ReadValue(printer, subkey, name, &type, &data) || type != REG_BINARY || data.empty()) return false;
  bytes->swap(data);
  return true;
}

bool WritePrinterDataString(HANDLE printer, const WString& subkey, const WString& name, const WString& text) {
  // The + 1 counts the terminating zero, which is stored with the text: "AB" takes 3 units, 6
  // bytes.
  return Write(printer, subkey, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

bool WritePrinterDataMultiString(HANDLE printer, const WString& subkey, const WString& name,
                                 const std::list<WString>& texts) {
  WString all;
  for (const WString& t : texts) {
    all += t;
    all.push_back(u'\0');
  }
  // The extra zero closes the list. "A" and "BC" become A 0 B C 0 0, 6 units or 12 bytes, and an
  // empty list is a single zero.
  all.push_back(u'\0');
  return Write(printer, subkey, name, REG_MULTI_SZ, all.data(), all.size() * sizeof(char16_t));
}

bool WritePrinterDataDword(HANDLE printer, const WString& subkey, const WString& name, DWORD value) {
  uint8_t bytes[4];
  // Shifting fixes the byte order as low byte first: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return Write(printer, subkey, name, REG_DWORD, bytes, sizeof(bytes));
}

// 1 the stored identifier was answered, 0 a value of another form is
// stored, -1 there is none.
static int ReadStoredId(HANDLE printer, WString* id) {
  DWORD type = 0;
  std::vector<uint8_t> bytes;
  if (!ReadValue(printer, WString(), kIdValue, &type, &bytes)) return -1;
  // Both the type and the length must fit, because HexUpper reads exactly 16 bytes.
  if (type == REG_BINARY && bytes.size() == kIdBytes) {
    if (id) *id = HexUpper(bytes.data());
    return 1;
  }
  if (type == REG_SZ) {
    const WString text = TextOf(bytes);
    if (text.empty()) return 0;
    if (id) *id = text;
    return 1;
  }
  // Some other form: it belongs to whoever wrote it and stays.
  return 0;
}

bool GetPrinterId(HANDLE printer, WString* id) {
  if (!printer) return false;
  const int stored = ReadStoredId(printer, id);
  // A value of another form gives 0, so the call fails here and that value is not overwritten.
  // Only -1 goes on to make an identifier.
  if (stored >= 0) return stored == 1;
  uint8_t made[kIdBytes];
  if (!MakeBinaryId(printer, made)) return false;
  // Written only while there is still no value, as the driver libraries do.
  DWORD needed = 0;
  const DWORD rc = GetPrinterDataExW(printer, u"PrinterDriverData", kIdValue, nullptr, nullptr, 0, &needed);
  // A value that turned up since the first look wins over the new one, so the caller gets what is
  // stored and not the identifier just made.
  if (rc == ERROR_MORE_DATA || rc == ERROR_SUCCESS) return ReadStoredId(printer, id) == 1;
  if (!Write(printer, WString(), kIdValue, REG_BINARY, made, kIdBytes)) return false;
  if (id) *id = HexUpper(made);
  return true;
}

}  // namespace Qzpf
