// The paper picture: up to eight layers (paper path, the paper itself,
// output tray, staples, punch holes) picked from tables by codes made from
// the paper size, orientation and finishing values.
#include <cstring>

#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/setting_pictures.h"

namespace {

constexpr uint8_t kModule = 3;

// Ties a table to the code that indexes it; the size is the bound PAGE_CollectPaperPictureLayers
// checks before it uses the code.
struct Table {
  const PAPER_PICTURE_ENTRY* entries;
  uint16_t size;
  int code;  // which of c0 to c4 indexes it
};

// Indexed by c0 = 4a + 2 * large + e. An entry starts with the bitmap ID and the x and y where
// that layer is placed. a = 1, large = 1, e = 0 gives index 6, bitmap 7735 at 32, 31.
const PAPER_PICTURE_ENTRY kTable1[8] = {
    {7733, 32, 31, kModule, 0}, {7734, 40, 19, kModule, 0}, {7735, 32, 31, kModule, 0}, {7736, 40, 19, kModule, 0},
    {7737, 32, 31, kModule, 0}, {7738, 40, 19, kModule, 0}, {7735, 32, 31, kModule, 0}, {7736, 40, 19, kModule, 0},
};
// Uses c0 as kTable1 does, so the same index adds a second layer at another place.
const PAPER_PICTURE_ENTRY kTable3[8] = {
    {7735, 27, 26, kModule, 0}, {7736, 35, 14, kModule, 0}, {7819, 27, 26, kModule, 0}, {7820, 35, 14, kModule, 0},
    {7735, 27, 26, kModule, 0}, {7736, 35, 14, kModule, 0}, {7821, 27, 14, kModule, 0}, {7822, 23, 14, kModule, 0},
};
// Taken only when c2 is 0, that is when a, large and g are all 1.
const PAPER_PICTURE_ENTRY kTable6[1] = {{7855, 52, 39, kModule, 0}};
// Indexed by c3 = (2 * large + e) * 3 + k, so the groups of three run across the source lines. k =
// 0 leads to an entry with bitmap ID 0, which adds no layer. large = 1, e = 0, k = 2 gives index
// 8, bitmap 7504 at 32, 42.
const PAPER_PICTURE_ENTRY kTable7[12] = {
    {0, 0, 0, 0, 0},           {7505, 29, 28, kModule, 0}, {7504, 29, 42, kModule, 0}, {0, 0, 0, 0, 0},
    {7505, 37, 16, kModule, 0}, {7506, 51, 16, kModule, 0}, {0, 0, 0, 0, 0},           {7505, 30, 29, kModule, 0},
    {7504, 32, 42, kModule, 0}, {0, 0, 0, 0, 0},           {7505, 38, 17, kModule, 0}, {7506, 51, 19, kModule, 0},
};
// Indexed by c4 = (2 * large + e) * 4 + m, so each source line is one group of four and its first
// entry, m = 0, is empty.
const PAPER_PICTURE_ENTRY kTable8[16] = {
    {0, 0, 0, 0, 0},           {7522, 30, 53, kModule, 0}, {7526, 30, 36, kModule, 0}, {7524, 30, 36, kModule, 0},
    {0, 0, 0, 0, 0},           {7527, 62, 17, kModule, 0}, {7531, 45, 17, kModule, 0}, {7529, 45, 17, kModule, 0},
    {0, 0, 0, 0, 0},           {7522, 34, 53, kModule, 0}, {7526, 34, 36, kModule, 0}, {7524, 34, 36, kModule, 0},
    {0, 0, 0, 0, 0},           {7527, 62, 21, kModule, 0}, {7531, 45, 21, kModule, 0}, {7529, 45, 21, kModule, 0},
};

// The three tables of 256 entries, indexed by c1 =
// ((((4a + class) x 2 + L) x 2 + f) x 2 + g) x 4 + h.
struct BigTables {
  PAPER_PICTURE_ENTRY paper[256];  // table 2: the small papers
  PAPER_PICTURE_ENTRY large[256];  // table 4: the large papers
  PAPER_PICTURE_ENTRY tray[256];   // table 5: every paper
  BigTables() {
    // Entries not filled below keep bitmap ID 0. Each code fills either the small or the large
    // table, so of the two only one yields a layer.
    memset(this, 0, sizeof *this);
    // Table 2 by (f, g): where the sheet lies and which of a pair of
    // pictures (upright, turned) a binding of 0-1 or 2-3 takes.
    static const uint8_t kPlaces[4][2] = {{80, 44}, {75, 57}, {53, 67}, {66, 65}};
    static const uint8_t kPairs[4][2] = {{0, 1}, {2, 3}, {3, 2}, {0, 1}};
    for (int code = 0; code < 256; ++code) {
      // Takes the code apart in the reverse order of PAGE_PackPaperPictureCodes: h in bits 0 and
      // 1, then g, f and large, then the class in bits 5 and 6 and a in bit 7. The two must change
      // together.
      const int h = code & 3, g = (code >> 2) & 1, f = (code >> 3) & 1, isLarge = (code >> 4) & 1;
      const int group = code >> 5;  // 4a + class
      const int fg = f * 2 + g;
      const int pick = h < 2 ? 0 : 1;
      if (!isLarge) {
        // Ten IDs are set apart for each of the eight groups, of which the pairs use the first
        // four. Code 74 has h = 2, g = 0, f = 1 and group 2, so it gives 7759 + 2 = 7761 at 53,
        // 67.
        const uint32_t base = 7739 + 10 * static_cast<uint32_t>(group);
        paper[code] = {base + kPairs[fg][pick], kPlaces[fg][0], kPlaces[fg][1], kModule, 0};
      } else {
        // Masking drops a, so large papers show the same picture for both values of a.
        const uint32_t paperClass = static_cast<uint32_t>(group & 3);
        large[code] = {7823 + 4 * paperClass + 2 * static_cast<uint32_t>(f) + static_cast<uint32_t>(g), 28, 20,
                       kModule, 0};
      }
      const uint32_t paperClass = static_cast<uint32_t>(group & 3);
      // Filled for small and large alike. The place depends on f alone, the picture on class, size
      // and pick: code 74 gives 7839 + 4 + 0 + 1 = 7844 at 52, 31.
      tray[code] = {7839 + 2 * paperClass + 8 * static_cast<uint32_t>(isLarge) + static_cast<uint32_t>(pick),
                    static_cast<uint8_t>(f ? 52 : 35), static_cast<uint8_t>(f ? 31 : 53), kModule, 0};
    }
  }
};

// Built on the first call and kept until the program ends, so pointers into its tables stay valid.
const BigTables& Big() {
  static const BigTables tables;
  return tables;
}

// Reads a feature into a field of its width.
bool Read(uint16_t id, const void* devmode, const void* second, void* field, size_t width) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  memcpy(field, slot.b, width);
  return true;
}

}  // namespace

extern "C" {

// The reads are chained, so the first failure stops the rest and gives 3 with the input partly
// filled. Each width must fit the field it is copied into.
int PAGE_ReadPaperPictureInput(const void* devmode, const void* second, PAPER_PICTURE_INPUT* in) {
  if (devmode == nullptr || in == nullptr) return 3;
  *in = PAPER_PICTURE_INPUT{};
  // The value is not passed on; reading it only makes the whole input fail when feature 445 cannot
  // be read.
  uint8_t feature445 = 0;
  const bool ok = Read(7, devmode, second, &in->orientation, 2) && Read(328, devmode, second, &in->feature328, 2) &&
                  Read(8, devmode, second, &in->paperSize, 2) && Read(342, devmode, second, &in->feature342, 4) &&
                  Read(343, devmode, second, &in->feature343, 4) && Read(437, devmode, second, &in->feature437, 1) &&
                  Read(1329, devmode, second, &in->feature1329, 4) && Read(445, devmode, second, &feature445, 1);
  return ok ? 0 : 3;
}

void PAGE_MapPaperPictureInput(const PAPER_PICTURE_INPUT* in, PAPER_PICTURE_MAP* map) {
  *map = PAPER_PICTURE_MAP{};
  switch (in->paperSize) {
    case 9: map->paperClass = 0; map->large = 0; break;
    case 8: map->paperClass = 0; map->large = 1; break;
    case 13: map->paperClass = 1; map->large = 0; break;
    case 12: map->paperClass = 1; map->large = 1; break;
    case 1: map->paperClass = 2; map->large = 0; break;
    case 3: map->paperClass = 2; map->large = 1; break;
    case 258: case 283: map->paperClass = 3; map->large = 0; break;
    case 257: case 282: map->paperClass = 3; map->large = 1; break;
    // An unknown size has no class, which turns off tables 2, 4 and 5, but it still counts as
    // large for the codes c0, c3 and c4.
    default: map->paperClass = PAGE_NO_CODE; map->large = 1; break;
  }
  // Needs large from the switch above, because the orientation and feature 328 change roles with
  // it. Orientation 1 gives e = 1 for a large paper and e = 0 for a small one.
  if (map->large) {
    map->e = in->orientation == 1;
    map->g = in->orientation != 1;
    map->f = in->feature328 != 1;
  } else {
    map->e = map->f = in->orientation != 1;
    map->g = in->feature328 != 1;
  }
  // Values outside 1 to 3 become 0, so h fits the two bits it has in c1.
  map->h = in->feature437 >= 1 && in->feature437 <= 3 ? in->feature437 : 0;
  map->a = in->feature1329 != 0;
  // Kept below 3 because c3 counts in steps of three; a larger k would reach the next group of
  // kTable7.
  map->k = in->feature342 == 1 || in->feature342 == 2 ? in->feature342 : 0;
  map->m = in->feature343 != 0;
}

void PAGE_PackPaperPictureCodes(const PAPER_PICTURE_MAP* m, PAPER_PICTURE_CODES* codes) {
  // Each factor is the number of values the next term can take, so every combination gets its own
  // index. Size 1 with orientation 2, feature 328 = 1, feature 437 = 2 and feature 1329 = 0 gives
  // class 2, e = f = 1, g = 0, h = 2, and from these c0 = 1 and c1 = 74.
  codes->c[0] = static_cast<uint16_t>(4 * m->a + 2 * m->large + m->e);
  codes->c[1] = m->paperClass == PAGE_NO_CODE
                    ? static_cast<uint16_t>(PAGE_NO_CODE)
                    : static_cast<uint16_t>(((((4 * m->a + m->paperClass) * 2 + m->large) * 2 + m->f) * 2 + m->g) * 4 +
                                            m->h);
  codes->c[2] = m->a == 1 && m->large == 1 && m->g == 1 ? 0 : static_cast<uint16_t>(PAGE_NO_CODE);
  codes->c[3] = static_cast<uint16_t>((2 * m->large + m->e) * 3 + m->k);
  codes->c[4] = static_cast<uint16_t>((2 * m->large + m->e) * 4 + m->m);
}

// Picks at most one entry from each of the eight tables, so the caller's array needs room for
// eight. Empty entries are counted too, and the provider drops them by their zero ID.
int PAGE_CollectPaperPictureLayers(const PAPER_PICTURE_CODES* codes, PAPER_PICTURE_ENTRY* entries, int32_t* count) {
  if (codes == nullptr || entries == nullptr || count == nullptr) return 1;
  // The order here is the order in which the layers are later appended to the list.
  const Table tables[8] = {{kTable1, 8, 0},   {Big().paper, 256, 1}, {kTable3, 8, 0}, {Big().large, 256, 1},
                           {Big().tray, 256, 1}, {kTable6, 1, 2},   {kTable7, 12, 3}, {kTable8, 16, 4}};
  *count = 0;
  for (const Table& t : tables) {
    const uint16_t code = codes->c[t.code];
    // Must come before the range check, which would otherwise treat an intentionally absent layer
    // as an error.
    if (code == PAGE_NO_CODE) continue;
    if (code >= t.size) return 1;
    entries[(*count)++] = t.entries[code];
  }
  return 0;
}

// Runs read, map, pack and collect in that order, each working on the previous one's result, and
// then loads the bitmaps. The layers are handed over only at the end, so an early return leaves
// the caller with null.
uint16_t PAGE_PaperPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                   HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr || palette == nullptr) return BMP_BAD_ARGUMENT;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  if (GetDlgItem(dialog, ctrlId) == nullptr || UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  PAPER_PICTURE_INPUT input;
  if (PAGE_ReadPaperPictureInput(devmode, second, &input) != 0) return BMP_UNREADABLE;
  PAPER_PICTURE_MAP map;
  PAGE_MapPaperPictureInput(&input, &map);
  PAPER_PICTURE_CODES codes;
  PAGE_PackPaperPictureCodes(&map, &codes);
  PAPER_PICTURE_ENTRY entries[8];
  int32_t found = 0;
  if (PAGE_CollectPaperPictureLayers(&codes, entries, &found) != 0) return BMP_FAILED;
  BITMAP_LAYER* list = nullptr;
  int32_t capacity = 0, count = 0;
  uint16_t status = BMP_OK;
  for (int32_t n = 0; n < found; ++n) {
    if (entries[n].bitmapId == 0) continue;
    HBITMAP bitmap = nullptr;
    if (BMP_LoadResourceBitmap(module, dialog, entries[n].bitmapId, palette, &bitmap) != BMP_OK) {
      // One bitmap that cannot be loaded does not stop the rest: the caller can get BMP_MISSING
      // together with a list of usable layers.
      status = BMP_MISSING;
      continue;
    }
    if (BMP_AppendBitmap(bitmap, entries[n].x, entries[n].y, &list, &capacity, &count) != BMP_OK) {
      // The list built so far still belongs to this function and must be freed here, as the caller
      // never sees it.
      BMP_FreeLayers(list);
      return BMP_NO_MEMORY;
    }
  }
  if (count == 0) {
    BMP_FreeLayers(list);
    // Without any layer the status is still BMP_OK if nothing failed to load, so callers must test
    // the list as well.
    return status;
  }
  *layers = list;
  return status;
}

}  // extern "C"
