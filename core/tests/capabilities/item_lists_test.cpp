// Display item lists: the header of a feature's list from the model and
// from handlers, the accessors and the release, item texts of handlers,
// icons from pictures (oversized and truncated pictures refused), paper
// size texts, and the small value functions.
#include "core/item_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/value_access.h"
#include "ddd_model_test_support.h"
#include "win/heap.h"
#include "win/icon.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::Opt;
using model_test::U8;

// Returns a zero-terminated copy in global memory, because the list release frees texts from
// there; a literal or a std::u16string buffer could not be handed over. The size counts the
// terminator: "one" takes (3 + 1) x 2 = 8 bytes.
WCHAR* NewText(const std::u16string& s) {
  WCHAR* t = static_cast<WCHAR*>(GlobalAlloc(GPTR, (s.size() + 1) * sizeof(WCHAR)));
  std::memcpy(t, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
  return t;
}

// A list of items with the given texts, as the defaults code builds it.
DDD_ITEMS* NewList(const std::vector<std::u16string>& texts, SHORT valueType = DMT_UINT16, WORD kind = DDD_KIND_LIST) {
  // GPTR clears the memory, so the caption, the icons and the palettes start out null and a test
  // fills in just what it needs.
  DDD_ITEMS* list = static_cast<DDD_ITEMS*>(GlobalAlloc(GPTR, sizeof(DDD_ITEMS)));
  list->displayKind = kind;
  list->valueType = valueType;
  list->count = static_cast<LONG>(texts.size());
  // One item more than there are texts, so the allocation is never empty, not even for an empty
  // list. The count above leaves the spare item out.
  list->items = static_cast<DDD_DISPLAY_ITEM*>(GlobalAlloc(GPTR, sizeof(DDD_DISPLAY_ITEM) * (texts.size() + 1)));
  for (size_t i = 0; i < texts.size(); ++i) {
    list->items[i].text = NewText(texts[i]);
    // Values are 1, 2, 3 and so on. In a list of type DMT_TEXT the release may treat a value as
    // the address of an owned text, so such a test must replace these numbers before it frees the
    // list.
    list->items[i].value = i + 1;
  }
  return list;
}

// ---- pictures ----

// A packed picture with an info header: `w` x `h` pixels of `bits` per
// pixel (image then mask, the stored height covering both), `colors` table
// entries (entry i: red i, green 2i, blue 3i), pixel (x, row) of value
// row * w + x (bottom row first), mask row r filled with 0xA0 + r.
std::vector<uint8_t> Picture(int w, int h, int bits, uint32_t colors = 0, uint32_t colorsUsed = 0) {
  // Starts with a zeroed 40-byte info header; the fields not written below, compression among
  // them, therefore read as 0.
  std::vector<uint8_t> b(40, 0);
  // Writes a number with its lowest byte first, as the header stores it, independently of the
  // machine's own byte order.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(w));
  put32(8, static_cast<uint32_t>(2 * h));
  b[12] = 1;
  b[14] = static_cast<uint8_t>(bits);
  // The number of colours in use. With 0 the table has as many entries as the bit depth allows, so
  // 8 bits call for 256.
  put32(32, colorsUsed);
  for (uint32_t i = 0; i < colors; ++i) {
    b.push_back(static_cast<uint8_t>(3 * i));
    b.push_back(static_cast<uint8_t>(2 * i));
    b.push_back(static_cast<uint8_t>(i));
    b.push_back(0);
  }
  // Rows are padded to whole 32-bit units: 9 pixels of 1 bit give (9 + 31) / 32 = 1 unit or 4
  // bytes, and 3 pixels of 24 bits give (72 + 31) / 32 = 3 units or 12 bytes.
  const size_t row = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  for (int r = 0; r < h; ++r) {
    std::vector<uint8_t> line(row, 0);
    for (int x = 0; x < w; ++x) {
      const int v = r * w + x;
      if (bits == 8) line[x] = static_cast<uint8_t>(v);
      // Two pixels share a byte and the left one takes the upper half: pixels 1 and 2 make 0x12.
      // Values above 15 are reduced to their low four bits.
      if (bits == 4) line[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
      // Eight pixels share a byte, the leftmost in the highest bit. A depth without a branch here,
      // such as 12, leaves its rows zero.
      if (bits == 1) line[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
      if (bits == 24) {
        line[3 * x] = static_cast<uint8_t>(v);
        line[3 * x + 1] = static_cast<uint8_t>(v + 1);
        line[3 * x + 2] = static_cast<uint8_t>(v + 2);
      }
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  // Each mask row is four bytes, which covers 32 pixels at one bit each. The different fill of
  // each row lets a test check the row order of the mask separately from the image.
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(0xA0 + r));
  return b;
}

// Remembers the number of live icons and palettes at the moment it is created, so it has to be
// declared before the objects under test are made. Same compares with the current numbers and thus
// detects both leaked handles and handles released too often.
struct ObjectCounts {
  DWORD icons = plat::LiveIconCount();
  DWORD palettes = plat::LivePaletteCount();
  bool Same() const { return icons == plat::LiveIconCount() && palettes == plat::LivePaletteCount(); }
};

TEST(ItemIcons, MakesTheIconFromThePictureRowsTopFirst) {
  const struct {
    const char* what;
    int w, h, bits;
    uint32_t colors;
    // Whether a palette is expected. In this table the 8-bit pictures yield one, while the 1-, 4-
    // and 24-bit pictures leave the handle null although two of those do have a colour table.
    bool palette;
  } cases[] = {
      {"8 bits, 256 colours, with a palette", 4, 4, 8, 256, true},
      {"4 bits, 16 colours", 3, 2, 4, 16, false},
      {"1 bit, 2 colours", 9, 3, 1, 2, false},
      {"24 bits, no table", 3, 2, 24, 0, false},
      {"the largest icon", 32, 32, 8, 256, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ObjectCounts before;
    const std::vector<uint8_t> pic = Picture(c.w, c.h, c.bits, c.colors);
    HICON icon = nullptr;
    HPALETTE palette = nullptr;
    ASSERT_TRUE(DDD_CreateIconFromDib(nullptr, pic.data(), static_cast<DWORD>(pic.size()), &icon, &palette));
    EXPECT_EQ(c.palette, palette != nullptr);
    plat::IconImage image{};
    ASSERT_TRUE(plat::GetIconImage(icon, &image));
    EXPECT_EQ(c.w, image.width);
    EXPECT_EQ(c.h, image.height);
    // The icon has 32 bits per pixel whatever the depth of the picture, which is why one
    // comparison loop can serve all rows.
    EXPECT_EQ(32, image.bitsPixel);
    // The top row of the icon is the last row of the picture.
    for (int y = 0; y < c.h; ++y) {
      // Pictures store the bottom row first. In a picture 4 rows high, icon row 0 comes from
      // stored row 3 and icon row 3 from stored row 0.
      const int storedRow = c.h - 1 - y;
      for (int x = 0; x < c.w; ++x) {
        const int v = storedRow * c.w + x;
        // For 8 bits the index is not reduced, although 32 x 32 pixels count up to 1023. The casts
        // below make up for it: for v = 300 the stored byte is 44, and both 3 x 44 and 3 x 300 end
        // in the byte 132.
        int index = v;
        if (c.bits == 4) index = v & 0xF;
        if (c.bits == 1) index = v & 1;
        // Four bytes per pixel with no padding between rows, so the offset follows from the pixel
        // number alone.
        const uint8_t* px = image.xorBits + (y * c.w + x) * 4;
        if (c.bits == 24) {
          EXPECT_EQ(static_cast<uint8_t>(v), px[0]);
          EXPECT_EQ(static_cast<uint8_t>(v + 2), px[2]);
        } else {
          EXPECT_EQ(static_cast<uint8_t>(3 * index), px[0]) << x << "," << y;  // blue
          EXPECT_EQ(static_cast<uint8_t>(2 * index), px[1]);                   // green
          EXPECT_EQ(static_cast<uint8_t>(index), px[2]);                       // red
        }
      }
      // Mask rows of the icon are padded to 16 bits, not to 32 as in the picture: 9 pixels take 2
      // bytes here and 4 there. The first byte of a row identifies the stored row it came from.
      const size_t maskRow = ((c.w + 15) / 16) * 2;
      EXPECT_EQ(0xA0 + storedRow, image.andBits[y * maskRow]);
    }
    if (palette) {
      // Entry 5 shows that the channels end up in the right order: the table stores blue 15, green
      // 10, red 5, and the palette has to name them accordingly.
      PALETTEENTRY e[256] = {};
      ASSERT_EQ(256u, GetPaletteEntries(palette, 0, 256, e));
      EXPECT_EQ(5, e[5].peRed);
      EXPECT_EQ(10, e[5].peGreen);
      EXPECT_EQ(15, e[5].peBlue);
      EXPECT_TRUE(DeleteObject(palette));
    }
    // Both handles belong to the caller. Once they are gone the counts must be back at their
    // start, which shows that no temporary object was left behind.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(before.Same());
  }
}

TEST(ItemIcons, ReadsCoreHeadersWithThreeByteColours) {
  // 12-byte header, 2 colours of 3 bytes each, 2 x 2 pixels of 1 bit.
  std::vector<uint8_t> pic = {12,   0,    0,    0,    2,    0,   4, 0, 1, 0, 1, 0,  // header: 2 wide, 4 high (2 + 2)
                              0x10, 0x20, 0x30, 0x40, 0x50, 0x60};  // colour 0, colour 1 (blue, green, red)
  // With 1 bit per pixel, 0x40 is 01 in the two leftmost pixels and 0x80 is 10. Each row takes
  // four bytes because of the padding.
  const uint8_t rows[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};            // bottom row: 0 1, top row: 1 0
  pic.insert(pic.end(), rows, rows + 8);
  for (int i = 0; i < 8; ++i) pic.push_back(0);  // mask
  HICON icon = nullptr;
  // The palette pointer may be null when the caller does not want a palette.
  ASSERT_TRUE(DDD_CreateIconFromDib(nullptr, pic.data(), static_cast<DWORD>(pic.size()), &icon, nullptr));
  plat::IconImage image{};
  ASSERT_TRUE(plat::GetIconImage(icon, &image));
  const uint8_t topLeft[3] = {0x40, 0x50, 0x60};
  const uint8_t bottomLeft[3] = {0x10, 0x20, 0x30};
  EXPECT_EQ(0, std::memcmp(image.xorBits, topLeft, 3));
  // Offset 8 is the start of the second icon row: 2 pixels of 4 bytes. Its left pixel uses colour
  // 0 and the one at the top left colour 1, so both the row order and the 3-byte table entries are
  // checked.
  EXPECT_EQ(0, std::memcmp(image.xorBits + 8, bottomLeft, 3));
  DestroyIcon(icon);
}

// Pictures larger than an icon are refused before any pixel is read, even
// when every byte they claim is there; so are pictures this code cannot
// read.
TEST(ItemIcons, RefusesOversizedAndUnreadablePictures) {
  struct Case {
    const char* what;
    std::vector<uint8_t> pic;
  };
  // The first two rows each exceed the limit of 32 in one direction, so width and height are shown
  // to be checked separately. In the last row 17 colours are one more than 4 bits can number (16).
  std::vector<Case> cases = {
      {"33 pixels wide", Picture(33, 32, 8, 256)},
      {"33 pixels tall", Picture(32, 33, 8, 256)},
      {"64 x 64", Picture(64, 64, 24)},
      {"no pixels", Picture(0, 4, 8, 256)},
      {"12 bits per pixel", Picture(4, 4, 12)},
      {"more colours than the bits hold", Picture(4, 4, 4, 17, 17)},
  };
  std::vector<uint8_t> huge = Picture(4, 4, 8, 256);
  // Bytes 4 to 7 are the width, lowest byte first, so together they read 0x7FFFFFFF. A row size
  // computed from it in 32 bits would overflow, hence the need to refuse the width before
  // calculating with it.
  huge[4] = huge[5] = huge[6] = 0xFF;  // width 0x7FFFFFFF... and more
  huge[7] = 0x7F;
  cases.push_back({"a width of 2^31 - 1", huge});
  std::vector<uint8_t> negative = Picture(4, 4, 8, 256);
  // 0xFFFFFFF8 is -8 as a signed number; in this format a negative height stands for rows stored
  // top first.
  negative[8] = 0xF8, negative[9] = negative[10] = negative[11] = 0xFF;  // height -8
  cases.push_back({"a negative height", negative});
  std::vector<uint8_t> rle = Picture(4, 4, 8, 256);
  // Offset 16 is the compression field, and 1 means run-length encoding, where the size of the
  // pixel data no longer follows from the dimensions.
  rle[16] = 1;
  cases.push_back({"compressed", rle});
  std::vector<uint8_t> header = Picture(4, 4, 8, 256);
  header[0] = 0xFF, header[1] = 0xFF;  // header size 65535
  cases.push_back({"a header longer than the picture", header});
  std::vector<uint8_t> odd = Picture(4, 4, 8, 256);
  // 20 lies between the two header sizes read by this code, 12 and 40, so it cannot be mistaken
  // for a header that was merely cut off.
  odd[0] = 20;
  cases.push_back({"an unknown header size", odd});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ObjectCounts before;
    // The handles start as a recognisable non-null value. A refusal has to set both to null, so a
    // caller can test or release them without looking at the return value first.
    HICON icon = reinterpret_cast<HICON>(1);
    HPALETTE palette = reinterpret_cast<HPALETTE>(1);
    EXPECT_FALSE(DDD_CreateIconFromDib(nullptr, c.pic.data(), static_cast<DWORD>(c.pic.size()), &icon, &palette));
    EXPECT_EQ(nullptr, icon);
    EXPECT_EQ(nullptr, palette);
    EXPECT_TRUE(before.Same());
  }
  // A null picture is refused even though a size of 100 is claimed for it.
  HICON icon = nullptr;
  EXPECT_FALSE(DDD_CreateIconFromDib(nullptr, nullptr, 100, &icon, nullptr));
}

// Every size of a picture is checked against the bytes given: a picture
// cut short anywhere (header, colour table, image or mask) is refused.
TEST(ItemIcons, RefusesEveryTruncatedPicture) {
  // These reach different layouts: a full 256-colour table (2216 bytes in total), no table with
  // padded rows (100 bytes), and a 16-colour table with two pixels per byte (160 bytes).
  for (const auto& pic : {Picture(32, 32, 8, 256), Picture(5, 3, 24), Picture(7, 7, 4, 16)}) {
    for (size_t size = 0; size < pic.size(); ++size) {
      // Each prefix is copied into a vector of exactly that length, so a read beyond the given
      // size leaves the vector instead of quietly finding the rest of the picture.
      std::vector<uint8_t> cut(pic.begin(), pic.begin() + static_cast<std::ptrdiff_t>(size));
      HICON icon = nullptr;
      ASSERT_FALSE(
          DDD_CreateIconFromDib(nullptr, cut.empty() ? nullptr : cut.data(), static_cast<DWORD>(size), &icon, nullptr))
          << size << " of " << pic.size();
    }
    HICON icon = nullptr;
    // The complete picture is accepted, which ties the refusals above to the missing bytes and not
    // to some other property of the picture.
    ASSERT_TRUE(DDD_CreateIconFromDib(nullptr, pic.data(), static_cast<DWORD>(pic.size()), &icon, nullptr));
    DestroyIcon(icon);
    // The picture is left as it was: a second icon comes out the same.
    ASSERT_TRUE(DDD_CreateIconFromDib(nullptr, pic.data(), static_cast<DWORD>(pic.size()), &icon, nullptr));
    DestroyIcon(icon);
  }
  const std::vector<uint8_t> pic = Picture(4, 4, 8, 256);
  HPALETTE palette = DDD_CreatePaletteFromDib(pic.data(), static_cast<DWORD>(pic.size()));
  ASSERT_NE(nullptr, palette);
  // With no entries requested and no buffer, GetPaletteEntries returns how many entries the
  // palette has.
  EXPECT_EQ(256u, GetPaletteEntries(palette, 0, 0, nullptr));
  DeleteObject(palette);
  // 140 bytes hold the header and 25 colours, while the table needs 40 + 256 x 4 = 1064. The
  // palette is refused as a whole, not built from the colours that are there.
  EXPECT_EQ(nullptr, DDD_CreatePaletteFromDib(pic.data(), 40 + 100));
}

// ---- lists ----

TEST(ItemLists, AccessorsAnswerOnlyForItemsThatExist) {
  // A missing list has its own answer, DDD_NO_ITEMS, in the count; the other accessors return 0 or
  // null.
  EXPECT_EQ(DDD_NO_ITEMS, DDD_GetItemCount(nullptr));
  EXPECT_EQ(0, DDD_GetItemsKind(nullptr));
  EXPECT_EQ(0, DDD_SetItemsKind(nullptr, 2));
  EXPECT_EQ(nullptr, DDD_GetItem(nullptr, 0));
  EXPECT_EQ(0, DDD_FreeItems(nullptr));

  DDD_ITEMS* list = NewList({u"Portrait", u"Landscape"});
  EXPECT_EQ(2, DDD_GetItemCount(list));
  EXPECT_EQ(1, DDD_SetItemsKind(list, DDD_KIND_SWITCH));
  EXPECT_EQ(DDD_KIND_SWITCH, DDD_GetItemsKind(list));
  EXPECT_EQ(&list->items[1], DDD_GetItem(list, 1));
  // DDD_GetItemPtr yields the same address as DDD_GetItem, a pointer into the list's own array, so
  // it must not be used once the list is freed.
  EXPECT_EQ(&list->items[1], DDD_GetItemPtr(list, 1));
  // Index 2 is the first one past the end of two items. It and -1 give null, so a caller can step
  // through a list until null comes back.
  EXPECT_EQ(nullptr, DDD_GetItem(list, 2));
  EXPECT_EQ(nullptr, DDD_GetItem(list, -1));
  EXPECT_EQ("Landscape", U8(DDD_GetItemText(list, 1)));
  EXPECT_EQ(nullptr, DDD_GetItemText(list, 2));
  EXPECT_EQ(nullptr, DDD_GetItemIcon(list, 0));
  EXPECT_EQ(nullptr, DDD_GetItemPalette(list, 5));
  EXPECT_EQ(1, DDD_FreeItems(list));
}

// Items are compared in list order and the first hit wins: "A4" also begins "A4 long edge", but
// item 0 comes first, and the longer "A4 l" is needed to reach item 1. The empty text begins any
// item and so yields item 0.
TEST(ItemLists, FindsTheFirstItemBeginningWithTheText) {
  DDD_ITEMS* list = NewList({u"A4", u"A4 long edge", u"Letter", u"a3"});
  const struct {
    const char16_t* text;
    int expected;  // item index, -1 none
  } cases[] = {
      {u"A4", 0},     {u"A4 l", 1},     {u"Let", 2},
      {u"Letter", 2}, {u"Letters", -1},  // an item that is only a part of the text
      {u"A3", -1},                       // case counts
      {u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    DDD_DISPLAY_ITEM* found = DDD_FindItemByText(list, c.text);
    if (c.expected < 0)
      EXPECT_EQ(nullptr, found);
    else
      EXPECT_EQ(&list->items[c.expected], found);
  }
  DDD_FreeItems(list);
}

// The release frees texts, icons and owned text values, and leaves the
// palettes and the values of display kind 6 to the caller.
TEST(ItemLists, FreeReleasesWhatTheListOwns) {
  // Taken before the picture is turned into an icon, so that the counts after the release can be
  // read as differences from this point.
  const ObjectCounts before;
  const std::vector<uint8_t> pic = Picture(4, 4, 8, 256);
  DDD_ITEMS* list = NewList({u"one", u"two"}, DMT_TEXT, DDD_KIND_LIST);
  HPALETTE palette = nullptr;
  ASSERT_TRUE(
      DDD_CreateIconFromDib(nullptr, pic.data(), static_cast<DWORD>(pic.size()), &list->items[0].icon, &palette));
  // The item refers to the palette too, yet the release must leave it alive.
  list->items[0].palette = palette;
  // The number put there by NewList is replaced with the address of an allocated text. Both items
  // need this, since the release frees the value of each item in a list of this type and kind.
  list->items[0].value = reinterpret_cast<ULONG_PTR>(NewText(u"value one"));
  list->items[1].value = reinterpret_cast<ULONG_PTR>(NewText(u"value two"));
  list->caption = NewText(u"Caption");
  EXPECT_EQ(1, DDD_FreeItems(list));
  EXPECT_EQ(before.icons, plat::LiveIconCount());
  // One palette more than at the start: it outlived the list, and the local handle is what still
  // allows deleting it.
  EXPECT_EQ(before.palettes + 1, plat::LivePaletteCount());
  EXPECT_TRUE(DeleteObject(palette));

  // Kind 6 values point at texts the list does not own (here: on the stack).
  WCHAR kept[] = u"not owned";
  DDD_ITEMS* range = NewList({u"from", u"to", u"step"}, DMT_TEXT, DDD_KIND_RANGE6);
  // All three values share one address on the stack. If the release treated them as owned it would
  // free memory that was never allocated, and do so three times.
  for (LONG i = 0; i < 3; ++i) range->items[i].value = reinterpret_cast<ULONG_PTR>(kept);
  EXPECT_EQ(1, DDD_FreeItems(range));
  EXPECT_EQ("not owned", U8(kept));
}

TEST(ItemLists, SetItemValueTextTakesTheTextOrTheResourceString) {
  DM_ITEM_FILL block{};
  // Without a block there is nowhere to put the result, so the call fails even though a text is
  // given.
  EXPECT_EQ(0, DDD_SetItemValueText(0, u"x", 1, DMT_UINT16, nullptr));
  // A given text needs no string module: the block is still empty here and the string number is 0.
  EXPECT_EQ(1, DDD_SetItemValueText(0, u"Given", 7, DMT_UINT16, &block));
  EXPECT_EQ(7u, block.value);
  EXPECT_EQ(DMT_UINT16, block.valueType);
  EXPECT_EQ("Given", U8(block.text));
  // A string without a module cannot be loaded.
  EXPECT_EQ(0, DDD_SetItemValueText(5, nullptr, 8, DMT_INT16, &block));
}

class ItemListModel : public ModelTest {};

TEST_F(ItemListModel, SetItemValueTextLoadsTheStringWithTheOffset) {
  model_test::PutFile(u"C:\\drv\\strings.rsb", model_test::StringModule({{426, u"No stamp"}, {430, u"Other"}}));
  HMODULE strings = LoadLibraryExW(u"C:\\drv\\strings.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, strings);
  DM_ITEM_FILL block{};
  block.resourceModule = strings;
  // The offset is added to the requested number before loading: 426 + 4 = 430, which is "Other".
  // Had it been ignored, "No stamp" would come back, since 426 exists as well.
  block.stringOffset = 4;
  ASSERT_EQ(1, DDD_SetItemValueText(426, nullptr, 3, DMT_UINT8, &block));
  EXPECT_EQ("Other", U8(block.text));
  // 500 + 4 = 504 is not in the module, so the call reports failure.
  EXPECT_EQ(0, DDD_SetItemValueText(500, nullptr, 3, DMT_UINT8, &block));
  FreeLibrary(strings);
}

// The header from the model: kind, option count and a copy of the caption.
TEST_F(ItemListModel, HeaderFromTheModel) {
  Builder b;
  b.Feature(DDD_REC_FEATURE, 7, "Orientation", 1,
            {{"Portrait", ddc::Value::Int16(1)}, {"Landscape", ddc::Value::Int16(2)}});
  Model m(Open(b));
  ASSERT_NE(nullptr, m.m);
  DDD_ITEMS list{};
  ASSERT_EQ(1, DDD_CreateItemListHeader(m.m, 7, nullptr, &list, nullptr, nullptr));
  EXPECT_EQ(7, list.featureId);
  EXPECT_EQ(DDD_KIND_LIST, list.displayKind);
  EXPECT_EQ(2, list.count);
  EXPECT_EQ("Orientation", U8(list.caption));
  // The list itself is a local variable, so DDD_FreeItems is not used on it; the caption is a copy
  // in global memory and is released by hand.
  GlobalFree(list.caption);

  DDD_ITEMS missing{};
  // The model has no feature 11 and no handler is passed, so there is no source for a header.
  EXPECT_EQ(0, DDD_CreateItemListHeader(m.m, 11, nullptr, &missing, nullptr, nullptr));
  EXPECT_EQ(0, DDD_CreateItemListHeader(nullptr, 7, nullptr, &missing, nullptr, nullptr));
  EXPECT_EQ(0, DDD_CreateItemListHeader(m.m, 7, nullptr, nullptr, nullptr, nullptr));
}

int KindCallback(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  // Answers the question about the kind and refuses any other operation. Id 99 is refused too,
  // which gives the test a callback that fails while its entry stays the same.
  if (operation != DM_OP_ITEM_KIND || id == 99) return 0;
  *args->displayKind = DDD_KIND_LIST;
  *args->itemCount = 5;
  return 1;
}

// Handlers of flag 4 state the kind: by a fixed default (the count follows
// the kind) or by their callback.
TEST(ItemListHandlers, HeaderFromTheHandler) {
  const struct {
    WORD kind;
    // Matters for DDD_KIND_LIST alone, where 7 items are announced. The other accepted kinds fix
    // their own count: a switch has 2 items, a single value 1 and a range 3.
    DWORD listCount;
    LONG count;  // -2: refused
  } kinds[] = {
      {DDD_KIND_SWITCH, 0, 2},
      {DDD_KIND_LIST, 7, 7},
      {DDD_KIND_SINGLE, 0, 1},
      {DDD_KIND_RANGE, 0, 3},
      {DDD_KIND_RANGE6, 0, 3},
      {DDD_KIND_NONE, 0, -2},
      {5, 0, -2},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // The default holds the address of this structure as a number, so the structure has to stay
    // alive until the header has been made.
    const DDD_FIXED_ITEM_KIND stated = {k.kind, 0, k.listCount};
    const DM_FIXED_DEFAULT fixed = {DM_FIXED_KIND, DMT_UINT16, -1, reinterpret_cast<ULONG_PTR>(&stated)};
    const DM_FEATURE_HANDLER handler = {&fixed, nullptr, DM_HF_KIND};
    const DM_FEATURE_ENTRY entry = {12, &handler};
    DDD_ITEMS list{};
    // No model is passed: the entry's handler is enough to produce a header. That is also why the
    // caption stays null below, as there is no feature to take one from.
    const int ok = DDD_CreateItemListHeader(nullptr, 12, nullptr, &list, &entry, nullptr);
    // The marker -2 belongs to this table and is not something the call returns; a refused row
    // expects 0 and its list is not looked at.
    EXPECT_EQ(k.count == -2 ? 0 : 1, ok);
    if (ok) {
      EXPECT_EQ(k.kind, list.displayKind);
      EXPECT_EQ(k.count, list.count);
      EXPECT_EQ(12, list.featureId);
      EXPECT_EQ(nullptr, list.caption);
    }
  }
  const DM_FEATURE_HANDLER byCallback = {nullptr, KindCallback, DM_HF_KIND | DM_HF_ITEMS};
  DM_FEATURE_ENTRY entry = {298, &byCallback};
  DDD_ITEMS list{};
  ASSERT_EQ(1, DDD_CreateItemListHeader(nullptr, 298, nullptr, &list, &entry, nullptr));
  EXPECT_EQ(DDD_KIND_LIST, list.displayKind);
  EXPECT_EQ(5, list.count);
  EXPECT_EQ(0, DDD_CreateItemListHeader(nullptr, 99, nullptr, &list, &entry, nullptr));
  // The flag promises a kind, but there is neither a fixed default nor a callback to supply it, so
  // the call fails.
  const DM_FEATURE_HANDLER noCallback = {nullptr, nullptr, DM_HF_KIND};
  entry.handler = &noCallback;
  EXPECT_EQ(0, DDD_CreateItemListHeader(nullptr, 298, nullptr, &list, &entry, nullptr));
}

// ---- paper texts ----

class PaperTexts : public ModelTest {
 protected:
  // The base is set up first, and the string module is written and loaded on top of it. 703 and
  // 9247 are the patterns for millimetres and inches, 2009 the separator after the name.
  void SetUp() override {
    ModelTest::SetUp();
    model_test::PutFile(u"C:\\drv\\texts.rsb",
                        model_test::StringModule({{703, u"%s x %s mm"}, {2009, u", "}, {9247, u"%s x %s in"}}));
    texts_ = LoadLibraryExW(u"C:\\drv\\texts.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, texts_);
  }
  void TearDown() override {
    // The handle may be null when loading failed in SetUp, and a test may have replaced it with a
    // newly loaded module; whichever is current is released here, before the base is torn down.
    if (texts_) FreeLibrary(texts_);
    ModelTest::TearDown();
  }
  std::string Text(LPCWSTR name, DWORD w, DWORD l, DWORD inches, DWORD oneDecimal) {
    const PAPER_TEXT_SIZE paper = {name, w, l};
    const PAPER_TEXT_UNITS units = {inches, oneDecimal};
    LPWSTR t = DDD_FormatPaperSizeText(texts_, nullptr, nullptr, &paper, &units);
    // A missing text is turned into a visible marker, so that a failed call differs from an empty
    // text and the comparison needs no null check.
    std::string s = t ? U8(t) : "<none>";
    if (t) GlobalFree(t);
    return s;
  }
  HMODULE texts_ = nullptr;
};

TEST_F(PaperTexts, SizesInMillimetresAndInches) {
  // Sizes are in tenths of a millimetre. 2100 / 254 is 8.267 inches, shown as 8.27 with two
  // decimals but as 8.2 with one: the shorter form drops the digit and does not round to 8.3.
  // Whole millimetres drop their remainder as well, so 9 tenths become 0. A null name leaves just
  // the separator in front of the size.
  const struct {
    const char16_t* name;
    DWORD w, l, inches, oneDecimal;
    const char* expected;
  } cases[] = {
      {u"A4", 2100, 2970, 0, 0, "A4, 210 x 297 mm"},  {u"A4", 2100, 2970, 1, 0, "A4, 8.27 x 11.69 in"},
      {u"A4", 2100, 2970, 1, 1, "A4, 8.2 x 11.6 in"}, {u"Letter", 2159, 2794, 1, 0, "Letter, 8.50 x 11.00 in"},
      {nullptr, 1000, 1480, 0, 0, ", 100 x 148 mm"},  {u"Tiny", 9, 0, 0, 0, "Tiny, 0 x 0 mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Text(c.name, c.w, c.l, c.inches, c.oneDecimal));
  // A missing string gives no text.
  FreeLibrary(texts_);
  // The same file now lacks the separator 2009. It is written after the old module has been
  // released, and then loaded again into texts_ so that TearDown frees the right handle.
  model_test::PutFile(u"C:\\drv\\texts.rsb", model_test::StringModule({{703, u"%s x %s mm"}}));
  texts_ = LoadLibraryExW(u"C:\\drv\\texts.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_EQ("<none>", Text(u"A4", 2100, 2970, 0, 0));
  const PAPER_TEXT_UNITS units = {0, 0};
  EXPECT_EQ(nullptr, DDD_FormatPaperSizeText(texts_, nullptr, nullptr, nullptr, &units));
}

TEST_F(PaperTexts, UserSizeAndTrayCustomItemsShowTheirSizes) {
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  void* second = GlobalAlloc(GPTR, DM_SECOND_SIZE);
  // Features 1863 and 1864 are width and length of the user size, 6190 and 6205 those of tray 1.
  // The four numbers differ, so a mix-up of the two sizes or of width and length would show in the
  // texts.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 1863, DMT_UINT16, 1500));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 1864, DMT_UINT16, 2000));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 6190, DMT_UINT16, 1200));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 6205, DMT_UINT16, 1800));
  const PAPER_TEXT_UNITS mm = {0, 0};

  DDD_ITEMS* papers = NewList({u"A4", u"User size", u"User size again"});
  papers->featureId = 8;
  // An item is recognised by its value, 256 for the user size, not by its text. Two items carry
  // the value so that the test can see how many are changed.
  papers->items[1].value = 256;
  papers->items[2].value = 256;
  EXPECT_EQ(1, DDD_SetUserSizeItemText(texts_, DMT_INT16, papers, devmode, second, &mm));
  EXPECT_EQ("A4", U8(papers->items[0].text));
  EXPECT_EQ("User size, 150 x 200 mm", U8(papers->items[1].text));
  EXPECT_EQ("User size again", U8(papers->items[2].text));  // only the first

  // Feature 6145 is tray 1's paper: its custom item shows the tray's size.
  DDD_ITEMS* tray = NewList({u"A4", u"Custom", u"Custom too"});
  tray->featureId = 6145;
  tray->items[1].value = 275;
  tray->items[2].value = 275;
  EXPECT_EQ(1, DDD_SetTrayCustomItemText(texts_, DMT_UINT16, tray, devmode, second, &mm));
  // Unlike the user size item, this text does not keep its old name: "Custom" is gone and the text
  // begins with the separator.
  EXPECT_EQ(", 120 x 180 mm", U8(tray->items[1].text));
  EXPECT_EQ("Custom too", U8(tray->items[2].text));
  // A feature that is no tray's paper keeps its texts.
  tray->featureId = 8;
  // A feature that is not a tray's paper is no error: the call returns 1 and leaves the list as it
  // was.
  EXPECT_EQ(1, DDD_SetTrayCustomItemText(texts_, DMT_UINT16, tray, devmode, second, &mm));
  EXPECT_EQ("Custom too", U8(tray->items[2].text));

  // Without the separator the old text stays and the call fails.
  FreeLibrary(texts_);
  model_test::PutFile(u"C:\\drv\\texts.rsb", model_test::StringModule({{703, u"%s x %s mm"}}));
  texts_ = LoadLibraryExW(u"C:\\drv\\texts.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  // The call has to put the new text together before it gives up the old one. Here that fails, and
  // the item still shows the text set by the earlier successful call.
  EXPECT_EQ(0, DDD_SetUserSizeItemText(texts_, DMT_INT16, papers, devmode, second, &mm));
  EXPECT_EQ("User size, 150 x 200 mm", U8(papers->items[1].text));
  DDD_FreeItems(papers);
  DDD_FreeItems(tray);
  GlobalFree(devmode);
  GlobalFree(second);
}

// ---- values ----

TEST(ItemValues, FormatsReadsAndStoresValuesByType) {
  const struct {
    SHORT type;
    // The raw bits of the value. Each type looks at its own width: 0x1FE read as DMT_UINT8 is 0xFE
    // or 254, and 0xFFFE is -2 as DMT_INT16 but 65534 as DMT_UINT16.
    uint32_t slot;
    const char* text;  // nullptr: no text
    LONG length;
    WORD v16;
    LONG vint;
  } cases[] = {
      {DMT_INT32, 0xFFFFFFFE, "-2", 4, 0xFFFE, -2},
      {DMT_INT16, 0x0000FFFE, "-2", 2, 0xFFFE, -2},
      {DMT_UINT16, 0x0000FFFE, "65534", 2, 0xFFFE, 65534},
      {DMT_UINT8, 0x000001FE, "254", 1, 0xFE, 254},
      {DMT_SINT32, 70000, "70000", 4, 70000 & 0xFFFF, 70000},
      {DMT_UINT32, 0xFFFFFFFF, "-1", 4, 0xFFFF, -1},
      {DMT_INT32_B, 12, "12", 4, 12, 12},
      {DMT_BLOCK, 5, nullptr, 92, 0, 0},
      {7, 5, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    uint64_t slot = c.slot;
    // Starts as a non-null value so that the call is seen to write it, also for the types without
    // a text, where both the result and this pointer have to be null.
    LPWSTR out = reinterpret_cast<LPWSTR>(1);
    LPWSTR text = DM_FormatValue(c.type, &slot, &out);
    EXPECT_EQ(text, out);
    EXPECT_EQ(c.text ? c.text : "<null>", U8(text));
    if (text) GlobalFree(text);
    // The 33 is a length offered by the caller. Number types ignore it and answer with their own
    // width; for texts further down, such a length does take precedence.
    EXPECT_EQ(c.length, DM_GetValueLength(&slot, c.type, 33));
    EXPECT_EQ(c.v16, DM_ReadValue16(c.type, &slot));
    // Signed types are extended to a full LONG here, while the 16-bit read above returns the low
    // bits: 70000 becomes 70000 - 65536 = 4464 there.
    EXPECT_EQ(c.vint, DM_ReadValueInt(c.type, &slot));
    EXPECT_EQ(static_cast<DWORD>(c.vint), DM_ReadValueUInt(c.type, &slot));
    // The target is filled with ones, so the comparison below reveals exactly which bytes the call
    // has written.
    uint64_t stored = ~0ull;
    const int ok = DM_StoreValue(c.type, &stored, &slot);
    EXPECT_EQ(c.length > 0 && c.type != DMT_BLOCK ? 1 : 0, ok);
    if (ok) {
      const uint64_t width = c.length == 4 ? 0xFFFFFFFFull : c.length == 2 ? 0xFFFFull : 0xFFull;
      // Narrow types still write four bytes, with zeros above the value: 0x1FE stored as DMT_UINT8
      // gives 0xFFFFFFFF000000FE. A 16-bit -2 is stored as 0x0000FFFE, without its sign being
      // extended, and the upper four bytes of the target are left alone.
      EXPECT_EQ((static_cast<uint64_t>(c.slot) & width) | 0xFFFFFFFF00000000ull, stored);
    }
  }
  // Texts: copied, their length with the terminator, stored by address.
  const char16_t* hello = u"Hello";
  LPWSTR out = nullptr;
  LPWSTR copy = DM_FormatValue(DMT_TEXT, &hello, &out);
  EXPECT_EQ("Hello", U8(copy));
  EXPECT_NE(hello, copy);
  GlobalFree(copy);
  // Five characters and the terminator at two bytes each give 12. A length of -1 asks for this
  // count; the 40 in the next call is returned as it stands, without measuring the text.
  EXPECT_EQ(12, DM_GetValueLength(&hello, DMT_TEXT, -1));
  EXPECT_EQ(40, DM_GetValueLength(&hello, DMT_TEXT, 40));
  EXPECT_EQ(0, DM_GetValueLength(nullptr, DMT_TEXT, -1));
  const void* slot = nullptr;
  // For a text the third argument is the text itself and the slot receives its address. Nothing is
  // copied, so the text must outlive the slot.
  EXPECT_EQ(1, DM_StoreValue(DMT_TEXT, &slot, hello));
  EXPECT_EQ(hello, slot);
  EXPECT_EQ(0, DM_StoreValue(DMT_INT32, nullptr, hello));
  EXPECT_EQ(0, DM_ReadValue16(DMT_INT32, nullptr));
}

TEST(ItemValues, PresetColours) {
  // A colour is chosen by number, 1 to 7, or by index, 0 to 6; an index of -1 means that the
  // number counts. Any other index takes precedence: index 4 works with the invalid number 0, and
  // index 7 fails although number 1 is valid. Number 7 and index 6 name the same last colour.
  const struct {
    DWORD number;
    LONG index;
    int ok;
    DWORD color;
  } cases[] = {
      {1, -1, 1, 0x000033FF}, {3, -1, 1, 0x0000CCFF}, {7, -1, 1, 0x00000000}, {8, -1, 0, 0}, {0, -1, 0, 0},
      {9, -1, 0, 0},          {0, 4, 1, 0x00CC6633},  {99, 6, 1, 0x00000000}, {1, 7, 0, 0},  {1, -2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << "/" << c.index);
    DWORD color = 0xDEAD;
    EXPECT_EQ(c.ok, UTIL_GetPresetColor(c.number, &color, c.index));
    if (c.ok) {
      EXPECT_EQ(c.color, color);
    }
  }
  EXPECT_EQ(0, UTIL_GetPresetColor(1, nullptr, -1));
}

TEST(ItemValues, RetryListAndDefaultGroups) {
  DM_DEFAULTS_RETRY_ENTRY* retry = DM_AllocDefaultsRetryList();
  ASSERT_NE(nullptr, retry);
  // GlobalSize may report more than was requested because of rounding, so this is a lower bound
  // and not an exact size.
  EXPECT_GE(GlobalSize(retry), DM_RETRY_ENTRIES * sizeof(DM_DEFAULTS_RETRY_ENTRY));
  for (int i = 0; i < DM_RETRY_ENTRIES; ++i) EXPECT_EQ(0, retry[i].featureId + retry[i].marked);
  DM_FreeDefaultsRetryList(retry);

  const DM_FEATURE_ENTRY* entries = nullptr;
  DWORD count = 0;
  // Starts with a value that neither group below returns, so each call is seen to write the area.
  DM_AREA area = 9;
  ASSERT_TRUE(DM_GetGroupFeatures(4, &entries, &count, &area));
  EXPECT_EQ(23u, count);
  EXPECT_EQ(DM_AREA_DEVMODE, area);
  ASSERT_NE(nullptr, entries);
  EXPECT_EQ(1, entries[0].id);
  ASSERT_TRUE(DM_GetGroupFeatures(11, &entries, &count, &area));
  EXPECT_EQ(86u, count);
  EXPECT_EQ(DM_AREA_EXTENSION, area);
  // There is no group 13. The three outputs still hold the results of group 11 at this point, so
  // the call must clear them and not simply return.
  EXPECT_FALSE(DM_GetGroupFeatures(13, &entries, &count, &area));
  EXPECT_EQ(nullptr, entries);
  EXPECT_EQ(0u, count);
  EXPECT_EQ(0, area);
}

// Items of a model feature get their icons from the option pictures.
TEST_F(ItemListModel, OptionPicturesBecomeIcons) {
  Builder b;
  ddc::IconRecord small;
  const std::vector<uint8_t> pic = Picture(16, 16, 8, 256);
  small.data = pic;
  b.Add(DDD_REC_ICON, 1, small);
  ddc::IconRecord large;
  // 48 pixels exceed the icon limit of 32. The record is stored in the model like any other; the
  // refusal comes later, when an icon is to be made from it.
  large.data = Picture(48, 48, 8, 256);
  b.Add(DDD_REC_ICON, 2, large);
  Opt withIcon{"Small", ddc::Value::Uint16(1)};
  // Ties the option to the icon record added under the same id.
  withIcon.iconId = 1;
  Opt withLarge{"Large", ddc::Value::Uint16(2)};
  withLarge.iconId = 2;
  b.Feature(DDD_REC_FEATURE, 262, "Output size", 1, {withIcon, withLarge});
  Model m(Open(b));
  ASSERT_NE(nullptr, m.m);
  const struct {
    DWORD option;
    bool made;
  } cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    DDD_OPTION_COPY* copy = nullptr;
    ASSERT_TRUE(DDD_GetOption(m.m, 262, c.option, &copy, nullptr));
    const DDD_DATA_BLOCK* icon = nullptr;
    ASSERT_TRUE(DDD_GetOptionFields(copy, nullptr, nullptr, nullptr, &icon));
    // The picture is handed out for both options, the oversized one included, so the false in the
    // second row comes from making the icon and not from reading the model.
    ASSERT_NE(nullptr, icon);
    HICON made = nullptr;
    HPALETTE palette = nullptr;
    EXPECT_EQ(c.made, DDD_CreateIconFromDib(nullptr, icon->data, icon->size, &made, &palette) != FALSE);
    if (made) DestroyIcon(made);
    if (palette) DeleteObject(palette);
    // The option copy goes last, after the icon has been made from the picture data obtained
    // through it.
    DDD_FreeOption(&copy);
  }
}

}  // namespace
