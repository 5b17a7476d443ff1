// The font substitution table: TrueType face names paired with the device
// fonts that replace them, its default from the description's device fonts,
// and its place in the printer data.
//
// The table operations never change a table in place: each builds a new one,
// so that a stored table is replaced only by a separate, complete write.
#include <cstring>

#include "core/printer_data.h"
#include "store_internal.h"

using namespace store;

namespace {

constexpr size_t kFirstBytes = 1279;   // the default table's first buffer
constexpr size_t kGrowBytes = 1280;    // and each growth of it
constexpr size_t kPairUnits = 76;      // room of one appended pair

// The table's length in units up to (not including) the final empty text.
size_t PairsUnits(LPCWSTR table) {
  size_t at = 0;
  while (table[at]) {
    at += TextLength(table + at) + 1;  // face
    at += TextLength(table + at) + 1;  // device font
  }
  return at;
}

// The pair of `face`: its start and the unit after its device font; false
// when the face is not in the table.
bool FindPair(LPCWSTR table, LPCWSTR face, size_t* start, size_t* deviceAt, size_t* end) {
  size_t at = 0;
  while (table[at]) {
    const size_t faceAt = at;
    at += TextLength(table + at) + 1;
    const size_t device = at;
    at += TextLength(table + at) + 1;
    if (TextEqual(table + faceAt, face)) {
      *start = faceAt;
      *deviceAt = device;
      *end = at;
      return true;
    }
  }
  return false;
}

WCHAR* NewUnits(size_t units) { return static_cast<WCHAR*>(Alloc(units * sizeof(WCHAR))); }

}  // namespace

extern "C" {

DWORD STORE_FontSubTableSize(LPCWSTR table) {
  if (!table) return 0;
  return static_cast<DWORD>((PairsUnits(table) + 1) * sizeof(WCHAR));
}

LPWSTR STORE_BuildDefaultFontSubTable(DDD_MODEL* model) {
  if (!model || !model->mainReader) return nullptr;
  size_t capacity = kFirstBytes;
  auto* table = static_cast<BYTE*>(Alloc(capacity));
  if (!table) return nullptr;
  size_t used = 0;  // bytes of the pairs so far
  const DWORD count = DDD_GetRecordCount(model->mainReader, DDD_REC_FONT);
  for (DWORD position = 1; position <= count; ++position) {
    DDD_RECORD* font = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_FONT, position,
                              &font) != DDD_OK) {
      Free(table);
      return nullptr;
    }
    LPCWSTR name = DDD_GetRecordName(font);
    bool ok = name && *name;
    for (DWORD n = 1; ok; ++n) {
      LPCWSTR face = nullptr;
      const DDD_STATUS s = DDD_FontGetText(font, n, &face);
      if (s == DDD_ERR_MISSING) break;  // the end of the list
      if (s != DDD_OK || !face) {
        ok = false;
        break;
      }
      const size_t pair = (TextLength(face) + 1 + TextLength(name) + 1) * sizeof(WCHAR);
      while (used + pair + sizeof(WCHAR) > capacity) {
        auto* grown = static_cast<BYTE*>(Alloc(capacity + kGrowBytes));
        if (!grown) {
          ok = false;
          break;
        }
        memcpy(grown, table, used);
        Free(table);
        table = grown;
        capacity += kGrowBytes;
      }
      if (!ok) break;
      const size_t faceBytes = (TextLength(face) + 1) * sizeof(WCHAR);
      memcpy(table + used, face, faceBytes);
      used += faceBytes;
      const size_t nameBytes = (TextLength(name) + 1) * sizeof(WCHAR);
      memcpy(table + used, name, nameBytes);
      used += nameBytes;
    }
    DDD_FreeRecord(&font, -1);
    if (!ok) {
      Free(table);
      return nullptr;
    }
  }
  // The buffer is zeroed: the final empty text is in place.
  return reinterpret_cast<LPWSTR>(table);
}

LPCWSTR STORE_FindFontSubstitute(LPCWSTR table, LPCWSTR face) {
  if (!table || !face) return nullptr;
  size_t start = 0;
  size_t device = 0;
  size_t end = 0;
  return FindPair(table, face, &start, &device, &end) ? table + device : nullptr;
}

LPWSTR STORE_SetFontSubstitute(LPCWSTR table, LPCWSTR face, LPCWSTR deviceFont) {
  if (!table || !face) return nullptr;
  const size_t total = PairsUnits(table) + 1;  // with the final empty text
  size_t start = 0;
  size_t device = 0;
  size_t end = 0;
  const bool found = FindPair(table, face, &start, &device, &end);
  if (found && deviceFont) {
    // Everything up to the device font, the new one, everything after it.
    const size_t newLength = TextLength(deviceFont) + 1;
    WCHAR* out = NewUnits(device + newLength + (total - end));
    if (!out) return nullptr;
    memcpy(out, table, device * sizeof(WCHAR));
    memcpy(out + device, deviceFont, newLength * sizeof(WCHAR));
    memcpy(out + device + newLength, table + end, (total - end) * sizeof(WCHAR));
    return out;
  }
  if (found) {
    WCHAR* out = NewUnits(start + (total - end));
    if (!out) return nullptr;
    memcpy(out, table, start * sizeof(WCHAR));
    memcpy(out + start, table + end, (total - end) * sizeof(WCHAR));
    return out;
  }
  if (deviceFont) {
    const size_t faceUnits = TextLength(face) + 1;
    const size_t deviceUnits = TextLength(deviceFont) + 1;
    // A pair longer than the room of one pair is refused rather than cut:
    // a cut name would pair a face with a font that does not exist.
    if (faceUnits + deviceUnits > kPairUnits) return nullptr;
    const size_t pairs = total - 1;
    WCHAR* out = NewUnits(pairs + faceUnits + deviceUnits + 1);
    if (!out) return nullptr;
    memcpy(out, table, pairs * sizeof(WCHAR));
    memcpy(out + pairs, face, faceUnits * sizeof(WCHAR));
    memcpy(out + pairs + faceUnits, deviceFont, deviceUnits * sizeof(WCHAR));
    return out;  // zeroed: the final empty text follows
  }
  WCHAR* out = NewUnits(total);
  if (!out) return nullptr;
  memcpy(out, table, total * sizeof(WCHAR));
  return out;
}

LPWSTR STORE_ReadFontSubTable(HANDLE printer) {
  DWORD size = 0;
  if (!STORE_ReadChunksByKind(printer, STORE_KIND_FONT_SUB_TABLE, nullptr, &size) || size == 0) return nullptr;
  // One unit more than stored, zeroed: a stored table that lacks its end
  // still ends within the buffer.
  const DWORD room = size + 2 * sizeof(WCHAR);
  Block table(room);
  if (!table.p) return nullptr;
  DWORD got = room;
  if (!STORE_ReadChunksByKind(printer, STORE_KIND_FONT_SUB_TABLE, table.p, &got)) return nullptr;
  return reinterpret_cast<LPWSTR>(table.Release());
}

LPWSTR STORE_GetFontSubTable(HANDLE printer) {
  if (!printer) return nullptr;
  LPWSTR stored = STORE_ReadFontSubTable(printer);
  if (stored) return stored;
  ScopedModel model(printer);
  return model.model ? STORE_BuildDefaultFontSubTable(model.model) : nullptr;
}

int STORE_WriteFontSubTable(HANDLE printer, LPCWSTR table) {
  if (!printer || !table) return 0;
  return STORE_WriteChunksByKind(printer, table, STORE_FontSubTableSize(table), STORE_KIND_FONT_SUB_TABLE);
}

int STORE_InitFontSubTable(HANDLE printer, DDD_MODEL* model) {
  LPWSTR existing = STORE_ReadFontSubTable(printer);
  if (existing) {
    Free(existing);
    return 1;
  }
  LPWSTR table = STORE_BuildDefaultFontSubTable(model);
  if (!table) return 0;
  const int rc = STORE_WriteFontSubTable(printer, table);
  Free(table);
  return rc;
}

}  // extern "C"
