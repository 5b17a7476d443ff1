// The enforcement section "DME,1": items, their keys and pairs, the value
// mapping and the dmFields merge.
#include "admin_settings_test_support.h"
#include "items/value_test_util.h"

namespace {

using admin_test::Enforcement;
using admin_test::SettingsTest;

constexpr DWORD kCollate = 0x8000;
// Two bits, 0x2000 and 0x400, which resolution.merge sets and clears together.
constexpr DWORD kResolution = 0x2400;
constexpr DWORD kBin = 0x200;
constexpr DWORD kMedia = 0x2000000;

class EnforcementTest : public SettingsTest {
 protected:
  // Puts lines into section DME,1 behind another section and loads the file. The result can be
  // null, so tests check it before reading items.
  DME_SET* Load(const std::string& lines) {
    Write("[Model]\r\nx=1\r\n[DME,1]\r\n" + lines);
    return POL_LoadEnforcement(kFile, 1);
  }

  // The start value 0xDEAD shows up in the result when a call reports success without storing
  // anything.
  static DWORD Map(const DME_SET* set, int item, DWORD value) {
    DWORD mapped = 0xDEAD;
    EXPECT_EQ(DME_OK, POL_MapEnforcedValue(&set->items[item], value, &mapped));
    return mapped;
  }
};

TEST_F(EnforcementTest, InitialItems) {
  DME_SET* raw = nullptr;
  ASSERT_EQ(DME_OK, POL_CreateEnforcement(&raw));
  Enforcement e(raw);
  struct Case {
    WORD feature;
    SHORT merge, defaultValue, mode, windowsValue;
    DWORD pairs;
  };
  // Rows are in item order: fields, collate, resolution, bin, media, color. MergeAndModeQueries
  // expects DME_ERR_ITEM where merge or mode is -1 here, so -1 marks a setting the item does not
  // have.
  const Case cases[DME_ITEM_COUNT] = {{6, -1, -1, -1, -1, 18}, {18, 1, 0, -1, -1, 2}, {14, 1, 0, 0, -1, 0},
                                      {13, 1, 0, -1, 0, 20},   {24, 0, 0, -1, 0, 9},  {15, -1, -1, 0, -1, 0}};
  for (int i = 0; i < DME_ITEM_COUNT; ++i) {
    const DME_ITEM& item = e.set->items[i];
    EXPECT_EQ(cases[i].feature, item.featureId) << i;
    EXPECT_EQ(cases[i].merge, item.merge) << i;
    EXPECT_EQ(cases[i].defaultValue, item.defaultValue) << i;
    EXPECT_EQ(cases[i].mode, item.mode) << i;
    EXPECT_EQ(cases[i].windowsValue, item.windowsValue) << i;
    EXPECT_EQ(cases[i].pairs, item.pairCount) << i;
    EXPECT_EQ(0, item.changed);
  }
  EXPECT_EQ(0u, e.set->present);
  EXPECT_FALSE(POL_IsFormDbModeOn(e.set));
  // Bins and media map to themselves; "fields" pairs hold the flag bits.
  EXPECT_EQ(257u, Map(e.set, DME_ITEM_BIN, 257));
  EXPECT_EQ(17u, Map(e.set, DME_ITEM_MEDIA, 17));
  // 99 has no pair and the media default is 0, so the value passes through unchanged.
  EXPECT_EQ(99u, Map(e.set, DME_ITEM_MEDIA, 99));
  EXPECT_EQ(0x8000u, e.set->items[DME_ITEM_FIELDS].pairs[12].target);
  DWORD fields = 0;
  ASSERT_EQ(DME_OK, POL_ApplyFieldsKeys(e.set, 0x1234, &fields));
  EXPECT_EQ(0x1234u, fields);
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_CreateEnforcement(nullptr));
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_FreeEnforcement(nullptr));
}

// A file without the section still gives a set, with count 0, while a missing file gives null. The
// section name matches in lower case too, and a null set answers 0 and FALSE.
TEST_F(EnforcementTest, SectionPresence) {
  Write("[Model]\r\nx=1\r\n");
  Enforcement absent(POL_LoadEnforcement(kFile, 1));
  ASSERT_NE(nullptr, absent.set) << "the file exists";
  EXPECT_EQ(0, POL_GetEnforcementCount(absent.set));
  Write("[dme,1]\r\nformdb.mode=1\r\n");
  Enforcement present(POL_LoadEnforcement(kFile, 1));
  ASSERT_NE(nullptr, present.set);
  EXPECT_EQ(1, POL_GetEnforcementCount(present.set));
  EXPECT_TRUE(POL_IsFormDbModeOn(present.set));
  Enforcement other(POL_LoadEnforcement(kFile, 2));
  EXPECT_EQ(0, POL_GetEnforcementCount(other.set)) << "DME,2 is another section";
  EXPECT_EQ(nullptr, POL_LoadEnforcement(u"C:\\drv\\none.cfg", 1));
  EXPECT_EQ(0, POL_GetEnforcementCount(nullptr));
  EXPECT_FALSE(POL_IsFormDbModeOn(nullptr));
}

TEST_F(EnforcementTest, ItemKeysTakeTheLastNumber) {
  struct Case {
    std::string lines;
    int item;
    SHORT merge, mode, defaultValue;
    WORD changed;
  };
  // Rows with changed 0 expect the start values of InitialItems, since their only line is
  // rejected.
  const Case cases[] = {
      {"collate.merge=2", DME_ITEM_COLLATE, 2, -1, 0, 1},
      {"collate.merge=2\r\ncollate.merge=0", DME_ITEM_COLLATE, 0, -1, 0, 1},
      {"collate.merge=1\r\ncollate.merge=x", DME_ITEM_COLLATE, 1, -1, 0, 1},
      {"collate.merge=0x2", DME_ITEM_COLLATE, 2, -1, 0, 1},
      {"collate.merge=2 ", DME_ITEM_COLLATE, 2, -1, 0, 1},  // the profile functions trim
      {"collate.merge=-1", DME_ITEM_COLLATE, 1, -1, 0, 0},  // no sign
      {"collate.mode=1", DME_ITEM_COLLATE, 1, -1, 0, 0},    // not a key of this item
      {"resolution.mode=3\r\nresolution.default=600", DME_ITEM_RESOLUTION, 1, 3, 600, 1},
      {"color.mode=1\r\ncolor.merge=1", DME_ITEM_COLOR, -1, 1, -1, 1},
      {"fields.merge=1", DME_ITEM_FIELDS, -1, -1, -1, 0},
      {"media.DEFAULT=13", DME_ITEM_MEDIA, 0, -1, 13, 1},
  };
  for (const Case& c : cases) {
    Enforcement e(Load(c.lines + "\r\n"));
    ASSERT_NE(nullptr, e.set);
    const DME_ITEM& item = e.set->items[c.item];
    EXPECT_EQ(c.merge, item.merge) << c.lines;
    EXPECT_EQ(c.mode, item.mode) << c.lines;
    EXPECT_EQ(c.defaultValue, item.defaultValue) << c.lines;
    EXPECT_EQ(c.changed, item.changed) << c.lines;
  }
}

// The key name picks the target and the number is the source: bin.TRAY1=14 makes 14 map to 1. A
// source that already has a pair is retargeted. A value without a pair maps to the item's default,
// or to itself when that is 0.
TEST_F(EnforcementTest, BinAndMediaPairs) {
  struct Case {
    std::string lines;
    int item;
    DWORD in, out;
  };
  // TRAY1 is target 1, TRAY2 is 3 and TRAY2-1 is 265. With TRAY1 and TRAY2-1 both given source 9,
  // TRAY2-1 is read last, so 9 maps to 265 although its line comes first.
  const Case cases[] = {
      {"bin.TRAY1=14", DME_ITEM_BIN, 14, 1},
      {"bin.TRAY1=14", DME_ITEM_BIN, 1, 1},
      {"bin.TRAY1=3", DME_ITEM_BIN, 3, 1},        // the pair of source 3 now targets tray 1
      {"bin.tray1=14", DME_ITEM_BIN, 14, 1},
      // Names are read in their table order (TRAY1 before TRAY2-1), each
      // name's lines in file order.
      {"bin.TRAY2-1=9\r\nbin.TRAY1=9", DME_ITEM_BIN, 9, 265},
      {"bin.WindowsValue=1", DME_ITEM_BIN, 8, 1},  // the list replaces the pairs
      {"bin.WindowsValue=1", DME_ITEM_BIN, 10, 4},
      {"bin.WindowsValue=1\r\nbin.TRAY2=8", DME_ITEM_BIN, 8, 3},  // names after the list
      {"bin.WindowsValue=2", DME_ITEM_BIN, 8, 8},
      {"bin.default=7", DME_ITEM_BIN, 99, 7},
      {"media.PAPER_DEFINE5=40", DME_ITEM_MEDIA, 40, 17},
      {"media.WindowsValue=1", DME_ITEM_MEDIA, 3, 1},
      {"media.WindowsValue=1", DME_ITEM_MEDIA, 1, 0},
      {"media.default=13", DME_ITEM_MEDIA, 99, 13},
      {"media.default=0", DME_ITEM_MEDIA, 99, 99},
      {"collate.COLLATE_TRUE=0", DME_ITEM_COLLATE, 0, 1},
      {"collate.COLLATE_FALSE=1\r\ncollate.COLLATE_TRUE=0", DME_ITEM_COLLATE, 1, 0},
  };
  for (const Case& c : cases) {
    Enforcement e(Load(c.lines + "\r\n"));
    ASSERT_NE(nullptr, e.set);
    EXPECT_EQ(c.out, Map(e.set, c.item, c.in)) << c.lines << " maps " << c.in;
  }
  // The changed pairs as (target, source).
  Enforcement e(Load("bin.TRAY1=14\r\nbin.MANUAL=40\r\n"));
  DWORD count = 0;
  DWORD* pairs = nullptr;
  // count is in pairs, so 2 pairs fill 4 DWORDs, target before source. The caller frees the array
  // with GlobalFree.
  ASSERT_EQ(DME_OK, POL_GetChangedPairs(e.set, DME_ITEM_BIN, &count, &pairs));
  ASSERT_EQ(2u, count);
  EXPECT_EQ(1u, pairs[0]);
  EXPECT_EQ(14u, pairs[1]);
  EXPECT_EQ(4u, pairs[2]);
  EXPECT_EQ(40u, pairs[3]);
  GlobalFree(pairs);
  // An item without changes succeeds with no array; pairs, freed just above, is overwritten with
  // null.
  ASSERT_EQ(DME_OK, POL_GetChangedPairs(e.set, DME_ITEM_MEDIA, &count, &pairs));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(nullptr, pairs);
  EXPECT_EQ(DME_ERR_ITEM, POL_GetChangedPairs(e.set, DME_ITEM_FIELDS, &count, &pairs));
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_GetChangedPairs(nullptr, DME_ITEM_BIN, &count, &pairs));
}

// Sources 1000 to 20999 have no pair at the start, so each line adds one to the 20 bin pairs.
// Mapping the last one, 1000 + 19999, shows that the end of a long section is read too.
TEST_F(EnforcementTest, ManyLinesOfOneName) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "bin.AUTO=" + std::to_string(1000 + i) + "\r\n";
  Enforcement e(Load(lines));
  ASSERT_NE(nullptr, e.set);
  EXPECT_EQ(20u + 20000u, e.set->items[DME_ITEM_BIN].pairCount);
  EXPECT_EQ(7u, Map(e.set, DME_ITEM_BIN, 20999));
}

TEST_F(EnforcementTest, AppliedToTheDeviceMode) {
  Enforcement e(Load("bin.TRAY1=14\r\nmedia.default=13\r\ncollate.COLLATE_TRUE=0\r\n"));
  ASSERT_NE(nullptr, e.set);
  dmtest::Buffers b;
  // Reads the feature first so that the write uses its own type and length. A failed ASSERT leaves
  // only this lambda, not the test.
  auto set = [&](DM_FEATURE_ID id, uint64_t v) {
    const dmtest::Read r = b.Get(id);
    ASSERT_EQ(DMR_OK, b.Set(id, r.type, r.length, v)) << id;
  };
  set(18, 0);
  set(13, 14);
  set(24, 99);
  // Collate 0 becomes 1 and bin 14 becomes 1 through their pairs; media 99 has none and takes the
  // default 13.
  ASSERT_EQ(DME_OK, POL_ApplyEnforcedValues(e.set, b.dm()));
  EXPECT_EQ(1u, b.Get(18).slot.u);
  EXPECT_EQ(1u, b.Get(13).slot.u);
  EXPECT_EQ(13u, b.Get(24).slot.u);
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_ApplyEnforcedValues(e.set, nullptr));
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_ApplyEnforcedValues(nullptr, b.dm()));
}

// The fields keys act first, 1 removing a bit and 2 adding it, and the item merges follow. So
// fields.COLLATE=1 alone has no lasting effect, as the start merge of 1 sets the bit again, while
// merge 3 leaves it removed.
TEST_F(EnforcementTest, FieldsMerge) {
  struct Case {
    std::string lines;
    DWORD fields, collate, result;
  };
  const DWORD base = 0x1;  // DM_ORIENTATION
  // For collate, merge 0 clears the bit, 1 sets it, 3 keeps it, and 2 goes by the mapped collate
  // value: 0 sets the bit and 1 clears it. With COLLATE_FALSE=1 a collate of 1 maps to 0, so the
  // bit is set.
  const Case cases[] = {
      // Default merges: collate, resolution and bin set, media cleared.
      {"", base | kMedia, 0, base | kCollate | kResolution | kBin},
      {"fields.COLLATE=1", base, 0, base | kResolution | kBin | kCollate},  // the merge sets it again
      {"fields.COLLATE=1\r\ncollate.merge=3", base | kCollate, 0, base | kResolution | kBin},
      {"fields.ORIENTATION=1\r\ncollate.merge=3", base, 0, kResolution | kBin},
      {"fields.DITHERTYPE=2\r\ncollate.merge=3", 0, 0, 0x4000000 | kResolution | kBin},
      {"collate.merge=2", 0, 0, kCollate | kResolution | kBin},
      {"collate.merge=2", kCollate, 1, kResolution | kBin},
      {"collate.merge=2\r\ncollate.COLLATE_FALSE=1", kCollate, 1, kCollate | kResolution | kBin},
      {"collate.merge=0", kCollate, 0, kResolution | kBin},
      {"collate.merge=3", kCollate, 0, kCollate | kResolution | kBin},
      {"resolution.merge=0\r\nbin.merge=2\r\nmedia.merge=1", 0, 0, kCollate | kMedia},
  };
  for (const Case& c : cases) {
    Enforcement e(Load(c.lines + "\r\n"));
    ASSERT_NE(nullptr, e.set);
    DWORD result = 0xDEAD;
    ASSERT_EQ(DME_OK, POL_MergeFieldsMask(e.set, c.fields, c.collate, &result)) << c.lines;
    EXPECT_EQ(c.result, result) << c.lines << std::hex << " got " << result;
  }
  Enforcement e(Load("fields.COLLATE=1\r\nfields.COPIES=2\r\n"));
  DWORD f = 0;
  // This call runs no merge, so the removed COLLATE bit stays off here.
  ASSERT_EQ(DME_OK, POL_ApplyFieldsKeys(e.set, kCollate, &f));
  EXPECT_EQ(256u, f) << "COLLATE removed, COPIES added";
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_MergeFieldsMask(e.set, 0, 0, nullptr));
}

TEST_F(EnforcementTest, MergeAndModeQueries) {
  Enforcement e(Load("resolution.mode=2\r\nmedia.merge=1\r\n"));
  ASSERT_NE(nullptr, e.set);
  SHORT v = 0;
  // Each row holds an item index, then the expected result and value of the merge query and of the
  // mode query. The value is compared only where the result is DME_OK. Indexes 6 and -1 name no
  // item.
  const struct {
    int item;
    int mergeResult;
    SHORT merge;
    int modeResult;
    SHORT mode;
  } cases[] = {{0, DME_ERR_ITEM, 0, DME_ERR_ITEM, 0},  {1, DME_OK, 1, DME_ERR_ITEM, 0}, {2, DME_OK, 1, DME_OK, 2},
               {3, DME_OK, 1, DME_ERR_ITEM, 0},       {4, DME_OK, 1, DME_ERR_ITEM, 0}, {5, DME_ERR_ITEM, 0, DME_OK, 0},
               {6, DME_ERR_ITEM, 0, DME_ERR_ITEM, 0}, {-1, DME_ERR_ITEM, 0, DME_ERR_ITEM, 0}};
  for (const auto& c : cases) {
    // Set again before each query, so a value left by the one before cannot pass.
    v = 77;
    EXPECT_EQ(c.mergeResult, POL_GetMergeValue(e.set, c.item, &v)) << c.item;
    if (c.mergeResult == DME_OK) {
      EXPECT_EQ(c.merge, v) << c.item;
    }
    v = 77;
    EXPECT_EQ(c.modeResult, POL_GetModeValue(e.set, c.item, &v)) << c.item;
    if (c.modeResult == DME_OK) {
      EXPECT_EQ(c.mode, v) << c.item;
    }
  }
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_GetMergeValue(nullptr, 1, &v));
  EXPECT_EQ(DME_ERR_ARGUMENT, POL_GetModeValue(e.set, 2, nullptr));
}

// 0x101 turns the mode on and 2 does not, so the number need not be exactly 1. The last line wins
// here too, and text that is no number leaves the mode off.
TEST_F(EnforcementTest, FormDatabaseMode) {
  const struct {
    const char* lines;
    bool on;
  } cases[] = {{"formdb.mode=1", true},  {"formdb.mode=0x101", true}, {"formdb.mode=2", false},
               {"formdb.mode=1\r\nformdb.mode=0", false}, {"formdb.mode=on", false}, {"FORMDB.MODE=1", true}};
  for (const auto& c : cases) {
    Enforcement e(Load(std::string(c.lines) + "\r\n"));
    ASSERT_NE(nullptr, e.set);
    EXPECT_EQ(c.on, POL_IsFormDbModeOn(e.set) != FALSE) << c.lines;
  }
}

}  // namespace
