// Long binary values of printer data in numbered chunks, the driver's five
// chunked values by kind, and spooler information in new buffers.
//
// A chunked value is found through its size value: chunks beyond the count
// that the size gives are never read, so an earlier longer value's tail may
// stay behind without harm.
#include <algorithm>
#include <cstring>

#include "core/printer_data.h"
#include "core/util.h"
#include "store_internal.h"
#include "win/error.h"

namespace store {

size_t TextLength(LPCWSTR text) {
  size_t n = 0;
  if (text) {
    while (text[n]) ++n;
  }
  return n;
}

bool TextEqual(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return false;
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

void* PrinterInfo(HANDLE printer, DWORD level) {
  if (!printer) return nullptr;
  DWORD needed = 0;
  SetLastError(ERROR_SUCCESS);
  if (GetPrinterW(printer, level, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      needed == 0) {
    return nullptr;
  }
  Block info(needed);
  if (!info.p) return nullptr;
  if (!GetPrinterW(printer, level, info.p, needed, &needed)) return nullptr;
  return info.Release();
}

WCHAR* PrinterName(HANDLE printer) {
  auto* info = static_cast<PRINTER_INFO_1W*>(PrinterInfo(printer, 1));
  if (!info) return nullptr;
  WCHAR* name = nullptr;
  if (info->pName) {
    const size_t n = TextLength(info->pName);
    name = static_cast<WCHAR*>(Alloc((n + 1) * sizeof(WCHAR)));
    if (name) memcpy(name, info->pName, n * sizeof(WCHAR));
  }
  Free(info);
  return name;
}

DWORD GetData(HANDLE printer, LPCWSTR name, DWORD* type, void* data, DWORD size, DWORD* needed) {
  DWORD t = 0;
  DWORD n = 0;
  const DWORD rc = GetPrinterDataW(printer, const_cast<LPWSTR>(name), &t, static_cast<LPBYTE>(data), size, &n);
  if (type) *type = t;
  if (needed) *needed = n;
  return rc;
}

DWORD SetData(HANDLE printer, LPCWSTR name, DWORD type, const void* data, DWORD size) {
  return SetPrinterDataW(printer, const_cast<LPWSTR>(name), type, static_cast<LPBYTE>(const_cast<void*>(data)),
                         size);
}

DWORD DeleteData(HANDLE printer, LPCWSTR name) { return DeletePrinterDataW(printer, const_cast<LPWSTR>(name)); }

}  // namespace store

using namespace store;

namespace {

struct KindNames {
  LPCWSTR value;
  LPCWSTR size;
};

const KindNames kKinds[STORE_KIND_COUNT] = {
    {u"FontSubTable", u"FontSubTableSize"},
    {u"SysTTFontList", u"SysTTFontListSize"},
    {u"PrinterData", u"PrinterDataSize"},
    {u"UserSettingInfo", u"UserSettingInfoSize"},
    {u"PaperMarginArray", u"PaperMarginArraySize"},
};

DWORD ChunkCount(DWORD size) { return static_cast<DWORD>((static_cast<uint64_t>(size) + STORE_CHUNK_BYTES - 1) / STORE_CHUNK_BYTES); }

// "<value name><n>" in `out` (room for the longest name of the driver's
// values and three digits); false when the name is too long.
bool ChunkName(LPCWSTR valueName, DWORD n, WCHAR (&out)[80]) {
  const size_t len = TextLength(valueName);
  if (len + 3 >= sizeof(out) / sizeof(out[0])) return false;
  memcpy(out, valueName, len * sizeof(WCHAR));
  size_t at = len;
  WCHAR digits[4];
  int d = 0;
  do {
    digits[d++] = static_cast<WCHAR>(u'0' + n % 10);
    n /= 10;
  } while (n && d < 3);
  while (d) out[at++] = digits[--d];
  out[at] = 0;
  return true;
}

// The stored size of a chunked value; false when the size value is missing
// or is no 4-byte number.
bool StoredSize(HANDLE printer, LPCWSTR sizeValueName, DWORD* size) {
  DWORD value = 0;
  DWORD needed = 0;
  if (GetData(printer, sizeValueName, nullptr, &value, sizeof(value), &needed) != ERROR_SUCCESS ||
      needed != sizeof(value)) {
    return false;
  }
  *size = value;
  return true;
}

// Reads chunks 1 .. n of a value of `size` bytes into `buffer`; *done gets
// the bytes read. A chunk that is shorter than its share fails.
bool ReadChunks(HANDLE printer, LPCWSTR valueName, DWORD size, BYTE* buffer, DWORD* done) {
  *done = 0;
  const DWORD n = ChunkCount(size);
  for (DWORD i = 1; i <= n; ++i) {
    WCHAR name[80];
    if (!ChunkName(valueName, i, name)) return false;
    const DWORD part = std::min<DWORD>(STORE_CHUNK_BYTES, size - *done);
    DWORD needed = 0;
    if (GetData(printer, name, nullptr, buffer + *done, part, &needed) != ERROR_SUCCESS || needed != part) {
      return false;
    }
    *done += part;
  }
  return true;
}

bool GoodKind(DWORD kind) { return kind < STORE_KIND_COUNT; }

}  // namespace

extern "C" {

int STORE_WritePrinterDataChunks(HANDLE printer, const void* data, DWORD size, LPCWSTR valueName,
                                 LPCWSTR sizeValueName) {
  if (!printer || !valueName || !sizeValueName || (size && !data)) return 0;
  const DWORD n = ChunkCount(size);
  if (n > STORE_CHUNK_MAX) return 0;
  if (SetData(printer, sizeValueName, REG_DWORD, &size, sizeof(size)) != ERROR_SUCCESS) return 0;
  const auto* bytes = static_cast<const BYTE*>(data);
  DWORD done = 0;
  for (DWORD i = 1; i <= n; ++i) {
    WCHAR name[80];
    if (!ChunkName(valueName, i, name)) return 0;
    const DWORD part = std::min<DWORD>(STORE_CHUNK_BYTES, size - done);
    if (SetData(printer, name, REG_BINARY, bytes + done, part) != ERROR_SUCCESS) return 0;
    done += part;
  }
  return 1;
}

int STORE_ReadPrinterDataChunks(HANDLE printer, void** data, DWORD* size, LPCWSTR valueName,
                                LPCWSTR sizeValueName) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  if (!printer || !data || !size || !valueName || !sizeValueName) return 0;
  DWORD stored = 0;
  if (!StoredSize(printer, sizeValueName, &stored) || ChunkCount(stored) > STORE_CHUNK_MAX) return 0;
  Block buffer(stored);
  if (!buffer.p) return 0;
  DWORD done = 0;
  if (!ReadChunks(printer, valueName, stored, buffer.p, &done)) return 0;
  *data = buffer.Release();
  *size = stored;
  return 1;
}

int STORE_DeletePrinterDataChunks(HANDLE printer, LPCWSTR valueName, LPCWSTR sizeValueName) {
  if (!printer || !valueName || !sizeValueName) return 0;
  DWORD stored = 0;
  if (!StoredSize(printer, sizeValueName, &stored)) return 1;
  const DWORD n = ChunkCount(stored);
  if (stored == 0 || n > STORE_CHUNK_MAX) return 0;
  for (DWORD i = 1; i <= n; ++i) {
    WCHAR name[80];
    if (!ChunkName(valueName, i, name)) return 0;
    if (DeleteData(printer, name) != ERROR_SUCCESS) return 0;
  }
  return DeleteData(printer, sizeValueName) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_WriteChunksByKind(HANDLE printer, const void* data, DWORD size, DWORD kind) {
  if (!GoodKind(kind) || !printer || size == 0 || !data) return 0;
  return STORE_WritePrinterDataChunks(printer, data, size, kKinds[kind].value, kKinds[kind].size);
}

int STORE_ReadChunksByKind(HANDLE printer, DWORD kind, void* buffer, DWORD* size) {
  if (!GoodKind(kind) || !printer || !size) return 0;
  DWORD stored = 0;
  const bool has = StoredSize(printer, kKinds[kind].size, &stored);
  if (!buffer) {
    *size = has ? stored : 0;
    return has && stored ? 1 : 0;
  }
  if (!has) {
    *size = 0;
    return 0;
  }
  if (*size < stored || ChunkCount(stored) > STORE_CHUNK_MAX) return 0;
  DWORD done = 0;
  const bool ok = ReadChunks(printer, kKinds[kind].value, stored, static_cast<BYTE*>(buffer), &done);
  *size = done;
  return ok ? 1 : 0;
}

int STORE_DeleteChunksByKind(HANDLE printer, DWORD kind) {
  if (!GoodKind(kind)) return 0;
  return STORE_DeletePrinterDataChunks(printer, kKinds[kind].value, kKinds[kind].size);
}

int STORE_ReadFaxSendList(HANDLE printer, void** data, DWORD* size) {
  return STORE_ReadPrinterDataChunks(printer, data, size, u"FaxSendList", u"FaxSendListSize");
}

void* UTIL_GetPrinterInfo(HANDLE printer, DWORD level) { return PrinterInfo(printer, level); }

void* UTIL_GetPrinterDriverInfo(HANDLE printer, DWORD level) {
  if (!printer) return nullptr;
  DWORD needed = 0;
  SetLastError(ERROR_SUCCESS);
  if (GetPrinterDriverW(printer, nullptr, level, nullptr, 0, &needed) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) {
    return nullptr;
  }
  Block info(needed);
  if (!info.p) return nullptr;
  if (!GetPrinterDriverW(printer, nullptr, level, info.p, needed, &needed)) return nullptr;
  return info.Release();
}

}  // extern "C"
