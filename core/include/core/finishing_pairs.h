// Pairs of finishing settings that are kept in step.
//
// Three finishing selections have a second, derived setting: the finishing
// position 267 and its orientation-free form 325, the staple selection 320
// and its device code 326, the punch selection 341 and its device code 344.
// Most values depend on how the sheet lies, which is a class of the
// orientation (feature 7) and the pages per sheet (feature 295):
//   class A: portrait at 1, 4 or 16 pages per sheet, or landscape at 2, 8 or 32;
//   class B: portrait at 2, 8 or 32 pages per sheet, or landscape at 1, 4 or 16.
// Any other orientation or pages-per-sheet value lies in neither class.
//
// Every operation returns 0 on success and 1 on failure (a missing pointer, a
// value outside the tables, no class or no matching rule); on failure the out
// value is left unchanged.
#pragma once

#include <cstdint>

#include "core/feature_table.h"

// What the mappings look at: four 16-bit values.
struct DM_FINISHING_STATE {
  uint16_t orientation;    // feature 7: 1 portrait, 2 landscape
  uint16_t pagesPerSheet;  // feature 295: 1, 2, 4, 8, 16 or 32
  uint16_t selection;      // the selection to map forward (320 or 341)
  uint16_t mappedValue;    // the value to map back (325, 326 or 344)
};

// One rule of an orientation rule list. `pageClass` 1 holds 1, 4 and 16
// pages per sheet, 2 holds 2, 8 and 32; DM_RULE_END ends the list.
struct DM_ORIENTATION_RULE {
  uint16_t orientation;
  uint16_t pageClass;
  uint16_t column2;  // the value handed out for column 2
  uint16_t column1;  // the value handed out for column 1
};

enum : uint16_t {
  DM_RULE_END = 99,
  DM_PAGE_CLASS_SINGLE = 1,  // 1, 4, 16 pages per sheet
  DM_PAGE_CLASS_DOUBLE = 2,  // 2, 8, 32 pages per sheet
};

extern "C" {

// Finishing position (267, 0-8) to its orientation-free form (325, 0-4).
// Needs no orientation.
int DM_PositionToBaseValue(uint16_t position, uint16_t* baseValue);

// Orientation-free form (325, state->mappedValue, 0-4) back to the finishing
// position 267 for the state's class; 0 maps to 0 in any state.
int DM_DeriveOrientedValue(const DM_FINISHING_STATE* state, uint16_t* position);

// Selection (state->selection) of feature 320 (0-15) or 341 (0-5) to the
// device code written to 326 or 344 for the state's class. The selections
// whose code is the same in both classes (320: 0, 9, 10, 11; 341: 0, 5) need
// no class.
int DM_MapSelectionToDeviceCode(DM_FEATURE_ID id, const DM_FINISHING_STATE* state, uint16_t* deviceCode);

// The exact inverse of DM_MapSelectionToDeviceCode: device code
// (state->mappedValue) of 326 or 344 back to the selection of 320 or 341. A
// code that is not in the state's class column fails.
int DM_DeriveOrientedPairValue(DM_FEATURE_ID id, const DM_FINISHING_STATE* state, uint16_t* selection);

// Walks `rules` (ended by a rule whose class is DM_RULE_END) and hands out
// column 1 or 2 (`column`) of the first rule whose orientation is the
// state's and whose class holds the state's pages per sheet. A rule of the
// state's orientation with a class other than 1 or 2 ends the walk with
// failure, as does reaching the end.
int DM_MatchOrientationRule(int column, const DM_ORIENTATION_RULE* rules, const DM_FINISHING_STATE* state,
                            uint16_t* value);
}
