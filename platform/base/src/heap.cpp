// Global, local and private heaps. Every block is zero-filled when handed
// out and when it grows, and each heap knows its blocks, so that sizes can be
// asked and a foreign pointer is refused instead of corrupting memory.
#include "win/heap.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "internal.h"
#include "win/error.h"

namespace {

// ---- global and local blocks ----

struct GlobalBlocks {
  std::mutex lock;
  std::unordered_map<void*, size_t> sizes;  // size asked for
};

GlobalBlocks& Globals() {
  static GlobalBlocks* g = new GlobalBlocks;  // outlives static destructors
  return *g;
}

void* NewZeroed(size_t bytes) { return calloc(1, bytes ? bytes : 1); }

// Resizes `p` (of `oldSize` bytes) to `newSize`; the grown part is zeroed.
void* Resize(void* p, size_t oldSize, size_t newSize) {
  void* q = realloc(p, newSize ? newSize : 1);
  if (!q) return nullptr;
  if (newSize > oldSize) memset(static_cast<char*>(q) + oldSize, 0, newSize - oldSize);
  return q;
}

HGLOBAL AllocGlobal(SIZE_T bytes) {
  void* p = NewZeroed(bytes);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  GlobalBlocks& g = Globals();
  std::lock_guard<std::mutex> l(g.lock);
  g.sizes[p] = bytes;
  return p;
}

HGLOBAL FreeGlobal(HGLOBAL mem) {
  if (!mem) return nullptr;
  GlobalBlocks& g = Globals();
  {
    std::lock_guard<std::mutex> l(g.lock);
    auto it = g.sizes.find(mem);
    if (it == g.sizes.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return mem;
    }
    g.sizes.erase(it);
  }
  free(mem);
  return nullptr;
}

// ---- private heaps ----

struct Heap {
  std::mutex lock;
  std::map<void*, size_t> blocks;
  size_t used = 0;
  size_t maximum = 0;  // 0: grows without limit
  bool process = false;
};

struct HeapTable {
  std::mutex lock;
  std::unordered_map<HANDLE, std::shared_ptr<Heap>> heaps;
  HANDLE processHeap = nullptr;
};

HeapTable& Heaps() {
  static HeapTable* t = [] {
    auto* table = new HeapTable;
    auto heap = std::make_shared<Heap>();
    heap->process = true;
    table->processHeap = heap.get();
    table->heaps[heap.get()] = heap;
    return table;
  }();
  return *t;
}

std::shared_ptr<Heap> FindHeap(HANDLE h) {
  HeapTable& t = Heaps();
  std::lock_guard<std::mutex> l(t.lock);
  auto it = t.heaps.find(h);
  if (it == t.heaps.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

bool Fits(const Heap& heap, size_t more) {
  return heap.maximum == 0 || (more <= heap.maximum && heap.used <= heap.maximum - more);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, SIZE_T bytes) { return AllocGlobal(bytes); }

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT /*flags*/) {
  GlobalBlocks& g = Globals();
  std::lock_guard<std::mutex> l(g.lock);
  auto it = mem ? g.sizes.find(mem) : g.sizes.end();
  if (it == g.sizes.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* q = Resize(mem, it->second, bytes);
  if (!q) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;  // the old block stays valid
  }
  g.sizes.erase(it);
  g.sizes[q] = bytes;
  return q;
}

HGLOBAL GlobalFree(HGLOBAL mem) { return FreeGlobal(mem); }

SIZE_T GlobalSize(HGLOBAL mem) {
  GlobalBlocks& g = Globals();
  std::lock_guard<std::mutex> l(g.lock);
  auto it = mem ? g.sizes.find(mem) : g.sizes.end();
  if (it == g.sizes.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return it->second;
}

LPVOID GlobalLock(HGLOBAL mem) {
  GlobalBlocks& g = Globals();
  std::lock_guard<std::mutex> l(g.lock);
  if (!mem || g.sizes.find(mem) == g.sizes.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return mem;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  // Blocks never move, so there is no lock count: the block is unlocked.
  GlobalBlocks& g = Globals();
  std::lock_guard<std::mutex> l(g.lock);
  SetLastError(mem && g.sizes.count(mem) ? NO_ERROR : ERROR_INVALID_HANDLE);
  return FALSE;
}

HLOCAL LocalAlloc(UINT /*flags*/, SIZE_T bytes) { return AllocGlobal(bytes); }

HLOCAL LocalFree(HLOCAL mem) { return FreeGlobal(mem); }

HANDLE HeapCreate(DWORD /*options*/, SIZE_T /*initialSize*/, SIZE_T maximumSize) {
  auto heap = std::make_shared<Heap>();
  heap->maximum = maximumSize;
  HeapTable& t = Heaps();
  std::lock_guard<std::mutex> l(t.lock);
  t.heaps[heap.get()] = heap;
  return heap.get();
}

BOOL HeapDestroy(HANDLE h) {
  std::shared_ptr<Heap> heap;
  {
    HeapTable& t = Heaps();
    std::lock_guard<std::mutex> l(t.lock);
    auto it = t.heaps.find(h);
    if (it == t.heaps.end() || it->second->process) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    heap = it->second;
    t.heaps.erase(it);
  }
  std::lock_guard<std::mutex> l(heap->lock);
  for (auto& b : heap->blocks) free(b.first);
  heap->blocks.clear();
  heap->used = 0;
  return TRUE;
}

LPVOID HeapAlloc(HANDLE h, DWORD /*flags*/, SIZE_T bytes) {
  auto heap = FindHeap(h);
  if (!heap) return nullptr;
  std::lock_guard<std::mutex> l(heap->lock);
  if (!Fits(*heap, bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* p = NewZeroed(bytes);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  heap->blocks[p] = bytes;
  heap->used += bytes;
  return p;
}

LPVOID HeapReAlloc(HANDLE h, DWORD flags, LPVOID mem, SIZE_T bytes) {
  auto heap = FindHeap(h);
  if (!heap) return nullptr;
  std::lock_guard<std::mutex> l(heap->lock);
  auto it = mem ? heap->blocks.find(mem) : heap->blocks.end();
  if (it == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  size_t old = it->second;
  if (bytes > old && !Fits(*heap, bytes - old)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* q;
  if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
    if (bytes > malloc_usable_size(mem)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (bytes > old) memset(static_cast<char*>(mem) + old, 0, bytes - old);
    q = mem;
  } else {
    q = Resize(mem, old, bytes);
    if (!q) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  heap->blocks.erase(it);
  heap->blocks[q] = bytes;
  heap->used = heap->used - old + bytes;
  return q;
}

BOOL HeapFree(HANDLE h, DWORD /*flags*/, LPVOID mem) {
  auto heap = FindHeap(h);
  if (!heap) return FALSE;
  if (!mem) return TRUE;
  std::lock_guard<std::mutex> l(heap->lock);
  auto it = heap->blocks.find(mem);
  if (it == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  heap->used -= it->second;
  heap->blocks.erase(it);
  free(mem);
  return TRUE;
}

SIZE_T HeapSize(HANDLE h, DWORD /*flags*/, LPCVOID mem) {
  auto heap = FindHeap(h);
  if (!heap) return static_cast<SIZE_T>(-1);
  std::lock_guard<std::mutex> l(heap->lock);
  auto it = heap->blocks.find(const_cast<void*>(mem));
  if (it == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<SIZE_T>(-1);
  }
  return it->second;
}

HANDLE GetProcessHeap(void) { return Heaps().processHeap; }
