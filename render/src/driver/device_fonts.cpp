// The device-font list of a PDEV and the shared glyph set.
#include "render/device_fonts.h"

#include <cstring>
#include <string>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/util.h"
#include "render/settings.h"
#include "text/font_metrics.h"
#include "text/system_faces.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/sync.h"

namespace {

CRITICAL_SECTION g_glyphSetLock;
bool g_glyphSetLockMade = false;
FD_GLYPHSET* g_sharedGlyphSet = nullptr;
FD_GLYPHSET* g_shiftJisGlyphSet = nullptr;  // from the resource module, made on first use

// The resource module's glyph set of the Shift-JIS device fonts.
constexpr int kShiftJisGlyphSetName = 260;
constexpr int kShiftJisGlyphSetType = 6;

WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// Places in the font record's data (offsets from its first byte; the
// record's own offsets count from the body at byte 6).
constexpr DWORD kBodyStart = 6;
constexpr DWORD kItalic = 20;
constexpr DWORD kWeight = 23;
constexpr DWORD kCharSet = 25;
constexpr DWORD kPitchAndFamily = 30;
constexpr DWORD kIdentifierOffset = 79;

DWORD Load32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// The hexadecimal identifier text at body offset `offset`; 0xFFFFFFFF when
// it is absent, empty, holds another character or runs past the data.
DWORD ParseIdentifier(const BYTE* data, DWORD size, DWORD offset) {
  if (offset == 0 || offset > size || kBodyStart + offset >= size) return 0xFFFFFFFF;
  DWORD value = 0;
  DWORD digits = 0;
  for (DWORD i = kBodyStart + offset; i < size && data[i] != 0; ++i) {
    const BYTE c = data[i];
    DWORD d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return 0xFFFFFFFF;
    }
    if (++digits > 8) return 0xFFFFFFFF;
    value = value << 4 | d;
  }
  return digits == 0 ? 0xFFFFFFFF : value;
}

// The code page a device font's names are written in: that of its
// double-byte character set, else the system's.
UINT CodePageOfCharSet(BYTE charSet) {
  switch (charSet) {
    case SHIFTJIS_CHARSET: return 932;
    case 129: return 949;  // Hangul
    case 134: return 936;  // simplified Chinese
    case 136: return 950;  // traditional Chinese
    default: return CP_ACP;
  }
}

// The PCL XL font name: the text in the font's code page, at most 16 bytes
// of whole characters, over the blanks the name is padded with. A
// character the code page lacks becomes '?'.
void XlNameBytes(const WCHAR* text, UINT codePage, char* name) {
  const int need = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (need <= 1) return;
  std::string bytes(static_cast<size_t>(need), '\0');
  if (WideCharToMultiByte(codePage, 0, text, -1, &bytes[0], need, nullptr, nullptr) <= 0) return;
  size_t at = 0;
  while (at < bytes.size() && bytes[at] != 0) {
    const bool pair = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size() &&
                      bytes[at + 1] != 0;
    const size_t width = pair ? 2 : 1;
    if (at + width > DEVICE_FONT_XL_NAME_BYTES) break;
    std::memcpy(name + at, bytes.data() + at, width);
    at += width;
  }
}

bool MakeEntry(const DDD_RECORD* record, DEVICE_FONT_ENTRY* entry) {
  std::memset(entry, 0, sizeof(*entry));
  LPCWSTR name = DDD_GetRecordName(record);
  for (int i = 0; name != nullptr && i < DEVICE_FONT_FACE_CHARS && name[i] != 0; ++i) entry->faceName[i] = name[i];
  const BYTE* data = nullptr;
  DWORD size = 0;
  if (DDD_GetFontDetail(record, &data, &size) != DDD_OK || data == nullptr || size < kIdentifierOffset + 4) {
    return false;
  }
  entry->italic = data[kItalic];
  entry->weight = static_cast<WORD>(data[kWeight] | data[kWeight + 1] << 8);
  entry->charSet = data[kCharSet];
  entry->pitchAndFamily = data[kPitchAndFamily];
  entry->identifier = ParseIdentifier(data, size, Load32(data + kIdentifierOffset));

  // The PCL XL name (entry 1, blank-padded to 16 bytes) and the symbol set
  // (entry 2).
  std::memset(entry->xlName, ' ', DEVICE_FONT_XL_NAME_BYTES);
  WORD entrySize = 0;
  BYTE type = 0;
  const void* value = nullptr;
  if (DDD_GetEntry(record, 1, &entrySize, &type, &value) == DDD_OK && type == 6 && value != nullptr) {
    XlNameBytes(static_cast<const WCHAR*>(value), CodePageOfCharSet(entry->charSet), entry->xlName);
  } else {
    std::memcpy(entry->xlName, "Courier", 7);
  }
  entry->symbolSet = DEVICE_FONT_DEFAULT_SYMBOL_SET;
  if (DDD_GetEntry(record, 2, &entrySize, &type, &value) == DDD_OK && value != nullptr && entrySize >= 2) {
    const BYTE* b = static_cast<const BYTE*>(value);
    const WORD symbolSet = static_cast<WORD>(b[0] | b[1] << 8);
    if (symbolSet != 0) entry->symbolSet = symbolSet;
  }
  return true;
}

// The fonts reported to the engine: every record but one whose second name
// equals the second name of the record before it (a variant of the same
// family), and none named like an installed TrueType face: the engine keeps
// offering the TrueType face under its name. A record whose metrics cannot
// be built is left out.
void BuildReportedFonts(PDEV* pdev, DWORD count) {
  pdev->reportedFonts = nullptr;
  pdev->reportedFontCount = 0;
  auto* list = static_cast<REPORTED_FONT**>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, sizeof(void*) * count));
  if (list == nullptr) return;
  WCHAR* systemFaces = FONT_GetSystemTrueTypeFaces();
  char previous[80] = {0};
  DWORD reported = 0;
  for (DWORD i = 0; i < count; ++i) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, pdev->model->mainReader, pdev->model->linkedReader, DDD_REC_FONT,
                              i + 1, &record) != DDD_OK) {
      continue;
    }
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (DDD_GetFontDetail(record, &data, &size) == DDD_OK && data != nullptr && size > FONT_BODY_START) {
      FONT_METRICS_CURSOR cursor;
      FONT_OpenMetrics(data + FONT_BODY_START, &cursor, size - FONT_BODY_START);
      const char* second = cursor.ok && cursor.secondName != nullptr ? cursor.secondName : "";
      const bool repeat = i > 0 && second[0] != 0 && std::strncmp(second, previous, sizeof(previous) - 1) == 0;
      std::strncpy(previous, second, sizeof(previous) - 1);
      if (!repeat && !FONT_IsSystemTrueTypeFace(systemFaces, DDD_GetRecordName(record))) {
        REPORTED_FONT* font = FONT_BuildFontRecord(pdev->heap, data, size);
        if (font != nullptr) list[reported++] = font;
      }
    }
    DDD_FreeRecord(&record, DDD_REC_FONT);
  }
  EngFreeMem(systemFaces);
  pdev->reportedFonts = list;
  pdev->reportedFontCount = reported;
}

// The engine's glyph set from the resource's layout: size, flags, glyph
// count and run count (32-bit each), the runs (16-bit first character and
// count), then the 16-bit glyph handles of all runs. NULL for a resource
// whose counts do not agree with its size.
FD_GLYPHSET* GlyphSetFromResource(const BYTE* data, ULONG size) {
  if (data == nullptr || size < 16) return nullptr;
  const DWORD declared = Load32(data), flags = Load32(data + 4), glyphs = Load32(data + 8), runs = Load32(data + 12);
  if (declared != size || runs == 0 || runs > 0xFFFF || glyphs > 0xFFFF ||
      16 + 4ull * runs + 2ull * glyphs != static_cast<unsigned long long>(size)) {
    return nullptr;
  }
  const size_t head = sizeof(FD_GLYPHSET) + sizeof(WCRUN) * (runs - 1);
  const size_t total = head + sizeof(HGLYPH) * glyphs;
  auto* set = static_cast<FD_GLYPHSET*>(EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(total), 0));
  if (set == nullptr) return nullptr;
  HGLYPH* handles = reinterpret_cast<HGLYPH*>(reinterpret_cast<BYTE*>(set) + head);
  const BYTE* run = data + 16;
  const BYTE* handle = data + 16 + 4 * runs;
  DWORD used = 0;
  for (DWORD r = 0; r < runs; ++r, run += 4) {
    const WORD first = Load16(run), count = Load16(run + 2);
    if (count == 0 || used + count > glyphs || static_cast<DWORD>(first) + count > 0x10000) {
      EngFreeMem(set);
      return nullptr;
    }
    set->awcrun[r].wcLow = static_cast<WCHAR>(first);
    set->awcrun[r].cGlyphs = count;
    set->awcrun[r].phg = handles + used;
    for (WORD i = 0; i < count; ++i, handle += 2) handles[used + i] = Load16(handle);
    used += count;
  }
  if (used != glyphs) {
    EngFreeMem(set);
    return nullptr;
  }
  set->cjThis = static_cast<ULONG>(total);
  set->flAccel = flags;
  set->cGlyphsSupported = glyphs;
  set->cRuns = runs;
  return set;
}

}  // namespace

BOOL FONT_InitGlyphSetCache(void) {
  if (!g_glyphSetLockMade) {
    InitializeCriticalSection(&g_glyphSetLock);
    g_glyphSetLockMade = true;
  }
  EnterCriticalSection(&g_glyphSetLock);
  if (g_sharedGlyphSet == nullptr) g_sharedGlyphSet = EngComputeGlyphSet(0, 0, 256);
  const bool made = g_sharedGlyphSet != nullptr;
  LeaveCriticalSection(&g_glyphSetLock);
  return made ? TRUE : FALSE;
}

void FONT_FreeGlyphSetCache(void) {
  if (!g_glyphSetLockMade) return;
  EnterCriticalSection(&g_glyphSetLock);
  EngFreeMem(g_sharedGlyphSet);
  g_sharedGlyphSet = nullptr;
  EngFreeMem(g_shiftJisGlyphSet);
  g_shiftJisGlyphSet = nullptr;
  LeaveCriticalSection(&g_glyphSetLock);
  DeleteCriticalSection(&g_glyphSetLock);
  g_glyphSetLockMade = false;
}

const FD_GLYPHSET* FONT_SharedGlyphSet(void) { return g_sharedGlyphSet; }

const FD_GLYPHSET* FONT_ShiftJisGlyphSet(void) {
  if (g_shiftJisGlyphSet == nullptr) {
    ULONG size = 0;
    const void* data = EngFindResource(UTIL_GetResourceModule(), kShiftJisGlyphSetName, kShiftJisGlyphSetType, &size);
    g_shiftJisGlyphSet = GlyphSetFromResource(static_cast<const BYTE*>(data), size);
  }
  return g_shiftJisGlyphSet;
}

void FONT_LockGlyphSets(void) {
  if (g_glyphSetLockMade) EnterCriticalSection(&g_glyphSetLock);
}

void FONT_UnlockGlyphSets(void) {
  if (g_glyphSetLockMade) LeaveCriticalSection(&g_glyphSetLock);
}

BOOL FONT_BuildDeviceFontList(PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  pdev->fontTable = nullptr;
  pdev->fontCount = 0;
  pdev->reportedFonts = nullptr;
  pdev->reportedFontCount = 0;
  if (pdev->model == nullptr || pdev->heap == nullptr) return FALSE;
  DDD_READER* main = pdev->model->mainReader;
  DDD_READER* linked = pdev->model->linkedReader;
  // The fonts are read in order until one is missing.
  DWORD count = 0;
  const DWORD indexed = DDD_GetRecordCount(main, DDD_REC_FONT);
  for (DWORD i = 1; i <= indexed; ++i) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, main, linked, DDD_REC_FONT, i, &record) != DDD_OK) break;
    DDD_FreeRecord(&record, DDD_REC_FONT);
    ++count;
  }
  if (count == 0) return FALSE;
  auto* table = static_cast<DEVICE_FONT_ENTRY**>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, sizeof(void*) * count));
  if (table == nullptr) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    DDD_RECORD* record = nullptr;
    auto* entry = static_cast<DEVICE_FONT_ENTRY*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, sizeof(DEVICE_FONT_ENTRY)));
    bool ok = entry != nullptr &&
              DDD_ReadRecordByIndex(DDD_MODE_FULL, main, linked, DDD_REC_FONT, i + 1, &record) == DDD_OK &&
              MakeEntry(record, entry);
    DDD_FreeRecord(&record, DDD_REC_FONT);
    if (!ok) {
      for (DWORD j = 0; j < i; ++j) HeapFree(pdev->heap, 0, table[j]);
      if (entry != nullptr) HeapFree(pdev->heap, 0, entry);
      HeapFree(pdev->heap, 0, table);
      return FALSE;
    }
    table[i] = entry;
  }
  pdev->fontTable = table;
  pdev->fontCount = count;
  BuildReportedFonts(pdev, count);
  return TRUE;
}

BOOL FONT_FillDefaultDeviceFont(const PDEV* pdev, DEVINFO* info) {
  if (pdev == nullptr || info == nullptr || pdev->fontCount == 0 || pdev->fontTable == nullptr) return FALSE;
  const DWORD wanted = GFX_GetSettingWord(pdev, GFX_FEATURE_DEFAULT_FONT);
  const DEVICE_FONT_ENTRY* font = nullptr;
  for (DWORD i = 0; i < pdev->fontCount && font == nullptr; ++i) {
    if (pdev->fontTable[i]->identifier == wanted) font = pdev->fontTable[i];
  }
  // A device mode that names no device font of this model (the setting
  // unset, or a font of another model) gets the model's first device font,
  // so that the device can still be used.
  if (font == nullptr) font = pdev->fontTable[0];
  LOGFONTW& lf = info->lfDefaultFont;
  std::memset(&lf, 0, sizeof(lf));
  std::memcpy(lf.lfFaceName, font->faceName, sizeof(WCHAR) * DEVICE_FONT_FACE_CHARS);
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  const LONG resolution = static_cast<SHORT>(GFX_GetSettingWord(pdev, GFX_FEATURE_RESOLUTION));
  const LONG size = GFX_GetSettingWord(pdev, GFX_FEATURE_DEFAULT_FONT_SIZE);
  lf.lfHeight = -(resolution * size / 720);
  lf.lfWeight = 400;
  lf.lfCharSet = font->charSet;
  lf.lfPitchAndFamily = font->pitchAndFamily;
  return TRUE;
}
