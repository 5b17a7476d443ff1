// The DMAID translation table.
//
// Each row is written as runs of consecutive DMAIDs mapped to consecutive
// feature IDs; the pair lists are expanded from the runs by the compiler, so
// the table is constant data without any start-up code, and a typo in a run
// fails the build (ascending order, bounds, counts).
#include "core/dmaid_map.h"

#include <array>

namespace {

// DMAIDs first..last map to feature, feature + 1, ...
struct Run {
  DMAID first;
  DMAID last;
  DM_FEATURE_ID feature;
};

// A run whose features equal its DMAIDs.
constexpr Run Same(DMAID first, DMAID last) { return Run{first, last, first}; }
constexpr Run One(DMAID id, DM_FEATURE_ID feature) { return Run{id, id, feature}; }

template <size_t RunCount>
constexpr size_t CountPairs(const Run (&runs)[RunCount]) {
  size_t n = 0;
  for (const Run& r : runs) n += static_cast<size_t>(r.last - r.first) + 1;
  return n;
}

// The pair list of the runs, with the ending pair.
template <size_t PairCount, size_t RunCount>
constexpr std::array<DMAID_PAIR, PairCount + 1> Expand(const Run (&runs)[RunCount]) {
  std::array<DMAID_PAIR, PairCount + 1> pairs{};
  size_t n = 0;
  for (const Run& r : runs) {
    for (uint32_t id = r.first; id <= r.last; ++id) {
      pairs[n].id = static_cast<DMAID>(id);
      pairs[n].feature = static_cast<DM_FEATURE_ID>(r.feature + (id - r.first));
      ++n;
    }
  }
  pairs[n] = DMAID_PAIR{0, 0};
  return pairs;
}

// A pair list is usable when its DMAIDs ascend strictly, lie in the row's
// bounds, and no feature ID is 0.
template <size_t N>
constexpr bool RowIsSound(const std::array<DMAID_PAIR, N>& pairs, DMAID first, DMAID last) {
  for (size_t i = 0; i + 1 < N; ++i) {
    if (pairs[i].id < first || pairs[i].id > last || pairs[i].feature == 0) return false;
    if (i > 0 && pairs[i].id <= pairs[i - 1].id) return false;
  }
  return pairs[N - 1].id == 0;
}

#define DMAID_ROW(name, firstId, lastId, pairCount, ...)                                       \
  constexpr DMAID name##First = (firstId);                                                     \
  constexpr DMAID name##Last = (lastId);                                                       \
  constexpr Run name##Runs[] = {__VA_ARGS__};                                                  \
  static_assert(CountPairs(name##Runs) == (pairCount), #name ": pair count");                  \
  constexpr std::array<DMAID_PAIR, (pairCount) + 1> name = Expand<(pairCount)>(name##Runs);   \
  static_assert(RowIsSound(name, (firstId), (lastId)), #name ": order or bounds");

DMAID_ROW(kRow1, 1, 25, 25, Same(1, 25))

DMAID_ROW(kRow2, 257, 303, 47, Same(257, 288), Run{289, 290, 1832}, Same(291, 303))

DMAID_ROW(kRow3, 304, 351, 48, Same(304, 336), One(337, 1829), Same(338, 346), One(347, 1831),
          Same(348, 351))

DMAID_ROW(kRow4, 352, 399, 48, Same(352, 377), One(378, 1830), Same(379, 399))

DMAID_ROW(kRow5, 400, 447, 48, Same(400, 414), Run{415, 434, 1834}, Same(435, 447))

DMAID_ROW(kRow6, 4097, 4129, 33, Run{4097, 4104, 448}, Run{4105, 4129, 458})

DMAID_ROW(kRow7, 449, 512, 64, Run{449, 462, 1281}, One(463, 4129), Run{464, 499, 1296},
          Run{500, 512, 1335})

DMAID_ROW(kRow8, 961, 978, 18, Run{961, 978, 1348})

DMAID_ROW(kRow9, 513, 569, 57, Run{513, 548, 1793}, Run{549, 552, 1855}, Run{553, 568, 1861},
          One(569, 1878))

DMAID_ROW(kRow10, 2305, 2560, 256, Same(2305, 2560))

DMAID_ROW(kRow11, 769, 831, 63, Run{769, 800, 4097}, Run{801, 810, 4353}, Run{811, 812, 4366},
          Run{813, 822, 4130}, One(823, 4368), Run{824, 825, 4140}, One(826, 4369),
          Run{827, 829, 4142}, Run{830, 831, 4370})

DMAID_ROW(kRow12, 897, 928, 32, Run{897, 928, 4609})

DMAID_ROW(kRow13, 1025, 1111, 87, One(1025, 5121), One(1026, 1333), One(1027, 5123), One(1028, 1332),
          One(1029, 4365), Run{1030, 1031, 5126}, One(1032, 1334), Run{1033, 1036, 5129},
          One(1037, 456), Run{1038, 1042, 5134}, Run{1043, 1044, 1859}, Run{1045, 1054, 5141},
          One(1055, 457), Run{1056, 1057, 5152}, One(1058, 4363), Run{1059, 1061, 5155},
          One(1062, 4364), Run{1063, 1111, 5159})

// 1282-1296, 1299-1306 and 1440-1535 have no pair: unknown like IDs outside
// every row.
DMAID_ROW(kRow14, 1281, 1674, 275, One(1281, 8201), Run{1297, 1298, 8202}, Run{1307, 1310, 8204},
          Run{1311, 1320, 5889}, Run{1321, 1330, 5909}, Run{1331, 1340, 5929}, Run{1341, 1415, 6145},
          Run{1416, 1425, 6401}, Run{1426, 1429, 8208}, Run{1430, 1439, 5899}, Run{1536, 1545, 5919},
          Run{1546, 1555, 5939}, One(1556, 8212), Run{1557, 1661, 6220}, Run{1662, 1671, 6411},
          Run{1672, 1674, 8213})

// The scrambled text items; their features are reachable by an earlier row
// too, which is the DMAID the reverse lookup answers.
DMAID_ROW(kRow15, 0x9001, 0x9008, 8, Run{0x9001, 0x9003, 5159}, One(0x9004, 5175), One(0x9005, 1858),
          Run{0x9006, 0x9007, 5181}, One(0x9008, 5185))

#undef DMAID_ROW

static_assert(kRow1.size() + kRow2.size() + kRow3.size() + kRow4.size() + kRow5.size() + kRow6.size() +
                      kRow7.size() + kRow8.size() + kRow9.size() + kRow10.size() + kRow11.size() +
                      kRow12.size() + kRow13.size() + kRow14.size() + kRow15.size() - DMAID_MAP_ROW_COUNT ==
                  DMAID_MAP_PAIR_COUNT,
              "pair count of the table");

// Plain-text limits of the scrambled items, terminator included, in DMAID
// order from 0x9001: 12 plain bytes encode to 16 characters (17 with the
// terminator), 20 bytes to 28 (29).
constexpr uint8_t kScrambledPlainLimits[DMAID_SCRAMBLED_LAST - DMAID_SCRAMBLED_FIRST + 1] = {
    13, 13, 13, 13, 21, 13, 13, 13};

uint32_t ClampRows(uint32_t rowCount) {
  return rowCount > DMAID_MAP_ROW_COUNT ? static_cast<uint32_t>(DMAID_MAP_ROW_COUNT) : rowCount;
}

}  // namespace

#define DMAID_ROW_ENTRY(name) {name.data(), name##First, name##Last}

const DMAID_MAP_ROW g_dmaIdMap[DMAID_MAP_ROW_COUNT + 1] = {
    DMAID_ROW_ENTRY(kRow1),
    DMAID_ROW_ENTRY(kRow2),
    DMAID_ROW_ENTRY(kRow3),
    DMAID_ROW_ENTRY(kRow4),
    DMAID_ROW_ENTRY(kRow5),
    DMAID_ROW_ENTRY(kRow6),
    DMAID_ROW_ENTRY(kRow7),
    DMAID_ROW_ENTRY(kRow8),
    DMAID_ROW_ENTRY(kRow9),
    DMAID_ROW_ENTRY(kRow10),
    DMAID_ROW_ENTRY(kRow11),
    DMAID_ROW_ENTRY(kRow12),
    DMAID_ROW_ENTRY(kRow13),
    DMAID_ROW_ENTRY(kRow14),
    DMAID_ROW_ENTRY(kRow15),
    {nullptr, 0, 0},
};

#undef DMAID_ROW_ENTRY

DM_FEATURE_ID DMA_MapIdInRows(DMAID id, uint32_t rowCount) {
  if (id == 0) return 0;  // 0 ends every pair list: never a DMAID
  rowCount = ClampRows(rowCount);
  for (uint32_t r = 0; r < rowCount && g_dmaIdMap[r].pairs != nullptr; ++r) {
    const DMAID_MAP_ROW& row = g_dmaIdMap[r];
    if (id < row.first || id > row.last) continue;
    for (const DMAID_PAIR* p = row.pairs; p->id != 0; ++p) {
      if (p->id == id) return p->feature;
    }
    return 0;  // the first enclosing row decides
  }
  return 0;
}

DMAID DMA_MapFeatureToIdInRows(DM_FEATURE_ID feature, uint32_t rowCount) {
  if (feature == 0) return 0;
  rowCount = ClampRows(rowCount);
  for (uint32_t r = 0; r < rowCount && g_dmaIdMap[r].pairs != nullptr; ++r) {
    for (const DMAID_PAIR* p = g_dmaIdMap[r].pairs; p->id != 0; ++p) {
      if (p->feature == feature) return p->id;
    }
  }
  return 0;
}

DM_FEATURE_ID DMA_MapId(DMAID id) { return DMA_MapIdInRows(id, DMAID_MAP_ROW_COUNT); }

DMAID DMA_MapFeatureToId(DM_FEATURE_ID feature) { return DMA_MapFeatureToIdInRows(feature, DMAID_MAP_ROW_COUNT); }

bool DMA_IsScrambledId(DMAID id) { return id >= DMAID_SCRAMBLED_FIRST && id <= DMAID_SCRAMBLED_LAST; }

uint32_t DMA_ScrambledPlainLimit(DMAID id) {
  return DMA_IsScrambledId(id) ? kScrambledPlainLimits[id - DMAID_SCRAMBLED_FIRST] : 0;
}
