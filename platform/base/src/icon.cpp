// Icons and logical palettes as objects in memory (see win/icon.h).
#include "win/icon.h"

#include "plat/object_deleter.h"
#include "plat/palette_use.h"
#include "win/error.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

// Keeps icons and palettes as heap objects whose handles are plain pointers, and tells live
// handles from stale ones by looking the pointer up in a set before reading through it. Creation
// copies the caller's data and then enters the object in its set; destruction takes it out of the
// set before freeing it. One mutex guards both sets, the hold counts and the list of further
// deleters, to which DeleteObject turns for handles that are not palettes. The stock palette lives
// outside the set and is never freed by a delete call.
struct PlatIcon {
  int width;
  int height;
  BYTE planes;
  BYTE bitsPixel;
  std::vector<BYTE> andBits;
  std::vector<BYTE> xorBits;
};

struct PlatPalette {
  std::vector<PALETTEENTRY> entries;
  long held = 0;  // DCs (and their saved states) that have it selected
};

namespace {

std::mutex& ObjectLock() {
  static std::mutex lock;
  return lock;
}
std::unordered_set<PlatIcon*>& LiveIcons() {
  static std::unordered_set<PlatIcon*> icons;
  return icons;
}
std::unordered_set<PlatPalette*>& LivePalettes() {
  static std::unordered_set<PlatPalette*> palettes;
  return palettes;
}

// Compares the pointer's value without reading through it, so a handle already destroyed can be
// passed. The caller must hold ObjectLock().
bool IsLiveIcon(PlatIcon* icon) { return icon && LiveIcons().count(icon) != 0; }
// The 20 static colours: the default palette of every DC.
PlatPalette& StockPalette() {
  static PlatPalette palette{{{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
                              {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
                              {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
                              {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
                              {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}},
                             0};
  return palette;
}

// The stock palette is not in the set, so it is compared by address. The caller must hold
// ObjectLock() here too.
bool IsLivePalette(PlatPalette* palette) {
  return palette && (palette == &StockPalette() || LivePalettes().count(palette) != 0);
}

bool ValidBitCount(BYTE bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Bytes of one row of `width` pixels at `bits` per pixel, padded to 16 bits.
size_t WordRowBytes(int width, int bits) {
  // 17 pixels at 1 bit give (17 + 15) / 16 = 2 words, so 4 bytes; 3 pixels at 24 bits give 87 / 16
  // = 5 words, so 10 bytes.
  return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 15) / 16) * 2;
}

}  // namespace

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const BYTE* andBits,
                 const BYTE* xorBits) {
  if (width <= 0 || height <= 0 || width > PLAT_ICON_MAX_SIZE || height > PLAT_ICON_MAX_SIZE) return nullptr;
  if (planes != 1 || !ValidBitCount(bitsPixel) || !andBits || !xorBits) return nullptr;
  PlatIcon* icon = new (std::nothrow) PlatIcon();
  if (!icon) return nullptr;
  try {
    const size_t andBytes = WordRowBytes(width, 1) * static_cast<size_t>(height);
    const size_t xorBytes = WordRowBytes(width, bitsPixel) * static_cast<size_t>(height);
    // No buffer length is passed in, so the caller's arrays must hold these sizes: a 32 by 32 icon
    // at 4 bits takes 128 mask bytes and 512 colour bytes.
    icon->andBits.assign(andBits, andBits + andBytes);
    icon->xorBits.assign(xorBits, xorBits + xorBytes);
    icon->width = width;
    icon->height = height;
    icon->planes = planes;
    icon->bitsPixel = bitsPixel;
    // Entering the set comes last: if anything before it or the insert itself throws, the handler
    // can free the icon without leaving its pointer in the set.
    std::lock_guard<std::mutex> hold(ObjectLock());
    LiveIcons().insert(icon);
  } catch (...) {
    delete icon;
    return nullptr;
  }
  return icon;
}

BOOL DestroyIcon(HICON icon) {
  {
    std::lock_guard<std::mutex> hold(ObjectLock());
    if (!IsLiveIcon(icon)) return FALSE;
    // Removed under the lock, so of two calls with the same handle only one reaches the delete;
    // after that no lookup finds the icon and it can be freed unlocked.
    LiveIcons().erase(icon);
  }
  delete icon;
  return TRUE;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
      palette->palNumEntries > PLAT_PALETTE_MAX_ENTRIES)
    return nullptr;
  PlatPalette* made = new (std::nothrow) PlatPalette();
  if (!made) return nullptr;
  try {
    // The caller's structure must really carry palNumEntries entries after its header.
    made->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    std::lock_guard<std::mutex> hold(ObjectLock());
    LivePalettes().insert(made);
  } catch (...) {
    delete made;
    return nullptr;
  }
  return made;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  std::lock_guard<std::mutex> hold(ObjectLock());
  if (!IsLivePalette(palette)) return 0;
  const UINT total = static_cast<UINT>(palette->entries.size());
  // Without a buffer the answer is the full entry count, whatever start and count are.
  if (!entries) return total;
  if (start >= total) return 0;
  // Compares with total - start because start + count could wrap. With 20 entries, start 16 and
  // count 10, 4 are copied.
  const UINT copied = count < total - start ? count : total - start;
  std::memcpy(entries, palette->entries.data() + start, copied * sizeof(PALETTEENTRY));
  return copied;
}

namespace {

std::vector<plat::ObjectDeleter>& Deleters() {
  static std::vector<plat::ObjectDeleter> deleters;
  return deleters;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
  // The object may be of another kind; the cast pointer is only compared until the set confirms it
  // is a palette.
  PlatPalette* palette = static_cast<PlatPalette*>(object);
  std::vector<plat::ObjectDeleter> deleters;
  {
    std::lock_guard<std::mutex> hold(ObjectLock());
    // Must come before the liveness check, which accepts the stock palette as well and would lead
    // to deleting a static object.
    if (palette == &StockPalette()) return TRUE;
    if (IsLivePalette(palette)) {
      // A DC still draws with it.
      if (palette->held > 0) return FALSE;
      LivePalettes().erase(palette);
      delete palette;
      return TRUE;
    }
    // Works on a copy so that the deleters run without the lock; std::mutex is not recursive, and
    // one that came back into this code would deadlock.
    deleters = Deleters();
  }
  for (plat::ObjectDeleter deleter : deleters) {
    const int answer = deleter(object);
    // A negative answer passes the object on to the next deleter; zero or more ends the search.
    if (answer >= 0) return answer ? TRUE : FALSE;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

void plat::RegisterObjectDeleter(plat::ObjectDeleter deleter) {
  if (deleter == nullptr) return;
  std::lock_guard<std::mutex> hold(ObjectLock());
  for (plat::ObjectDeleter known : Deleters())
    if (known == deleter) return;
  Deleters().push_back(deleter);
}

namespace plat {

bool GetIconImage(HICON icon, IconImage* image) {
  std::lock_guard<std::mutex> hold(ObjectLock());
  if (!IsLiveIcon(icon) || !image) return false;
  image->width = icon->width;
  image->height = icon->height;
  image->planes = icon->planes;
  image->bitsPixel = icon->bitsPixel;
  // The image borrows the icon's own buffers, so these pointers are good only until DestroyIcon.
  image->andBits = icon->andBits.data();
  image->andBytes = static_cast<DWORD>(icon->andBits.size());
  image->xorBits = icon->xorBits.data();
  image->xorBytes = static_cast<DWORD>(icon->xorBits.size());
  return true;
}

DWORD LiveIconCount() {
  std::lock_guard<std::mutex> hold(ObjectLock());
  return static_cast<DWORD>(LiveIcons().size());
}

PlatPalette* DefaultPalette() { return &StockPalette(); }

bool IsPalette(PlatPalette* palette) {
  std::lock_guard<std::mutex> hold(ObjectLock());
  return IsLivePalette(palette);
}

unsigned PaletteSize(PlatPalette* palette) {
  std::lock_guard<std::mutex> hold(ObjectLock());
  return IsLivePalette(palette) ? static_cast<unsigned>(palette->entries.size()) : 0;
}

bool PaletteColour(PlatPalette* palette, unsigned index, DWORD* colour) {
  std::lock_guard<std::mutex> hold(ObjectLock());
  if (!IsLivePalette(palette) || index >= palette->entries.size() || colour == nullptr) return false;
  // Red goes in the low byte and the flags are dropped: {166, 202, 240} becomes 0x00F0CAA6.
  const PALETTEENTRY& e = palette->entries[index];
  *colour = static_cast<DWORD>(e.peRed) | (static_cast<DWORD>(e.peGreen) << 8) | (static_cast<DWORD>(e.peBlue) << 16);
  return true;
}

void HoldPalette(PlatPalette* palette, bool hold) {
  std::lock_guard<std::mutex> guard(ObjectLock());
  // The stock palette needs no count, as it is never freed.
  if (!IsLivePalette(palette) || palette == &StockPalette()) return;
  // Each hold needs its matching release, or DeleteObject keeps refusing the palette.
  palette->held += hold ? 1 : -1;
}

DWORD LivePaletteCount() {
  std::lock_guard<std::mutex> hold(ObjectLock());
  return static_cast<DWORD>(LivePalettes().size());
}

}  // namespace plat
