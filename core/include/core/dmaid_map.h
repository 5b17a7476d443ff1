// The public item IDs (DMAIDs) of the device-mode data access library and
// their translation to feature IDs.
//
// A DMAID is a 16-bit ID of its own, beside the feature IDs: tools outside
// the driver name settings by it. Most DMAIDs translate to one feature ID
// through the table below; 0xA001/0xA002 name the two texts of the fax
// header block and have no feature; 0x9001-0x9008 name text items that are
// stored scrambled (the last row of the table).
//
// The table is constant data; the user-interface library uses the same rows
// without the last one (DMAID_MAP_UI_ROW_COUNT) for its special-pages items.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/feature_table.h"

typedef uint16_t DMAID;

// One translation; a pair whose DMAID is 0 ends a row's list.
struct DMAID_PAIR {
  DMAID id;
  DM_FEATURE_ID feature;
};

// One row: its pairs in ascending DMAID order and the DMAIDs it covers. A row
// whose pairs pointer is NULL ends the table.
struct DMAID_MAP_ROW {
  const DMAID_PAIR* pairs;
  DMAID first;
  DMAID last;
};

enum : uint32_t {
  DMAID_MAP_ROW_COUNT = 15,
  DMAID_MAP_UI_ROW_COUNT = 14,  // every row but the scrambled items
  DMAID_MAP_PAIR_COUNT = 1109,
};

// The fax header texts (no feature ID).
enum : DMAID {
  DMAID_FAX_HEADER_TEXT = 0xA001,    // 41 wide characters with the terminator
  DMAID_FAX_HEADER_DETAIL = 0xA002,  // 671 wide characters with the terminator
};

// The scrambled text items.
enum : DMAID {
  DMAID_SCRAMBLED_FIRST = 0x9001,
  DMAID_SCRAMBLED_LAST = 0x9008,
};

// DMAID_MAP_ROW_COUNT rows followed by the ending row.
extern const DMAID_MAP_ROW g_dmaIdMap[DMAID_MAP_ROW_COUNT + 1];

extern "C" {

// The feature ID of `id`: the first row whose bounds enclose it is searched
// for its pair. 0 when no row encloses it or the row has no pair for it.
DM_FEATURE_ID DMA_MapId(DMAID id);

// The DMAID of `feature`: the first pair of the table (rows in order, pairs
// in order) that names it. 0 when none does. Features with two DMAIDs answer
// with the one of the earlier row.
DMAID DMA_MapFeatureToId(DM_FEATURE_ID feature);

// The same two over the first `rowCount` rows only (a count above
// DMAID_MAP_ROW_COUNT counts as all rows); DMAID_MAP_UI_ROW_COUNT gives the
// user-interface library's table.
DM_FEATURE_ID DMA_MapIdInRows(DMAID id, uint32_t rowCount);
DMAID DMA_MapFeatureToIdInRows(DM_FEATURE_ID feature, uint32_t rowCount);

// True for 0x9001-0x9008.
bool DMA_IsScrambledId(DMAID id);

// The plain-text limit of a scrambled item in bytes, terminator included:
// the longest text whose scrambled, encoded form still fits the item. 0 for
// any other DMAID.
uint32_t DMA_ScrambledPlainLimit(DMAID id);
}
