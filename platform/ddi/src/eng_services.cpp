// Engine memory and glyph sets.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "plat/ddi_engine.h"
#include "win/error.h"
#include "win/module.h"
#include "win/winddi.h"

namespace {

// Every block carries its size in front so that EngFreeMem needs nothing
// else; the head keeps the block aligned for any type.
struct alignas(16) BlockHead {
  size_t bytes;
  uint32_t magic;
};
constexpr uint32_t kBlockMagic = 0x4D454E47;  // "GNEM"

std::atomic<LONG> g_liveBlocks{0};

}  // namespace

PVOID EngAllocMem(FLONG flags, ULONG bytes, ULONG /*tag*/) {
  if (bytes == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const size_t total = sizeof(BlockHead) + bytes;
  void* raw = (flags & FL_ZERO_MEMORY) ? std::calloc(1, total) : std::malloc(total);
  if (raw == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  BlockHead* head = static_cast<BlockHead*>(raw);
  head->bytes = bytes;
  head->magic = kBlockMagic;
  ++g_liveBlocks;
  return head + 1;
}

void EngFreeMem(PVOID mem) {
  if (mem == nullptr) return;
  BlockHead* head = static_cast<BlockHead*>(mem) - 1;
  if (head->magic != kBlockMagic) return;  // not a block of EngAllocMem: left alone
  head->magic = 0;
  --g_liveBlocks;
  std::free(head);
}

LONG PlatDdi_LiveBlocks(void) { return g_liveBlocks.load(); }

FD_GLYPHSET* EngComputeGlyphSet(INT codePage, INT firstChar, INT chars) {
  if (codePage != 0 || chars <= 0 || chars > 0xFFFF || firstChar < 0 || firstChar + chars > 0x10000) {
    SetLastError(codePage != 0 ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // One run of consecutive characters; the glyph handles follow the header
  // in the same block.
  const size_t head = sizeof(FD_GLYPHSET);
  const size_t total = head + sizeof(HGLYPH) * static_cast<size_t>(chars);
  FD_GLYPHSET* set = static_cast<FD_GLYPHSET*>(EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(total), 0));
  if (set == nullptr) return nullptr;
  HGLYPH* handles = reinterpret_cast<HGLYPH*>(reinterpret_cast<BYTE*>(set) + head);
  for (INT i = 0; i < chars; ++i) handles[i] = static_cast<HGLYPH>(firstChar + i);
  set->cjThis = static_cast<ULONG>(total);
  set->flAccel = 0;
  set->cGlyphsSupported = static_cast<ULONG>(chars);
  set->cRuns = 1;
  set->awcrun[0].wcLow = static_cast<WCHAR>(firstChar);
  set->awcrun[0].cGlyphs = static_cast<USHORT>(chars);
  set->awcrun[0].phg = handles;
  return set;
}

PVOID EngFindResource(HANDLE module, int name, int type, ULONG* size) {
  if (size != nullptr) *size = 0;
  HMODULE m = static_cast<HMODULE>(module);
  HRSRC found = FindResourceW(m, MAKEINTRESOURCEW(name), MAKEINTRESOURCEW(type));
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(m, found);
  void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data != nullptr && size != nullptr) *size = SizeofResource(m, found);
  return data;
}
