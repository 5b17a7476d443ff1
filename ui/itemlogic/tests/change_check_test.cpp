// The change check's table of check kinds and the range check: which kind
// a change gets, which typed values pass, and the bounds a refusal shows.
#include <gtest/gtest.h>

#include <set>

#include "ui/itemlogic/change_check.h"

namespace {

// The walk relies on a closing row whose featureId is 0, so 0 can never be a real feature here. A
// second row for the same feature fails the insert, and the pinned total of 66 must change with
// any row added or removed.
TEST(CheckKinds, TheTableHoldsEachFeatureOnceWithItsKinds) {
  std::set<uint16_t> seen;
  int rows = 0;
  for (const UI_CHECK_KIND_ROW* row = UI_CHECK_KIND_TABLE; row->featureId != 0; ++row) {
    EXPECT_TRUE(seen.insert(row->featureId).second) << row->featureId;
    ++rows;
  }
  EXPECT_EQ(66, rows);
  struct Case {
    uint16_t feature;
    int hasValue;
    uint16_t kind;
  } cases[] = {
      {12, 1, 12},   {12, 0, 12},   {1812, 1, 12}, {472, 1, 12},  {268, 1, 8},   {274, 1, 8},  {285, 1, 8},
      {1856, 1, 8},  {385, 1, 8},   {36865, 1, 16}, {272, 1, 16}, {296, 1, 68},  {296, 0, 36}, {321, 1, 100},
      {8, 1, 100},   {262, 1, 68},  {295, 1, 132}, {295, 0, 1},   {7, 1, 132},   {7, 0, 1},    {1333, 1, 36},
      {298, 0, 36},  {320, 1, 4},   {16, 0, 4},    {286, 1, 4},
  };
  // The kind can hang on whether the change carries a value: 296 gets 68 with one and 36 without,
  // while 12 gets 12 either way.
  for (const Case& c : cases) EXPECT_EQ(c.kind, UI_CheckKindOf(c.feature, c.hasValue)) << c.feature;
}

TEST(RangeCheck, FixedRangesWithoutAControlRange) {
  // Values are tested in stored units, but a refusal's bounds are the ones shown: 385 passes at 50
  // and 240 and is refused at 49 and 241 with the bounds 5 and 24.
  struct Case {
    uint16_t feature;
    uint16_t type;
    int32_t value;
    int32_t answer;
    int32_t lower, upper;
    uint16_t divisor;
  } cases[] = {
      {385, 3, 49, UI_CHG_CONFIRM, 5, 24, 1},  {385, 3, 50, UI_CHG_GO_ON, 0, 0, 0},
      {385, 3, 240, UI_CHG_GO_ON, 0, 0, 0},     {385, 3, 241, UI_CHG_CONFIRM, 5, 24, 1},
      {306, 3, 6, UI_CHG_CONFIRM, 7, 600, 1},   {359, 3, 24, UI_CHG_GO_ON, 0, 0, 0},
      {309, 2, -901, UI_CHG_CONFIRM, -900, 900, 10}, {311, 2, 900, UI_CHG_GO_ON, 0, 0, 0},
      {1856, 4, 10001, UI_CHG_CONFIRM, 0, 10000, 10}, {1856, 4, 0, UI_CHG_GO_ON, 0, 0, 0},
      {268, 2, 5, UI_CHG_ERROR, 0, 0, 0},
  };
  EVAL_CTX ctx = {};
  for (const Case& c : cases) {
    CHANGE_CHECK_INFO info = {};
    info.ctrlFlags = UI_CHK_FLAG_NO_RANGE;
    int32_t kind = 0;
    const FEATURE_VALUE change{c.feature, c.type, &c.value};
    EXPECT_EQ(c.answer, UI_CheckValueRange(&ctx, &change, &kind, &info)) << c.feature << " " << c.value;
    // Just an answer of UI_CHG_CONFIRM has its range compared, so the zeros in the other rows are
    // never read.
    if (c.answer != UI_CHG_CONFIRM) continue;
    EXPECT_EQ(UI_CONFIRM_RANGE, kind);
    EXPECT_EQ(c.lower, info.lower) << c.feature;
    EXPECT_EQ(c.upper, info.upper) << c.feature;
    EXPECT_EQ(c.divisor, info.divisor) << c.feature;
  }
  // No value: nothing to check.
  CHANGE_CHECK_INFO info = {};
  int32_t kind = 0;
  // A null value pointer differs from a value of 0, which 1856 accepts above.
  const FEATURE_VALUE none{385, 3, nullptr};
  EXPECT_EQ(UI_CHG_NOTHING, UI_CheckValueRange(&ctx, &none, &kind, &info));
}

}  // namespace
