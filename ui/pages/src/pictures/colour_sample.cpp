// The colour sample: a fixed 8-bit picture (bitmap 373) whose colour table
// is recomputed from the colour adjustments of the kinds of objects its
// entries stand for, so that it shows what the settings do.
#include <cstring>

#include "core/colour_rows.h"
#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/setting_pictures.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

// Keeps a pair of colour tables for a dialog in a window property: the bitmap resource as the
// unchanged source and a heap copy that is rewritten. PAGE_LoadAdjustBase must have run before the
// provider has anything to draw, and PAGE_FreeAdjustBase ends the pair. For each draw the provider
// picks the entry ranges, reads the settings of each range's object type, recolours that part of
// the copy and makes a palette and a bitmap from it. Since the colours are taken from the resource
// each time, repeated draws do not pile one adjustment on another.
constexpr uint32_t kSampleBitmap = 373;
constexpr const WCHAR* kBaseProperty = u"PAGE_ADJUSTBASE";

// Brightness, saturation and contrast by object type.
const uint16_t kAdjustFeatures[4][3] = {{275, 279, 283}, {276, 280, 284}, {277, 281, 285}, {274, 278, 282}};

// A row is an object type with its first and last entry, both inclusive. The three rows cover 2 to
// 127 without gap or overlap, the same span kAllObjects treats as one; entries 0 and 1 and any
// from 128 up keep the resource's colours.
const ADJUST_RANGE kByObject[] = {{2, 2, 97}, {0, 98, 113}, {1, 114, 127}};
const ADJUST_RANGE kAllObjects[] = {{3, 2, 127}};

// Widens the slot to 64 bits by the length the read reports, keeping the sign: two bytes 0xFFF6
// become -10. On failure *value is left as it was.
bool ReadNumber(uint16_t id, const void* devmode, const void* second, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  switch (length) {
    case 1: *value = static_cast<int8_t>(slot.b[0]); break;
    case 2: *value = static_cast<int16_t>(slot.u & 0xFFFF); break;
    case 4: *value = static_cast<int32_t>(slot.u & 0xFFFFFFFF); break;
    default: *value = slot.i; break;
  }
  return true;
}

// The table starts biSize bytes after the header's start, so longer headers work too. The const is
// cast away to serve both the resource and the copy; only the copy's table may be written.
RGBQUAD* Colours(const BITMAPINFOHEADER* header) {
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(const_cast<BITMAPINFOHEADER*>(header)) + header->biSize);
}

}  // namespace

extern "C" {

ADJUST_BASE* PAGE_GetAdjustBase(HWND dialog) {
  return dialog != nullptr ? static_cast<ADJUST_BASE*>(GetPropW(dialog, kBaseProperty)) : nullptr;
}

int PAGE_LoadAdjustBase(HINSTANCE module, HWND dialog) {
  if (module == nullptr || dialog == nullptr) return 1;
  if (UI_WndGetState(dialog) == nullptr) return 6;
  // A second call keeps the pair already there; replacing the property would lose the only pointer
  // to its blocks.
  if (PAGE_GetAdjustBase(dialog) != nullptr) return 0;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kSampleBitmap), RT_BITMAP);
  HGLOBAL data = found != nullptr ? LoadResource(module, found) : nullptr;
  const auto* dib = data != nullptr ? static_cast<const BITMAPINFOHEADER*>(LockResource(data)) : nullptr;
  const DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
  // The size is tested before any header field is read, since the resource could be shorter than a
  // header.
  if (dib == nullptr || size < sizeof(BITMAPINFOHEADER) || dib->biSize < sizeof(BITMAPINFOHEADER) ||
      dib->biBitCount != 8) {
    return 5;
  }
  // A colour count of 0 stands for the full 256 entries of an 8-bit picture.
  const uint32_t colours = dib->biClrUsed != 0 ? dib->biClrUsed : 256;
  if (colours > 256 || dib->biSize + colours * 4 > size) return 5;
  auto* base = static_cast<ADJUST_BASE*>(GlobalAlloc(GPTR, sizeof(ADJUST_BASE)));
  auto* copy = static_cast<BITMAPINFOHEADER*>(GlobalAlloc(GPTR, size));
  if (base == nullptr || copy == nullptr) {
    if (base != nullptr) GlobalFree(base);
    if (copy != nullptr) GlobalFree(copy);
    return 2;
  }
  // The rows are copied along with the header and table, so the copy is a complete packed DIB that
  // can be made into a bitmap by itself.
  memcpy(copy, dib, size);
  *base = ADJUST_BASE{size, colours, copy, dib};
  // From here the property holds the only lasting pointer to the blocks; if it cannot be set, they
  // must be freed at once.
  if (!SetPropW(dialog, kBaseProperty, base)) {
    GlobalFree(copy);
    GlobalFree(base);
    return 2;
  }
  return 0;
}

void PAGE_FreeAdjustBase(HWND dialog) {
  ADJUST_BASE* base = PAGE_GetAdjustBase(dialog);
  if (base == nullptr) return;
  // The property goes first, so that PAGE_GetAdjustBase cannot hand out a freed block. The
  // resource pointer is not freed because it belongs to the module.
  RemovePropW(dialog, kBaseProperty);
  GlobalFree(base->copy);
  GlobalFree(base);
}

// Fills `out` only after all five values have been read, so a failure leaves it unchanged. The
// entry range is not set here; PAGE_AdjustColourTable adds it afterwards.
int PAGE_ReadAdjustSettings(uint16_t objectType, const void* devmode, const void* second, ADJUST_SETTINGS* out) {
  if (devmode == nullptr || out == nullptr) return 1;
  if (objectType > 3) return 6;
  int64_t values[3] = {};
  for (int n = 0; n < 3; ++n) {
    if (!ReadNumber(kAdjustFeatures[objectType][n], devmode, second, &values[n])) return 3;
  }
  int64_t grey = 0, other = 0;
  if (!ReadNumber(270, devmode, second, &grey) || !ReadNumber(271, devmode, second, &other)) return 3;
  out->brightness = static_cast<int16_t>(values[0]);
  out->saturation = static_cast<int16_t>(values[1]);
  out->contrast = static_cast<int16_t>(values[2]);
  out->grey = grey == 1 ? 1 : 0;
  out->feature271 = static_cast<int32_t>(other);
  return 0;
}

int PAGE_ApplyAdjustToEntries(const ADJUST_SETTINGS* adjust, BITMAPINFOHEADER* copy,
                              const BITMAPINFOHEADER* resource) {
  if (adjust == nullptr || copy == nullptr || resource == nullptr || adjust->last < adjust->first) return 1;
  const uint32_t colours = resource->biClrUsed != 0 ? resource->biClrUsed : 256;
  // `last` is inclusive: a table of 128 colours accepts 127 at most.
  if (adjust->last >= colours) return 1;
  // Both ends count, so the range 98 to 113 gives 16 entries.
  const size_t n = static_cast<size_t>(adjust->last - adjust->first + 1);
  auto* triples = static_cast<BYTE*>(GlobalAlloc(GPTR, n * 3));
  auto* greys = static_cast<BYTE*>(GlobalAlloc(GPTR, n));
  if (triples == nullptr || greys == nullptr) {
    if (triples != nullptr) GlobalFree(triples);
    if (greys != nullptr) GlobalFree(greys);
    return 2;
  }
  const RGBQUAD* from = Colours(resource) + adjust->first;
  for (size_t i = 0; i < n; ++i) {
    triples[3 * i] = from[i].rgbBlue;
    triples[3 * i + 1] = from[i].rgbGreen;
    triples[3 * i + 2] = from[i].rgbRed;
  }
  // Saturation has no use in a grey result, so it is dropped; with grey on and only saturation
  // set, the matrix step is skipped altogether.
  const int16_t saturation = adjust->grey ? 0 : adjust->saturation;
  if (adjust->brightness != 0 || saturation != 0 || adjust->contrast != 0) {
    COLOR_ADJUST_MATRIX matrix;
    UTIL_BuildColorAdjustMatrix(&matrix, adjust->brightness, saturation, adjust->contrast);
    UTIL_ApplyColorAdjust(&matrix, triples, triples, n);
  }
  // Must follow the matrix step, as the grey is taken from the adjusted colours. Each grey is
  // spread over all three bytes so that the loop below can write either kind of result.
  if (adjust->grey) {
    UTIL_RgbRowsToGray(triples, greys, n, 1);
    for (size_t i = 0; i < n; ++i) triples[3 * i] = triples[3 * i + 1] = triples[3 * i + 2] = greys[i];
  }
  RGBQUAD* to = Colours(copy) + adjust->first;
  for (size_t i = 0; i < n; ++i) {
    to[i].rgbBlue = triples[3 * i];
    to[i].rgbGreen = triples[3 * i + 1];
    to[i].rgbRed = triples[3 * i + 2];
  }
  GlobalFree(triples);
  GlobalFree(greys);
  return 0;
}

int PAGE_AdjustColourTable(const ADJUST_RANGE* range, const void* devmode, const void* second,
                           ADJUST_SETTINGS* adjust, HWND dialog) {
  ADJUST_BASE* base = PAGE_GetAdjustBase(dialog);
  if (range == nullptr || adjust == nullptr || base == nullptr) return 1;
  const int status = PAGE_ReadAdjustSettings(range->objectType, devmode, second, adjust);
  if (status != 0) return status;
  adjust->first = range->first;
  adjust->last = range->last;
  return PAGE_ApplyAdjustToEntries(adjust, base->copy, base->resource);
}

int PAGE_ColourAdjustProvider(HINSTANCE module, HWND control, HWND dialog, int32_t ctrlId, const void* devmode,
                              const void* second, BITMAP_LAYER** layers, HPALETTE* palette) {
  if (module == nullptr || control == nullptr || dialog == nullptr || ctrlId == 0 || devmode == nullptr ||
      layers == nullptr || palette == nullptr) {
    return 1;
  }
  *layers = nullptr;
  int64_t kinds = 0;
  if (!ReadNumber(1314, devmode, second, &kinds)) return 3;
  ADJUST_BASE* base = PAGE_GetAdjustBase(dialog);
  // A dialog without a loaded base is no error: the result is 0 with *layers still NULL.
  if (UI_WndGetState(dialog) == nullptr || base == nullptr) return 0;
  // Only the value 1 gives each object type its own settings; any other value uses the type 3
  // settings for the whole span.
  const ADJUST_RANGE* ranges = kinds == 1 ? kByObject : kAllObjects;
  const int count = kinds == 1 ? 3 : 1;
  for (int n = 0; n < count; ++n) {
    ADJUST_SETTINGS adjust = {};
    const int status = PAGE_AdjustColourTable(&ranges[n], devmode, second, &adjust, dialog);
    if (status != 0) return status;
  }
  *palette = BMP_CreateDibPalette(base->copy);
  if (*palette == nullptr) return 6;
  HBITMAP bitmap = BMP_DibToBitmapWithPalette(dialog, base->copy, base->size, *palette);
  if (bitmap == nullptr) return 6;
  int32_t capacity = 0, made = 0;
  return BMP_AppendBitmap(bitmap, 0, 0, layers, &capacity, &made) == BMP_OK ? 0 : 2;
}

}  // extern "C"
