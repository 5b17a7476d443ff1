// Pieces shared by the source files of the display item lists and the
// device capabilities.
#pragma once

#include <cstddef>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "win/heap.h"

namespace items {

// Global-heap blocks (zero-filled); Free ignores NULL.
inline void* Alloc(size_t bytes) { return GlobalAlloc(GPTR, bytes ? bytes : 1); }
inline void Free(void* block) {
  if (block) GlobalFree(block);
}

// Characters of a text before its terminator (0 for NULL).
size_t TextLength(LPCWSTR text);
// A new copy of at most `limit` characters of a text (an empty one for
// NULL), always terminated; NULL when memory runs out.
WCHAR* CopyText(LPCWSTR text, size_t limit = static_cast<size_t>(-1));
// Copies at most count - 1 characters and terminates; fills the rest of
// the count with zeros.
void CopyBounded(WCHAR* target, size_t count, LPCWSTR text);
// Equal ignoring case (ASCII and Latin-1 letters); false when either is NULL.
bool EqualNoCase(LPCWSTR a, LPCWSTR b);
// The lower-case form of a character, as the comparisons above use it.
WCHAR FoldCase(WCHAR c);

// A number feature read from the buffers: its value as an unsigned 32-bit
// number (16-bit values sign-extended for type 2). false when the read
// fails or the feature is no number.
bool ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, DWORD* value);
// Writes a number of the feature's own type; false when that fails.
bool WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, DWORD value);
// Resource string `id` of `module` as a new text; NULL when it is missing.
WCHAR* LoadText(HINSTANCE module, UINT id);

// A model record freed at the end of its scope.
struct ScopedRecord {
  DDD_RECORD* r = nullptr;
  ScopedRecord() = default;
  ScopedRecord(const ScopedRecord&) = delete;
  ScopedRecord& operator=(const ScopedRecord&) = delete;
  ~ScopedRecord() {
    if (r) DDD_FreeRecord(&r, -1);
  }
};

// A global-heap block freed at the end of its scope.
template <class T>
struct ScopedBlock {
  T* p = nullptr;
  ScopedBlock() = default;
  explicit ScopedBlock(T* block) : p(block) {}
  ScopedBlock(const ScopedBlock&) = delete;
  ScopedBlock& operator=(const ScopedBlock&) = delete;
  ~ScopedBlock() { Free(p); }
  T* release() {
    T* q = p;
    p = nullptr;
    return q;
  }
};

}  // namespace items
