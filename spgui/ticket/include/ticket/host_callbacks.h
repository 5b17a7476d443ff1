// The block through which the host driver lends the special-pages library
// its settings for one call: numbered items (DMAIDs, 32-bit values) and
// the special-pages settings. The block is borrowed, never kept.
#pragma once

#include "win/types.h"

extern "C" {

// Reads item `item` into *value: 0, or a negative code.
typedef HRESULT (*SpGetItemFn)(void* host, DWORD item, LONG* value);
// Writes *value to item `item`: 0, or a negative code.
typedef HRESULT (*SpSetItemFn)(void* host, DWORD item, const LONG* value);
// Copies the special-pages settings out: 0, 1 (buffer too small, *size
// says how much is needed), or a negative code.
typedef HRESULT (*SpGetSpecialPagesFn)(void* host, BYTE* buffer, DWORD bufferSize, DWORD* size);
// Replaces the special-pages settings: 0, or a negative code.
typedef HRESULT (*SpSetSpecialPagesFn)(void* host, const BYTE* data, DWORD size);

struct SpecialPagesHostCallbacks {
  SpGetItemFn GetItem;
  SpSetItemFn SetItem;
  SpGetSpecialPagesFn GetSpecialPages;
  SpSetSpecialPagesFn SetSpecialPages;
  void* HostContext;
};

}  // extern "C"
