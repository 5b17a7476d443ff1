// Pieces shared between the source files of the settings stores: heap
// blocks, registry keys and models that release themselves, and the
// printer-data primitives.
#pragma once

#include <cstddef>

#include "core/ddd_model.h"
#include "win/heap.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace store {

// Global-heap blocks (zero-filled); Free ignores NULL.
inline void* Alloc(size_t bytes) { return GlobalAlloc(GPTR, bytes ? bytes : 1); }
inline void Free(void* block) {
  if (block) GlobalFree(block);
}

// A global-heap block freed at the end of its scope.
struct Block {
  BYTE* p = nullptr;
  Block() = default;
  explicit Block(size_t bytes) : p(static_cast<BYTE*>(Alloc(bytes))) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { Free(p); }
  BYTE* Release() {
    BYTE* r = p;
    p = nullptr;
    return r;
  }
};

// A registry key closed at the end of its scope.
struct Key {
  HKEY h = nullptr;
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() { Close(); }
  void Close() {
    if (h) RegCloseKey(h);
    h = nullptr;
  }
  HKEY* operator&() { return &h; }
};

// A model opened for one call and closed at the end of it.
struct ScopedModel {
  DDD_MODEL* model = nullptr;
  explicit ScopedModel(HANDLE printer) : model(DDD_OpenModel(printer)) {}
  ScopedModel(const ScopedModel&) = delete;
  ScopedModel& operator=(const ScopedModel&) = delete;
  ~ScopedModel() {
    if (model) DDD_CloseModel(model);
  }
};

// Length of a text in characters (0 for NULL).
size_t TextLength(LPCWSTR text);
// Equal texts (exact); false when either is NULL.
bool TextEqual(LPCWSTR a, LPCWSTR b);

// GetPrinterW / GetPrinterDriverW at `level` in a new zeroed block (size
// asked first); NULL on failure.
void* PrinterInfo(HANDLE printer, DWORD level);
// The printer's name (level 1) as a new text; NULL on failure.
WCHAR* PrinterName(HANDLE printer);

// Printer data primitives over the printer's handle: ERROR_* codes.
DWORD GetData(HANDLE printer, LPCWSTR name, DWORD* type, void* data, DWORD size, DWORD* needed);
DWORD SetData(HANDLE printer, LPCWSTR name, DWORD type, const void* data, DWORD size);
DWORD DeleteData(HANDLE printer, LPCWSTR name);

// The model's per-user base path text (new text) or NULL.
WCHAR* UserBasePath(DDD_MODEL* model);
// The model's machine-wide key path text (new text) or NULL.
WCHAR* MachinePath(DDD_MODEL* model);

// The stamp names STORE_ListStampNames would give, read without creating or
// seeding the user's stamps store (same arguments and codes).
int PeekStampNames(HANDLE printer, DDD_MODEL* model, LPWSTR buffer, DWORD* count, DWORD* size);

}  // namespace store
