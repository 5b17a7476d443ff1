// The finishing pair tables and the orientation class.
#include "core/finishing_pairs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class PageClass { kA, kB, kNone };

struct Sheet {
  uint16_t orientation;
  uint16_t pagesPerSheet;
  PageClass pageClass;
};

// Every orientation and pages-per-sheet combination worth a look.
const Sheet kSheets[] = {
    {1, 1, PageClass::kA},     {1, 4, PageClass::kA},     {1, 16, PageClass::kA},
    {2, 2, PageClass::kA},     {2, 8, PageClass::kA},     {2, 32, PageClass::kA},
    {1, 2, PageClass::kB},     {1, 8, PageClass::kB},     {1, 32, PageClass::kB},
    {2, 1, PageClass::kB},     {2, 4, PageClass::kB},     {2, 16, PageClass::kB},
    {1, 6, PageClass::kNone},  {2, 0, PageClass::kNone},  {1, 3, PageClass::kNone},
    {0, 1, PageClass::kNone},  {3, 2, PageClass::kNone},  {0xFFFF, 1, PageClass::kNone},
};

DM_FINISHING_STATE StateOf(const Sheet& sheet, uint16_t selection, uint16_t mappedValue) {
  DM_FINISHING_STATE state = {};
  state.orientation = sheet.orientation;
  state.pagesPerSheet = sheet.pagesPerSheet;
  state.selection = selection;
  state.mappedValue = mappedValue;
  return state;
}

struct PairRow {
  uint16_t classA;
  uint16_t classB;
};

// Staple selection 320 to the device code of 326.
const PairRow kStaple[] = {
    {0x0000, 0x0000}, {0x0303, 0x0202}, {0x0103, 0x0203}, {0x0101, 0x0303}, {0x0104, 0x0103}, {0x0404, 0x0101},
    {0x0204, 0x0104}, {0x0202, 0x0404}, {0x0203, 0x0204}, {0x0606, 0x0606}, {0x0707, 0x0707}, {0x0808, 0x0808},
    {0x0B0B, 0x0A0A}, {0x0909, 0x0B0B}, {0x0C0C, 0x0909}, {0x0A0A, 0x0C0C},
};
// Punch selection 341 to the device code of 344.
const PairRow kPunch[] = {
    {0x0000, 0x0000}, {0x0303, 0x0202}, {0x0101, 0x0303}, {0x0404, 0x0101}, {0x0202, 0x0404}, {0x0606, 0x0606},
};

TEST(FinishingPairs, PositionToBase) {
  const uint16_t expected[] = {0, 3, 4, 3, 2, 1, 1, 4, 2};
  for (uint16_t position = 0; position < 9; ++position) {
    uint16_t base = 99;
    ASSERT_EQ(DM_PositionToBaseValue(position, &base), 0) << position;
    EXPECT_EQ(base, expected[position]) << position;
  }
  uint16_t base = 99;
  EXPECT_EQ(DM_PositionToBaseValue(9, &base), 1);
  EXPECT_EQ(DM_PositionToBaseValue(0xFFFF, &base), 1);
  EXPECT_EQ(base, 99);
  EXPECT_EQ(DM_PositionToBaseValue(1, nullptr), 1);
}

TEST(FinishingPairs, BaseBackToPositionIsTheInverse) {
  const PairRow expected[] = {{0, 0}, {6, 5}, {8, 4}, {1, 3}, {2, 7}};
  for (const Sheet& sheet : kSheets) {
    for (uint16_t base = 0; base < 5; ++base) {
      const DM_FINISHING_STATE state = StateOf(sheet, 0, base);
      uint16_t position = 99;
      const int result = DM_DeriveOrientedValue(&state, &position);
      if (base != 0 && sheet.pageClass == PageClass::kNone) {
        EXPECT_EQ(result, 1) << sheet.orientation << "/" << sheet.pagesPerSheet << " " << base;
        continue;
      }
      ASSERT_EQ(result, 0) << sheet.orientation << "/" << sheet.pagesPerSheet << " " << base;
      EXPECT_EQ(position, sheet.pageClass == PageClass::kB ? expected[base].classB : expected[base].classA);
      uint16_t back = 99;
      ASSERT_EQ(DM_PositionToBaseValue(position, &back), 0);
      EXPECT_EQ(back, base);
    }
    const DM_FINISHING_STATE outside = StateOf(sheet, 0, 5);
    uint16_t position = 99;
    EXPECT_EQ(DM_DeriveOrientedValue(&outside, &position), 1);
  }
  // Every position comes back from its base in exactly one class.
  const DM_FINISHING_STATE classA = StateOf(kSheets[0], 0, 0);
  const DM_FINISHING_STATE classB = StateOf(kSheets[6], 0, 0);
  for (uint16_t position = 1; position < 9; ++position) {
    uint16_t base = 0;
    ASSERT_EQ(DM_PositionToBaseValue(position, &base), 0);
    int found = 0;
    for (DM_FINISHING_STATE state : {classA, classB}) {
      state.mappedValue = base;
      uint16_t back = 0;
      ASSERT_EQ(DM_DeriveOrientedValue(&state, &back), 0);
      found += back == position;
    }
    EXPECT_EQ(found, 1) << position;
  }
  uint16_t position = 0;
  EXPECT_EQ(DM_DeriveOrientedValue(nullptr, &position), 1);
  EXPECT_EQ(DM_DeriveOrientedValue(&classA, nullptr), 1);
}

struct PairCase {
  DM_FEATURE_ID id;
  const PairRow* rows;
  uint16_t count;
};
const PairCase kPairs[] = {{320, kStaple, 16}, {341, kPunch, 6}};

TEST(FinishingPairs, SelectionAndDeviceCodeAreExactInverses) {
  for (const PairCase& pair : kPairs) {
    for (const Sheet& sheet : kSheets) {
      for (uint16_t selection = 0; selection < pair.count; ++selection) {
        const PairRow& row = pair.rows[selection];
        const bool classFree = row.classA == row.classB;
        DM_FINISHING_STATE state = StateOf(sheet, selection, 0);
        uint16_t code = 0xEEEE;
        const int result = DM_MapSelectionToDeviceCode(pair.id, &state, &code);
        if (!classFree && sheet.pageClass == PageClass::kNone) {
          EXPECT_EQ(result, 1) << pair.id << " " << selection;
          EXPECT_EQ(code, 0xEEEE);
          continue;
        }
        ASSERT_EQ(result, 0) << pair.id << " " << selection;
        EXPECT_EQ(code, sheet.pageClass == PageClass::kB ? row.classB : row.classA) << pair.id << " " << selection;
        state.mappedValue = code;
        uint16_t back = 0xEEEE;
        ASSERT_EQ(DM_DeriveOrientedPairValue(pair.id, &state, &back), 0) << pair.id << " " << code;
        EXPECT_EQ(back, selection) << pair.id << " " << code;
      }
    }
  }
}

TEST(FinishingPairs, Failures) {
  const Sheet portrait = kSheets[0];
  struct Case {
    DM_FEATURE_ID id;
    bool forward;
    uint16_t value;
  } cases[] = {
      {320, true, 16},      {320, true, 0xFFFF},  {341, true, 6},       {341, true, 15},
      {320, false, 0x0102}, {320, false, 0x0304}, {320, false, 0x0D0D}, {341, false, 0x0102},
      {341, false, 0x0909}, {267, true, 1},       {326, true, 1},       {267, false, 0},
  };
  for (const Case& c : cases) {
    const DM_FINISHING_STATE state = StateOf(portrait, c.value, c.value);
    uint16_t out = 0xEEEE;
    const int result = c.forward ? DM_MapSelectionToDeviceCode(c.id, &state, &out)
                                 : DM_DeriveOrientedPairValue(c.id, &state, &out);
    EXPECT_EQ(result, 1) << c.id << " " << c.value;
    EXPECT_EQ(out, 0xEEEE);
  }
  // A code of the other class's column only fails in this class.
  DM_FINISHING_STATE state = StateOf(portrait, 0, 0x0203);  // class B's code for 2
  uint16_t out = 0;
  ASSERT_EQ(DM_DeriveOrientedPairValue(320, &state, &out), 0);
  EXPECT_EQ(out, 8);  // class A's 8
  state.mappedValue = 0x0C0C;
  ASSERT_EQ(DM_DeriveOrientedPairValue(320, &state, &out), 0);
  EXPECT_EQ(out, 14);
  EXPECT_EQ(DM_MapSelectionToDeviceCode(320, nullptr, &out), 1);
  EXPECT_EQ(DM_MapSelectionToDeviceCode(320, &state, nullptr), 1);
  EXPECT_EQ(DM_DeriveOrientedPairValue(320, nullptr, &out), 1);
  EXPECT_EQ(DM_DeriveOrientedPairValue(320, &state, nullptr), 1);
}

TEST(FinishingPairs, MatchOrientationRule) {
  const DM_ORIENTATION_RULE rules[] = {
      {1, DM_PAGE_CLASS_DOUBLE, 12, 11},
      {1, DM_PAGE_CLASS_SINGLE, 22, 21},
      {2, 7, 32, 31},  // a broken rule ends the walk for its orientation
      {2, DM_PAGE_CLASS_SINGLE, 42, 41},
      {3, DM_RULE_END, 52, 51},
      {3, DM_PAGE_CLASS_SINGLE, 62, 61},  // never reached
  };
  struct Case {
    int column;
    uint16_t orientation;
    uint16_t pagesPerSheet;
    int result;
    uint16_t value;
  } cases[] = {
      {1, 1, 2, 0, 11},  {2, 1, 8, 0, 12},  {1, 1, 16, 0, 21}, {2, 1, 4, 0, 22},
      {1, 1, 6, 1, 0},   {1, 2, 1, 1, 0},   {1, 3, 1, 1, 0},   {0, 1, 2, 1, 0},
      {3, 1, 2, 1, 0},   {1, 4, 1, 1, 0},
  };
  for (const Case& c : cases) {
    DM_FINISHING_STATE state = {};
    state.orientation = c.orientation;
    state.pagesPerSheet = c.pagesPerSheet;
    uint16_t value = 0;
    EXPECT_EQ(DM_MatchOrientationRule(c.column, rules, &state, &value), c.result)
        << c.column << " " << c.orientation << "/" << c.pagesPerSheet;
    EXPECT_EQ(value, c.value);
  }
  DM_FINISHING_STATE state = {1, 2, 0, 0};
  uint16_t value = 0;
  EXPECT_EQ(DM_MatchOrientationRule(1, nullptr, &state, &value), 1);
  EXPECT_EQ(DM_MatchOrientationRule(1, rules, nullptr, &value), 1);
  EXPECT_EQ(DM_MatchOrientationRule(1, rules, &state, nullptr), 1);
}

}  // namespace
