// Paired finishing values: the mapping tables and the orientation class.
//
// All tables of the pairs live here, once: the setter (value_access.cpp)
// maps forward when a selection is written, the user interface maps back
// when it shows the selection for a stored device code.
#include "core/finishing_pairs.h"

#include <cstddef>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// Index of the class columns in the pair tables.
enum PageClassColumn : uint16_t { kClassA = 0, kClassB = 1 };

// Which class column a sheet uses. Column 1 answers the forward mapping
// (selection to device code), column 2 the backward one; a sheet lies the
// same way in both directions, so the two agree.
constexpr DM_ORIENTATION_RULE kPageClassRules[] = {
    {1, DM_PAGE_CLASS_SINGLE, kClassA, kClassA},
    {1, DM_PAGE_CLASS_DOUBLE, kClassB, kClassB},
    {2, DM_PAGE_CLASS_SINGLE, kClassB, kClassB},
    {2, DM_PAGE_CLASS_DOUBLE, kClassA, kClassA},
    {0, DM_RULE_END, 0, 0},
};

struct PairRow {
  uint16_t classA;
  uint16_t classB;
};

// Finishing position 267 (index) to its orientation-free form 325.
constexpr uint16_t kPositionToBase[] = {0, 3, 4, 3, 2, 1, 1, 4, 2};

// Orientation-free form 325 (index) to the finishing position 267.
constexpr PairRow kBaseToPosition[] = {
    {0, 0}, {6, 5}, {8, 4}, {1, 3}, {2, 7},
};

// Staple selection 320 (index) to the device code of 326.
constexpr PairRow kStapleCodes[] = {
    {0x0000, 0x0000}, {0x0303, 0x0202}, {0x0103, 0x0203}, {0x0101, 0x0303},
    {0x0104, 0x0103}, {0x0404, 0x0101}, {0x0204, 0x0104}, {0x0202, 0x0404},
    {0x0203, 0x0204}, {0x0606, 0x0606}, {0x0707, 0x0707}, {0x0808, 0x0808},
    {0x0B0B, 0x0A0A}, {0x0909, 0x0B0B}, {0x0C0C, 0x0909}, {0x0A0A, 0x0C0C},
};

// Punch selection 341 (index) to the device code of 344.
constexpr PairRow kPunchCodes[] = {
    {0x0000, 0x0000}, {0x0303, 0x0202}, {0x0101, 0x0303},
    {0x0404, 0x0101}, {0x0202, 0x0404}, {0x0606, 0x0606},
};

constexpr DM_FEATURE_ID kStapleSelection = 320;
constexpr DM_FEATURE_ID kPunchSelection = 341;

bool ClassHolds(uint16_t pageClass, uint16_t pagesPerSheet) {
  switch (pageClass) {
    case DM_PAGE_CLASS_SINGLE:
      return pagesPerSheet == 1 || pagesPerSheet == 4 || pagesPerSheet == 16;
    case DM_PAGE_CLASS_DOUBLE:
      return pagesPerSheet == 2 || pagesPerSheet == 8 || pagesPerSheet == 32;
    default:
      return false;
  }
}

// The class column of the state, or false when the sheet lies in no class.
bool ClassColumnOf(const DM_FINISHING_STATE* state, int direction, uint16_t* column) {
  return DM_MatchOrientationRule(direction, kPageClassRules, state, column) == kOk;
}

uint16_t ColumnValue(const PairRow& row, uint16_t column) { return column == kClassA ? row.classA : row.classB; }

bool PairTableOf(DM_FEATURE_ID id, const PairRow** rows, size_t* count) {
  if (id == kStapleSelection) {
    *rows = kStapleCodes;
    *count = sizeof(kStapleCodes) / sizeof(kStapleCodes[0]);
    return true;
  }
  if (id == kPunchSelection) {
    *rows = kPunchCodes;
    *count = sizeof(kPunchCodes) / sizeof(kPunchCodes[0]);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

int DM_MatchOrientationRule(int column, const DM_ORIENTATION_RULE* rules, const DM_FINISHING_STATE* state,
                            uint16_t* value) {
  if (rules == nullptr || state == nullptr || value == nullptr || (column != 1 && column != 2)) return kFailed;
  for (const DM_ORIENTATION_RULE* rule = rules; rule->pageClass != DM_RULE_END; ++rule) {
    if (rule->orientation != state->orientation) continue;
    if (rule->pageClass != DM_PAGE_CLASS_SINGLE && rule->pageClass != DM_PAGE_CLASS_DOUBLE) return kFailed;
    if (ClassHolds(rule->pageClass, state->pagesPerSheet)) {
      *value = column == 1 ? rule->column1 : rule->column2;
      return kOk;
    }
  }
  return kFailed;
}

int DM_PositionToBaseValue(uint16_t position, uint16_t* baseValue) {
  if (baseValue == nullptr) return kFailed;
  if (position >= sizeof(kPositionToBase) / sizeof(kPositionToBase[0])) return kFailed;
  *baseValue = kPositionToBase[position];
  return kOk;
}

int DM_DeriveOrientedValue(const DM_FINISHING_STATE* state, uint16_t* position) {
  if (state == nullptr || position == nullptr) return kFailed;
  const uint16_t base = state->mappedValue;
  if (base >= sizeof(kBaseToPosition) / sizeof(kBaseToPosition[0])) return kFailed;
  const PairRow& row = kBaseToPosition[base];
  if (row.classA == row.classB) {
    *position = row.classA;
    return kOk;
  }
  uint16_t column = 0;
  if (!ClassColumnOf(state, 2, &column)) return kFailed;
  *position = ColumnValue(row, column);
  return kOk;
}

int DM_MapSelectionToDeviceCode(DM_FEATURE_ID id, const DM_FINISHING_STATE* state, uint16_t* deviceCode) {
  const PairRow* rows = nullptr;
  size_t count = 0;
  if (state == nullptr || deviceCode == nullptr || !PairTableOf(id, &rows, &count)) return kFailed;
  if (state->selection >= count) return kFailed;
  const PairRow& row = rows[state->selection];
  if (row.classA == row.classB) {
    *deviceCode = row.classA;
    return kOk;
  }
  uint16_t column = 0;
  if (!ClassColumnOf(state, 1, &column)) return kFailed;
  *deviceCode = ColumnValue(row, column);
  return kOk;
}

int DM_DeriveOrientedPairValue(DM_FEATURE_ID id, const DM_FINISHING_STATE* state, uint16_t* selection) {
  const PairRow* rows = nullptr;
  size_t count = 0;
  if (state == nullptr || selection == nullptr || !PairTableOf(id, &rows, &count)) return kFailed;
  const uint16_t code = state->mappedValue;
  // Codes shared by both classes are answered whatever the sheet.
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].classA == rows[i].classB && rows[i].classA == code) {
      *selection = static_cast<uint16_t>(i);
      return kOk;
    }
  }
  uint16_t column = 0;
  if (!ClassColumnOf(state, 2, &column)) return kFailed;
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].classA != rows[i].classB && ColumnValue(rows[i], column) == code) {
      *selection = static_cast<uint16_t>(i);
      return kOk;
    }
  }
  return kFailed;
}

}  // extern "C"
