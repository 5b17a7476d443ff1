// Special1 records: keyword and switch lines of the model's section, their
// values and flags, and how they are applied to the settings buffers.
#include "admin_settings_test_support.h"
#include "items/value_test_util.h"

namespace {

using admin_test::SettingsTest;
using admin_test::Special1;

// Follows a Special1 line from its text to the settings buffers: the line is loaded into a set,
// the set is asked for a feature's flags and value, and applying it writes the value. These
// answers are checked separately because a feature can have flags without a usable value. A
// keyword's text is first parsed to a number and then mapped to the feature's own value, two steps
// that the last two tests check alone. kNone stands for a feature that still reads 0, so a written
// 0 and nothing written look the same.
constexpr DWORD kNone = 0xFFFFFFFF;

class Special1Test : public SettingsTest {
 protected:
  // The section is written with an underscore and asked for with a blank, so each load also passes
  // through the turning of the model's name. The caller owns the set and wraps it in Special1.
  SPECIAL1_SET* Load(const std::string& lines) {
    Write("[Test_Model]\r\n" + lines);
    return POL_LoadSpecial1(u"Test Model", kFile);
  }

  // The value the feature holds after applying the set in `mode` to zeroed
  // buffers; kNone when it stayed 0.
  static DWORD Applied(const SPECIAL1_SET* set, int mode, DM_FEATURE_ID feature) {
    // New zeroed buffers for each call keep one mode's result out of the next.
    dmtest::Buffers buffers;
    EXPECT_EQ(1, POL_ApplySpecial1(set, buffers.dm(), buffers.sb(), mode));
    const dmtest::Read r = buffers.Get(feature);
    EXPECT_EQ(DMR_OK, r.result) << feature;
    // Keeps only the bytes the feature has: a length of 2 gives 0xFFFF. From 4 bytes on the mask
    // is fixed, which also avoids a shift by 64 for a length of 8.
    const uint64_t mask = r.length >= 4 ? 0xFFFFFFFFu : ((uint64_t{1} << (8 * r.length)) - 1);
    const DWORD v = static_cast<DWORD>(r.slot.u & mask);
    return v == 0 ? kNone : v;
  }
};

TEST_F(Special1Test, KeywordLines) {
  // The leading zeros make the cut visible: 33 characters lose their final 1 and parse as 0, which
  // maps to 1 for feature 16, while 32 characters parse as 1, which maps to 2.
  const std::string value33 = std::string(32, '0') + "1";  // cut to 31 zeros
  const std::string value32 = std::string(31, '0') + "1";  // kept whole
  struct Case {
    std::string lines;
    DM_FEATURE_ID feature;
    WORD flags;       // 0: no record of the feature
    DWORD allModes;   // value after mode 0 (kNone: nothing written)
    DWORD enforced;   // value after mode 1
  };
  // The expected values are the mapped ones: duplex 1 becomes 2, and staple 9 and 10 change
  // places. A text that does not parse, such as "maybe", gives no record and leaves the feature to
  // its default line. A number that parses but has no mapping, such as 7, still gives a record
  // with its flags and only lacks the value.
  const Case cases[] = {
      {"duplex.enforced=1", 16, SPECIAL1_ENFORCED, 2, 2},
      {"duplex.default=2", 16, SPECIAL1_DEFAULT, 3, kNone},
      {"staple.default=9", 320, SPECIAL1_DEFAULT, 10, kNone},
      {"staple.enforced=10", 320, SPECIAL1_ENFORCED, 9, 9},
      {"font_subst.enforced=off", 292, SPECIAL1_ENFORCED, 2, 2},
      {"ColorMode.display=dimout", 270, SPECIAL1_DIMOUT, kNone, kNone},
      {"ColorMode.enforced=GRAY\r\nColorMode.display=show", 270, SPECIAL1_ENFORCED | SPECIAL1_SHOW, 1, 1},
      {"ColorMode.display=3", 270, 0, kNone, kNone},
      {"DUPLEX.ENFORCED=1", 16, SPECIAL1_ENFORCED, 2, 2},
      {"duplex.enforced=1\r\nduplex.enforced=2", 16, SPECIAL1_ENFORCED, 2, 2},  // the first line wins
      {"duplex.enforced=2x", 16, SPECIAL1_ENFORCED, 3, 3},                      // digits at its start
      {"duplex.enforced=maybe\r\nduplex.default=1", 16, SPECIAL1_DEFAULT, 2, kNone},
      {"duplex.enforced=x1", 16, 0, kNone, kNone},
      {"duplex.enforced=", 16, 0, kNone, kNone},
      {"duplex.enforced=7", 16, SPECIAL1_ENFORCED, kNone, kNone},  // not in the feature's row
      {"duplex.enforced=" + value33, 16, SPECIAL1_ENFORCED, 1, 1},
      {"duplex.enforced=" + value32, 16, SPECIAL1_ENFORCED, 2, 2},
      {"JobType.enforced=delay_print", 334, SPECIAL1_ENFORCED, 4, 4},
      {"JobType.enforced=5", 334, SPECIAL1_ENFORCED, kNone, kNone},
      {"Option_Finisher.default=FinisherA", 4359, SPECIAL1_DEFAULT, 10, kNone},
      {"Option_Finisher.default=8", 4359, SPECIAL1_DEFAULT, kNone, kNone},
      {"Option_MemorySelect.enforced=option9", 4355, SPECIAL1_ENFORCED, 9, 9},
      {"Paper_Setting.enforced=inch_series", 4356, SPECIAL1_ENFORCED, 4, 4},
      {"Option_Duplex.enforced=true", 4103, SPECIAL1_ENFORCED, 1, 1},
      {"punch.default=5", 341, SPECIAL1_DEFAULT, 5, kNone},
      {"duplexx.enforced=1", 16, 0, kNone, kNone},
  };
  for (const Case& c : cases) {
    Special1 s(Load(c.lines + "\r\n"));
    ASSERT_NE(nullptr, s.set) << c.lines;
    WORD flags = 0;
    EXPECT_EQ(c.flags ? 1 : 0, POL_FindSpecial1Flags(c.feature, s.set, &flags)) << c.lines;
    if (c.flags) {
      EXPECT_EQ(c.flags, flags) << c.lines;
    }
    // Being enforced depends on the flag alone, so "duplex.enforced=7" counts as enforced although
    // nothing is written.
    EXPECT_EQ((c.flags & SPECIAL1_ENFORCED) != 0, POL_IsSpecial1Enforced(c.feature, s.set) != FALSE) << c.lines;
    EXPECT_EQ(c.allModes, Applied(s.set, SPECIAL1_APPLY_ALL, c.feature)) << c.lines;
    EXPECT_EQ(c.enforced, Applied(s.set, SPECIAL1_APPLY_ENFORCED, c.feature)) << c.lines;
    // The call still returns 1, as Applied checks, so its result does not tell whether anything
    // was written.
    EXPECT_EQ(kNone, Applied(s.set, 2, c.feature)) << "another mode applies nothing";
    DM_VALUE_SLOT slot;
    // Only the four bytes of DMT_UINT32 are filled in, so the rest must be 0 before the whole slot
    // is compared.
    slot.u = 0;
    EXPECT_EQ(c.allModes != kNone, POL_GetSpecial1Value(c.feature, s.set, &slot, DMT_UINT32) != FALSE) << c.lines;
    if (c.allModes != kNone) {
      EXPECT_EQ(c.allModes, slot.u);
    }
  }
}

TEST_F(Special1Test, SwitchLines) {
  struct Case {
    std::string lines;
    DM_FEATURE_ID feature;
    WORD flags;
    DWORD allModes, enforced;
  };
  // One switch can reach two features with different flags, so some lines appear twice:
  // DUPLEX_PRINT_LONG enforces 2 for feature 16 but only sets a default of 1 for 4103, which mode
  // 1 skips. A switch that is on replaces the keyword's value and flags; one set to 0 leaves the
  // keyword as it was.
  const Case cases[] = {
      {"USE_SPECIAL1=on", 5153, SPECIAL1_ENFORCED | SPECIAL1_SHOW, 1, 1},
      {"USE_SPECIAL1=2", 5153, 0, kNone, kNone},
      {"MONOCOLOR_PRINT=1", 270, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT, 1, 1},
      {"MONOCOLOR_PRINT=1", 4129, SPECIAL1_ENFORCED, kNone, kNone},  // already 0
      {"SECURE_PRINT=1", 334, SPECIAL1_ENFORCED, 1, 1},
      {"SECURE_PRINT=1", 4099, SPECIAL1_ENFORCED, 1, 1},
      {"BANNER_PRINT=true", 458, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT, 1, 1},
      {"DUPLEX_PRINT_LONG=1", 16, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT, 2, 2},
      {"DUPLEX_PRINT_LONG=1", 4103, SPECIAL1_DEFAULT, 1, kNone},
      {"DUPLEX_PRINT_SHORT=1", 16, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT, 3, 3},
      // A switch decides over a keyword of the same feature.
      {"ColorMode.enforced=color\r\nMONOCOLOR_PRINT=1", 270, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT, 1, 1},
      {"ColorMode.enforced=color\r\nMONOCOLOR_PRINT=0", 270, SPECIAL1_ENFORCED, 2, 2},
      {"LOG=1", 16, 0, kNone, kNone},
  };
  for (const Case& c : cases) {
    Special1 s(Load(c.lines + "\r\n"));
    ASSERT_NE(nullptr, s.set) << c.lines;
    WORD flags = 0;
    EXPECT_EQ(c.flags ? 1 : 0, POL_FindSpecial1Flags(c.feature, s.set, &flags)) << c.lines << " " << c.feature;
    if (c.flags) {
      EXPECT_EQ(c.flags, flags) << c.lines << " " << c.feature;
    }
    EXPECT_EQ(c.allModes, Applied(s.set, SPECIAL1_APPLY_ALL, c.feature)) << c.lines << " " << c.feature;
    EXPECT_EQ(c.enforced, Applied(s.set, SPECIAL1_APPLY_ENFORCED, c.feature)) << c.lines << " " << c.feature;
  }
  // Switch states are kept as read, also the LOG switch without records.
  Special1 s(Load("LOG=1\r\nUSE_SPECIAL1=on\r\nSECURE_PRINT=x\r\n"));
  ASSERT_NE(nullptr, s.set);
  // SECURE_PRINT=x has no readable state and is dropped, which leaves two of the three lines.
  ASSERT_EQ(2u, s.set->switchCount);
  EXPECT_EQ(SPECIAL1_SW_USE_SPECIAL1, s.set->switches[0].number) << "in switch order, not file order";
  EXPECT_EQ(SPECIAL1_SW_LOG, s.set->switches[1].number);
  // USE_SPECIAL1=on has an effect on feature 5153 in the table above, yet no record is counted. A
  // recordCount of 0 therefore does not mean that the set does nothing.
  EXPECT_EQ(0u, s.set->recordCount);
}

TEST_F(Special1Test, BuffersThatAreNotGivenAreLeftOut) {
  Special1 s(Load("duplex.enforced=1\r\nOption_Duplex.enforced=1\r\n"));
  ASSERT_NE(nullptr, s.set);
  dmtest::Buffers buffers;
  // Feature 16 lives in the first buffer and 4103 in the second. A missing buffer skips its
  // features and the call still succeeds, whereas a missing set makes it return 0.
  EXPECT_EQ(1, POL_ApplySpecial1(s.set, buffers.dm(), nullptr, SPECIAL1_APPLY_ALL));
  EXPECT_EQ(2u, buffers.Get(16).slot.u);
  EXPECT_EQ(0u, buffers.Get(4103).slot.u);
  EXPECT_EQ(1, POL_ApplySpecial1(s.set, nullptr, buffers.sb(), SPECIAL1_APPLY_ALL));
  EXPECT_EQ(1u, buffers.Get(4103).slot.u);
  EXPECT_EQ(0, POL_ApplySpecial1(nullptr, buffers.dm(), buffers.sb(), SPECIAL1_APPLY_ALL));
}

TEST_F(Special1Test, ValuesAreStoredWithTheWidthAsked) {
  Special1 s(Load("staple.enforced=9\r\n"));
  ASSERT_NE(nullptr, s.set);
  BYTE slot[8];
  // The fill pattern shows which bytes were touched: staple 9 maps to 10, stored as 0A 00 for 16
  // bits. It is laid down again before the 8-bit call because the first one left a 0 in the second
  // byte.
  memset(slot, 0xAA, sizeof(slot));
  ASSERT_TRUE(POL_GetSpecial1Value(320, s.set, slot, DMT_UINT16));
  EXPECT_EQ(10, slot[0]);
  EXPECT_EQ(0, slot[1]);
  EXPECT_EQ(0xAA, slot[2]) << "only the type's width is written";
  memset(slot, 0xAA, sizeof(slot));
  ASSERT_TRUE(POL_GetSpecial1Value(320, s.set, slot, DMT_UINT8));
  EXPECT_EQ(0xAA, slot[1]);
  EXPECT_FALSE(POL_GetSpecial1Value(320, s.set, slot, DMT_TEXT));
  EXPECT_FALSE(POL_GetSpecial1Value(320, s.set, nullptr, DMT_UINT16));
  EXPECT_FALSE(POL_GetSpecial1Value(16, s.set, slot, DMT_UINT16));
  EXPECT_FALSE(POL_GetSpecial1Value(320, nullptr, slot, DMT_UINT16));
}

TEST_F(Special1Test, SectionsWithoutLinesGiveNoSet) {
  Write("[Test_Model]\r\n; only a comment\r\n[default]\r\nduplex.enforced=1\r\n");
  // A fallback to [default] would find the duplex line there and return a set.
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Test Model", kFile)) << "the model's section decides, even when empty";
  Write("[Other]\r\nduplex.enforced=1\r\n");
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Test Model", kFile));
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Test Model", u"C:\\drv\\none.cfg"));
  // Lines that give nothing still make a (empty) set.
  Write("[Test_Model]\r\nunknown=1\r\n");
  Special1 s(POL_LoadSpecial1(u"Test Model", kFile));
  ASSERT_NE(nullptr, s.set);
  EXPECT_EQ(0u, s.set->recordCount);
  EXPECT_EQ(0u, s.set->switchCount);
  // The destructor of Special1 relies on this, as it frees without checking for null.
  EXPECT_EQ(1, POL_FreeSpecial1(nullptr));
}

TEST(Special1Values, KeywordsAndNumbers) {
  struct Case {
    const char16_t* text;
    bool ok;
    DWORD value;
  };
  // A keyword must match as a whole, so "onn" fails, while a number may be followed by other text.
  // Digits must come first, without blank or sign, and a number too large for 32 bits stops at
  // 0xFFFFFFFF instead of wrapping.
  const Case cases[] = {{u"on", true, 1},        {u"OFF", true, 0},         {u"Secure_Print", true, 1},
                        {u"FinisherA", true, 10}, {u"finisherd_czfold", true, 6}, {u"PCC", true, 2},
                        {u"12", true, 12},        {u"12abc", true, 12},      {u"99999999999", true, 0xFFFFFFFF},
                        {u" 1", false, 0},        {u"-1", false, 0},         {u"", false, 0},
                        {u"onn", false, 0}};
  for (const Case& c : cases) {
    // 77 is no expected result, so a success that stores nothing is noticed. After a failure the
    // content is not checked.
    DWORD v = 77;
    EXPECT_EQ(c.ok, POL_ParseValue(c.text, &v) != FALSE) << admin_test::U8(c.text);
    if (c.ok) {
      EXPECT_EQ(c.value, v) << admin_test::U8(c.text);
    }
  }
}

TEST(Special1Values, MappingRows) {
  struct Case {
    DWORD feature, keywordValue;
    bool ok;
    DWORD value;
  };
  // Rows differ by feature: 16 adds one to 0 and 2, 292 exchanges 0 and 2, and 320 exchanges 9 and
  // 10 but keeps 15. Accepted numbers need not be a plain range, as 4359 takes 7 and 10 but not 8.
  // A feature without a row, such as 8, fails.
  const Case cases[] = {{16, 0, true, 1},    {16, 2, true, 3},     {16, 3, false, 0},   {292, 0, true, 2},
                        {292, 2, true, 0},   {320, 9, true, 10},   {320, 10, true, 9},  {320, 15, true, 15},
                        {320, 16, false, 0}, {4359, 7, true, 7},   {4359, 8, false, 0}, {4359, 10, true, 10},
                        {4355, 9, true, 9},  {4355, 10, false, 0}, {4363, 3, true, 3},  {4363, 4, false, 0},
                        {4129, 1, true, 1},  {4129, 2, false, 0},  {8, 1, false, 0}};
  for (const Case& c : cases) {
    DWORD v = 77;
    EXPECT_EQ(c.ok, POL_MapSpecial1Value(c.feature, c.keywordValue, &v) != FALSE) << c.feature << "/" << c.keywordValue;
    if (c.ok) {
      EXPECT_EQ(c.value, v) << c.feature << "/" << c.keywordValue;
    }
  }
}

}  // namespace
