// Defaults of every feature and the checks of single values, with the
// installed sample printer.
#include <cstring>

#include "core/admin_settings.h"
#include "core/dm_defaults.h"
#include "dm_defaults_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Get;
using dm_test::GetText;
using dm_test::Set;

class Defaults : public dm_test::SamplePrinterTest {};

TEST(DefaultTable, GroupsHoldTheirEntriesInWalkingOrder) {
  // area, first ID, last ID, entries
  struct Group {
    DM_AREA area;
    DM_FEATURE_ID first, last;
    DWORD count;
  };
  const Group groups[DM_DEFAULT_GROUP_COUNT] = {
      {2, 4097, 4371, 83}, {2, 4609, 4640, 32}, {2, 5121, 5207, 77}, {2, 5633, 8215, 215}, {0, 1, 25, 23},
      {0, 257, 303, 45},   {0, 304, 351, 34},   {0, 352, 399, 36},   {0, 400, 447, 27},    {0, 448, 483, 36},
      {0, 1281, 1376, 95}, {1, 1793, 1879, 86}, {1, 2305, 2560, 256},
  };
  DWORD handlers = 0;
  for (DWORD g = 0; g < DM_DEFAULT_GROUP_COUNT; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    const DM_FEATURE_ENTRY* entries = nullptr;
    DWORD count = 0;
    DM_AREA area = 9;
    ASSERT_TRUE(DM_GetDefaultGroup(g, &entries, &count, &area));
    EXPECT_EQ(groups[g].area, area);
    EXPECT_EQ(groups[g].count, count);
    for (DWORD i = 0; i < count; ++i) {
      const DM_FEATURE_ID id = entries[i].id;
      EXPECT_GE(id, groups[g].first);
      EXPECT_LE(id, groups[g].last);
      // Every entry is a setting of the table, in the group's area.
      DM_AREA featureArea = 9;
      DM_VALUE_TYPE stored = 0;
      DM_LookupFeature(id, &stored, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &featureArea);
      EXPECT_NE(0, stored) << "feature " << id;
      EXPECT_EQ(area, featureArea) << "feature " << id;
      EXPECT_EQ(&entries[i], DM_FindFeatureEntry(id)) << "feature " << id;
      if (entries[i].handler) ++handlers;
    }
  }
  EXPECT_EQ(95u, handlers);
  EXPECT_FALSE(DM_GetDefaultGroup(13, nullptr, nullptr, nullptr));

  // The tray settings walk paper first; the custom slots come last but one.
  const DM_FEATURE_ENTRY* tray = nullptr;
  DWORD count = 0;
  ASSERT_TRUE(DM_GetDefaultGroup(3, &tray, &count, nullptr));
  EXPECT_EQ(8201, tray[0].id);
  EXPECT_EQ(6145, tray[7].id);
  EXPECT_EQ(6220, tray[22].id);
  EXPECT_EQ(5889, tray[count - 68].id);
  EXPECT_EQ(8215, tray[count - 1].id);

  // IDs without an entry: the halves of the resolution pair, the gaps the
  // defaults leave out, and IDs of no group.
  for (DM_FEATURE_ID id : {20, 21, 304, 309, 362, 372, 442, 1295, 1879, 5633, 6190, 6294, 600, 0}) {
    EXPECT_EQ(nullptr, DM_FindFeatureEntry(id)) << "feature " << id;
  }
}

TEST_F(Defaults, FreshDeviceModeHoldsTheIdentityAndTheModelsDefaults) {
  Buffers b;
  memset(b.d(), 0xAB, DM_FULL_SIZE);  // the fill clears what was there
  Fill(&b);
  // feature, value
  const std::pair<DM_FEATURE_ID, int64_t> numbers[] = {
      {2, 1025},   {3, 21024},  {4, 220},   {5, 1384},   {6, 0x0781FF13}, {7, 1},     {8, 9},
      {9, 2970},   {10, 2100},  {11, 100},  {12, 1},     {13, 7},         {14, 0x02580258},
      {15, 2},     {17, 3},     {18, 1},    {22, 1},     {24, 0},         {257, 21024}, {258, 8642},
      {262, 267},  {265, 7},    {270, 2},   {295, 1},    {1793, 21024},   {8202, 5452}, {8203, 8642},
      {8204, 21024}, {5889, 2100}, {5908, 2100}, {5909, 2970}, {5928, 2970}, {439, 0},
  };
  for (const auto& n : numbers) EXPECT_EQ(n.second, Get(n.first, b.d(), b.s())) << "feature " << n.first;
  EXPECT_EQ(kPrinter, GetText(1, b.d(), b.s()));
  EXPECT_EQ("A4", GetText(19, b.d(), b.s()));
  EXPECT_EQ("OC-MFP C45", GetText(259, b.d(), b.s()));
  EXPECT_EQ("", GetText(298, b.d(), b.s()));
  EXPECT_EQ("Custom1", GetText(5929, b.d(), b.s()));
  EXPECT_EQ("Custom20", GetText(5948, b.d(), b.s()));
  // The administrator's enforced options (Special1) are the defaults.
  EXPECT_EQ(1, Get(4103, b.d(), b.s())) << "duplex unit";
  EXPECT_EQ(1, Get(4099, b.d(), b.s())) << "hard disk";
  // A filled device mode is the driver's own.
  EXPECT_EQ(1, DM_ValidateIdentity(model_, b.d(), b.s()));
}

TEST_F(Defaults, LongDeviceNamesAreCutToThirtyOneCharacters) {
  Buffers b;
  ASSERT_EQ(1, DM_FillDefaults(model_, b.d(), b.s(), u"A printer name of forty characters ....."));
  EXPECT_EQ("A printer name of forty charact", GetText(1, b.d(), b.s()));
  ASSERT_EQ(1, DM_FillDefaults(model_, b.d(), b.s(), nullptr));
  EXPECT_EQ("", GetText(1, b.d(), b.s()));
}

TEST_F(Defaults, EachBufferIsFilledAlone) {
  Buffers b;
  // Without a second buffer the groups of the second buffer are left out.
  ASSERT_EQ(1, DM_FillDefaults(model_, b.d(), nullptr, nullptr));
  EXPECT_EQ(1025, Get(2, b.d(), nullptr));
  EXPECT_EQ(21024, Get(1793, b.d(), nullptr));
  EXPECT_EQ(std::vector<uint8_t>(DM_SECOND_SIZE), b.second);

  Buffers c;
  ASSERT_EQ(1, DM_FillDefaults(model_, nullptr, c.s(), nullptr));
  EXPECT_EQ(5452, Get(8202, nullptr, c.s()));
  EXPECT_EQ("Custom1", GetText(5929, nullptr, c.s()));
  EXPECT_EQ(std::vector<uint8_t>(DM_FULL_SIZE), c.dm);
}

TEST_F(Defaults, SingleDefaultsByIdAndTheirRelease) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT value{};
  // A text of the model, handed out and freed.
  ASSERT_EQ(DM_DEFAULT_VALUE_FOUND, DM_GetDefaultValue(model_, 19, &type, &length, &value));
  EXPECT_EQ(DMT_TEXT, type);
  EXPECT_EQ(6, length);
  EXPECT_EQ("A4", dm_test::U8(static_cast<const WCHAR*>(value.p)));
  EXPECT_EQ(1, DM_FreeDefaultValue(19, &value, type));
  // A number of the model.
  ASSERT_EQ(DM_DEFAULT_VALUE_FOUND, DM_GetDefaultValue(model_, 270, &type, &length, &value));
  EXPECT_EQ(2u, value.u);
  EXPECT_EQ(2, length);
  // The fixed default of the second buffer's size.
  ASSERT_EQ(DM_DEFAULT_VALUE_FOUND, DM_GetDefaultValue(model_, 8202, &type, &length, &value));
  EXPECT_EQ(DMT_UINT16, type);
  EXPECT_EQ(5452u, value.u);
  // A feature the description has no record for, and IDs without an entry.
  EXPECT_EQ(DM_DEFAULT_VALUE_NONE, DM_GetDefaultValue(model_, 4609, &type, &length, &value));
  EXPECT_EQ(DM_DEFAULT_VALUE_ERROR, DM_GetDefaultValue(model_, 20, &type, &length, &value));
  EXPECT_EQ(DM_DEFAULT_VALUE_ERROR, DM_GetDefaultValue(model_, 600, &type, &length, &value));
  // Model defaults need a model; the driver's own do not.
  EXPECT_EQ(DM_DEFAULT_VALUE_ERROR, DM_GetDefaultValue(nullptr, 7, &type, &length, &value));
  EXPECT_EQ(DM_DEFAULT_VALUE_FOUND, DM_GetDefaultValue(nullptr, 2, &type, &length, &value));
  EXPECT_EQ(1025u, value.u);
}

TEST_F(Defaults, ResetToDefaultWritesOneFeature) {
  Buffers b;
  Fill(&b);
  Set(7, b.d(), b.s(), 2);
  Set(4609, b.d(), b.s(), 1);
  EXPECT_EQ(1, DM_ResetToDefault(model_, b.d(), 7, b.s()));
  EXPECT_EQ(1, Get(7, b.d(), b.s()));
  // No default: nothing written, not a failure.
  EXPECT_EQ(1, DM_ResetToDefault(model_, b.d(), 4609, b.s()));
  EXPECT_EQ(1, Get(4609, b.d(), b.s()));
  // No entry, and a buffer that is missing for the feature.
  EXPECT_EQ(0, DM_ResetToDefault(model_, b.d(), 20, b.s()));
  EXPECT_EQ(0, DM_ResetToDefault(model_, b.d(), 8202, nullptr));
}

TEST_F(Defaults, PutValueTakesTheLengthFromTheValue) {
  Buffers b;
  DM_VALUE_SLOT slot{};
  slot.p = u"Letter";
  EXPECT_EQ(1, DM_PutValue(19, b.d(), b.s(), -1, DMT_TEXT, &slot));
  EXPECT_EQ("Letter", GetText(19, b.d(), b.s()));
  slot.u = 3;
  EXPECT_EQ(1, DM_PutValue(8, b.d(), b.s(), -1, DMT_INT16, &slot));
  EXPECT_EQ(3, Get(8, b.d(), b.s()));
  EXPECT_EQ(0, DM_PutValue(8, b.d(), b.s(), 4, DMT_INT16, &slot)) << "a length that is not the type's";
  EXPECT_EQ(0, DM_PutValue(8, b.d(), b.s(), -1, DMT_INT16, nullptr));
}

TEST_F(Defaults, IdentityChecksOfTheSizes) {
  Buffers b;
  Fill(&b);
  // feature, value, valid
  const struct {
    DM_FEATURE_ID id;
    int64_t value;
    int valid;
  } cases[] = {
      {4, 220, 1},   {4, 212, 1},  {4, 1604, 1}, {4, 188, 0},     {5, 1384, 1},  {5, 5676, 1},
      {5, 5652, 0},  {2, 1025, 1}, {2, 1024, 0}, {257, 21024, 1}, {257, 16388, 0},
  };
  for (const auto& c : cases) {
    Buffers t = b;
    Set(c.id, t.d(), t.s(), c.value);
    EXPECT_EQ(c.valid, DM_ValidateValue(model_, c.id, t.d(), t.s(), DM_OP_CHECK)) << c.id << " = " << c.value;
    EXPECT_EQ(c.valid, DM_ValidateIdentity(model_, t.d(), t.s())) << c.id << " = " << c.value;
  }
  Buffers t = b;
  dm_test::SetText(259, t.d(), t.s(), "OC-MFP C55");
  EXPECT_EQ(0, DM_ValidateIdentity(model_, t.d(), t.s()));
  EXPECT_EQ(0, DM_ValidateIdentity(model_, nullptr, t.s()));
  EXPECT_EQ(0, DM_ValidateIdentity(nullptr, b.d(), b.s())) << "the model name needs the model";
}

TEST_F(Defaults, ChecksOfStoredAndIncomingValues) {
  Buffers b;
  Fill(&b);
  // feature, value, operation 2 (stored), operation 16 (from a caller)
  const struct {
    DM_FEATURE_ID id;
    int64_t value;
    int stored;
    int incoming;
  } cases[] = {
      {12, 1, 1, 1},   {12, 999, 1, 1},  {12, 1000, 0, 1}, {12, 0, 0, 0},  {12, -3, 0, 0},
      {7, 2, 1, 1},    {7, 3, 0, 0},     {11, 1, 1, 1},    {11, 0, 0, 0},  {15, 1, 1, 1},
      {15, 3, 0, 0},   {17, 4, 1, 1},    {17, 5, 0, 0},    {18, 1, 1, 1},  {18, 2, 0, 0},
      {22, 4, 1, 1},   {22, 5, 0, 0},    {23, 2, 1, 1},    {23, 0, 0, 0},
      // the model checks these stored values: options of the description
      {8, 9, 1, 0},    {8, 4, 0, 0},     {13, 257, 1, 1},  {13, 99, 0, 1}, {13, 0, 0, 0},
      {16, 2, 1, 1},   {16, 4, 0, 0},    {24, 3, 1, 1},    {24, 7, 0, 1},  {14, 0x04B004B0, 1, 1},
      {14, 0x012C012C, 0, 0},
  };
  for (const auto& c : cases) {
    Buffers t = b;
    Set(c.id, t.d(), t.s(), c.value);
    EXPECT_EQ(c.stored, DM_ValidateValue(model_, c.id, t.d(), t.s(), DM_OP_CHECK)) << c.id << " = " << c.value;
    EXPECT_EQ(c.incoming, DM_ValidateValue(model_, c.id, t.d(), t.s(), DM_OP_CHECK_INPUT))
        << c.id << " = " << c.value;
  }
  // Values that cannot be read, IDs without an entry.
  EXPECT_EQ(0, DM_ValidateValue(model_, 8202, b.d(), nullptr, DM_OP_CHECK));
  EXPECT_EQ(0, DM_ValidateValue(model_, 20, b.d(), b.s(), DM_OP_CHECK));
  // Features whose check column is empty fail the check.
  EXPECT_EQ(0, DM_ValidateValue(model_, 9, b.d(), b.s(), DM_OP_CHECK));
}

TEST_F(Defaults, TheAdministratorCanLetPaperSourceAndCollatePass) {
  // Form database mode on in the settings and the merge values of bin and
  // collate 1 (the sample's settings file): any value passes.
  Buffers b;
  Fill(&b);
  Set(13, b.d(), b.s(), 99);
  Set(18, b.d(), b.s(), 5);
  EXPECT_EQ(0, DM_ValidateValue(model_, 13, b.d(), b.s(), DM_OP_CHECK));
  EXPECT_EQ(0, DM_ValidateValue(model_, 18, b.d(), b.s(), DM_OP_CHECK));
  Set(5201, b.d(), b.s(), 1);
  EXPECT_EQ(1, DM_ValidateValue(model_, 13, b.d(), b.s(), DM_OP_CHECK));
  EXPECT_EQ(1, DM_ValidateValue(model_, 18, b.d(), b.s(), DM_OP_CHECK));
}

}  // namespace
