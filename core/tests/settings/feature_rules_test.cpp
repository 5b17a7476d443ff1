// The built-in per-feature rules: stamps, the document monitor's job
// check, the colour-management method, the COM component with the graphics
// library's variant, and the check IDs without a setting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "constraints_test_support.h"
#include "core/feature_rules.h"
#include "core/util.h"

namespace {

using cst_test::ConstraintTest;
using Ids = std::vector<WORD>;

// What the fake stamps store, document monitor and component answer.
struct Outside {
  // An answer of 1 means success to the rules. Setting 9 here makes the count fail, and the rule
  // that counts then ends with CST_ERR_ARGUMENT.
  WORD countAnswer = 1;
  DWORD stampCount = 0;
  std::map<std::u16string, bool> stamps;  // stored stamps: name -> has an image text
  // Check 0x9003 takes a stamp as stored at answer 1; the cases with 99 and with 3 both give code
  // 1 instead of 0.
  WORD existsAnswer = 99;
  BOOL docMon = FALSE;
  BOOL componentTestOk = TRUE;
  DWORD componentPresent = 0;
  // Grows by one entry for each component test, so an empty vector proves that a rule did not ask
  // at all.
  std::vector<BOOL> componentFlags;  // device flag 43 as each test got it
};
// The services are plain function pointers without a context argument, so the fakes can reach
// their answers only through a global.
Outside g_outside;

// The count is written even when the answer is a failure, so a rule has to go by the answer and
// not by the number.
WORD CountStamps(HANDLE, DDD_MODEL*, DWORD* count) {
  *count = g_outside.stampCount;
  return g_outside.countAnswer;
}
// A name that is not in the map answers 99 and leaves hasImage untouched, so the flag has a
// meaning only after an answer of 1.
WORD GetStampHasImage(HANDLE, DDD_MODEL*, LPCWSTR name, BOOL* hasImage) {
  const auto it = g_outside.stamps.find(name);
  if (it == g_outside.stamps.end()) return 99;
  *hasImage = it->second ? TRUE : FALSE;
  return 1;
}
WORD StampExists(HANDLE, DDD_MODEL*, LPCWSTR) { return g_outside.existsAnswer; }
BOOL DocMonAvailable() { return g_outside.docMon; }
// With the flag off, the component is reported as absent whatever componentPresent holds;
// ComponentNeedsDeviceFlag43 relies on that.
BOOL TestComponent(BOOL flag, DWORD* present) {
  g_outside.componentFlags.push_back(flag);
  *present = flag ? g_outside.componentPresent : 0;
  return g_outside.componentTestOk;
}

// The default is option 1, "On", with the value 1. The rule for 1333 can report 1321 only with
// this default; JobRecordCheckNeedsTheModelDefaultOn loads descriptions that lack it.
const char kModel[] = R"(
feature 8201 { name "Monitor" display 1 default 1 option { name "On" value bool 1 } option { name "Off" value bool 0 } }
)";

// Each test hands one change to the rules directly, without the resolver, and reads the code and
// related IDs from set_. The former result is in previous_, whose code some rules look at: 3 for
// the stamp rules and 6 for 5204.
class RulesTest : public ConstraintTest {
 protected:
  void SetUp() override {
    ConstraintTest::SetUp();
    // The global outlives a test, so it starts from its default answers here; otherwise one test's
    // stamps or failures would reach the next.
    g_outside = Outside{};
    const CST_RULE_SERVICES services{CountStamps, GetStampHasImage, StampExists, DocMonAvailable, TestComponent};
    CST_SetRuleServices(&services);
    previous_ = CST_ValueSetCreate();
    ASSERT_NE(nullptr, previous_);
    // The second argument turns device flag 43 on, which the component rules hand to the component
    // test.
    Load(kModel, "43");
  }
  void TearDown() override {
    CST_ValueSetDestroy(previous_);
    ConstraintTest::TearDown();
  }

  // Applies the rules to a change; out receives the rule's IDs.
  CST_STATUS Apply(DM_FEATURE_ID id, DM_VALUE_TYPE type, const void* value, Ids* out = nullptr) {
    const CST_CONTEXT ctx = Context();
    const CST_CHANGE change{id, type, value};
    WORD room[CST_ROOM_OUT] = {};
    WORD* list = room;
    WORD count = 0;
    // Cases in a loop share set_, so what an earlier case left there must go before the next
    // change, or it could pass for the new result.
    CST_ResultReset(set_);
    set_->code = -1;  // so that "no rule" shows
    const CST_STATUS s = CST_ApplyFeatureRules(printer_, &ctx, &change, previous_, set_, &list, &count);
    // The IDs are copied out before the list is freed below.
    if (out) *out = cst_test::Ids(list, count);
    // The call may replace the pointer with a larger list of its own, which the caller then owns.
    // The room on the stack must not go to GlobalFree, hence the comparison.
    if (list != room) GlobalFree(list);
    return s;
  }
  // Writes the number through the slot's wide member and hands on its bytes. The low bytes come
  // first on these machines, so 307 reads as 307 whether the type takes two bytes or four.
  CST_STATUS ApplyNumber(DM_FEATURE_ID id, DM_VALUE_TYPE type, int64_t value, Ids* out = nullptr) {
    DM_VALUE_SLOT slot{};
    slot.i = value;
    return Apply(id, type, slot.b, out);
  }

  VALUE_SET* previous_ = nullptr;
};

// Feature 8 conflicts with a selected stamp from 307 to 310; 306 and 311 check the edges just
// outside. For 321 the value 1 conflicts and 2 does not. Where nothing is in the way the rule
// still applies and gives code 0, so the status is CST_OK in every case.
TEST_F(RulesTest, StampPagesAndPosterLayout) {
  struct Case {
    DM_FEATURE_ID id;
    DM_VALUE_TYPE type;
    bool hasValue;
    int64_t value;
    const char16_t* stamp;
    SHORT code;
    Ids out;
  } cases[] = {
      {8, DMT_INT16, true, 307, u"Draft", 3, {297}},  {8, DMT_INT16, true, 310, u"Draft", 3, {297}},
      {8, DMT_INT16, true, 306, u"Draft", 0, {}},     {8, DMT_INT16, true, 311, u"Draft", 0, {}},
      {8, DMT_INT16, true, 308, u"", 0, {}},          {8, DMT_INT16, false, 0, u"Draft", 0, {}},
      {321, DMT_UINT16, true, 1, u"Draft", 3, {297}}, {321, DMT_UINT16, true, 2, u"Draft", 0, {}},
      {321, DMT_UINT16, true, 1, u"", 0, {}},
  };
  for (const Case& c : cases) {
    SetText(297, c.stamp);
    // A case without a value passes a null pointer, which is not the same as a value of 0.
    DM_VALUE_SLOT slot{};
    slot.i = c.value;
    Ids out;
    ASSERT_EQ(CST_OK, Apply(c.id, c.type, c.hasValue ? slot.b : nullptr, &out)) << c.id << " " << c.value;
    EXPECT_EQ(c.code, set_->code) << c.id << " " << c.value;
    EXPECT_EQ(c.out, out) << c.id << " " << c.value;
    // This rule names the stamp in the out list only and adds no related ID, even with code 3.
    EXPECT_TRUE(cst_test::Related(set_).empty());
  }
}

// Value 3 gets code 1 on major version 4 with minor version 0, on both platforms. Version 4.10 is
// already new enough, so comparing the major number alone would be wrong.
TEST_F(RulesTest, ColourManagementMethodNeedsANewerSystem) {
  struct Case {
    const char* version;
    const char* platform;
    int64_t value;
    CST_STATUS status;
    SHORT code;
  } cases[] = {
      {"4.0.1381", "2", 3, CST_OK, 1},        // Windows NT 4.0
      {"4.0.950", "1", 3, CST_OK, 1},         // Windows 95
      {"4.10.1998", "1", 3, CST_NO_RULE, -1}, // Windows 98
      {"10.0.19045", "2", 3, CST_NO_RULE, -1},
      {"4.0.1381", "2", 2, CST_NO_RULE, -1},  // another method
  };
  for (const Case& c : cases) {
    // Forgets what the process holds about the system, so that one case's version does not carry
    // over into the next.
    core_util::ResetProcessState();
    root_.Set("os_version", c.version);
    root_.Set("os_platform", c.platform);
    EXPECT_EQ(c.status, ApplyNumber(293, DMT_UINT16, c.value)) << c.version;
    EXPECT_EQ(c.code, set_->code) << c.version;
  }
  // The last case leaves version 4.0.1381 in place, where value 3 would give code 1. It is
  // therefore the missing value that gives no rule here, not the system.
  EXPECT_EQ(CST_NO_RULE, Apply(293, DMT_UINT16, nullptr)) << "no value: no rule";
  EXPECT_EQ(CST_ERR_ARGUMENT, ApplyNumber(293, DMT_INT16, 3)) << "the value must be of type 3";
}

// Code 3 needs both the option 1333 turned on and a stored stamp with an image. If either is
// missing, the rule applies only to take back a former code 3, with code 0; otherwise the set
// stays untouched.
TEST_F(RulesTest, StampListNeedsAStoredStampWithAnImage) {
  g_outside.stamps[u"With image"] = true;
  g_outside.stamps[u"Text only"] = false;
  const WCHAR* withImage = u"With image";
  const WCHAR* textOnly = u"Text only";
  const WCHAR* unknown = u"Unknown";
  struct Case {
    // A text value is passed as the address of a string pointer, not as the string itself, so the
    // cases keep pointers to the three variables above.
    const WCHAR* const* name;
    int image;
    SHORT previous;
    CST_STATUS status;
    SHORT code;
    Ids out;
  } cases[] = {
      {&withImage, 1, 0, CST_OK, 3, {1333}},
      {&withImage, 0, 0, CST_NO_RULE, -1, {}},  // the image option is off
      {&textOnly, 1, 0, CST_NO_RULE, -1, {}},
      {&unknown, 1, 0, CST_NO_RULE, -1, {}},
      {&textOnly, 1, 3, CST_OK, 0, {}},          // a former code 3 is cleared
      {&withImage, 0, 3, CST_OK, 0, {}},
  };
  for (const Case& c : cases) {
    SetNumber(1333, DMT_INT32, c.image);
    previous_->code = c.previous;
    Ids out;
    const std::string name = model_test::U8(*c.name) + " image " + std::to_string(c.image) + " previous " +
                             std::to_string(c.previous);
    EXPECT_EQ(c.status, Apply(298, DMT_TEXT, c.name, &out)) << name;
    EXPECT_EQ(c.code, set_->code) << name;
    EXPECT_EQ(c.out, out) << name;
    // 1333 is related whenever the rule applies, also when code 0 comes with an empty out list.
    EXPECT_EQ(c.status == CST_OK ? Ids{1333} : Ids{}, cst_test::Related(set_)) << name;
  }
  EXPECT_EQ(CST_NO_RULE, Apply(298, DMT_TEXT, nullptr));
}

// Turning 1333 on can meet two obstacles, and the out list names those found: 1321 when the job
// option is on and the monitor is available, and 298 when 1857 holds a text. With job option 1, no
// monitor and "logo.bmp", only 298 remains.
TEST_F(RulesTest, StampImageWithTheDocumentMonitor) {
  struct Case {
    int64_t value;
    int docMonJob;
    BOOL docMon;
    const char16_t* imageText;
    SHORT previous;
    CST_STATUS status;
    SHORT code;
    Ids out;
  } cases[] = {
      {1, 1, TRUE, u"logo.bmp", 0, CST_OK, 3, {1321, 298}},
      {1, 1, TRUE, u"", 0, CST_OK, 3, {1321}},
      {1, 0, TRUE, u"logo.bmp", 0, CST_OK, 3, {298}},
      {1, 1, FALSE, u"logo.bmp", 0, CST_OK, 3, {298}},  // no document monitor
      {1, 0, TRUE, u"", 0, CST_NO_RULE, -1, {}},        // turned on, nothing in the way
      {1, 0, TRUE, u"", 3, CST_OK, 0, {}},              // unless the former code was 3
      {0, 1, TRUE, u"logo.bmp", 0, CST_NO_RULE, -1, {}},
      {0, 1, TRUE, u"logo.bmp", 3, CST_OK, 0, {}},
  };
  for (const Case& c : cases) {
    SetNumber(1321, DMT_INT32, c.docMonJob);
    SetText(1857, c.imageText);
    g_outside.docMon = c.docMon;
    previous_->code = c.previous;
    Ids out;
    EXPECT_EQ(c.status, ApplyNumber(1333, DMT_INT32, c.value, &out)) << c.value << " " << c.docMonJob;
    EXPECT_EQ(c.code, set_->code) << c.value << " " << c.docMonJob;
    EXPECT_EQ(c.out, out) << c.value << " " << c.docMonJob;
    // Both IDs are related as soon as the rule applies, even if the out list names just one of
    // them or none.
    EXPECT_EQ(c.status == CST_OK ? (Ids{1321, 298}) : Ids{}, cst_test::Related(set_));
  }
}

TEST_F(RulesTest, JobRecordCheckNeedsTheModelDefaultOn) {
  // Differs from kModel only in the default, which is option 2 with the value 0.
  const char kOff[] = R"(
feature 8201 { name "Monitor" display 1 default 2 option { name "On" value bool 1 } option { name "Off" value bool 0 } }
)";
  Load(kOff, "43");
  SetNumber(1321, DMT_INT32, 1);
  g_outside.docMon = TRUE;
  // No image text is set in this test, so 1321 is the only ID that could be in the way.
  Ids out;
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(1333, DMT_INT32, 1, &out)) << "the default of 8201 is off";
  // An empty description has no feature 8201 at all, which counts the same as a default that is
  // off.
  Load("", "43");
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(1333, DMT_INT32, 1, &out)) << "no default of 8201";
}

// Without a value, 1333 depends on the job type in the settings file: an enforced delay_print
// gives code 15 and names 334.
TEST_F(RulesTest, StampImageWithoutAValueFollowsTheSettingsFile) {
  EXPECT_EQ(CST_NO_RULE, Apply(1333, DMT_INT32, nullptr)) << "no settings file";
  model_test::PutText(kSettingsFile, "[CST_Model]\r\nJobType.enforced=delay_print\r\n");
  // The model is loaded again after each change of the file, so that the rule works with the new
  // text.
  Load(kModel, "43");
  Ids out;
  EXPECT_EQ(CST_OK, Apply(1333, DMT_INT32, nullptr, &out));
  EXPECT_EQ(15, set_->code);
  EXPECT_EQ((Ids{334}), out);
  model_test::PutText(kSettingsFile, "[CST_Model]\r\nJobType.default=delay_print\r\n");
  Load(kModel, "43");
  EXPECT_EQ(CST_NO_RULE, Apply(1333, DMT_INT32, nullptr)) << "a default is not enforced";
}

// 1284 gives code 6 with or without a value. 1341 and 0x9027 give it only when no value is passed,
// and 1341 also needs a system from Windows Vista on. 5138 gives code 0, which is a result and not
// "no rule".
TEST_F(RulesTest, FixedCodes) {
  core_util::ResetProcessState();
  root_.Set("os_version", "10.0.19045");
  EXPECT_EQ(CST_OK, ApplyNumber(1284, DMT_UINT32, 1));
  EXPECT_EQ(6, set_->code);
  // Apply puts -1 into the code before each change, so the 6 checked next comes from this call and
  // not from the one before.
  EXPECT_EQ(CST_OK, Apply(1284, DMT_UINT32, nullptr));
  EXPECT_EQ(6, set_->code);
  EXPECT_EQ(CST_OK, Apply(1341, DMT_INT32, nullptr));
  EXPECT_EQ(6, set_->code) << "Windows Vista or later";
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(1341, DMT_INT32, 1));
  EXPECT_EQ(CST_OK, ApplyNumber(5138, DMT_UINT8, 1));
  EXPECT_EQ(0, set_->code);
  EXPECT_EQ(CST_OK, Apply(0x9027, 0, nullptr));
  EXPECT_EQ(6, set_->code);
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(0x9027, DMT_UINT16, 1));

  core_util::ResetProcessState();
  root_.Set("os_version", "5.1.2600");
  EXPECT_EQ(CST_NO_RULE, Apply(1341, DMT_INT32, nullptr)) << "before Windows Vista";
}

// 5163 and 5204 get code 1 against 5186 when that option is on and the component is present; a
// former code 6 stops 5204 but not 5163. 5186 itself gets code 6 when the component is absent, and
// no out list.
TEST_F(RulesTest, ComponentRules) {
  struct Case {
    DM_FEATURE_ID id;
    int component5186;
    DWORD present;
    SHORT previous;
    CST_STATUS status;
    SHORT code;
    Ids out;
  } cases[] = {
      {5163, 1, 1, 0, CST_OK, 1, {5186}},
      {5163, 0, 1, 0, CST_NO_RULE, -1, {}},
      {5163, 1, 0, 0, CST_NO_RULE, -1, {}},
      {5163, 1, 1, 6, CST_OK, 1, {5186}},
      {5204, 1, 1, 0, CST_OK, 1, {5186}},
      {5204, 1, 1, 6, CST_NO_RULE, -1, {}},  // not against a former code 6
      {5204, 1, 0, 0, CST_NO_RULE, -1, {}},
      {5186, 1, 0, 0, CST_OK, 6, {}},
      {5186, 0, 1, 0, CST_NO_RULE, -1, {}},
  };
  for (const Case& c : cases) {
    SetNumber(5186, DMT_INT32, c.component5186);
    g_outside.componentPresent = c.present;
    previous_->code = c.previous;
    Ids out;
    EXPECT_EQ(c.status, Apply(c.id, DMT_UINT8, nullptr, &out)) << c.id << " " << c.present;
    EXPECT_EQ(c.code, set_->code) << c.id << " " << c.present;
    EXPECT_EQ(c.out, out) << c.id;
    if (c.status == CST_OK && c.id != 5186) {
      EXPECT_EQ((Ids{5186}), cst_test::Related(set_));
    }
  }
  // Without this check, the loop below would pass on an empty vector and prove nothing.
  ASSERT_FALSE(g_outside.componentFlags.empty());
  for (BOOL flag : g_outside.componentFlags) EXPECT_TRUE(flag) << "device flag 43 is handed on";

  // A value given: no rule.
  g_outside.componentPresent = 0;
  // The component is absent now, so 5186 without a value would give code 6; the value alone keeps
  // the rule from applying.
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(5186, DMT_INT32, 1));
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(5163, DMT_UINT8, 1));
  EXPECT_EQ(CST_NO_RULE, ApplyNumber(5204, DMT_UINT8, 1));
  // A failing test.
  g_outside.componentTestOk = FALSE;
  EXPECT_EQ(CST_ERR_ARGUMENT, Apply(5186, DMT_INT32, nullptr));
}

// The component is said to be present, but the model is loaded without flag 43. The test gets
// FALSE and reports it absent, so 5163 finds no conflict and 5186 gets code 6.
TEST_F(RulesTest, ComponentNeedsDeviceFlag43) {
  Load(kModel);
  SetNumber(5186, DMT_INT32, 1);
  g_outside.componentPresent = 1;
  EXPECT_EQ(CST_NO_RULE, Apply(5163, DMT_UINT8, nullptr));
  EXPECT_EQ(CST_OK, Apply(5186, DMT_INT32, nullptr));
  EXPECT_EQ(6, set_->code);
  // Each of the two rules asked the component once.
  ASSERT_EQ(2u, g_outside.componentFlags.size());
  EXPECT_FALSE(g_outside.componentFlags[0]);

  // Without a service the platform's component test answers: on these
  // machines the component is never there.
  CST_SetRuleServices(nullptr);
  // The flag is on again, so the absence found next comes from the platform's test and not from
  // the flag.
  Load(kModel, "43");
  EXPECT_EQ(CST_OK, Apply(5186, DMT_INT32, nullptr));
  EXPECT_EQ(6, set_->code);
  EXPECT_EQ(CST_NO_RULE, Apply(5163, DMT_UINT8, nullptr));
}

TEST_F(RulesTest, GraphicsVariantNeverHasTheComponent) {
  EXPECT_EQ(CST_RULES_USER_INTERFACE, CST_GetRulesVariant());
  ASSERT_TRUE(CST_SetRulesVariant(CST_RULES_GRAPHICS));
  EXPECT_EQ(CST_RULES_GRAPHICS, CST_GetRulesVariant());
  // An unknown variant is refused and the one in force stays.
  EXPECT_FALSE(CST_SetRulesVariant(2));
  EXPECT_EQ(CST_RULES_GRAPHICS, CST_GetRulesVariant());
  SetNumber(5186, DMT_INT32, 1);
  g_outside.componentPresent = 1;
  g_outside.componentTestOk = FALSE;  // not even asked
  // Option 5186 is on and the component is said to be present, which would give code 1 in the user
  // interface variant, as the end of this test shows.
  EXPECT_EQ(CST_NO_RULE, Apply(5163, DMT_UINT8, nullptr));
  EXPECT_EQ(CST_NO_RULE, Apply(5204, DMT_UINT8, nullptr));
  EXPECT_EQ(CST_OK, Apply(5186, DMT_INT32, nullptr));
  EXPECT_EQ(6, set_->code);
  EXPECT_TRUE(g_outside.componentFlags.empty());

  // Besides the last check, this puts back the variant that the first line of the test expects to
  // find.
  ASSERT_TRUE(CST_SetRulesVariant(CST_RULES_USER_INTERFACE));
  g_outside.componentTestOk = TRUE;
  EXPECT_EQ(CST_OK, Apply(5163, DMT_UINT8, nullptr));
  EXPECT_EQ(1, set_->code);
}

// A layout of 1 or an empty stamp means that none is selected, unless a value is passed. For
// 0x9001 the limit is 32 stored stamps: 31 give code 0 and 32 give code 8, and a value skips the
// layout check but not the limit. 0x9003 also wants the stamp to be a stored one.
TEST_F(RulesTest, StampChecksWithoutASetting) {
  struct Case {
    DM_FEATURE_ID id;
    bool hasValue;
    int layout;
    const char16_t* stamp;
    DWORD stored;
    WORD exists;
    SHORT code;
    Ids out;
  } cases[] = {
      // 0x9001: may another stamp be stored?
      {0x9001, false, 1, u"Draft", 0, 99, 1, {296}},
      {0x9001, false, 0, u"Draft", 31, 99, 0, {}},
      {0x9001, false, 0, u"Draft", 32, 99, 8, {297}},
      {0x9001, true, 1, u"Draft", 40, 99, 8, {297}},
      {0x9001, true, 1, u"Draft", 3, 99, 0, {}},
      // 0x9002 and 1286: is a stamp selected?
      {0x9002, false, 1, u"Draft", 0, 99, 1, {296, 297}},
      {0x9002, false, 0, u"", 0, 99, 1, {296, 297}},
      {0x9002, false, 0, u"Draft", 0, 99, 0, {}},
      {0x9002, true, 1, u"", 0, 99, 0, {}},
      {1286, false, 0, u"", 0, 99, 1, {296, 297}},
      {1286, false, 0, u"Draft", 0, 99, 0, {}},
      // 0x9003: is the selected stamp a stored one?
      {0x9003, true, 1, u"", 0, 99, 0, {}},
      {0x9003, false, 1, u"Mine", 0, 1, 1, {296, 297}},
      {0x9003, false, 0, u"", 0, 1, 1, {296, 297}},
      {0x9003, false, 0, u"Mine", 0, 99, 1, {296, 297}},  // not stored
      {0x9003, false, 0, u"Draft", 0, 3, 1, {296, 297}},  // a built-in name is not stored
      {0x9003, false, 0, u"Mine", 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SetNumber(321, DMT_UINT16, c.layout);
    SetText(297, c.stamp);
    g_outside.stampCount = c.stored;
    g_outside.existsAnswer = c.exists;
    // The value stays 0 throughout: these checks ask whether one was passed, not what it is.
    DM_VALUE_SLOT slot{};
    Ids out;
    const std::string name = std::to_string(c.id) + (c.hasValue ? " with a value" : "") + " layout " +
                             std::to_string(c.layout) + " stored " + std::to_string(c.stored);
    ASSERT_EQ(CST_OK, Apply(c.id, DMT_UINT16, c.hasValue ? slot.b : nullptr, &out)) << name;
    EXPECT_EQ(c.code, set_->code) << name;
    EXPECT_EQ(c.out, out) << name;
    // Both IDs are related in every case, also with code 0.
    EXPECT_EQ((Ids{296, 297}), cst_test::Related(set_)) << name;
  }
  g_outside.countAnswer = 9;
  EXPECT_EQ(CST_ERR_ARGUMENT, Apply(0x9001, 0, nullptr)) << "the stamps cannot be counted";
  CST_SetRuleServices(nullptr);
  SetNumber(321, DMT_UINT16, 0);
  EXPECT_EQ(CST_OK, Apply(0x9001, 0, nullptr));
  EXPECT_EQ(0, set_->code) << "without a stamps store no stamp is stored";
  // The last case left "Mine" selected and layout 0, so only the missing store can give code 1:
  // without one, no name counts as stored.
  EXPECT_EQ(CST_OK, Apply(0x9003, 0, nullptr));
  EXPECT_EQ(1, set_->code);
}

// 1321 and 8201 are read by the rule for 1333 but have no rule of their own.
TEST_F(RulesTest, FeaturesWithoutARule) {
  for (DM_FEATURE_ID id : {301, 303, 1321, 8201, 262, 16}) {
    Ids out;
    EXPECT_EQ(CST_NO_RULE, ApplyNumber(id, DMT_UINT16, 1, &out)) << id;
    EXPECT_EQ(-1, set_->code) << id << ": the set is left alone";
    EXPECT_TRUE(out.empty());
  }
  const CST_CONTEXT ctx = Context();
  // 8201 has no rule, so an error instead of CST_NO_RULE shows that the arguments are checked
  // first.
  const CST_CHANGE change{8201, DMT_INT32, nullptr};
  WORD room[CST_ROOM_OUT] = {};
  WORD* list = room;
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, nullptr, &change, previous_, set_, nullptr, nullptr));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, &ctx, nullptr, previous_, set_, nullptr, nullptr));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, &ctx, &change, nullptr, set_, nullptr, nullptr));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, &ctx, &change, previous_, nullptr, nullptr, nullptr));
  // A list needs a count beside it; the calls above leave out both.
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, &ctx, &change, previous_, set_, &list, nullptr));
  // A value the rule must read that is not there: a device mode without its
  // second buffer still holds 297; 5186 is in the second buffer.
  const CST_CONTEXT noSecond{model_.m, devmode_, nullptr};
  const CST_CHANGE component{5163, DMT_UINT8, nullptr};
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ApplyFeatureRules(printer_, &noSecond, &component, previous_, set_, nullptr, nullptr));
}

TEST_F(RulesTest, ThroughTheResolver) {
  // A check ID has no record: the rule's code stands, its IDs and the
  // changed ID make the out list.
  SetNumber(321, DMT_UINT16, 1);
  SetText(297, u"Draft");
  std::vector<WORD> out;
  // The changed ID comes after the rule's own IDs, so the order of the out list matters here.
  ASSERT_EQ(CST_OK, Resolve(CST_MODE_ALL, 0x9002, 0, nullptr, &out));
  EXPECT_EQ(1, set_->code);
  EXPECT_EQ((Ids{296, 297, 0x9002}), out);
  EXPECT_EQ((Ids{296, 297}), cst_test::Related(set_));

  // A rule that applies without IDs gives no out list.
  ASSERT_EQ(CST_OK, ResolveValue(CST_MODE_ALL, 1284, DMT_UINT32, 0, &out));
  EXPECT_EQ(6, set_->code);
  // The vector still held three IDs from the first call, so an empty one shows that the second
  // call replaced them.
  EXPECT_TRUE(out.empty());

  // A rule whose read fails fails the resolution and clears the set.
  set_->code = 3;
  // The value 3 is passed as DMT_INT16, a type the rule for 293 refuses on any system. The code
  // was set to 3 beforehand so that the clearing shows.
  const int16_t method = 3;
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResolveFeatureChange(CST_MODE_ALL, printer_, model_.m, devmode_, second_,
                                                       nullptr, 293, DMT_INT16, &method, set_, nullptr, 0));
  EXPECT_EQ(0, set_->code);
}

}  // namespace
