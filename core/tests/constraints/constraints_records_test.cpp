// The description's constraint records: trigger passes, type-7 groups and
// connectors, type-8 records, conditions and their operators, the mode
// filter, the pending check of the defaults builder, actions with their
// placeholders, and the resolver's set, out list and watch list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints_internal.h"
#include "constraints_test_support.h"

namespace {

using cst_test::ConstraintTest;
using cst_test::Fired;
using cst_test::Fired2;
using cst_test::Related;
using Ids = std::vector<WORD>;

// Records on the feature record of 266 (each answering its own code), a
// type-8 record on 265, a feature 410 whose own record is always in
// conflict, and features with defaults for the action placeholders.
const char kRecords[] = R"(
array 1 { type u16 elements [3 4] }
array 2 { type u16 elements [4 5 6] }
array 3 { type u16 elements [4 6] }

constraint1 noval_op1 { condition { op 1 feature 266 } action 5 flagged [ { op 2 feature 262 flag 4 } ] }
constraint1 noval_op0 { condition { op 0 feature 266 } action 2 flagged [ { op 2 feature 262 flag 4 } ] }
constraint1 noval_op2 { condition { op 2 feature 266 } action 4 flagged [ { op 2 feature 262 flag 4 } ] }
constraint1 in_array { condition { op 1 feature 266 value array 1 } action 9 flagged [ { op 2 feature 265 flag 4 } ] }
constraint1 unconditional { condition { op 1 feature 266 value u16 77 } action 3 }
constraint1 above_ten { condition { op 5 feature 266 value u16 10 } action 12 flagged [ { op 2 feature 389 flag 4 } ] }
constraint1 always_one { condition { op 0 feature 410 } action 1 }
constraint1 actions {
  condition { op 0 feature 333 }
  action 0
  items [ { feature 262 value u16 0x8000 } { feature 8 value i16 -32767 } { feature 389 value u16 12 } ]
}
constraint1 actions3 { condition { op 0 feature 333 } action 3 items [ { feature 389 value u16 99 } { feature 410 value u16 2 } ] }
constraint1 no_actions { condition { op 0 feature 333 } action 0 }
constraint1 bad_action { condition { op 0 feature 333 } action 0 items [ { feature 389 value u32 5 } ] }

constraint2 other_than_five { condition { op 1 feature 265 value u16 5 } action 7 flagged [ { op 0 feature 262 flag 4 } ] }

feature 266 {
  name "Selection" display 2 default 1
  constraints1 [noval_op1 noval_op0 noval_op2 in_array unconditional above_ten]
  option { name "One" value u16 1 }
}
feature 265 { name "Tray" display 2 default 1 constraints2 [other_than_five] option { name "Five" value u16 5 } }
feature 410 {
  name "Second paper" display 2 default 1 constraints1 [always_one]
  option { name "One" value u16 1 }
  option { name "Two" value u16 2 }
}
feature 262 { name "Output" display 2 default 2 option { name "A" value u16 9 } option { name "B" value u16 267 } }
feature 8 { name "Paper" display 2 default 1 option { name "A4" value i16 9 } option { name "Letter" value i16 1 } }
feature 333 { name "Fourth" display 2 default 1 constraints1 [actions actions3 no_actions bad_action] option { name "x" value u16 1 } }
)";

class RecordsTest : public ConstraintTest {
 protected:
  void SetUp() override {
    ConstraintTest::SetUp();
    Load(kRecords);
  }

  CST_STATUS ResolveOwnRecord(DM_FEATURE_ID id, int64_t value, Ids* out) {
    DM_VALUE_SLOT slot{};
    slot.i = value;
    WORD* ids = nullptr;
    const CST_STATUS s = CST_ResolveFeatureChange(CST_MODE_ALL, printer_, model_.m, devmode_, second_, nullptr, id,
                                                  DMT_UINT16, slot.b, set_, &ids, 1);
    *out = cst_test::TakeOut(ids);
    return s;
  }

  DDD_RECORD* FeatureRecord(DM_FEATURE_ID id) {
    DWORD type = 0;
    DDD_RECORD* r = nullptr;
    EXPECT_EQ(DDD_OK, DDD_ReadFeatureRecord(DDD_MODE_FULL, model_->mainReader, model_->linkedReader, id, nullptr,
                                            &type, &r));
    return r;
  }
};

TEST_F(RecordsTest, TriggerPassesDecideWhichRecordsFire) {
  struct Case {
    int64_t value;
    Ids fired;
    SHORT code;
    Ids related;
    Ids out;
  } cases[] = {
      // Record 1 (operator 1 without values) is never evaluated, 2 and 3
      // (operators 0 and 2 without values) are evaluated once, 5 has no
      // conditions and fires whatever its trigger values.
      {1, {2, 3, 5}, 2, {262, 389}, {262, 266}},
      // 4 holds for 3 and 4 through the 16-bit lookup among its values.
      {3, {2, 3, 4, 5}, 2, {262, 265, 389}, {262, 265, 266}},
      {4, {2, 3, 4, 5}, 2, {262, 265, 389}, {262, 265, 266}},
      {5, {2, 3, 5}, 2, {262, 389}, {262, 266}},
      // 6 (operator 5 against 10) adds code 12, which outranks 2.
      {11, {2, 3, 5, 6}, 12, {262, 389}, {262, 389, 266}},
  };
  for (const Case& c : cases) {
    Ids out;
    ASSERT_EQ(CST_OK, ResolveOwnRecord(266, c.value, &out)) << c.value;
    EXPECT_EQ(c.fired, Fired(set_)) << c.value;
    EXPECT_EQ(c.code, set_->code) << c.value;
    EXPECT_EQ(c.related, Related(set_)) << c.value;
    EXPECT_EQ(c.out, out) << c.value;
    EXPECT_EQ(0u, set_->reserved);
  }
}

TEST_F(RecordsTest, WithoutAValueThePresentSettingIsTested) {
  SetNumber(266, DMT_UINT16, 11);
  std::vector<WORD> out;
  ASSERT_EQ(CST_OK, Resolve(CST_MODE_ALL, 266, DMT_UINT16, nullptr, &out));
  EXPECT_EQ((Ids{2, 3, 5, 6}), Fired(set_));
  EXPECT_EQ(12, set_->code);
  EXPECT_EQ((Ids{262, 389, 266}), out);
}

TEST_F(RecordsTest, TypeEightRecordFiresWhenItsItemDoesNotHold) {
  struct Case {
    int64_t setting;
    int64_t value;
    Ids fired;
    SHORT code;
  } cases[] = {
      {1, 5, {1}, 7},  // the new value is the trigger's, the settings hold another
      {5, 5, {}, 0},   // the settings hold it already
      {1, 6, {}, 0},   // the trigger's value test fails
  };
  for (const Case& c : cases) {
    SetNumber(265, DMT_UINT16, c.setting);
    Ids out;
    ASSERT_EQ(CST_OK, ResolveOwnRecord(265, c.value, &out));
    EXPECT_EQ(c.fired, Fired2(set_)) << c.setting << " -> " << c.value;
    EXPECT_TRUE(Fired(set_).empty());
    EXPECT_EQ(c.code, set_->code) << c.setting << " -> " << c.value;
    if (c.value == 5) {
      EXPECT_EQ((Ids{265}), Related(set_)) << "the trigger's feature is related";
      EXPECT_EQ((Ids{265}), out) << "its feature is in the out list, the changed one not twice";
    }
  }
}

// ---- conditions and their operators ----

DDD_ITEM Condition(BYTE op, DM_FEATURE_ID feature) {
  DDD_ITEM item{};
  item.hdr.type = DDD_SUB_ITEM;
  item.code = op;
  item.featureId = feature;
  return item;
}

TEST_F(RecordsTest, ConditionOperatorsAgainstTheSettings) {
  SetNumber(266, DMT_UINT16, 5);
  const CST_CONTEXT ctx = Context();
  const CST_CHANGE change{266, DMT_UINT16, nullptr};
  struct Case {
    BYTE op;
    int valueType;  // 0: no value; 128: the value array given as `value`
    int64_t value;
    WORD expected;
  } cases[] = {
      {1, 3, 5, 1},   {1, 3, 6, 0},   {0, 3, 5, 1},    {2, 3, 6, 1},   {2, 3, 5, 0},
      {3, 3, 6, 1},   {3, 3, 5, 0},   {4, 3, 5, 1},    {5, 3, 4, 1},   {5, 3, 5, 0},
      {6, 3, 6, 0},   {6, 3, 5, 1},
      {1, 0, 0, 0},   // operator 1 without values does not hold
      {2, 0, 0, 1},   // operator 2 without values holds
      {3, 0, 0, 2},   // any other operator without values is an error
      {0, 0, 0, 2},
      {1, 2, 5, 2},   // a value of another type cannot be compared
      {14, 3, 5, 2},  // nor with an operator that is not supported
      {1, 128, 2, 1}, // 5 is among 4 5 6
      {2, 128, 3, 1}, // 5 differs from every one of 4 6
      {2, 128, 2, 0}, // but not from every one of 4 5 6
      {3, 128, 3, 1}, // below one of them (6)
      {1, 128, 9, 2}, // a value array that is not there
  };
  for (const Case& c : cases) {
    DDD_ITEM item = Condition(c.op, 266);
    DM_VALUE_SLOT slot{};
    slot.i = c.value;
    if (c.valueType != 0) {
      item.hasValue = TRUE;
      item.value.type = static_cast<BYTE>(c.valueType);
      item.value.size = 2;
      item.value.count = 1;
      item.value.data = slot.b;
    }
    WORD reasons = 0xFFFF;
    EXPECT_EQ(c.expected, CST_EvaluateCondition(&ctx, &change, &item, nullptr, &reasons))
        << "op " << int(c.op) << " type " << c.valueType << " value " << c.value;
    EXPECT_EQ(0, reasons);
  }
  // A feature that lies in no range of the table does not hold.
  DDD_ITEM outside = Condition(2, 600);
  EXPECT_EQ(0, CST_EvaluateCondition(&ctx, &change, &outside, nullptr, nullptr));
  EXPECT_EQ(2, CST_EvaluateCondition(&ctx, &change, nullptr, nullptr, nullptr));
}

TEST_F(RecordsTest, TestValueConditionReadsTheSetting) {
  SetNumber(266, DMT_UINT16, 5);
  const CST_CONTEXT ctx = Context();
  const uint16_t five = 5;
  const uint16_t six = 6;
  const CST_CHANGE a{266, DMT_UINT16, &five};
  const CST_CHANGE b{266, DMT_UINT16, &six};
  const CST_CHANGE c{266, DMT_INT16, &five};
  const CST_CHANGE d{600, DMT_UINT16, &five};
  EXPECT_EQ(9, CST_TestValueCondition(&ctx, &a));
  EXPECT_EQ(10, CST_TestValueCondition(&ctx, &b));
  EXPECT_EQ(7, CST_TestValueCondition(&ctx, &c));
  EXPECT_EQ(1, CST_TestValueCondition(&ctx, &d));
}

// ---- groups and connectors ----

struct Cond {
  bool holds;
  BYTE connector;
};

// A type-7 record whose conditions hold or not as given: each on its own
// feature (262, 265, 266, 389, 410, 411 in order), "differs" without values
// holds and "equals" without values does not.
struct GroupRecord {
  static constexpr DM_FEATURE_ID kFeatures[6] = {262, 265, 266, 389, 410, 411};
  std::vector<DDD_FLAGGED_ITEM> items;
  DDD_CONSTRAINT_RECORD record{};
  GroupRecord(const std::vector<Cond>& conds, WORD flags = 1) {
    for (size_t i = 0; i < conds.size(); ++i) {
      DDD_FLAGGED_ITEM f{};
      f.item = Condition(conds[i].holds ? CST_OP_NOT_EQUAL : CST_OP_EQUAL, kFeatures[i]);
      f.flag = conds[i].connector;
      items.push_back(f);
    }
    record.hdr.type = DDD_REC_CONSTRAINT1;
    record.condition = Condition(0, 333);
    record.actionFlags = flags;
    record.flaggedItems.count = static_cast<WORD>(items.size());
    record.flaggedItems.items = items.data();
  }
};

TEST_F(RecordsTest, GroupsAndConnectors) {
  const CST_CONTEXT ctx = Context();
  const CST_CHANGE change{333, DMT_UINT16, nullptr};
  DDD_RECORD* feature = FeatureRecord(333);
  ASSERT_NE(nullptr, feature);
  const bool T = true;
  const bool F = false;
  struct Case {
    std::vector<Cond> conds;
    WORD fires;
    Ids out;  // features of the groups that counted
  } cases[] = {
      {{{T, 4}}, 1, {262}},
      {{{T, 3}}, 1, {262}},
      {{{F, 4}}, 0, {}},
      {{{T, 0}, {T, 4}}, 1, {262, 265}},               // and
      {{{T, 1}, {F, 4}}, 0, {}},
      {{{F, 2}, {T, 4}}, 1, {265}},                    // or: the next alternative
      {{{T, 2}, {F, 4}}, 1, {262}},                    // or: the rest of the chain is skipped
      {{{F, 2}, {F, 4}}, 0, {}},
      {{{F, 2}, {T, 2}, {F, 4}}, 1, {265}},
      {{{F, 4}, {T, 4}}, 1, {265}},                    // the second group counts
      {{{F, 0}, {T, 4}, {T, 4}}, 1, {266}},            // a failed group skips to its end
      {{{T, 4}, {T, 3}}, 1, {262, 265}},               // two groups
      {{{T, 0}}, 0, {}},                               // a group without an end never counts
      {{{T, 2}, {T, 2}, {F, 0}, {T, 4}}, 1, {262, 389}},  // the chain's last member has no end
      {{{T, 0}, {F, 2}, {F, 4}, {T, 4}}, 1, {389}},
      {{{T, 2}}, 0, {}},                               // an or-chain at the end
  };
  for (const Case& c : cases) {
    GroupRecord g(c.conds);
    WORD room[CST_ROOM_OUT] = {};
    WORD* out = room;
    WORD count = 0;
    WORD reasons = 0;
    const WORD fires = cst::EvaluateRecordConditions(CST_MODE_ALL, 0, printer_, &ctx, &change, feature, &g.record,
                                                     &out, &count, &reasons);
    std::string name;
    for (const Cond& k : c.conds) name += std::string(k.holds ? "T" : "F") + std::to_string(k.connector) + " ";
    EXPECT_EQ(c.fires, fires) << name;
    EXPECT_EQ(c.out, cst_test::Ids(out, count)) << name;
    cst::FreeListBlock(out, room);
    // Without an out list the first counted group decides.
    reasons = 0;
    EXPECT_EQ(c.fires, cst::EvaluateRecordConditions(CST_MODE_ALL, 0, printer_, &ctx, &change, feature, &g.record,
                                                     nullptr, nullptr, &reasons))
        << name;
  }
  DDD_FreeRecord(&feature, -1);
}

TEST_F(RecordsTest, ModeFilterOfTheFlagsWord) {
  const CST_CONTEXT ctx = Context();
  const CST_CHANGE change{333, DMT_UINT16, nullptr};
  DDD_RECORD* feature = FeatureRecord(333);
  ASSERT_NE(nullptr, feature);
  struct Case {
    WORD flags;
    bool fires[5];  // modes 0, 1, 2, 3 and 7
  } cases[] = {
      {0x0001, {true, true, true, false, true}},
      {0x0101, {true, true, false, false, true}},
      {0x0201, {true, false, true, false, true}},
      {0x0301, {true, false, false, false, true}},
      {0x4001, {true, false, false, true, true}},
      {0x4101, {true, false, false, true, true}},
  };
  const int modes[5] = {0, 1, 2, 3, 7};
  for (const Case& c : cases) {
    GroupRecord g({{true, 4}}, c.flags);
    g.items[0].item.featureId = 411;  // no record of its own: the pending check of mode 1 passes
    for (int m = 0; m < 5; ++m) {
      WORD reasons = 0;
      EXPECT_EQ(c.fires[m] ? 1 : 0, cst::EvaluateRecordConditions(modes[m], 0, printer_, &ctx, &change, feature,
                                                                  &g.record, nullptr, nullptr, &reasons))
          << std::hex << c.flags << " mode " << modes[m];
    }
  }
  DDD_FreeRecord(&feature, -1);
}

TEST_F(RecordsTest, ModeOneSkipsGroupsWhoseFeaturesAreInConflict) {
  const CST_CONTEXT ctx = Context();
  const CST_CHANGE change{333, DMT_UINT16, nullptr};
  DDD_RECORD* feature = FeatureRecord(333);
  ASSERT_NE(nullptr, feature);
  // Feature 410 as it stands has a code-1 conflict (its own record).
  GroupRecord pending({{true, 4}});
  pending.items[0].item.featureId = 410;
  WORD reasons = 0;
  EXPECT_EQ(0, cst::EvaluateRecordConditions(CST_MODE_DEFAULTS, 0, printer_, &ctx, &change, feature,
                                             &pending.record, nullptr, nullptr, &reasons));
  EXPECT_EQ(1, cst::EvaluateRecordConditions(CST_MODE_ALL, 0, printer_, &ctx, &change, feature, &pending.record,
                                             nullptr, nullptr, &reasons));
  // A later group of clean features still counts.
  GroupRecord two({{true, 4}, {true, 4}});
  two.items[0].item.featureId = 410;
  two.items[1].item.featureId = 411;
  WORD room[CST_ROOM_OUT] = {};
  WORD* out = room;
  WORD count = 0;
  EXPECT_EQ(1, cst::EvaluateRecordConditions(CST_MODE_DEFAULTS, 0, printer_, &ctx, &change, feature, &two.record,
                                             &out, &count, &reasons));
  EXPECT_EQ((Ids{411}), cst_test::Ids(out, count));
  DDD_FreeRecord(&feature, -1);

  const WORD ids[] = {411, 410};
  EXPECT_EQ(1, cst::CheckPendingFeatures(printer_, &ctx, ids, 2));
  EXPECT_EQ(0, cst::CheckPendingFeatures(printer_, &ctx, ids, 1));
  EXPECT_EQ(0, cst::CheckPendingFeatures(printer_, &ctx, nullptr, 0));
}

// ---- the resolver ----

TEST_F(RecordsTest, ModeOneKeepsAPresentConflictWithoutACode) {
  // The present value of 410 is in conflict (code 1): in mode 1 a new value
  // is not tested; the present evaluation is handed back with code 0.
  std::vector<WORD> out;
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_DEFAULTS, 410, DMT_UINT16, 2, &out));
  EXPECT_EQ(0, set_->code);
  EXPECT_EQ((Ids{7}), Fired(set_));
  EXPECT_TRUE(out.empty());

  // Mode 0 tests the new value's option, which has no records.
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_ALL, 410, DMT_UINT16, 2, &out));
  EXPECT_EQ(0, set_->code);
  EXPECT_TRUE(Fired(set_).empty());
  // Without a value mode 1 evaluates the present value as any mode.
  ASSERT_EQ(CST_OK, Resolve(CST_MODE_DEFAULTS, 410, DMT_UINT16, nullptr, &out));
  EXPECT_EQ(1, set_->code);
  EXPECT_EQ((Ids{7}), Fired(set_));
}

TEST_F(RecordsTest, WatchListLimitsTheRecordCheck) {
  // A set from an earlier resolution.
  set_->code = 3;
  ASSERT_EQ(CST_OK, CST_ListAdd(999, CST_ROOM_RELATED, &set_->ids3, &set_->count3));
  const WORD unrelated[] = {262, 0};
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_ALL, 266, DMT_UINT16, 1, nullptr, unrelated));
  EXPECT_EQ(3, set_->code) << "left as it was";
  EXPECT_EQ((Ids{999}), Related(set_));

  const WORD related[] = {262, 999, 0};
  set_->code = 3;
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_ALL, 266, DMT_UINT16, 1, nullptr, related));
  EXPECT_EQ(0, set_->code) << "a related feature of the former set is watched: checked afresh";

  const WORD changed[] = {266, 0};
  SetNumber(266, DMT_UINT16, 11);
  ASSERT_EQ(CST_OK, Resolve(CST_MODE_ALL, 266, DMT_UINT16, nullptr, nullptr, changed));
  EXPECT_EQ(12, set_->code) << "the changed feature is watched";

  const WORD empty[] = {0};
  ASSERT_EQ(CST_OK, Resolve(CST_MODE_ALL, 266, DMT_UINT16, nullptr, nullptr, empty));
  EXPECT_EQ(12, set_->code) << "an empty watch list watches everything";
}

TEST_F(RecordsTest, FeatureWithoutRecordsOrRulesLeavesTheSetAlone) {
  set_->code = 8;
  ASSERT_EQ(CST_OK, CST_ResultAddFeature(0, set_, 42));
  std::vector<WORD> out{1};
  // 411 has no record in this description and no built-in rule.
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_ALL, 411, DMT_UINT16, 3, &out));
  EXPECT_EQ(8, set_->code);
  EXPECT_EQ((Ids{42}), Fired(set_));
  EXPECT_TRUE(out.empty());
}

TEST_F(RecordsTest, ResolverArguments) {
  DM_VALUE_SLOT v{};
  WORD* out = reinterpret_cast<WORD*>(1);
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(0, printer_, nullptr, devmode_, second_, nullptr, 266,
                                                       DMT_UINT16, v.b, set_, &out, 0));
  EXPECT_EQ(nullptr, out) << "no out list on failure";
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(0, printer_, model_.m, nullptr, second_, nullptr, 266,
                                                       DMT_UINT16, v.b, set_, nullptr, 0));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(0, printer_, model_.m, devmode_, nullptr, nullptr, 266,
                                                       DMT_UINT16, v.b, set_, nullptr, 0));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(0, printer_, model_.m, devmode_, second_, nullptr, 266,
                                                       DMT_UINT16, v.b, nullptr, nullptr, 0));
  set_->code = 6;
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(0, nullptr, model_.m, devmode_, second_, nullptr, 266,
                                                       DMT_UINT16, v.b, set_, nullptr, 0));
  EXPECT_EQ(0, set_->code) << "no printer: the set is cleared";
}

// ---- actions ----

TEST_F(RecordsTest, ActionsSetFeaturesAndResolvePlaceholders) {
  const CST_CONTEXT ctx = Context();
  SetNumber(389, DMT_UINT16, 0);
  SetNumber(410, DMT_UINT16, 1);
  DDD_RECORD* feature = FeatureRecord(333);
  ASSERT_NE(nullptr, feature);
  const CST_CHANGE change{333, DMT_UINT16, nullptr};

  // Every record of 333 fires (no conditions). "actions" writes the default
  // of 262 (its second option, 267), the default of feature 8 (9) and 12
  // into 389; "actions3" (flags word 3) skips 389, already changed, and
  // writes 410; the record with a value that does not fit 389 stops the
  // list with 1.
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* changed = room;
  WORD count = 0;
  EXPECT_EQ(CST_ERR_ARGUMENT,
            CST_CheckFeature(CST_MODE_ACTIONS, 0, 0, printer_, &ctx, &change, nullptr, feature, &changed, &count));
  EXPECT_EQ(267, GetNumber(262));
  EXPECT_EQ(9, GetNumber(8));
  EXPECT_EQ(12, GetNumber(389)) << "skipped by the flags word 3";
  EXPECT_EQ(2, GetNumber(410));
  EXPECT_EQ((Ids{262, 8, 389, 410}), cst_test::Ids(changed, count));
  cst::FreeListBlock(changed, room);
  DDD_FreeRecord(&feature, -1);
}

TEST_F(RecordsTest, ActionsOfFlagsThreeApplyToFeaturesNotChangedYet) {
  const CST_CONTEXT ctx = Context();
  DDD_RECORD* raw = nullptr;
  ASSERT_EQ(DDD_OK,
            DDD_ReadRecordByIndex(DDD_MODE_FULL, model_->mainReader, model_->linkedReader, DDD_REC_CONSTRAINT1, 9,
                                  &raw));
  const DDD_CONSTRAINT_RECORD* rec = reinterpret_cast<const DDD_CONSTRAINT_RECORD*>(raw);
  ASSERT_EQ(3, rec->actionFlags);
  EXPECT_EQ(4, cst::ApplyRuleActions(&ctx, rec, nullptr, nullptr)) << "a local list";
  EXPECT_EQ(99, GetNumber(389));
  EXPECT_EQ(2, GetNumber(410));
  DDD_RECORD* none = nullptr;
  ASSERT_EQ(DDD_OK,
            DDD_ReadRecordByIndex(DDD_MODE_FULL, model_->mainReader, model_->linkedReader, DDD_REC_CONSTRAINT1, 10,
                                  &none));
  EXPECT_EQ(3, cst::ApplyRuleActions(&ctx, reinterpret_cast<const DDD_CONSTRAINT_RECORD*>(none), nullptr, nullptr));
  DDD_FreeRecord(&none, -1);
  DDD_FreeRecord(&raw, -1);
}

TEST_F(RecordsTest, SetFeatureValueAndPlaceholders) {
  const CST_CONTEXT ctx = Context();
  const uint16_t tray = 7;
  const CST_CHANGE a{265, DMT_UINT16, &tray};
  EXPECT_EQ(CST_OK, CST_SetFeatureValue(&ctx, &a));
  EXPECT_EQ(7, GetNumber(265));
  const WCHAR* name = u"Stamp A";
  const CST_CHANGE t{297, DMT_TEXT, &name};
  EXPECT_EQ(CST_OK, CST_SetFeatureValue(&ctx, &t));
  const uint32_t on = 1;
  const CST_CHANGE b{1333, DMT_INT32, &on};
  EXPECT_EQ(CST_OK, CST_SetFeatureValue(&ctx, &b));
  EXPECT_EQ(1, GetNumber(1333));
  const CST_CHANGE wrongType{265, DMT_INT32, &on};
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_SetFeatureValue(&ctx, &wrongType));
  const CST_CHANGE block{265, DMT_BLOCK, &on};
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_SetFeatureValue(&ctx, &block));
  const CST_CHANGE none{265, DMT_UINT16, nullptr};
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_SetFeatureValue(&ctx, &none));

  struct Case {
    DM_FEATURE_ID id;
    DM_VALUE_TYPE type;
    uint16_t value;
    CST_STATUS status;
    uint16_t result;
  } cases[] = {
      {262, DMT_UINT16, 0x8000, CST_OK, 267},  // the feature's own default
      {262, DMT_UINT16, 0x8001, CST_OK, 9},    // the default of feature 8
      {8, DMT_INT16, 0x8000, CST_OK, 9},
      {262, DMT_UINT16, 0x7FFF, CST_OK, 0x7FFF},  // not a placeholder
      {262, DMT_UINT32, 0x8000, CST_OK, 0x8000},  // not a 16-bit type
      {389, DMT_UINT16, 0x8000, CST_ERR_ARGUMENT, 0x8000},  // no default to take
  };
  for (const Case& c : cases) {
    uint16_t v = c.value;
    EXPECT_EQ(c.status, CST_ResolveDefaultPlaceholder(&ctx, c.id, c.type, &v)) << c.id << " " << c.value;
    EXPECT_EQ(c.result, v) << c.id << " " << c.value;
  }
}

}  // namespace
