// Checks of the feature descriptor table against the rules its users rely on:
// the range index, the fixed rows, the type totals, the bit words, and that
// every value has bytes of its own inside its area. The table is a stored
// and wire format, so the last test also pins the whole table.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/feature_table.h"

namespace {

struct TableRow {
  const DM_FEATURE_DESC* desc;
  int group;
  DM_AREA area;
};

std::vector<TableRow> AllRows() {
  std::vector<TableRow> rows;
  for (int g = 0; g_dmFeatureRanges[g].descs != nullptr; ++g) {
    for (const DM_FEATURE_DESC* d = g_dmFeatureRanges[g].descs; d->id != 0; ++d) {
      rows.push_back({d, g, g_dmFeatureRanges[g].area});
    }
  }
  return rows;
}

std::map<DM_FEATURE_ID, TableRow> RowsById() {
  std::map<DM_FEATURE_ID, TableRow> byId;
  for (const TableRow& r : AllRows()) byId.emplace(r.desc->id, r);
  return byId;
}

// Width of a value of `type` in its area (0 for an invalid type).
uint32_t NumberWidth(DM_VALUE_TYPE type) {
  switch (type) {
    case 1: case 4: case 5: case 10: return 4;
    case 2: case 3: return 2;
    case 8: return 1;
    default: return 0;
  }
}

// Bytes a row occupies in its area.
uint32_t StoredBytes(const DM_FEATURE_DESC& d) {
  return (d.type == DMT_TEXT || d.type == DMT_BLOCK) ? d.size : NumberWidth(d.type);
}

uint32_t AreaSize(DM_AREA area) {
  switch (area) {
    case DM_AREA_DEVMODE: return DM_AREA0_SIZE;
    case DM_AREA_EXTENSION: return DM_AREA1_SIZE;
    case DM_AREA_SECOND: return DM_SECOND_SIZE;
    default: return 0;
  }
}

struct IdRun {
  DM_FEATURE_ID first, last;
};

std::vector<DM_FEATURE_ID> Ids(std::initializer_list<IdRun> runs) {
  std::vector<DM_FEATURE_ID> ids;
  for (const IdRun& r : runs) {
    for (unsigned id = r.first; id <= r.last; ++id) ids.push_back(static_cast<DM_FEATURE_ID>(id));
  }
  return ids;
}

// The bit words: the IDs of each word, the word's area and offset.
struct BitWord {
  DM_FEATURE_ID first, last;
  DM_AREA area;
  uint64_t offset;
  DM_FEATURE_ID wordFeature;  // the word read as a whole (type 5), 0 when none
};

const BitWord kBitWords[] = {
    {1281, 1312, 0, 288, 260},  {1313, 1344, 0, 292, 261},  {1345, 1376, 0, 1516, 462},
    {2305, 2336, 1, 3960, 1869}, {2337, 2368, 1, 3964, 1870}, {2369, 2400, 1, 3968, 1871},
    {2401, 2432, 1, 3972, 1872}, {2433, 2464, 1, 3976, 1873}, {2465, 2496, 1, 3980, 1874},
    {2497, 2528, 1, 3984, 1875}, {2529, 2560, 1, 4260, 1879}, {4097, 4128, 2, 8, 0},
    {4129, 4160, 2, 4444, 0},    {4609, 4640, 2, 2988, 0},
};

bool IsBitFeature(DM_FEATURE_ID id) {
  for (const BitWord& w : kBitWords) {
    if (id >= w.first && id <= w.last) return true;
  }
  return false;
}

bool IsWordFeature(DM_FEATURE_ID id) {
  for (const BitWord& w : kBitWords) {
    if (w.wordFeature != 0 && id == w.wordFeature) return true;
  }
  return false;
}

// Whether two rows may share bytes.
bool MayShare(DM_FEATURE_ID a, DM_FEATURE_ID b, const DM_FEATURE_DESC& da, const DM_FEATURE_DESC& db) {
  if (a > b) return MayShare(b, a, db, da);
  // The bits of one word and the word itself; the exact words are checked
  // by BitFeaturesLiveInTheirWords.
  if ((IsBitFeature(a) || IsWordFeature(a)) && (IsBitFeature(b) || IsWordFeature(b))) {
    return da.offset == db.offset;
  }
  static const std::set<std::pair<DM_FEATURE_ID, DM_FEATURE_ID>> kPairs = {
      {14, 20}, {14, 21}, {297, 298}, {335, 483}, {1831, 1877}, {309, 311}, {362, 364}};
  if (kPairs.count({a, b}) != 0) return true;
  // A logical font and its parts.
  if (a == 304 && b >= 305 && b <= 319) return true;
  if (a == 357 && b >= 358 && b <= 372) return true;
  // The byte fields of one swatch word.
  if (a >= 392 && b <= 403) return (a - 392) / 3 == (b - 392) / 3;
  return false;
}

TEST(FeatureTable, RangeIndexListsTheGroupsInOrder) {
  struct Group {
    DM_AREA area;
    DM_FEATURE_ID first, last;
    size_t rows;
    std::vector<DM_FEATURE_ID> ids;
  };
  const Group groups[DM_RANGE_COUNT] = {
      {0, 257, 303, 45, Ids({{257, 288}, {291, 303}})},
      {0, 304, 351, 46, Ids({{304, 336}, {338, 346}, {348, 351}})},
      {0, 352, 399, 47, Ids({{352, 377}, {379, 399}})},
      {0, 400, 447, 28, Ids({{400, 414}, {435, 447}})},
      {0, 448, 483, 36, Ids({{448, 483}})},
      {0, 1281, 1376, 96, Ids({{1281, 1376}})},
      {1, 1793, 1879, 87, Ids({{1793, 1879}})},
      {1, 2305, 2560, 256, Ids({{2305, 2560}})},
      {2, 4097, 4371, 83, Ids({{4097, 4160}, {4353, 4371}})},
      {2, 4609, 4640, 32, Ids({{4609, 4640}})},
      {2, 5121, 5207, 77,
       Ids({{5121, 5121}, {5123, 5123}, {5126, 5127}, {5129, 5132}, {5134, 5138}, {5141, 5150},
            {5152, 5153}, {5155, 5157}, {5159, 5207}})},
      {2, 5633, 8215, 297,
       Ids({{5633, 5654}, {8201, 8207}, {6145, 6324}, {6401, 6420}, {5889, 5948}, {8208, 8215}})},
      {0, 1, 25, 25, Ids({{1, 25}})},
  };
  size_t total = 0;
  for (int g = 0; g < DM_RANGE_COUNT; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    const DM_FEATURE_RANGE& r = g_dmFeatureRanges[g];
    ASSERT_NE(r.descs, nullptr);
    EXPECT_EQ(r.area, groups[g].area);
    EXPECT_EQ(r.first, groups[g].first);
    EXPECT_EQ(r.last, groups[g].last);
    std::vector<DM_FEATURE_ID> ids;
    for (const DM_FEATURE_DESC* d = r.descs; d->id != 0; ++d) ids.push_back(d->id);
    EXPECT_EQ(ids.size(), groups[g].rows);
    EXPECT_EQ(ids, groups[g].ids);
    total += ids.size();
  }
  EXPECT_EQ(g_dmFeatureRanges[DM_RANGE_COUNT].descs, nullptr);
  EXPECT_EQ(total, static_cast<size_t>(DM_FEATURE_COUNT));

  std::set<DM_FEATURE_ID> seen;
  for (const TableRow& row : AllRows()) {
    EXPECT_TRUE(seen.insert(row.desc->id).second) << "feature " << row.desc->id << " listed twice";
  }
}

TEST(FeatureTable, IdsWithoutRowsStayOutside) {
  // Inside a range but without a descriptor, and outside every range.
  const auto byId = RowsById();
  for (DM_FEATURE_ID id : {289, 290, 337, 347, 378, 415, 434, 4161, 4352, 5122, 5158, 5655, 8193, 8200}) {
    EXPECT_EQ(byId.count(id), 0u) << id;
  }
  for (DM_FEATURE_ID id : {0, 26, 256, 484, 600, 1280, 1377, 1792, 1880, 2561, 5208, 8216, 36905}) {
    bool inRange = false;
    for (int g = 0; g < DM_RANGE_COUNT; ++g) {
      inRange = inRange || (id >= g_dmFeatureRanges[g].first && id <= g_dmFeatureRanges[g].last);
    }
    EXPECT_FALSE(inRange) << id;
  }
}

TEST(FeatureTable, StoredTypeTotals) {
  std::map<DM_VALUE_TYPE, int> counts;
  for (const TableRow& row : AllRows()) ++counts[row.desc->type];
  const std::map<DM_VALUE_TYPE, int> expected = {{1, 463}, {2, 30},  {3, 365}, {4, 4},  {5, 36},
                                                 {6, 114}, {8, 129}, {9, 2},   {10, 12}};
  EXPECT_EQ(counts, expected);

  std::set<DM_FEATURE_ID> blocks, fontNumbers;
  for (const TableRow& row : AllRows()) {
    if (row.desc->type == DMT_BLOCK) blocks.insert(row.desc->id);
    if (row.desc->type == DMT_INT32_B) fontNumbers.insert(row.desc->id);
  }
  EXPECT_EQ(blocks, (std::set<DM_FEATURE_ID>{304, 357}));
  EXPECT_EQ(fontNumbers,
            (std::set<DM_FEATURE_ID>{306, 307, 309, 310, 311, 319, 359, 360, 362, 363, 364, 372}));
}

TEST(FeatureTable, ReportedTypesOnExactlyTheListedRows) {
  std::map<DM_FEATURE_ID, DM_VALUE_TYPE> expected;
  for (DM_FEATURE_ID id : {264, 267, 270, 272, 286, 287, 288, 291, 292, 293, 294, 295, 300, 302, 320, 321,
                           322, 323, 325, 328, 330, 331, 332, 334, 335, 336, 339, 341, 342, 343, 345, 376,
                           377, 379, 381, 382, 383, 386, 387, 390, 391, 404, 405, 406, 412, 413, 456, 483}) {
    expected[id] = DMT_UINT16;
  }
  ASSERT_EQ(expected.size(), 48u);
  expected[1284] = DMT_UINT32;
  for (DM_FEATURE_ID id = 1296; id <= 1302; ++id) expected[id] = DMT_UINT8;
  expected[1322] = DMT_UINT16;
  expected[1332] = DMT_UINT16;
  ASSERT_EQ(expected.size(), 58u);

  int withReported = 0;
  for (const TableRow& row : AllRows()) {
    const DM_FEATURE_DESC& d = *row.desc;
    const auto it = expected.find(d.id);
    const DM_VALUE_TYPE want = it == expected.end() ? 0 : it->second;
    EXPECT_EQ(d.reportedType, want) << "feature " << d.id;
    if (d.reportedType != 0) ++withReported;
  }
  EXPECT_EQ(withReported, 58);
  // The 48 one-byte features are stored as one byte, in area 0.
  const auto byId = RowsById();
  for (const auto& [id, type] : expected) {
    if (type != DMT_UINT16 || id >= 1281) continue;
    EXPECT_EQ(byId.at(id).desc->type, DMT_UINT8) << id;
    EXPECT_EQ(byId.at(id).area, DM_AREA_DEVMODE) << id;
  }
}

struct FixedRow {
  DM_FEATURE_ID id;
  DM_AREA area;
  DM_VALUE_TYPE type;
  uint64_t offset;
  uint32_t size;
};

void ExpectRows(const std::vector<FixedRow>& rows) {
  const auto byId = RowsById();
  for (const FixedRow& f : rows) {
    SCOPED_TRACE("feature " + std::to_string(f.id));
    const auto it = byId.find(f.id);
    ASSERT_NE(it, byId.end());
    EXPECT_EQ(it->second.area, f.area);
    EXPECT_EQ(it->second.desc->type, f.type);
    EXPECT_EQ(it->second.desc->offset, f.offset);
    EXPECT_EQ(it->second.desc->size, f.size);
  }
}

TEST(FeatureTable, PublicDeviceModeFields) {
  ExpectRows({
      {1, 0, 6, 0, 64},   {2, 0, 3, 64, 0},   {3, 0, 3, 66, 0},   {4, 0, 3, 68, 0},   {5, 0, 3, 70, 0},
      {6, 0, 5, 72, 0},   {7, 0, 2, 76, 0},   {8, 0, 2, 78, 0},   {9, 0, 2, 80, 0},   {10, 0, 2, 82, 0},
      {11, 0, 2, 84, 0},  {12, 0, 2, 86, 0},  {13, 0, 2, 88, 0},  {14, 0, 5, 90, 0},  {15, 0, 2, 92, 0},
      {16, 0, 2, 94, 0},  {17, 0, 2, 98, 0},  {18, 0, 2, 100, 0}, {19, 0, 6, 102, 64}, {20, 0, 2, 90, 0},
      {21, 0, 2, 96, 0},  {22, 0, 5, 188, 0}, {23, 0, 5, 192, 0}, {24, 0, 5, 196, 0}, {25, 0, 5, 200, 0},
  });
}

TEST(FeatureTable, FixedPrivateAndHeaderFields) {
  ExpectRows({
      // identity of the private part, the model name
      {257, 0, 3, 220, 0}, {258, 0, 3, 222, 0}, {259, 0, 6, 224, 64},
      // the stamp text and the shared job-type byte
      {297, 0, 6, 382, 66}, {298, 0, 6, 382, 66}, {335, 0, 8, 749, 0}, {483, 0, 8, 749, 0},
      // the extension's header words and the shared free text
      {1793, 1, 3, 0, 0}, {1794, 1, 3, 2, 0}, {1831, 1, 6, 2586, 50}, {1877, 1, 6, 2586, 50},
      // the second buffer's header words
      {8202, 2, 3, 0, 0}, {8204, 2, 3, 2, 0}, {8203, 2, 3, 4, 0},
  });
}

TEST(FeatureTable, LogicalFontsCarryTheirParts) {
  // Each part is the LOGFONTW field it edits: height, width, escapement,
  // orientation, weight, italic, seven byte fields, face name.
  ExpectRows({
      {304, 0, 9, 588, 92}, {306, 0, 10, 588, 0}, {319, 0, 10, 592, 0}, {309, 0, 10, 596, 0},
      {311, 0, 10, 596, 0}, {310, 0, 10, 600, 0}, {307, 0, 10, 604, 0}, {308, 0, 8, 608, 0},
      {312, 0, 8, 609, 0},  {313, 0, 8, 610, 0},  {314, 0, 8, 611, 0},  {315, 0, 8, 612, 0},
      {316, 0, 8, 613, 0},  {317, 0, 8, 614, 0},  {318, 0, 8, 615, 0},  {305, 0, 6, 616, 64},
      {357, 0, 9, 816, 92}, {359, 0, 10, 816, 0}, {372, 0, 10, 820, 0}, {362, 0, 10, 824, 0},
      {364, 0, 10, 824, 0}, {363, 0, 10, 828, 0}, {360, 0, 10, 832, 0}, {361, 0, 8, 836, 0},
      {365, 0, 8, 837, 0},  {366, 0, 8, 838, 0},  {367, 0, 8, 839, 0},  {368, 0, 8, 840, 0},
      {369, 0, 8, 841, 0},  {370, 0, 8, 842, 0},  {371, 0, 8, 843, 0},  {358, 0, 6, 844, 64},
  });
}

TEST(FeatureTable, SwatchWordsHoldThreeByteFields) {
  // 392-403 are read as whole 32-bit words and masked, so each row describes
  // the whole word.
  std::vector<FixedRow> rows;
  for (int k = 0; k < 4; ++k) {
    for (int b = 0; b < 3; ++b) {
      rows.push_back({static_cast<DM_FEATURE_ID>(392 + 3 * k + b), 0, 5, 356u + 4u * k, 0});
    }
  }
  ExpectRows(rows);
}

TEST(FeatureTable, BitFeaturesLiveInTheirWords) {
  ASSERT_EQ(g_dmBitBlocks[0].first, 1281);
  ASSERT_EQ(g_dmBitBlocks[0].last, 1376);
  ASSERT_EQ(g_dmBitBlocks[1].first, 2305);
  ASSERT_EQ(g_dmBitBlocks[1].last, 2560);
  ASSERT_EQ(g_dmBitBlocks[2].first, 4097);
  ASSERT_EQ(g_dmBitBlocks[2].last, 4160);
  ASSERT_EQ(g_dmBitBlocks[3].first, 4609);
  ASSERT_EQ(g_dmBitBlocks[3].last, 4640);

  std::vector<FixedRow> rows;
  int bits = 0;
  for (const BitWord& w : kBitWords) {
    for (unsigned id = w.first; id <= w.last; ++id) {
      rows.push_back({static_cast<DM_FEATURE_ID>(id), w.area, 1, w.offset, 0});
      ++bits;
    }
    if (w.wordFeature != 0) rows.push_back({w.wordFeature, w.area, 5, w.offset, 0});
  }
  EXPECT_EQ(bits, 448);
  ExpectRows(rows);

  // The 32 IDs of a word start at a multiple of 32 from their block's start,
  // so the bit of an ID is its distance from the word's first ID.
  for (const BitWord& w : kBitWords) {
    const DM_BIT_BLOCK* block = nullptr;
    for (const DM_BIT_BLOCK& b : g_dmBitBlocks) {
      if (w.first >= b.first && w.last <= b.last) block = &b;
    }
    ASSERT_NE(block, nullptr) << w.first;
    EXPECT_EQ((w.first - block->first) % 32, 0) << w.first;
  }
}

TEST(FeatureTable, SizesFollowTheStoredType) {
  for (const TableRow& row : AllRows()) {
    const DM_FEATURE_DESC& d = *row.desc;
    SCOPED_TRACE("feature " + std::to_string(d.id));
    if (d.type == DMT_TEXT) {
      EXPECT_GE(d.size, 2u);
      // Wide texts hold whole UTF-16 units; 329 alone holds ANSI bytes.
      if (d.id == 329) {
        EXPECT_EQ(d.size, 49u);
      } else {
        EXPECT_EQ(d.size % 2, 0u);
      }
    } else if (d.type == DMT_BLOCK) {
      EXPECT_EQ(d.size, 92u);
    } else {
      EXPECT_NE(NumberWidth(d.type), 0u) << "invalid type " << d.type;
      EXPECT_EQ(d.size, 0u);
    }
  }
}

TEST(FeatureTable, RowsLieInsideTheirAreas) {
  for (const TableRow& row : AllRows()) {
    const DM_FEATURE_DESC& d = *row.desc;
    SCOPED_TRACE("feature " + std::to_string(d.id));
    EXPECT_LE(d.offset + StoredBytes(d), AreaSize(row.area));
    if (row.area == DM_AREA_DEVMODE && d.id <= 25) {
      EXPECT_LE(d.offset + StoredBytes(d), DM_PUBLIC_SIZE);
    } else if (row.area == DM_AREA_DEVMODE) {
      EXPECT_GE(d.offset, DM_PUBLIC_SIZE);
    }
  }
}

TEST(FeatureTable, NoBytesSharedOutsideTheKnownSets) {
  // Byte ranges [start, end) of every row. The resolution pair 14 is made of
  // dmPrintQuality (90-91) and dmYResolution (96-97), not of the 4 bytes
  // from 90.
  struct Span {
    uint64_t start, end;
    const DM_FEATURE_DESC* desc;
  };
  const std::vector<TableRow> rows = AllRows();
  for (DM_AREA area = 0; area <= 2; ++area) {
    std::multimap<uint64_t, Span> byStart;
    for (const TableRow& r : rows) {
      if (r.area != area) continue;
      const DM_FEATURE_DESC* d = r.desc;
      if (d->id == 14) {
        byStart.emplace(90, Span{90, 92, d});
        byStart.emplace(96, Span{96, 98, d});
      } else {
        byStart.emplace(d->offset, Span{d->offset, d->offset + StoredBytes(*d), d});
      }
    }
    for (auto i = byStart.begin(); i != byStart.end(); ++i) {
      const DM_FEATURE_DESC& a = *i->second.desc;
      for (auto j = std::next(i); j != byStart.end() && j->first < i->second.end; ++j) {
        const DM_FEATURE_DESC& b = *j->second.desc;
        EXPECT_TRUE(MayShare(a.id, b.id, a, b))
            << "area " << area << ": " << a.id << " at " << a.offset << " and " << b.id << " at "
            << b.offset << " share bytes";
      }
    }
  }
}

TEST(FeatureTable, ValuesAreNaturallyAligned) {
  for (const TableRow& row : AllRows()) {
    const DM_FEATURE_DESC& d = *row.desc;
    if (d.id == 14) continue;  // the public pair dmPrintQuality/dmYResolution starts at 90
    uint64_t alignment = 1;
    switch (d.type) {
      case 2: case 3: case 6: alignment = 2; break;
      case 1: case 4: case 5: case 9: case 10: alignment = 4; break;
      default: break;
    }
    EXPECT_EQ(d.offset % alignment, 0u) << "feature " << d.id << " at " << d.offset;
  }
}

// A field of a record that is filled from a feature and written back to it.
struct RecordField {
  DM_FEATURE_ID id;
  DM_VALUE_TYPE type;
  uint32_t width;
};

TEST(FeatureTable, RecordFieldsFitTheirFeatures) {
  // The stamp, text-set, margin, fax-destination and user-setting records
  // copy items by type and field width.
  const struct {
    const char* record;
    DM_AREA area;
    std::vector<RecordField> fields;
  } records[] = {
      {"stamp", 0,
       {{297, 6, 66}, {299, 6, 130}, {301, 5, 4}, {300, 8, 1}, {1287, 1, 4}, {302, 8, 1}, {303, 3, 2},
        {1288, 1, 4}, {304, 9, 92}}},
      {"text set", 1, {{1819, 6, 82}, {1820, 6, 82}, {1821, 6, 418}, {1822, 6, 62}, {1823, 6, 62}}},
      {"paper margin", 1, {{1824, 3, 2}, {1827, 4, 4}, {1828, 4, 4}, {1826, 4, 4}, {1825, 4, 4}}},
      {"fax destination", 1,
       {{1794, 3, 2}, {1795, 6, 258}, {1796, 3, 2}, {1797, 6, 82}, {1798, 6, 166}, {1810, 3, 2},
        {1811, 3, 2}, {1812, 3, 2}, {1813, 6, 18}, {1814, 3, 2}, {1815, 3, 2}, {1816, 6, 120},
        {1817, 6, 42}, {1818, 6, 42}}},
      {"user setting", 2,
       {{8203, 3, 2}, {8204, 3, 2}, {5137, 3, 2}, {5129, 6, 50}, {5130, 6, 10}, {5146, 3, 2},
        {5147, 6, 258}, {5159, 6, 34}, {5150, 6, 66}, {5148, 6, 26}, {5161, 6, 34}, {5167, 6, 66},
        {5165, 8, 1}, {5169, 1, 4}, {5171, 1, 4}, {5173, 1, 4}, {5178, 3, 2}, {5180, 6, 50},
        {5182, 6, 34}, {5174, 6, 66}, {5175, 6, 34}, {5176, 6, 66}, {5184, 6, 50}, {5185, 6, 34},
        {5183, 8, 1}}},
  };
  const auto byId = RowsById();
  for (const auto& rec : records) {
    for (const RecordField& f : rec.fields) {
      SCOPED_TRACE(std::string(rec.record) + " field of feature " + std::to_string(f.id));
      const auto it = byId.find(f.id);
      ASSERT_NE(it, byId.end());
      const DM_FEATURE_DESC& d = *it->second.desc;
      EXPECT_EQ(it->second.area, rec.area);
      EXPECT_EQ(d.type, f.type);
      if (f.type == DMT_TEXT || f.type == DMT_BLOCK) {
        EXPECT_LE(d.size, f.width);
      } else {
        EXPECT_EQ(NumberWidth(d.type), f.width);
      }
    }
  }
  // The fax destination's number field is wider than its setting.
  EXPECT_EQ(byId.at(1813).desc->size, 10u);
}

TEST(FeatureTable, TextAndValueWidthsOtherCodeRelyOn) {
  const auto byId = RowsById();
  // Texts stored scrambled: 17 wide characters, 1858 29; the ANSI item 329.
  for (DM_FEATURE_ID id : {5159, 5160, 5161, 5175, 5181, 5182, 5185}) {
    EXPECT_EQ(byId.at(id).desc->type, DMT_TEXT) << id;
    EXPECT_EQ(byId.at(id).desc->size, 34u) << id;
  }
  EXPECT_EQ(byId.at(1858).desc->size, 58u);
  EXPECT_EQ(byId.at(329).desc->type, DMT_TEXT);

  // {feature, a type the callers read or write it with, its width}: the
  // type must be the stored or the reported one.
  const RecordField uses[] = {
      // output options cleared when out of effect: 32-, 16- and 8-bit zeros
      {273, 5, 4}, {274, 2, 2}, {285, 2, 2}, {286, 3, 2}, {288, 3, 2}, {291, 3, 2}, {392, 5, 4},
      {400, 5, 4}, {454, 8, 1}, {1832, 6, 0}, {1833, 6, 0},
      // derived finishing values written as type 3
      {325, 3, 2}, {326, 3, 2}, {344, 3, 2},
      // version and size words
      {257, 3, 2}, {258, 3, 2}, {1793, 3, 2}, {8202, 3, 2}, {8203, 3, 2}, {8204, 3, 2},
      // numbers named with their width elsewhere
      {301, 5, 4}, {1855, 5, 4}, {8205, 5, 4}, {8201, 1, 4}, {5201, 1, 4}, {1825, 4, 4},
      {4366, 3, 2}, {4367, 8, 1}, {5163, 8, 1}, {5204, 8, 1}, {8214, 8, 1}, {1863, 3, 2},
      {1864, 3, 2}, {5889, 3, 2}, {5928, 3, 2}, {6145, 3, 2}, {6324, 3, 2}, {1834, 3, 2},
      {1853, 3, 2}, {380, 3, 2}, {379, 3, 2}, {295, 3, 2}, {20, 2, 2}, {21, 2, 2},
  };
  for (const RecordField& u : uses) {
    SCOPED_TRACE("feature " + std::to_string(u.id));
    const DM_FEATURE_DESC& d = *byId.at(u.id).desc;
    EXPECT_TRUE(d.type == u.type || d.reportedType == u.type);
    if (u.type != DMT_TEXT) {
      EXPECT_EQ(NumberWidth(u.type), u.width);
    }
  }
}

// FNV-1a over every row in table order.
uint64_t TableFingerprint() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (int g = 0; g_dmFeatureRanges[g].descs != nullptr; ++g) {
    const DM_FEATURE_RANGE& r = g_dmFeatureRanges[g];
    mix(r.area, 2);
    mix(r.first, 2);
    mix(r.last, 2);
    for (const DM_FEATURE_DESC* d = r.descs; d->id != 0; ++d) {
      mix(d->id, 2);
      mix(d->type, 2);
      mix(d->reportedType, 2);
      mix(d->offset, 8);
      mix(d->size, 4);
    }
  }
  return h;
}

TEST(FeatureTable, LayoutIsFrozen) {
  // Stored buffers and the buffers passed between the libraries use these
  // offsets. A failure here means a row changed: that is a format change,
  // not a fix.
  EXPECT_EQ(TableFingerprint(), 0x0545f2a2c81b9a71ull);
}

}  // namespace
