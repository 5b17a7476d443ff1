// Steps shared by the item calls of the data access library: finding an
// item by DMAID, and the bounded text conversions between the callers' ANSI
// text and the items' wide text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/dmaid_map.h"
#include "core/feature_table.h"
#include "dmaccess.h"
#include "win/heap.h"

namespace dmaccess {

// The one text item stored as ANSI bytes; every other text item is UTF-16.
constexpr DM_FEATURE_ID kAnsiTextFeature = 329;

// An item as the descriptor table places it in the context's buffers.
struct Item {
  DMAID id;
  DM_FEATURE_ID feature;
  DM_VALUE_TYPE type;          // stored type
  DM_VALUE_TYPE reportedType;  // 0: the stored type
  uint32_t width;              // width of the stored type in a value slot
  uint32_t size;               // field size in bytes of texts and blocks
  uint8_t* address;            // inside the caller's device mode or second buffer
};

// The low 16 bits of a DMAID argument.
inline DMAID ToDmaId(DWORD dmaId) { return static_cast<DMAID>(dmaId & 0xFFFFu); }

inline bool IsFaxTextId(DMAID id) { return id == DMAID_FAX_HEADER_TEXT || id == DMAID_FAX_HEADER_DETAIL; }

// Maps the DMAID and looks its feature up over the context's buffers.
// DMA_OK, DMA_E_UNKNOWN_ID when the DMAID has no feature, DMA_E_FAILED when
// the lookup fails (no such descriptor, a missing buffer) or `context` is NULL.
DMA_RESULT ResolveItem(const DMA_CONTEXT* context, DMAID id, Item* item);

inline bool IsAnsiTextItem(const Item& item) { return item.feature == kAnsiTextFeature; }

// Capacity of a text item: bytes for the ANSI item, UTF-16 units for the
// others (terminator included either way).
inline uint32_t TextCapacity(const Item& item) { return IsAnsiTextItem(item) ? item.size : item.size / 2; }

// A zero-filled block of the global heap, freed when the holder goes.
class HeapBlock {
 public:
  HeapBlock() = default;
  explicit HeapBlock(size_t bytes) { Allocate(bytes); }
  ~HeapBlock() { Release(); }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;

  // Replaces the block by a new zero-filled one; false without memory.
  bool Allocate(size_t bytes) {
    Release();
    mem_ = GlobalAlloc(GPTR, bytes != 0 ? bytes : 1);
    return mem_ != nullptr;
  }
  bool ok() const { return mem_ != nullptr; }
  template <typename T>
  T* as() const {
    return static_cast<T*>(mem_);
  }

 private:
  void Release() {
    if (mem_ != nullptr) GlobalFree(mem_);
    mem_ = nullptr;
  }
  HGLOBAL mem_ = nullptr;
};

// Wide text read out of an item or field of `capacityChars` units (which
// may be unaligned in the caller's buffer) into an aligned copy. `chars` is
// the number of units before the first zero, at most capacityChars.
struct WideCopy {
  explicit WideCopy(const void* source, uint32_t capacityChars);
  HeapBlock block;
  uint32_t chars = 0;
  const WCHAR* text() const { return block.as<const WCHAR>(); }
  bool ok() const { return block.ok(); }
};

// Converts `text` (ANSI code page, up to its terminator) into a new wide
// buffer that, with its terminator, must fit `capacityChars` units. The text
// is read no further than the longest form that could fit. DMA_OK with
// *chars (terminator not counted), DMA_E_TOO_LONG, or DMA_E_FAILED when the
// conversion fails.
DMA_RESULT AnsiToWide(const char* text, uint32_t capacityChars, HeapBlock* out, uint32_t* chars);

// The ANSI length (no terminator) of `chars` wide units, or -1 when the
// conversion fails.
int64_t WideToAnsiLength(const WCHAR* wide, uint32_t chars);

// Converts `chars` wide units into `buffer` and terminates it; the text
// with its terminator must fit `bufferBytes`. False when it does not or the
// conversion fails.
bool WideToAnsi(const WCHAR* wide, uint32_t chars, char* buffer, uint32_t bufferBytes);

}  // namespace dmaccess
