// The DMAID translation table against the counts and runs it must hold.
#include "core/dmaid_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/feature_table.h"
#include "core/value_access.h"

namespace {

// Checks the table that translates DMAIDs to feature ids, both as raw data and through its lookup
// functions. The data tests walk g_dmaIdMap row by row and check ranges, pair counts, order and
// overlap. The lookup tests translate in both directions, including with a limited number of rows,
// and expect 0 wherever there is no translation. PairCount relies on each row's pair list ending
// with an id of 0, as do the loops over row.pairs.
size_t PairCount(const DMAID_MAP_ROW& row) {
  size_t n = 0;
  while (row.pairs[n].id != 0) ++n;
  return n;
}

TEST(DmaIdMap, RowsAndPairCounts) {
  // Row 14 is the only one with gaps: 1281 to 1674 spans 394 ids but holds 275 pairs, leaving 119
  // unknown. In the other rows the pair count equals the span, as in 257 to 303 with 47 pairs.
  const struct {
    DMAID first;
    DMAID last;
    size_t pairs;
  } rows[DMAID_MAP_ROW_COUNT] = {
      {1, 25, 25},       {257, 303, 47},   {304, 351, 48},   {352, 399, 48},   {400, 447, 48},
      {4097, 4129, 33},  {449, 512, 64},   {961, 978, 18},   {513, 569, 57},   {2305, 2560, 256},
      {769, 831, 63},    {897, 928, 32},   {1025, 1111, 87}, {1281, 1674, 275}, {0x9001, 0x9008, 8},
  };
  size_t total = 0;
  for (uint32_t r = 0; r < DMAID_MAP_ROW_COUNT; ++r) {
    const DMAID_MAP_ROW& row = g_dmaIdMap[r];
    ASSERT_NE(row.pairs, nullptr) << "row " << r + 1;
    EXPECT_EQ(row.first, rows[r].first) << "row " << r + 1;
    EXPECT_EQ(row.last, rows[r].last) << "row " << r + 1;
    EXPECT_EQ(PairCount(row), rows[r].pairs) << "row " << r + 1;
    total += PairCount(row);
    for (const DMAID_PAIR* p = row.pairs; p->id != 0; ++p) {
      EXPECT_GE(p->id, row.first);
      EXPECT_LE(p->id, row.last);
      // The first pair has no predecessor to compare with. Strictly rising ids also rule out a
      // duplicate within a row.
      if (p != row.pairs) {
        EXPECT_GT(p->id, (p - 1)->id) << "row " << r + 1;
      }
    }
  }
  // One entry follows the counted rows, and its null pairs pointer marks the end of the table.
  EXPECT_EQ(g_dmaIdMap[DMAID_MAP_ROW_COUNT].pairs, nullptr);
  EXPECT_EQ(total, 1109u);
}

TEST(DmaIdMap, RowsDoNotOverlap) {
  for (uint32_t a = 0; a < DMAID_MAP_ROW_COUNT; ++a) {
    for (uint32_t b = a + 1; b < DMAID_MAP_ROW_COUNT; ++b) {
      // The rows are not sorted by id (4097 to 4129 comes before 449 to 512), so every two rows
      // are compared, and either may lie below the other.
      const bool apart = g_dmaIdMap[a].last < g_dmaIdMap[b].first || g_dmaIdMap[b].last < g_dmaIdMap[a].first;
      EXPECT_TRUE(apart) << "rows " << a + 1 << " and " << b + 1;
    }
  }
}

TEST(DmaIdMap, UnknownIdsInsideRow14) {
  std::vector<DMAID> unknown;
  for (uint32_t id = 1281; id <= 1674; ++id) {
    // A result of 0 means the id has no translation, even though it lies within the row's first
    // and last.
    if (DMA_MapId(static_cast<DMAID>(id)) == 0) unknown.push_back(static_cast<DMAID>(id));
  }
  std::vector<DMAID> expected;
  // The three runs hold 15, 8 and 96 ids, together the 119 gaps of row 14.
  for (uint32_t id = 1282; id <= 1296; ++id) expected.push_back(static_cast<DMAID>(id));
  for (uint32_t id = 1299; id <= 1306; ++id) expected.push_back(static_cast<DMAID>(id));
  for (uint32_t id = 1440; id <= 1535; ++id) expected.push_back(static_cast<DMAID>(id));
  EXPECT_EQ(expected.size(), 119u);
  EXPECT_EQ(unknown, expected);
}

TEST(DmaIdMap, KnownTranslations) {
  // Many cases sit where a run starts, ends or breaks: 499 gives 1331 but 500 gives 1335, so a
  // fixed offset per row would not do. Ids just outside a row, such as 26 and 1675, give 0.
  const struct {
    DMAID id;
    DM_FEATURE_ID feature;
  } cases[] = {
      {1, 1},         {25, 25},       {26, 0},        {256, 0},       {289, 1832},    {290, 1833},
      {337, 1829},    {347, 1831},    {378, 1830},    {415, 1834},    {434, 1853},    {448, 0},
      {4097, 448},    {4104, 455},    {4105, 458},    {4129, 482},    {449, 1281},    {462, 1294},
      {463, 4129},    {464, 1296},    {499, 1331},    {500, 1335},    {512, 1347},    {961, 1348},
      {978, 1365},    {513, 1793},    {548, 1828},    {549, 1855},    {552, 1858},    {553, 1861},
      {568, 1876},    {569, 1878},    {570, 0},       {2305, 2305},   {2560, 2560},   {769, 4097},
      {800, 4128},    {801, 4353},    {811, 4366},    {813, 4130},    {823, 4368},    {824, 4140},
      {826, 4369},    {827, 4142},    {830, 4370},    {831, 4371},    {897, 4609},    {928, 4640},
      {1025, 5121},   {1026, 1333},   {1028, 1332},   {1029, 4365},   {1032, 1334},   {1037, 456},
      {1043, 1859},   {1055, 457},    {1058, 4363},   {1062, 4364},   {1063, 5159},   {1111, 5207},
      {1281, 8201},   {1297, 8202},   {1307, 8204},   {1311, 5889},   {1341, 6145},   {1415, 6219},
      {1430, 5899},   {1536, 5919},   {1556, 8212},   {1557, 6220},   {1661, 6324},   {1672, 8213},
      {1674, 8215},   {1675, 0},      {0x9001, 5159}, {0x9004, 5175}, {0x9005, 1858}, {0x9008, 5185},
      {0x9009, 0},    {0xA001, 0},    {0xA002, 0},    {0, 0},         {0xFFFF, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DMA_MapId(c.id), c.feature) << "DMAID " << c.id;
}

TEST(DmaIdMap, EveryMappedFeatureHasADescriptor) {
  std::vector<uint8_t> devmode(DM_FULL_SIZE);
  std::vector<uint8_t> second(DM_SECOND_SIZE);
  for (uint32_t r = 0; r < DMAID_MAP_ROW_COUNT; ++r) {
    for (const DMAID_PAIR* p = g_dmaIdMap[r].pairs; p->id != 0; ++p) {
      // The output pointers are null because only the result code matters: each feature the map
      // names must be known to the descriptor lookup.
      EXPECT_EQ(DM_LookupFeature(p->feature, nullptr, nullptr, nullptr, nullptr, devmode.data(), second.data(),
                                 nullptr, nullptr, nullptr),
                DMR_OK)
          << "DMAID " << p->id << " -> feature " << p->feature;
    }
  }
}

TEST(DmaIdMap, ReverseLookupGivesTheFirstDmaIdOfAFeature) {
  std::map<DM_FEATURE_ID, std::vector<DMAID>> ids;
  for (uint32_t r = 0; r < DMAID_MAP_ROW_COUNT; ++r) {
    // Ids are gathered in table order, so list.front() is the one from the earliest row. The row
    // 0x9001 to 0x9008 comes last, which is why a plain DMAID wins over a scrambled one.
    for (const DMAID_PAIR* p = g_dmaIdMap[r].pairs; p->id != 0; ++p) ids[p->feature].push_back(p->id);
  }
  std::set<DM_FEATURE_ID> twice;
  for (const auto& [feature, list] : ids) {
    EXPECT_EQ(DMA_MapFeatureToId(feature), list.front()) << "feature " << feature;
    // Only this direction round-trips for each feature. Starting from a scrambled id does not:
    // 0x9001 gives 5159, which leads back to 1063.
    EXPECT_EQ(DMA_MapId(DMA_MapFeatureToId(feature)), feature);
    if (list.size() > 1) twice.insert(feature);
  }
  // Exactly the scrambled items are reachable twice, and they answer with
  // their plain DMAID.
  EXPECT_EQ(twice, (std::set<DM_FEATURE_ID>{1858, 5159, 5160, 5161, 5175, 5181, 5182, 5185}));
  EXPECT_EQ(DMA_MapFeatureToId(5159), 1063);
  EXPECT_EQ(DMA_MapFeatureToId(5185), 1089);
  EXPECT_EQ(DMA_MapFeatureToId(1858), 552);
  EXPECT_EQ(DMA_MapFeatureToId(0), 0);
  EXPECT_EQ(DMA_MapFeatureToId(289), 0);  // a feature without a DMAID
}

TEST(DmaIdMap, UserInterfaceRowsLeaveOutTheScrambledItems) {
  // The smaller row count stops before the last row, so 0x9001 is not found here but is with the
  // full count.
  EXPECT_EQ(DMA_MapIdInRows(0x9001, DMAID_MAP_UI_ROW_COUNT), 0);
  EXPECT_EQ(DMA_MapIdInRows(0x9001, DMAID_MAP_ROW_COUNT), 5159);
  EXPECT_EQ(DMA_MapIdInRows(1674, DMAID_MAP_UI_ROW_COUNT), 8215);
  EXPECT_EQ(DMA_MapIdInRows(1063, DMAID_MAP_UI_ROW_COUNT), 5159);
  // A row count larger than the table still finds ids in the last row.
  EXPECT_EQ(DMA_MapIdInRows(0x9001, 1000), 5159);
  EXPECT_EQ(DMA_MapIdInRows(1, 0), 0);
  EXPECT_EQ(DMA_MapFeatureToIdInRows(5159, DMAID_MAP_UI_ROW_COUNT), 1063);
  // Feature 8215 belongs to DMAID 1674 in row 14, which a search of 13 rows does not reach.
  EXPECT_EQ(DMA_MapFeatureToIdInRows(8215, 13), 0);
}

TEST(DmaIdMap, ScrambledPlainLimits) {
  for (DMAID id = 0x9001; id <= 0x9008; ++id) {
    EXPECT_TRUE(DMA_IsScrambledId(id));
    // 0x9005, the id that maps to feature 1858, has a limit of 21; the other seven have 13.
    EXPECT_EQ(DMA_ScrambledPlainLimit(id), id == 0x9005 ? 21u : 13u) << id;
  }
  EXPECT_FALSE(DMA_IsScrambledId(0x9000));
  EXPECT_FALSE(DMA_IsScrambledId(0x9009));
  // A plain DMAID has no such limit and gives 0, even though 1063 maps to the same feature as
  // 0x9001.
  EXPECT_EQ(DMA_ScrambledPlainLimit(1063), 0u);
}

}  // namespace
