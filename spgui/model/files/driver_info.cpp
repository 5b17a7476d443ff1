/*
 * Copies spooler records about a driver or a printer into memory and picks names and files out of
 * them. Fetch does the loading, and the accessors then read the record as the structure of their
 * level. The two lookups that take a printer handle throw DriverInfoError when no record was
 * loaded, while LoadPrinterInfo answers false.
 */
#include "model/printer_files.h"

#include "win/error.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

// Asks a Get* call of the spooler for its size, then for the record.
template <class Call>
bool Fetch(std::vector<uint64_t>* block, Call call) {
  block->clear();
  DWORD needed = 0;
  call(nullptr, 0, &needed);
  if (needed == 0) return false;
  // Whole 64-bit words keep the record aligned for the pointers in it: 20 bytes needed give (20 +
  // 7) / 8 = 3 words, so 24 bytes.
  std::vector<uint64_t> storage((needed + 7) / 8, 0);
  DWORD again = 0;
  if (!call(reinterpret_cast<LPBYTE>(storage.data()), needed, &again)) return false;
  // The record holds pointers into its own storage. A swap keeps that storage at its address,
  // where a copy would leave them pointing at the old one. After a failure the block stays empty.
  block->swap(storage);
  return true;
}

WString FolderOf(const WString& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == WString::npos ? WString() : path.substr(0, slash + 1);
}

}  // namespace

CDriverInfo::~CDriverInfo() = default;

void CDriverInfo::Load(HANDLE printer, DWORD level) {
  if (!printer) {
    block_.clear();
    return;
  }
  Fetch(&block_, [&](LPBYTE buffer, DWORD size, DWORD* needed) {
    return GetPrinterDriverW(printer, nullptr, level, buffer, size, needed) != FALSE;
  });
}

WString CDriverInfo1::DriverName() const {
  const auto* info = static_cast<const DRIVER_INFO_1W*>(GetInfo());
  return info && info->pName ? WString(info->pName) : WString();
}

std::vector<WString> CDriverInfo3::DependentFiles() const {
  std::vector<WString> files;
  const auto* info = static_cast<const DRIVER_INFO_3W*>(GetInfo());
  // The names lie one after another, each ended by a zero, and an empty name ends the list.
  // "a.dll", for example, moves p on by 5 + 1 units.
  for (const WCHAR* p = info ? info->pDependentFiles : nullptr; p && *p;) {
    files.emplace_back(p);
    p += files.back().size() + 1;
  }
  return files;
}

WString CDriverInfo3::DriverFolder() const {
  const auto* info = static_cast<const DRIVER_INFO_3W*>(GetInfo());
  return info && info->pDataFile ? FolderOf(info->pDataFile) : WString();
}

WString GetPrinterDriverName(HANDLE printer) {
  CDriverInfo1 info(printer);
  if (!info.GetInfo()) throw DriverInfoError{};
  return info.DriverName();
}

bool HasExtension(const WString& name, const WString& extension) {
  const size_t dot = name.rfind(u'.');
  if (dot == WString::npos) return false;
  // The tail keeps its dot, so the extension must be given with one, such as ".ppd".
  const WString tail = name.substr(dot);
  if (tail.size() != extension.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char16_t a = tail[i];
    char16_t b = extension[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
    if (a != b) return false;
  }
  return true;
}

WString FindDependentFile(HANDLE printer, const WString& extension) {
  CDriverInfo3 info(printer);
  if (!info.GetInfo()) throw DriverInfoError{};
  for (const WString& f : info.DependentFiles()) {
    if (HasExtension(f, extension)) return f;
  }
  return WString();
}

bool LoadPrinterInfo(PrinterInfoBuffer* buffer) {
  if (!buffer) return false;
  buffer->block.clear();
  if (!buffer->printer) return false;
  return Fetch(&buffer->block, [&](LPBYTE data, DWORD size, DWORD* needed) {
    return GetPrinterW(buffer->printer, buffer->level, data, size, needed) != FALSE;
  });
}

}  // namespace Qzpf
