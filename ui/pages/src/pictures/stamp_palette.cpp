// The stamp preview's palette: the preset stamp colours, the stamp's own
// colour and the pale forms of them all (see ui/pages/stamp_preview.h).
#include <cstdint>

#include "core/item_lists.h"
#include "core/value_access.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/stamp_preview.h"
#include "win/heap.h"
#include "win/icon.h"

namespace {

constexpr uint32_t kPresetColours = 7;
constexpr uint32_t kStampEntry = 7;
constexpr uint32_t kPaleOffset = 8;
constexpr uint32_t kPaletteVersion = 0x300;

// A number of the settings (any width up to 8 bytes); false when the
// feature cannot be read or holds a text or block.
bool ReadNumber(const void* devmode, const void* second, DM_FEATURE_ID id, uint64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type == DMT_TEXT || type == DMT_BLOCK) {
    return false;
  }
  *value = length >= 8 ? slot.u : slot.u & ((uint64_t{1} << (8 * length)) - 1);
  return true;
}

PALETTEENTRY Entry(uint32_t colour) {
  return PALETTEENTRY{static_cast<BYTE>(colour & 0xFF), static_cast<BYTE>((colour >> 8) & 0xFF),
                      static_cast<BYTE>((colour >> 16) & 0xFF), PC_NOCOLLAPSE};
}

}  // namespace

extern "C" {

uint32_t PAGE_StampTextColour(uint32_t colour, int pale) {
  uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  if (pale) {
    r = 128 + r / 2;
    g = 128 + g / 2;
    b = 128 + b / 2;
  }
  return r | (g << 8) | (b << 16);
}

int PAGE_CreateStampPalette(const void* devmode, const void* second, const UI_SHEET_STATE* state,
                            uint32_t* textColour, PlatPalette** palette) {
  if (textColour == nullptr || palette == nullptr) return 0;
  *palette = nullptr;
  if (devmode == nullptr || state == nullptr || UI_GetDisplayVariant(devmode, state->model) == -1) return 0;
  uint64_t pale = 0, stamp = 0;
  if (!ReadNumber(devmode, second, 1287, &pale) || !ReadNumber(devmode, second, 301, &stamp)) return 0;
  const SIZE_T bytes = sizeof(LOGPALETTE) + (PAGE_STAMP_PALETTE_SIZE - 1) * sizeof(PALETTEENTRY);
  auto* logical = static_cast<LOGPALETTE*>(GlobalAlloc(GPTR, bytes));
  if (logical == nullptr) return 0;
  logical->palVersion = kPaletteVersion;
  logical->palNumEntries = PAGE_STAMP_PALETTE_SIZE;
  uint32_t colours[kPaleOffset] = {};
  for (uint32_t n = 0; n < kPresetColours; ++n) {
    DWORD preset = 0;
    if (UTIL_GetPresetColor(0, &preset, static_cast<LONG>(n))) colours[n] = preset;
  }
  colours[kStampEntry] = static_cast<uint32_t>(stamp) & 0x00FFFFFF;
  for (uint32_t n = 0; n < kPaleOffset; ++n) {
    logical->palPalEntry[n] = Entry(colours[n]);
    logical->palPalEntry[kPaleOffset + n] = Entry(PAGE_StampTextColour(colours[n], 1));
  }
  *palette = CreatePalette(logical);
  const PALETTEENTRY ink = logical->palPalEntry[pale != 0 ? kPaleOffset + kStampEntry : kStampEntry];
  GlobalFree(logical);
  if (*palette == nullptr) return 0;
  // PALETTERGB: the entry's colour as near as the device shows it.
  *textColour = 0x02000000u | ink.peRed | (static_cast<uint32_t>(ink.peGreen) << 8) |
                (static_cast<uint32_t>(ink.peBlue) << 16);
  return 1;
}

}  // extern "C"
