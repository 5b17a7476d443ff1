// The small device-mode rules: custom paper slots, the user-defined size,
// collation, copies, resolution, prompts, pass codes and favorites keys.
#include <cstring>

#include "core/dm_rules.h"
#include "core/scramble.h"
#include "ddd_test_support.h"
#include "dm_defaults_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Get;
using dm_test::Set;

TEST(CustomPaperSlots, CodesAndSlotsMapBothWays) {
  // code, slot
  const std::pair<DWORD, WORD> codes[] = {
      {262, 0}, {266, 4}, {287, 5}, {300, 18}, {301, 19}, {261, 0xFFFF}, {267, 0xFFFF}, {286, 0xFFFF},
      {302, 0xFFFF}, {256, 0xFFFF}, {0, 0xFFFF}, {0x10106, 0xFFFF},
  };
  // Codes 262 to 266 are slots 0 to 4, and codes 287 to 301 are slots 5 to 19, so a slot is the
  // code less 262 in the first run and less 282 in the second. 267 and 286 test the edges of the
  // gap. 0x10106 has 262 in its low 16 bits and is refused, as the code is compared whole.
  for (const auto& c : codes) {
    EXPECT_EQ(c.second, DM_CustomPaperSlotOfCode(c.first)) << "code " << c.first;
    const bool custom = c.second != DM_CUSTOM_SLOT_NONE;
    EXPECT_EQ(custom, DM_IsCustomPaperCode(c.first) != FALSE) << "code " << c.first;
    // Code 256, the user size, is a user paper without a slot, so the two predicates differ for it
    // alone among these codes.
    EXPECT_EQ(custom || c.first == 256, DM_IsUserPaperCode(c.first) != FALSE) << "code " << c.first;
    if (custom) {
      EXPECT_EQ(static_cast<LONG>(c.first), DM_CustomPaperCodeOfSlot(c.second));
    }
  }
  EXPECT_EQ(266, DM_CustomPaperCodeOfSlot(4));
  EXPECT_EQ(287, DM_CustomPaperCodeOfSlot(5));
  EXPECT_EQ(-1, DM_CustomPaperCodeOfSlot(20));
  EXPECT_EQ(-1, DM_CustomPaperCodeOfSlot(0xFFFFFFFF));
  // The four IDs are the first and last of the slot widths, 5889 to 5908, and of the slot lengths,
  // 5909 to 5928. The names from 5929 on and the user size in 1863 are outside.
  for (DWORD id : {5889u, 5908u, 5909u, 5928u}) EXPECT_TRUE(DM_IsCustomPaperSizeFeature(id)) << id;
  for (DWORD id : {5888u, 5929u, 1863u}) EXPECT_FALSE(DM_IsCustomPaperSizeFeature(id)) << id;
}

TEST(UserSize, CopiesBetweenCustomAndPublicFields) {
  Buffers b;
  Set(1863, b.d(), b.s(), 1500);
  Set(1864, b.d(), b.s(), 2500);
  DWORD w = 0, l = 0;
  ASSERT_TRUE(DM_GetCustomSize(b.d(), b.s(), &w, &l));
  EXPECT_EQ(1500u, w);
  EXPECT_EQ(2500u, l);
  // Mind the order of the IDs: 1863 is the width and goes to 10, while 1864 is the length and goes
  // to 9. The way back below uses new numbers, so values left over from this copy can't pass.
  ASSERT_TRUE(DM_SyncCustomSize(DM_CUSTOM_TO_PUBLIC, b.d(), b.s()));
  EXPECT_EQ(1500, Get(10, b.d(), b.s()));
  EXPECT_EQ(2500, Get(9, b.d(), b.s()));

  Set(9, b.d(), b.s(), 3000);
  Set(10, b.d(), b.s(), 1000);
  ASSERT_TRUE(DM_SyncCustomSize(DM_PUBLIC_TO_CUSTOM, b.d(), b.s()));
  EXPECT_EQ(1000, Get(1863, b.d(), b.s()));
  EXPECT_EQ(3000, Get(1864, b.d(), b.s()));

  EXPECT_FALSE(DM_SyncCustomSize(2, b.d(), b.s()));
  EXPECT_FALSE(DM_SyncCustomSize(DM_CUSTOM_TO_PUBLIC, nullptr, b.s())) << "no device mode";
  EXPECT_FALSE(DM_GetCustomSize(b.d(), b.s(), &w, nullptr));

  EXPECT_EQ(0u, DM_GetValue5200(b.d(), b.s()));
  Set(5200, b.d(), b.s(), 1);
  EXPECT_EQ(1u, DM_GetValue5200(b.d(), b.s()));
  EXPECT_EQ(0u, DM_GetValue5200(b.d(), nullptr));
}

TEST(Collation, SettingsComeBeforeTheDevice) {
  const DDD_DEVICE_FLAGS none{{0, 0}}, device{{1u << 16, 0}};
  // 1344, 4123, 4099 set; device flag 16; answer
  const struct {
    bool s1344, s4123, s4099, flag16;
    int answer;
  } cases[] = {
      {false, false, false, false, DM_COLLATE_NONE}, {false, false, false, true, DM_COLLATE_BY_DEVICE},
      {true, false, false, true, DM_COLLATE_BY_SETTINGS}, {false, true, false, false, DM_COLLATE_BY_SETTINGS},
      {false, false, true, false, DM_COLLATE_BY_SETTINGS},
  };
  // One of the three settings is enough, and it wins over the device: in the third row flag 16 is
  // set as well, and the answer is still the settings. The flag decides only when 1344, 4123 and
  // 4099 are all off.
  for (const auto& c : cases) {
    Buffers b;
    Set(1344, b.d(), b.s(), c.s1344);
    Set(4123, b.d(), b.s(), c.s4123);
    Set(4099, b.d(), b.s(), c.s4099);
    EXPECT_EQ(c.answer, DM_GetCollateSupport(b.d(), b.s(), c.flag16 ? &device : &none))
        << c.s1344 << c.s4123 << c.s4099 << c.flag16;
  }
  Buffers b;
  EXPECT_EQ(0, DM_GetCollateSupport(b.d(), b.s(), nullptr));
  EXPECT_EQ(0, DM_GetCollateSupport(nullptr, b.s(), &none));
  EXPECT_EQ(0, DM_GetCollateSupport(b.d(), nullptr, &none));
}

TEST(Resolution, LongPapersGetALowerResolution) {
  // width, length, resolution, result, resolution afterwards
  const struct {
    int width, length, dpi;
    BOOL ok;
    int after;
  } cases[] = {
      {2970, 4200, 2400, TRUE, 600},    // 7,112,000 / 4200 = 1693
      {4200, 2970, 2400, TRUE, 600},    // the longer side counts, whichever it is
      {2970, 4200, 1200, TRUE, 1200},   // fits: unchanged
      {1000, 12000, 1200, TRUE, 300},   // 592
      {1000, 25000, 600, TRUE, 200},    // 284
      {1000, 36000, 600, FALSE, 600},   // 197: too long for any resolution, nothing written
      {1000, 11853, 600, TRUE, 600},    // 600 allowed
      {1000, 11854, 600, TRUE, 300},    // 599
      {0, 0, 600, FALSE, 600},          // no size
      {-20, -30, 600, FALSE, 600},
  };
  // The limit is 7,112,000 divided by the longer side, rounded down. A resolution within it stays;
  // a higher one drops to the first of 600, 300 and 200 that fits. So with a limit of 1693, 1200
  // is kept but 2400 falls to 600, not to 1200. Below 200 the call fails and writes nothing.
  for (const auto& c : cases) {
    Buffers b;
    Set(10, b.d(), b.s(), c.width);
    Set(9, b.d(), b.s(), c.length);
    Set(20, b.d(), b.s(), c.dpi);
    Set(21, b.d(), b.s(), c.dpi);
    EXPECT_EQ(c.ok, DM_LimitResolutionForPaper(b.d())) << c.width << " x " << c.length << " at " << c.dpi;
    EXPECT_EQ(c.after, Get(20, b.d(), b.s())) << c.width << " x " << c.length << " at " << c.dpi;
    EXPECT_EQ(c.after, Get(21, b.d(), b.s())) << c.width << " x " << c.length << " at " << c.dpi;
  }
  EXPECT_FALSE(DM_LimitResolutionForPaper(nullptr));
}

TEST(Prompt, AskedUnlessTheSettingsSayNot) {
  // a (5204), b (4367), not strict, strict
  const struct {
    int a, b;
    BOOL loose, strict;
  } cases[] = {
      {0, 3, FALSE, FALSE}, {1, 0, TRUE, FALSE}, {0, 0, TRUE, TRUE},   {2, 3, TRUE, FALSE},
      {1, 3, TRUE, FALSE},  {2, 1, TRUE, TRUE},  {0, 2, TRUE, TRUE},
  };
  // In these rows the loose form says no only for 5204 at 0 together with 4367 at 3. The strict
  // form says no as soon as 5204 is 1 or 4367 is 3, so {1, 0} and {2, 3} are the pairs that part
  // the two.
  for (const auto& c : cases) {
    Buffers b;
    Set(5204, b.d(), b.s(), c.a);
    Set(4367, b.d(), b.s(), c.b);
    EXPECT_EQ(c.loose, DM_UserPromptNeeded(b.d(), b.s(), FALSE)) << c.a << ", " << c.b;
    EXPECT_EQ(c.strict, DM_UserPromptNeeded(b.d(), b.s(), TRUE)) << c.a << ", " << c.b;
  }
  Buffers b;
  EXPECT_FALSE(DM_UserPromptNeeded(b.d(), nullptr, FALSE));
}

class Passcode : public pcltest::SysRootTest {};

TEST_F(Passcode, LengthWithinTheStoredMinimumAndTheKindsMaximum) {
  // plain text, minimum, result
  const struct {
    const char* text;
    int minimum;
    BOOL ok;
  } plain[] = {
      {"1234", 4, TRUE}, {"12", 1, TRUE}, {"", 0, TRUE}, {"", 1, FALSE}, {"123", 4, FALSE},
  };
  for (const auto& c : plain) {
    Buffers b;
    dm_test::SetText(5130, b.d(), b.s(), c.text);
    Set(4366, b.d(), b.s(), c.minimum);
    // The minimum starts at 99, a value no row uses, so the check below shows that it was really
    // written. Both limits are handed out even when the length is refused.
    DWORD maximum = 0, minimum = 99;
    EXPECT_EQ(c.ok, DM_CheckPasscodeLength(b.d(), b.s(), FALSE, &maximum, &minimum)) << c.text;
    EXPECT_EQ(4u, maximum);
    EXPECT_EQ(static_cast<DWORD>(c.minimum), minimum);
  }
  // The scrambled pass code is counted in plain text.
  const struct {
    const char* text;
    BOOL ok;
  } scrambled[] = {{"12345678", TRUE}, {"123456789012", TRUE}, {"123", FALSE}};
  for (const auto& c : scrambled) {
    Buffers b;
    LPWSTR stored = nullptr;
    std::u16string plainText = dm_test::W(c.text);
    // The helper allocates the scrambled text, and the caller has to release it with GlobalFree,
    // after it has been stored in the buffers. Each kind has its own feature and maximum: 5130
    // with 4 characters for plain text, 5159 with 12 for scrambled.
    ASSERT_TRUE(UTIL_ScrambleText(1, plainText.c_str(), &stored));
    dm_test::SetText(5159, b.d(), b.s(), dm_test::U8(stored));
    GlobalFree(stored);
    Set(4366, b.d(), b.s(), 4);
    DWORD maximum = 0;
    EXPECT_EQ(c.ok, DM_CheckPasscodeLength(b.d(), b.s(), TRUE, &maximum, nullptr)) << c.text;
    EXPECT_EQ(12u, maximum);
  }
  // A stored text that does not decode counts as empty.
  Buffers b;
  dm_test::SetText(5159, b.d(), b.s(), "***");
  Set(4366, b.d(), b.s(), 0);
  // The undecodable text passes with minimum 0 and fails with minimum 1, just as an empty pass
  // code does; it is not an error of its own.
  EXPECT_TRUE(DM_CheckPasscodeLength(b.d(), b.s(), TRUE, nullptr, nullptr));
  Set(4366, b.d(), b.s(), 1);
  EXPECT_FALSE(DM_CheckPasscodeLength(b.d(), b.s(), TRUE, nullptr, nullptr));
  EXPECT_FALSE(DM_CheckPasscodeLength(b.d(), nullptr, FALSE, nullptr, nullptr));
}

TEST(FavoritesKeys, KeysAndFeatureIds) {
  // key, kind, feature (0: no translation)
  const struct {
    DWORD key, kind;
    DM_FEATURE_ID feature;
  } cases[] = {
      {448, 0x5002, 448},  {1281, 0x5002, 1281}, {1330, 0x5002, 1330},  // feature IDs already
      {7, 0x5002, 7},      {7, 0, 7},            {289, 0, 1832},        // through the map
      {449, 0, 1281},      {4097, 0, 448},
      {0x9001, 0, 0},      {600, 0, 0},          {0x10007, 0, 0},
  };
  // The kind decides how a number is read. 448 under 0x5002 is the feature itself, while under
  // kind 0 the key 4097 is mapped to 448, although 4097 is also a feature ID. 0x10007 is not cut
  // to 7 but refused.
  for (const auto& c : cases) {
    DM_FEATURE_ID id = 0;
    EXPECT_EQ(c.feature != 0, DM_FeatureIdFromFileKey(c.key, &id, c.kind) != FALSE) << c.key;
    EXPECT_EQ(c.feature, c.feature ? id : 0) << c.key;
  }
  DWORD key = 0;
  ASSERT_TRUE(DM_FileKeyFromFeatureId(1832, &key));
  EXPECT_EQ(289u, key);
  ASSERT_TRUE(DM_FileKeyFromFeatureId(448, &key));
  EXPECT_EQ(4097u, key) << "the first pair that names the feature";
  EXPECT_FALSE(DM_FileKeyFromFeatureId(600, &key)) << "no setting of that ID";
  EXPECT_FALSE(DM_FileKeyFromFeatureId(0, &key));
  EXPECT_FALSE(DM_FeatureIdFromFileKey(7, nullptr, 0));
}

// The copies limit reads the description's firmware record 32794.
ddc::Output CopiesDescription(bool flag62, int firmware) {
  std::string source = "format 0x2000\ndescription \"T\"\nversion \"Version:1.0.0\"\nmodel \"T\"\nheader {\n";
  // Without the flag the header stays empty, and the limit must then be left alone whatever record
  // 32794 says.
  if (flag62) source += "  device_flags [62]\n";
  source += "}\nfeature 32794 {\n  name \"Copies firmware\"\n  display 2\n  default 1\n"
            "  option { name \"v\" value u16 " +
            std::to_string(firmware) + " }\n}\n";
  return ddd_test::Compile(source);
}

TEST(CopiesLimit, OldFirmwareTakesAtMost999) {
  // device flag 62, firmware from which more are taken, device firmware, limit afterwards
  const struct {
    bool flag62;
    int from, device;
    DWORD limit;
  } cases[] = {
      {false, 300, 100, 9999}, {true, 300, 100, 999}, {true, 300, 300, 9999}, {true, 300, 400, 9999},
  };
  for (const auto& c : cases) {
    ddd_test::Readers r;
    ASSERT_EQ(DDD_OK, r.Load(CopiesDescription(c.flag62, c.from)));
    Buffers b;
    Set(4365, b.d(), b.s(), c.device);
    // The limit is passed in and out: it starts at the caller's 9999 and is lowered to 999 only if
    // the flag is set and the firmware in 4365 is older than the record's. 100 is below 300, while
    // 300 itself already counts as new enough. The call succeeds in both cases.
    DWORD limit = 9999;
    EXPECT_TRUE(DM_GetCopiesLimit(b.d(), b.s(), &r.main, &r.linked, &limit));
    EXPECT_EQ(c.limit, limit) << c.flag62 << " " << c.from << " " << c.device;
  }
  // With the flag set, what cannot be read fails.
  ddd_test::Readers r;
  ASSERT_EQ(DDD_OK, r.Load(CopiesDescription(true, 300)));
  Buffers b;
  DWORD limit = 9999;
  // The flag is set here, so both the device's firmware and the record are needed. Without the
  // second buffer the call fails and the caller's limit keeps its 9999.
  EXPECT_FALSE(DM_GetCopiesLimit(b.d(), nullptr, &r.main, &r.linked, &limit));
  EXPECT_EQ(9999u, limit);
  // This description sets flag 62 but has no feature 32794, so there is nothing to compare the
  // firmware with, and the call fails rather than assuming a limit.
  ddd_test::Readers noRecord;
  ASSERT_EQ(DDD_OK, noRecord.Load(ddd_test::Compile(
                                 "format 0x2000\ndescription \"T\"\nversion \"Version:1.0.0\"\nmodel \"T\"\n"
                                 "header { device_flags [62] }\n")));
  EXPECT_FALSE(DM_GetCopiesLimit(b.d(), b.s(), &noRecord.main, &noRecord.linked, &limit));
  EXPECT_FALSE(DM_GetCopiesLimit(b.d(), b.s(), &noRecord.main, &noRecord.linked, nullptr));
}

}  // namespace
