// Services of the user-interface library: blocks, path names, the tray
// table and the byte layouts handed to the graphics library.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/ui_services.h"
#include "win/heap.h"

namespace {

TEST(UiServices, FreeBlockAndPathFileName) {
  // Freeing null gives 0, while a real block gives 1, so the result tells whether anything was
  // freed.
  EXPECT_EQ(0, UI_FreeBlock(nullptr));
  EXPECT_EQ(1, UI_FreeBlock(GlobalAlloc(GPTR, 16)));

  struct Case {
    const char16_t* path;
    const char16_t* name;
  };
  // Only the backslash separates parts: a path that ends in one has an empty name, and "a/b" comes
  // back whole. A path without a separator is its own name.
  const Case cases[] = {{u"C:\\docs\\report.txt", u"report.txt"}, {u"report.txt", u"report.txt"},
                        {u"C:\\docs\\", u""},                     {u"\\", u""},
                        {u"a/b", u"a/b"},                         {u"", u""}};
  for (const Case& c : cases) {
    LPCWSTR name = UI_PathFileName(c.path);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(0, std::u16string(name).compare(c.name));
    // The order of the two pointers has a meaning only because the name is not a copy. It lives as
    // long as the path does and must not be freed on its own.
    EXPECT_GE(name, c.path) << "a pointer into the path";
  }
  EXPECT_EQ(nullptr, UI_PathFileName(nullptr));
}

// Every identifier of a tray can be worked out from its row number, so inserting or reordering
// rows breaks this arithmetic.
TEST(UiServices, TrayTableHoldsNineteenTraysInTwoBlocks) {
  // The first 15 trays use the first block of each setting, the last four
  // the second; within a block the features follow the tray.
  for (int i = 0; i < UI_OPTION_ID_ROWS; ++i) {
    const UI_OPTION_ID_ROW& r = g_uiOptionIdMap[i];
    const bool first = i < 15;
    // Row 16, for example, has n = 1 and so paper 6221, feed 6236 and media 6251.
    const int n = first ? i : i - 15;
    EXPECT_EQ((first ? 6145 : 6220) + n, r.paper) << i;
    EXPECT_EQ((first ? 6160 : 6235) + n, r.feed) << i;
    EXPECT_EQ((first ? 6175 : 6250) + n, r.media) << i;
    // The two colour blocks touch: row 14 has 6309 and row 15 has 6310. The other settings jump
    // between their blocks, as paper does from 6159 to 6220.
    EXPECT_EQ((first ? 6295 : 6310) + n, r.colour) << i;
    EXPECT_EQ((first ? 6190 : 6265) + n, r.width) << i;
    EXPECT_EQ((first ? 6205 : 6280) + n, r.length) << i;
  }
  // The codes are not in ascending order (3 before 2, 272 before 271), so a search by tray code
  // cannot rely on sorting.
  const WORD trays[UI_OPTION_ID_ROWS] = {1,   3,   2,   257, 261, 262, 11,  265, 266, 267,
                                         268, 269, 270, 272, 271, 273, 274, 275, 276};
  for (int i = 0; i < UI_OPTION_ID_ROWS; ++i) EXPECT_EQ(trays[i], g_uiOptionIdMap[i].trayCode) << i;
}

TEST(UiServices, StringIdToHelpIdsByPaperFeature) {
  struct Case {
    DWORD feature;
    int found;
    WORD width, length;
  };
  // Only paper identifiers are found. 6223 belongs to the last row (n = 3) and gives 6265 + 3 and
  // 6280 + 3, and 6224 is one past it. 6160 and 6190 are a feed and a width identifier of the same
  // table. The last case has 6145 in its low word, so the comparison must use all 32 bits.
  const Case cases[] = {{6145, 1, 6190, 6205}, {6159, 1, 6204, 6219}, {6220, 1, 6265, 6280},
                        {6223, 1, 6268, 6283}, {6224, 0, 0, 0},       {6160, 0, 0, 0},
                        {6190, 0, 0, 0},       {8, 0, 0, 0},          {6145 + 0x10000, 0, 0, 0}};
  for (const Case& c : cases) {
    WORD width = 0, length = 0;
    EXPECT_EQ(c.found, UI_StringIdToHelpIds(c.feature, &width, &length)) << c.feature;
    EXPECT_EQ(c.width, width) << c.feature;
    EXPECT_EQ(c.length, length) << c.feature;
  }
  WORD w = 0;
  // Both outputs are required: one null pointer makes the call fail even for a feature that is in
  // the table.
  EXPECT_EQ(0, UI_StringIdToHelpIds(6145, &w, nullptr));
  EXPECT_EQ(0, UI_StringIdToHelpIds(6145, nullptr, &w));
}

// Copies the object representation, padding included, so T must be trivially copyable. Callers
// clear the object with memset first, which gives the bytes they don't set a known value.
template <class T>
std::vector<uint8_t> BytesOf(const T& value) {
  std::vector<uint8_t> b(sizeof(T));
  memcpy(b.data(), &value, sizeof(T));
  return b;
}

TEST(UiServices, AnnotationTextsLayout) {
  JOB_ANNOTATION_TEXTS t;
  memset(&t, 0, sizeof(t));
  t.present = 1;
  t.positions[0] = 0x0102;
  t.positions[5] = JOB_ANNOTATION_NOT_PRINTED;
  t.userName[0] = u'U';
  t.hostText[0] = u'H';
  // Characters take two bytes, so index 260 at byte 728 puts the start of the name at 728 - 520 =
  // 208. The annotation number follows directly at 730, with no padding between.
  t.documentName[260] = u'D';
  t.annotationNumber = 0x3456;
  t.date[0] = u'1';
  t.time[6] = u'9';
  const std::vector<uint8_t> b = BytesOf(t);
  ASSERT_EQ(768u, b.size());
  const struct {
    size_t at;
    uint8_t byte;
  } expected[] = {{0, 1},        {4, 0x02},  {5, 0x01},   {14, 0xFF},  {15, 0xFF}, {16, 'U'},
                  {144, 'H'},    {728, 'D'}, {730, 0x56}, {731, 0x34}, {732, '1'}, {766, '9'}};
  for (const auto& e : expected) EXPECT_EQ(e.byte, b[e.at]) << e.at;
}

TEST(UiServices, SetupTrailerLayout) {
  PDEV_SETUP_TRAILER t;
  memset(&t, 0, sizeof(t));
  t.size = 24;
  // A negative code checks that the field is a signed 16-bit value: -2 is stored as FE FF.
  t.paperCode = -2;
  t.marginPaperCode = 9;
  t.margins[0] = 0x0A0B;
  t.margins[3] = 0x0C0D;
  t.spare = 0xEEEE;
  t.formListFirst = 0x11223344;
  t.refuse4211 = 1;
  const std::vector<uint8_t> b = BytesOf(t);
  // Every byte is compared, so a moved or resized field shows up. margins[0] is at 6, margins[3]
  // at 12, the form list value at 16 and the last flag fills four bytes from 20.
  const std::vector<uint8_t> expected = {24,   0,    0xFE, 0xFF, 9,    0,    0x0B, 0x0A, 0, 0, 0,    0,
                                         0x0D, 0x0C, 0xEE, 0xEE, 0x44, 0x33, 0x22, 0x11, 1, 0, 0, 0};
  EXPECT_EQ(expected, b);
  // The trailer must end exactly where the whole block ends, so a change in its size has to go
  // together with the offset or the total.
  EXPECT_EQ(PDEV_SETUP_DEVMODE_SIZE, PDEV_SETUP_TRAILER_OFFSET + static_cast<int>(sizeof(t)));
}

// A header set of the given headers in slots of slotSize bytes, followed by
// its patch table.
std::vector<uint8_t> HeaderSet(const std::vector<std::vector<uint8_t>>& headers, DWORD slotSize,
                               const std::vector<DWORD>& patches) {
  const DWORD count = static_cast<DWORD>(headers.size());
  // The wire size covers a 16-byte head, the slots and four bytes per header for the patch table.
  // The buffer starts zeroed, so the unused end of a slot is zero.
  std::vector<uint8_t> b(JOB_HeaderSetWireSize(count, slotSize), 0);
  // Writes the low byte first, whatever the byte order of the machine.
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, count);
  put32(4, slotSize);
  put32(8, 16);
  // Offset of the patch table, right behind the last slot: 16 + 32 * 2 = 80 for two slots of 32
  // bytes.
  put32(12, 16 + slotSize * count);
  for (DWORD i = 0; i < count; ++i) {
    const size_t slot = 16 + static_cast<size_t>(slotSize) * i;
    put32(slot, static_cast<DWORD>(headers[i].size()));
    // The length field is part of the slot, so a header may have at most slotSize - 4 bytes.
    // Nothing here checks that, nor that patches has an entry for each header; the caller must see
    // to both.
    memcpy(&b[slot + 4], headers[i].data(), headers[i].size());
    put32(16 + static_cast<size_t>(slotSize) * count + 4 * i, patches[i]);
  }
  return b;
}

TEST(UiServices, HeaderSetSlotsAndPatches) {
  EXPECT_EQ(16u + 36u, JOB_HeaderSetWireSize(1, 32));
  // In 32 bits the slots' product would wrap to 0 and leave a believable size of 262160, which is
  // why 0 is returned as the sign of overflow.
  EXPECT_EQ(0u, JOB_HeaderSetWireSize(0x10000, 0xFFFF0000)) << "does not fit 32 bits";
  const std::vector<uint8_t> set = HeaderSet({{'A', 'B', 'C'}, {'D'}}, 32, {2, 0});
  ASSERT_EQ(16u + 2 * 36u, set.size());
  ASSERT_TRUE(JOB_CheckHeaderSet(set.data(), static_cast<DWORD>(set.size())));
  const BYTE* header = nullptr;
  // The patch starts at 9, a value not in the set, so the 2 expected later must have been read
  // from the table.
  DWORD length = 0, patch = 9;
  ASSERT_TRUE(JOB_GetHeaderSlot(set.data(), static_cast<DWORD>(set.size()), 0, &header, &length));
  EXPECT_EQ(3u, length);
  EXPECT_EQ('C', header[2]);
  ASSERT_TRUE(JOB_GetHeaderSlot(set.data(), static_cast<DWORD>(set.size()), 1, &header, &length));
  EXPECT_EQ(1u, length);
  EXPECT_EQ('D', header[0]);
  // Indexes run from 0 to count - 1, here 0 and 1; the patch lookup has the same limit.
  EXPECT_FALSE(JOB_GetHeaderSlot(set.data(), static_cast<DWORD>(set.size()), 2, &header, &length));
  ASSERT_TRUE(JOB_GetHeaderPatch(set.data(), static_cast<DWORD>(set.size()), 0, &patch));
  EXPECT_EQ(2u, patch);
  EXPECT_FALSE(JOB_GetHeaderPatch(set.data(), static_cast<DWORD>(set.size()), 2, &patch));
  // An empty set is a set.
  const std::vector<uint8_t> empty = HeaderSet({}, 32, {});
  EXPECT_TRUE(JOB_CheckHeaderSet(empty.data(), static_cast<DWORD>(empty.size())));
}

TEST(UiServices, MalformedHeaderSetsAreRefused) {
  const std::vector<uint8_t> good = HeaderSet({{'A', 'B', 'C'}, {'D'}}, 32, {2, 0});
  // Returns a changed copy with one little-endian field overwritten, so each case differs from the
  // good set in a single place.
  auto patched = [&](size_t at, DWORD v) {
    std::vector<uint8_t> b = good;
    const uint8_t le[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 24)};
    if (at + sizeof le <= b.size()) std::memcpy(b.data() + at, le, sizeof le);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The good set has 16 + 2 * 36 = 88 bytes and its table at 80. Three headers would need 124
  // bytes. The huge count times 36 is a multiple of 2^32, so a 32-bit calculation would see a set
  // of just 16 bytes. A slot of 32 bytes holds at most 28 after its length field, so 29 is one too
  // many.
  const Case cases[] = {
      {"short of the table", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"shorter than the head", std::vector<uint8_t>(good.begin(), good.begin() + 15)},
      {"first slot not at 16", patched(8, 20)},
      {"table at the wrong place", patched(12, 16 + 64 + 4)},
      {"count beyond the bytes", patched(0, 3)},
      {"huge count", patched(0, 0x40000000)},
      {"slot length past its slot", patched(16, 29)},
      {"slot size below its length field", patched(4, 2)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(JOB_CheckHeaderSet(c.bytes.data(), static_cast<DWORD>(c.bytes.size()))) << c.what;
    const BYTE* header = nullptr;
    DWORD length = 0;
    // Reading a slot must fail as well, even where slot 0 itself is intact, as in the set that
    // lacks only the last byte of its table.
    EXPECT_FALSE(JOB_GetHeaderSlot(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), 0, &header, &length))
        << c.what;
  }
  EXPECT_FALSE(JOB_CheckHeaderSet(nullptr, 100));
  // A slot filled to its end is fine.
  const std::vector<uint8_t> full = patched(16, 28);
  EXPECT_TRUE(JOB_CheckHeaderSet(full.data(), static_cast<DWORD>(full.size())));
}

}  // namespace
