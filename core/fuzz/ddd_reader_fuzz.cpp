// Fuzz target of the device description reader.
//
// Input: a 32-bit little-endian byte count n, then n bytes of a main file,
// then the bytes of a linked file (none when nothing follows). Every reader
// operation is run over whatever loads; the sanitizers report any read
// outside the loaded bytes, any leak and any undefined behaviour.
//
// The target links only the reader and the platform layer: the two file
// helpers of the core it needs are replaced below by versions that never
// touch the machine (descriptions come from memory; no resource module is
// ever loaded, so resource texts exercise their fallback to plain texts).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ddd_reader.h"
#include "win/heap.h"

extern "C" int UTIL_MapFileReadOnly(LPCWSTR, LPVOID* view, const BYTE** base, DWORD* size) {
  if (view) *view = nullptr;
  if (base) *base = nullptr;
  if (size) *size = 0;
  return 0;
}

extern "C" BOOL UTIL_GetModuleFolder(LPWSTR buffer, DWORD bufferBytes) {
  if (buffer && bufferBytes >= sizeof(WCHAR)) buffer[0] = 0;
  return FALSE;
}

namespace {

void FreeText(LPWSTR text) {
  if (text) GlobalFree(text);
}

void ResolveItem(DDD_READER* mainReader, DDD_ITEM* item) { DDD_ResolveValueArray(mainReader, &item->value); }

// What callers do with a record once they have it.
void UseRecord(DDD_READER* m, DDD_READER* l, DDD_RECORD* rec) {
  switch (rec->type) {
    case DDD_REC_CONSTRAINT1:
    case DDD_REC_CONSTRAINT2: {
      auto* c = reinterpret_cast<DDD_CONSTRAINT_RECORD*>(rec);
      ResolveItem(m, &c->condition);
      for (WORD i = 0; i < c->flaggedItems.count; ++i) ResolveItem(m, &c->flaggedItems.items[i].item);
      for (WORD i = 0; i < c->items.count; ++i) ResolveItem(m, &c->items.items[i]);
      break;
    }
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      for (DWORD option = 1; option <= 3; ++option) {
        DDD_RECORD* o = nullptr;
        if (DDD_ReadRecord(DDD_MODE_FULL, m, l, rec->type, rec->id, option, &o) == DDD_OK) {
          DDD_ResolveValueArray(m, &reinterpret_cast<DDD_OPTION_RECORD*>(o)->value);
          DDD_FreeRecord(&o, -1);
        }
        LPWSTR name = nullptr;
        if (DDD_ReadRecordNameById(m, l, rec->type, rec->id, option, &name) == DDD_OK) FreeText(name);
      }
      break;
    case DDD_REC_SIZE: {
      DDD_PAIR a, b;
      DDD_ReadSizeRef(m, l, rec->id, &a, &b);
      break;
    }
    default:
      break;
  }
  LPWSTR name = nullptr;
  if (DDD_ReadRecordNameById(m, l, rec->type, rec->id, 0, &name) == DDD_OK) FreeText(name);
}

void Exercise(DDD_READER* m, DDD_READER* l) {
  DDD_RECORD* rec = nullptr;
  if (DDD_ReadHeader(m, &rec) == DDD_OK) DDD_FreeRecord(&rec, -1);
  if (l->loaded && DDD_ReadHeader(l, &rec) == DDD_OK) DDD_FreeRecord(&rec, -1);
  for (DWORD field = 0; field <= 42; ++field) {
    DDD_FindHeaderField(m, field);
    const DWORD count = DDD_GetHeaderFieldCount(m, field);
    for (DWORD size : {1u, 2u, 4u}) {
      DDD_GetHeaderFieldValue(m, field, size, 0);
      DWORD n = 0;
      void* array = nullptr;
      if (DDD_ReadHeaderFieldArray(m, field, size, &n, &array) == DDD_OK && array) GlobalFree(array);
    }
    for (DWORD i = 0; i < count && i < 8; ++i) FreeText(DDD_GetHeaderFieldText(m, field, i));
  }
  for (DWORD type = 0; type <= 26; ++type) {
    const DWORD count = DDD_GetRecordCount(m, type);
    for (DWORD pos = 1; pos <= count && pos <= 64; ++pos) {
      if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, m, l, type, pos, &rec) == DDD_OK) DDD_FreeRecord(&rec, -1);
      if (DDD_ReadRecordByIndex(DDD_MODE_FULL, m, l, type, pos, &rec) != DDD_OK) continue;
      const WORD id = rec->id;
      UseRecord(m, l, rec);
      DDD_FreeRecord(&rec, -1);
      if (DDD_ReadRecord(DDD_MODE_FULL, m, l, type, id, 0, &rec) == DDD_OK) DDD_FreeRecord(&rec, -1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The code page and the rest of the machine state come from a system
  // root of the fuzzer's own.
  const char* root = getenv("PCLDRV_ROOT");
  if (!root || !*root) {
    static char folder[] = "/tmp/ddd-fuzz-root-XXXXXX";
    if (mkdtemp(folder)) setenv("PCLDRV_ROOT", folder, 1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t mainSize = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                      (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
  if (mainSize > size - 4) mainSize = static_cast<uint32_t>(size - 4);
  const uint8_t* mainData = data + 4;
  const uint8_t* linkedData = mainData + mainSize;
  const size_t linkedSize = size - 4 - mainSize;
  DDD_READER m{}, l{};
  if (DDD_LoadFromMemory(mainData, mainSize, linkedSize ? linkedData : nullptr, static_cast<DWORD>(linkedSize), &m,
                         &l) != DDD_OK) {
    return 0;
  }
  Exercise(&m, &l);
  DDD_ReleaseFiles(&m, &l);
  return 0;
}
