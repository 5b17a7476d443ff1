// The 64 device flags and their selectors, the accounting kind, the feature
// mask of header field 12 and the application profiles.
#include "ddd_model_test_support.h"
#include "items/value_test_util.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;

// A selector is either a bit number, built with DDD_DEVICE_FLAG, or a plain mask on the first
// word.
TEST(DeviceFlagSelectors, BitNumbersAndMasks) {
  // This sets flags 4 and 31 in the first word and 32 and 63 in the second, the outer bits of the
  // second word among them.
  DDD_DEVICE_FLAGS flags{{(1u << 4) | (1u << 31), (1u << 0) | (1u << 31)}};
  struct Case {
    DWORD selector;
    bool set;
  };
  // 16 is a mask for bit 4 and matches, while 32 is a mask for bit 5 and doesn't. 0x7FFFFFEF has
  // all bits but 4 and 31, just the two that are set, so it finds nothing. Flag 64 is one past the
  // last.
  const Case cases[] = {
      {DDD_DEVICE_FLAG(4), true},   {DDD_DEVICE_FLAG(5), false},  {DDD_DEVICE_FLAG(31), true},
      {DDD_DEVICE_FLAG(32), true},  {DDD_DEVICE_FLAG(33), false}, {DDD_DEVICE_FLAG(63), true},
      {DDD_DEVICE_FLAG(64), false}, {0xFFFFFFFF, false},          {16, true},  // a mask: bit 4
      {32, false},                  {0x80000000, true},           {0x7FFFFFEF, false},
      {0, false},                   {0xFFFEFFFF, true},           // still a mask (below 0xFFFF0000)
  };
  for (const Case& c : cases) EXPECT_EQ(c.set, DDD_TestDeviceFlag(&flags, c.selector) != FALSE) << std::hex << c.selector;
  // A mask never reaches the second word.
  DDD_DEVICE_FLAGS high{{0, 0xFFFFFFFF}};
  // The mask has nearly all bits set and the second word is full, so the miss is due to the first
  // word being 0.
  EXPECT_FALSE(DDD_TestDeviceFlag(&high, 0xFFFEFFFF));
  EXPECT_FALSE(DDD_TestDeviceFlag(nullptr, 16));
}

class ModelFlagTest : public ModelTest {};

TEST_F(ModelFlagTest, TheSecondWordNeedsFormat1600) {
  struct Case {
    DWORD format;
    bool fieldHasElement;
    DWORD expectedHigh;
  };
  // 0x15FF and 0x1600 lie on either side of the limit. The last row has a new enough format but an
  // empty field, which also gives 0.
  const Case cases[] = {{0x1600, true, 0x81}, {0x2000, true, 0x81}, {0x15FF, true, 0}, {0x500, true, 0},
                        {0x2000, false, 0}};
  for (const Case& c : cases) {
    Builder b;
    b.d.formatVersion = c.format;
    b.d.fields[26].numbers = {0x12345678};
    if (c.fieldHasElement) {
      // The first element becomes the second flag word. The 0xFFFF behind it must not show up in
      // the result.
      b.d.fields[39].numbers = {0x81, 0xFFFF};
    } else {
      b.d.fields[39].numbers.clear();
    }
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m) << std::hex << c.format;
    // Both words start at 1, so an expected 0 proves that the call cleared the old contents.
    DDD_DEVICE_FLAGS flags{{1, 1}};
    ASSERT_TRUE(DDD_GetDeviceFlags(model.main(), &flags));
    EXPECT_EQ(0x12345678u, flags.word[0]);
    EXPECT_EQ(c.expectedHigh, flags.word[1]) << std::hex << c.format;
    // 0x81 has bit 0 set, and bit 0 of the second word is flag 32.
    EXPECT_EQ(c.expectedHigh != 0, DDD_HasDeviceFlag(model.main(), DDD_DEVICE_FLAG(32)) != FALSE);
  }
  DDD_DEVICE_FLAGS flags{{1, 1}};
  EXPECT_FALSE(DDD_GetDeviceFlags(nullptr, &flags));
  // On failure the first word is cleared as well, so a caller that misses the result doesn't see
  // old flags.
  EXPECT_EQ(0u, flags.word[0]);
  EXPECT_FALSE(DDD_HasDeviceFlag(nullptr, 16));
}

TEST_F(ModelFlagTest, TwoDescriptionsOfDifferentFormatsAtOnce) {
  Builder older;
  older.d.formatVersion = 0x1500;
  // Both descriptions store the same flag words, so the format is the one setting here that can
  // explain different answers.
  older.Flags(1, 1);
  Builder newer;
  newer.d.formatVersion = 0x1600;
  newer.Flags(1, 1);
  Install(older, u"C:\\drv\\older.ddd");
  Model a(DDD_OpenModelFromPath(u"C:\\drv\\older.ddd"));
  Install(newer, u"C:\\drv\\newer.ddd");
  Model b(DDD_OpenModelFromPath(u"C:\\drv\\newer.ddd"));
  ASSERT_NE(nullptr, a.m);
  ASSERT_NE(nullptr, b.m);
  // The older one was opened first; the last load does not decide for it.
  EXPECT_FALSE(DDD_HasDeviceFlag(a.main(), DDD_DEVICE_FLAG(32)));
  EXPECT_TRUE(DDD_HasDeviceFlag(b.main(), DDD_DEVICE_FLAG(32)));
}

TEST_F(ModelFlagTest, AccountingKinds) {
  struct Case {
    DWORD stored;
    DWORD kind;
    bool hasOptions;
    bool activeJobType0, activeJobType5;
  };
  // Stored values 0 to 3 give kinds 1 to 4, and the tested values above that, 4 and 255, give 0.
  // Stored 1 is active for both job types, stored 3 for job type 5 but not 0, and the rest for
  // neither.
  const Case cases[] = {{0, 1, false, false, false}, {1, 2, false, true, true}, {2, 3, true, false, false},
                        {3, 4, true, false, true},   {4, 0, false, false, false}, {255, 0, false, false, false}};
  for (const Case& c : cases) {
    Builder b;
    b.d.fields[23].numbers = {c.stored};
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m);
    EXPECT_EQ(c.kind, DDD_GetAccountingKind(model.main())) << c.stored;
    EXPECT_EQ(c.hasOptions, DDD_AccountingHasOptions(model.main()) != FALSE) << c.stored;
    dmtest::Buffers buffers;
    DM_VALUE_TYPE type = 0;
    uint32_t width = 0;
    // Looks up the type and width of feature 334, which both writes to the buffers below need.
    DM_LookupFeature(334, &type, nullptr, &width, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(DMR_OK, buffers.Set(334, type, width, 0));
    EXPECT_EQ(c.activeJobType0, DM_IsAccountingActive(model.main(), buffers.dm()) != FALSE) << c.stored;
    ASSERT_EQ(DMR_OK, buffers.Set(334, type, width, 5));
    EXPECT_EQ(c.activeJobType5, DM_IsAccountingActive(model.main(), buffers.dm()) != FALSE) << c.stored;
  }
  EXPECT_EQ(0u, DDD_GetAccountingKind(nullptr));
  EXPECT_FALSE(DM_IsAccountingActive(nullptr, nullptr));
}

// A bit set in field 12 turns the answer for its feature from 1 to 0. Features whose bit isn't set
// get 1, as does a call without a description.
TEST_F(ModelFlagTest, FeatureMaskOfField12) {
  const uint32_t bit4103 = DM_GetSecondBufferBitMask(4103);
  // A mask of 0 would leave field 12 without the bit, and the check for 4103 below would mean
  // nothing.
  ASSERT_NE(0u, bit4103);
  Builder b;
  b.d.fields[12].numbers = {bit4103};
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(0, DDD_TestFeatureMask(model.main(), model.linked(), 4103));
  EXPECT_EQ(1, DDD_TestFeatureMask(model.main(), model.linked(), 4104));
  EXPECT_EQ(1, DDD_TestFeatureMask(model.main(), model.linked(), 4200)) << "no bit of the first bit word";
  EXPECT_EQ(1, DDD_TestFeatureMask(model.main(), model.linked(), 16));
  EXPECT_EQ(1, DDD_TestFeatureMask(nullptr, nullptr, 4103));
}

TEST_F(ModelFlagTest, ApplicationProfiles) {
  Builder b;
  // The order matters because the result is a position. The catch-all "*" is third, so an unknown
  // program gives 3.
  const char* names[] = {"WORDPAD.EXE", "*OFFICE", "*", "other.exe"};
  for (uint16_t i = 0; i < 4; ++i) {
    ddc::EntriesRecord profile;
    profile.name = names[i];
    b.Add(DDD_REC_PROFILE, static_cast<uint16_t>(i + 1), profile);
  }
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  struct Case {
    const char* process;
    DWORD position;
  };
  // "wordpad.exe" matches without regard to case and gives 1 although "*" would fit too.
  // "MyOffice2010.exe" has OFFICE in the middle, so "*OFFICE" matches inside a name.
  const Case cases[] = {{"wordpad.exe", 1}, {"MyOffice2010.exe", 2}, {"myoffice.exe", 2}, {"anything.exe", 3}};
  for (const Case& c : cases) {
    root_.Set("process", c.process);
    EXPECT_EQ(c.position, DM_FindApplicationProfile(model.main(), model.linked())) << c.process;
  }
  // Without the catch-all profile nothing matches.
  Builder only;
  ddc::EntriesRecord profile;
  profile.name = "WORDPAD.EXE";
  only.Add(DDD_REC_PROFILE, 1, profile);
  Install(only, u"C:\\drv\\only.ddd");
  Model other(DDD_OpenModelFromPath(u"C:\\drv\\only.ddd"));
  ASSERT_NE(nullptr, other.m);
  root_.Set("process", "notepad.exe");
  // Positions start at 1, which leaves 0 free to mean that no profile was found.
  EXPECT_EQ(0u, DM_FindApplicationProfile(other.main(), other.linked()));
  EXPECT_EQ(0u, DM_FindApplicationProfile(nullptr, nullptr));
}

}  // namespace
