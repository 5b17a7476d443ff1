// Window records and settings sets: the three sets and how revert and
// commit move between them, the per-window stores, the state's text, and
// control records with their current values.
#include <gtest/gtest.h>

#include <cstring>

#include "core/feature_table.h"
#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"

namespace {

using fwtest::PageWindowTest;

// Both helpers use the byte at offset 100 of the second block as a marker: the number in it tells
// which set the current values came from.
uint8_t FirstByte(const SETTINGS_SET& set) { return static_cast<const uint8_t*>(set.second)[100]; }
void SetFirstByte(SETTINGS_SET& set, uint8_t value) { static_cast<uint8_t*>(set.second)[100] = value; }

class SettingsTest : public ::testing::Test {
 protected:
  // The marker 1 is written before the record is created, because the record takes its saved
  // values from set_ at that moment. In the tests a 1 therefore stands for the saved set.
  void SetUp() override {
    ASSERT_TRUE(UI_SettingsInit(&set_));
    SetFirstByte(set_, 1);
    record_ = UI_CreateWindowRecord(nullptr, &state_, &set_, nullptr);
    ASSERT_NE(nullptr, record_);
  }
  void TearDown() override {
    // Takes the address of the pointer and clears it. The set passed in at creation still belongs
    // to the caller and is freed separately.
    UI_DestroyWindowRecord(&record_);
    EXPECT_EQ(nullptr, record_);
    UI_SettingsFree(&set_);
  }
  UI_SHEET_STATE state_ = {};
  SETTINGS_SET set_ = {};
  UI_SHEET* record_ = nullptr;
};

TEST_F(SettingsTest, RevertGoesToTheSavedSetUntilACommit) {
  EXPECT_FALSE(UI_SettingsValid(&record_->applied)) << "nothing applied yet";
  SetFirstByte(record_->current, 2);
  // Without force the committed values would be preferred, but nothing has been committed yet, so
  // the saved set and its 1 come back.
  UI_WndRevertSettings(record_, 0);
  EXPECT_EQ(1, FirstByte(record_->current));

  SetFirstByte(record_->current, 3);
  // The commit keeps the current values, marker 3, as the applied set. The 4 written afterwards is
  // therefore lost on the next revert without force.
  ASSERT_EQ(1, UI_WndCommitSettings(record_));
  SetFirstByte(record_->current, 4);
  UI_WndRevertSettings(record_, 0);
  EXPECT_EQ(3, FirstByte(record_->current)) << "after a commit the committed values come back";
  // Force passes over the applied set, although it is valid and holds 3, and returns to the 1 from
  // the start.
  UI_WndRevertSettings(record_, 1);
  EXPECT_EQ(1, FirstByte(record_->current)) << "force goes back to the saved set";
}

TEST_F(SettingsTest, CopiesCarryTheBlocksAndTheirSizes) {
  SETTINGS_SET source = {};
  ASSERT_TRUE(UI_SettingsInit(&source));
  // The block and its size are separate fields that must be set together. The last two bytes are
  // zero, so a copy that stopped at a terminator or lost the size would be noticed.
  source.blockB = GlobalAlloc(GPTR, 6);
  std::memcpy(source.blockB, "\x01\x02\x03\x04\x00\x00", 6);
  source.blockBSize = 6;
  ASSERT_EQ(1, UI_SettingsCopy(&record_->current, &source));
  ASSERT_NE(nullptr, record_->current.blockB);
  // Each set frees its own blocks, so a shared pointer would be released twice.
  EXPECT_NE(source.blockB, record_->current.blockB) << "a copy, not the same block";
  EXPECT_EQ(6u, record_->current.blockBSize);
  EXPECT_EQ(0, std::memcmp(record_->current.blockB, source.blockB, 6));
  EXPECT_EQ(nullptr, record_->current.blockA);
  // A source without a block leaves none.
  UI_SettingsFree(&source);
  ASSERT_TRUE(UI_SettingsInit(&source));
  ASSERT_EQ(1, UI_SettingsCopy(&record_->current, &source));
  // Copying replaces the whole set: the block left from the first copy must go, and its size with
  // it, even though the new source has nothing to put there.
  EXPECT_EQ(nullptr, record_->current.blockB);
  EXPECT_EQ(0u, record_->current.blockBSize);
  UI_SettingsFree(&source);
  EXPECT_EQ(0, UI_SettingsCopy(&record_->current, &source)) << "an empty source is no settings set";
}

TEST(SheetState, TextsBelow128AnsiBytesAreKept) {
  UI_SHEET_STATE state = {};
  ASSERT_EQ(1, UI_StateSetText(&state, u"first"));
  // 127 characters and the terminator fill 128 bytes exactly, so this is the longest text that
  // fits; one more is refused as a whole and not cut.
  const std::u16string long127(127, u'x');
  EXPECT_EQ(1, UI_StateSetText(&state, long127.c_str()));
  const std::u16string long128(128, u'y');
  EXPECT_EQ(0, UI_StateSetText(&state, long128.c_str()));
  LPWSTR text = nullptr;
  ASSERT_EQ(1, UI_StateGetTextBuffer(&state, &text));
  EXPECT_EQ(long127, std::u16string(text)) << "a refused text keeps the old one";
  EXPECT_EQ(-1, UI_StateGetGroupIndex(nullptr));
}

class RecordWindowTest : public PageWindowTest {};

// Two rows with different value counts: with two values there is a choice to be made, with one
// there is none. The test of current values depends on that difference.
const CTRL_VALUE kTwo[] = {{8, 3}, {262, 3}};
const CTRL_VALUE kOne[] = {{12, 3}};
const CTRL_DESC kRecordRows[] = {
    {1006, 2, kTwo, 1, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1011, 1, kOne, 4, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

TEST_F(RecordWindowTest, StoresKeepTheFirstEntryOfAKey) {
  MakePage(kRecordRows, 2);
  char a = 'a', b = 'b';
  // The answers are 0 for a new entry, 2 when the key is already there and -1 for a call that is
  // refused. A key is the pair of both numbers within one window's store.
  EXPECT_EQ(0, UI_WndStore(UI_STORE_EDIT_TEXTS, window_, 7, 1, &a));
  EXPECT_EQ(2, UI_WndStore(UI_STORE_EDIT_TEXTS, window_, 7, 1, &b));
  // The store hands back the very pointer it was given, and the second call under the same key has
  // not replaced it. To change an entry, remove it first.
  EXPECT_EQ(&a, UI_WndLookup(UI_STORE_EDIT_TEXTS, window_, 7, 1));
  EXPECT_EQ(0, UI_WndStore(UI_STORE_EDIT_TEXTS, window_, 7, 2, &b)) << "another sub-key is another entry";
  EXPECT_EQ(-1, UI_WndStore(UI_STORE_EDIT_TEXTS, window_, 8, 1, nullptr));
  EXPECT_EQ(-1, UI_WndStore(3, window_, 8, 1, &a)) << "stores 0 to 2 only";
  EXPECT_EQ(1, UI_WndRemove(UI_STORE_EDIT_TEXTS, window_, 7, 1));
  // Removing twice is harmless, but the answer tells the two apart. The entry with sub-key 2 is
  // untouched and is removed by the next line.
  EXPECT_EQ(0, UI_WndRemove(UI_STORE_EDIT_TEXTS, window_, 7, 1));
  EXPECT_EQ(1, UI_WndRemove(UI_STORE_EDIT_TEXTS, window_, 7, 2));
}

TEST_F(RecordWindowTest, ControlRecordsAndCurrentValues) {
  MakePage(kRecordRows, 2);
  const CTRL_DESC* two = &kRecordRows[0];
  const CTRL_DESC* one = &kRecordRows[1];
  // A one-value row has value 0 current even before it has a record.
  EXPECT_EQ(0, UI_CtrlGetCurIndex(window_, one));
  // -1 means that there is no record, while UI_NO_CURRENT, after the creation below, means that
  // the record exists and no value has been chosen. Callers must not treat the two as one.
  EXPECT_EQ(-1, UI_CtrlGetCurIndex(window_, two));
  ASSERT_EQ(0, UI_CreateCtrlRecord(window_, two, record_->ctrlRecords));
  EXPECT_EQ(2, UI_CreateCtrlRecord(window_, two, record_->ctrlRecords));
  EXPECT_EQ(UI_NO_CURRENT, UI_CtrlGetCurIndex(window_, two));
  EXPECT_EQ(nullptr, UI_CtrlCurItemRec(window_, two));
  EXPECT_EQ(0u, UI_CtrlGetCurValueId(window_, two));
  EXPECT_EQ(0, UI_CtrlSetCurIndex(window_, two, 2)) << "an index at the value count is refused";
  // The refused index has not changed the record.
  EXPECT_EQ(UI_NO_CURRENT, UI_CtrlGetCurIndex(window_, two));
  ASSERT_EQ(1, UI_CtrlSetCurIndex(window_, two, 1));
  // Index 1 picks the second entry of kTwo, feature 262. The item record below belongs to the same
  // value.
  EXPECT_EQ(262u, UI_CtrlGetCurValueId(window_, two));
  ITEM_REC* item = UI_CtrlCurItemRec(window_, two);
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(262, item->featureId);
  // The current value and the item matched within it are kept apart: choosing a value does not
  // choose an item.
  EXPECT_EQ(-1, UI_CtrlGetCurItemIndex(window_, two)) << "no item matched yet";
  EXPECT_EQ(-1, UI_CtrlGetItemState(window_, two, 2));
  EXPECT_EQ(1, UI_DestroyCtrlRecord(window_, two->ctrlId, record_->ctrlRecords));
  // The second call finds nothing and answers 0, so a record is destroyed just once.
  EXPECT_EQ(0, UI_DestroyCtrlRecord(window_, two->ctrlId, record_->ctrlRecords));
  EXPECT_EQ(-1, UI_CreateCtrlRecord(window_, nullptr, record_->ctrlRecords));
}

TEST_F(RecordWindowTest, EvaluationRecordsAndFeatureStates) {
  MakePage(kRecordRows, 2);
  // The record is made for feature 8 with three items, so item indexes 0 to 2 are valid and 3
  // yields null.
  ASSERT_EQ(0, UI_CreateEvalRecord(window_, 8, 3));
  EXPECT_EQ(2, UI_CreateEvalRecord(window_, 8, 3));
  FEATURE_EVAL* eval = UI_FindEvalRecord(window_, 8);
  ASSERT_NE(nullptr, eval);
  EXPECT_EQ(3, eval->itemCount);
  EXPECT_NE(nullptr, UI_EvalItemSet(eval, 2));
  EXPECT_EQ(nullptr, UI_EvalItemSet(eval, 3));
  // Started at -1 so that the 0 read below is known to come from the new record.
  int16_t state = -1;
  int32_t value = -1;
  ASSERT_EQ(1, UI_GetFeatureState(window_, 8, &state, &value));
  EXPECT_EQ(0, state);
  ASSERT_EQ(1, UI_SetFeatureState(window_, 8, 15));
  ASSERT_EQ(1, UI_GetFeatureState(window_, 8, &state, &value));
  EXPECT_EQ(15, state);
  ASSERT_EQ(1, UI_SetItemValueState(window_, 8, 1, 6));
  // The item's state, 6, is stored beside the feature's own state, 15, and is read by a separate
  // call.
  ASSERT_EQ(1, UI_GetItemValueState(window_, 8, 1, &state, &value));
  EXPECT_EQ(6, state);
  EXPECT_EQ(0, UI_GetFeatureState(window_, 9, &state, &value)) << "no record, no state";
  EXPECT_EQ(1, UI_DropCachedEntry(9, record_->evalRecords)) << "dropping what is absent is fine";
  // The record pointer is passed along with the key; after this call eval must not be used, and a
  // lookup of the feature finds nothing.
  UI_DestroyEvalRecord(8, record_->evalRecords, eval);
  EXPECT_EQ(nullptr, UI_FindEvalRecord(window_, 8));
}

}  // namespace
