// Feature defaults: the description's default option, and the rules for
// the user's country and the driver's folders.
#include "ddd_model_test_support.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::U8;

// Device flags are passed as two 32-bit words, so n runs from 0 to 31 within one word. Flag 22 is
// Bit(22) of the low word; flags from 32 up count from 0 again in the high word, so flag 39 is
// Bit(7) there (39 - 32).
constexpr uint32_t Bit(int n) { return 1u << n; }

// Each Description() has the same papers and features and differs only in its flag words, so a
// default that departs from the description's own comes from a flag, the country or the module
// strings set up by the test.
class ModelDefaultTest : public ModelTest {
 protected:
  // Papers A4 (9) and Letter (1); feature 8 and 1824 default to A4,
  // feature 327 to its option of value 9; 4356 and 4358 default to 7; text
  // feature 1829; 1804 defaults to 0.
  Builder Description(uint32_t flagsLow, uint32_t flagsHigh) {
    Builder b;
    b.Flags(flagsLow, flagsHigh);
    b.Paper(9, "A4", 2100, 2970);
    b.Paper(1, "Letter", 2159, 2794);
    b.PaperFeature(8, 1, {9, 1});
    b.PaperFeature(1824, 1, {9, 1});
    // The number before the options is the default option's position, counted from 1: 2 selects
    // "nine", hence value 9. The first option, 3, is what the letter-paper rule gives instead.
    b.Feature(DDD_REC_FEATURE, 327, "Layout paper", 2,
              {{"three", ddc::Value::Uint16(3)}, {"nine", ddc::Value::Uint16(9)}});
    // 7 is a value that none of the expected rule results (0 to 4) uses, so reading 7 back shows
    // that the rule was not applied.
    b.Feature(DDD_REC_FEATURE2, 4356, "Paper series", 1, {{"seven", ddc::Value::Byte(7)}});
    b.Feature(DDD_REC_FEATURE2, 4358, "8K16K", 1, {{"seven", ddc::Value::Byte(7)}});
    b.Feature(DDD_REC_FEATURE, 1829, "Folder", 1, {{"desc", ddc::Value::OfText("D:\\from\\description\\")}});
    b.Feature(DDD_REC_FEATURE, 1804, "Switch", 1, {{"zero", ddc::Value::Uint16(0)}});
    // Position 0 means that no default is set, while 601 below names position 3 of a list with one
    // option. Both features exist, so they fail with a different status from a feature that is
    // absent.
    b.Feature(DDD_REC_FEATURE, 600, "No default", 0, {{"a", ddc::Value::Uint16(1)}});
    b.Feature(DDD_REC_FEATURE, 601, "Default past the end", 3, {{"a", ddc::Value::Uint16(1)}});
    // The option has a type but no value, which must succeed with 0 and not count as a failure.
    b.Feature(DDD_REC_FEATURE, 602, "Empty value", 1, {{"none", ddc::Value::None(DDD_VT_UINT16)}});
    return b;
  }

  // For numeric defaults only: the result is cut to a DWORD, which would lose part of a text's
  // pointer in a 64-bit build, and nothing here frees it. The odd starting values of value and
  // status reveal a call that succeeds without writing them.
  DWORD Default(Model& model, DWORD feature, DWORD* type = nullptr) {
    ULONG_PTR value = 0xDEAD;
    DWORD t = 0;
    DDD_MODEL_STATUS status = 9;
    EXPECT_TRUE(DDD_GetFeatureDefault(model.m, feature, &value, &t, &status)) << feature;
    EXPECT_EQ(0, status);
    if (type) *type = t;
    return static_cast<DWORD>(value);
  }
};

TEST_F(ModelDefaultTest, TheDefaultOptionsValue) {
  Model model(Open(Description(0, 0)));
  ASSERT_NE(nullptr, model.m);
  DWORD type = 0;
  EXPECT_EQ(9u, Default(model, 8, &type));
  EXPECT_EQ(DDD_VT_UINT16, type);
  EXPECT_EQ(9u, Default(model, 327));
  EXPECT_EQ(7u, Default(model, 4356, &type));
  EXPECT_EQ(DDD_VT_BYTE, type);

  // The reader-level default leaves the rules out.
  DDD_VALUE v{};
  ASSERT_EQ(DDD_OK, DDD_ReadDefaultOption(model.main(), model.linked(), 1829, &v));
  EXPECT_EQ("D:\\from\\description\\", U8(static_cast<LPCWSTR>(v.data)));
  DDD_FreeValue(&v);

  // ERROR is for a feature that is present but whose default position selects no option; MISSING
  // is for features this description does not define, such as 603.
  struct Failure {
    DWORD feature;
    DDD_MODEL_STATUS status;
  };
  const Failure failures[] = {{600, DDD_MODEL_ERROR}, {601, DDD_MODEL_ERROR}, {603, DDD_MODEL_MISSING},
                              {DDD_FEATURE_PAPER, DDD_MODEL_MISSING}, {259, DDD_MODEL_MISSING}};
  for (const Failure& f : failures) {
    // Starts non-zero so that the check below proves a failed call clears it.
    ULONG_PTR value = 5;
    DDD_MODEL_STATUS status = 9;
    EXPECT_FALSE(DDD_GetFeatureDefault(model.m, f.feature, &value, &type, &status)) << f.feature;
    EXPECT_EQ(f.status, status) << f.feature;
    EXPECT_EQ(0u, value);
  }
  // A default option without a value gives 0 with its type.
  EXPECT_EQ(0u, Default(model, 602, &type));
  EXPECT_EQ(DDD_VT_UINT16, type);
}

TEST_F(ModelDefaultTest, TextDefaultsAreTheCallersAndFreedByType) {
  Model model(Open(Description(0, 0)));
  ASSERT_NE(nullptr, model.m);
  ULONG_PTR value = 0;
  DWORD type = 0;
  ASSERT_TRUE(DDD_GetFeatureDefault(model.m, 1829, &value, &type, nullptr));
  ASSERT_EQ(DDD_VT_TEXT, type);
  // For a text the value is itself the pointer to a global heap block, which is why its type must
  // be kept and handed back when freeing.
  auto* text = reinterpret_cast<LPCWSTR>(value);
  EXPECT_EQ("D:\\from\\description\\", U8(text)) << "no shared folder strings: the description's default";
  const SIZE_T size = GlobalSize(reinterpret_cast<HGLOBAL>(value));
  EXPECT_GT(size, 0u);
  DDD_FreeFeatureDefault(value, DDD_VT_UINT16);  // not a text: nothing is freed
  EXPECT_EQ(size, GlobalSize(reinterpret_cast<HGLOBAL>(value)));
  DDD_FreeFeatureDefault(value, DDD_VT_TEXT);
}

TEST_F(ModelDefaultTest, CountryRules) {
  struct Case {
    const char* country;
    uint32_t low, high;  // device flags
    DWORD feature;
    DWORD expected;
  };
  // The rows pair a flag with countries on both sides of its rule. For example, country 65 gives
  // series 2 with flag 32 alone and 1 once flag 39 is added, and the last row shows that flag 32
  // does not switch on the rule of flag 33.
  const Case cases[] = {
      // Flag 22 in a letter-paper country: letter for 8 and 1824, 3 for 327.
      {"1", Bit(22), 0, 327, 3},
      {"1", Bit(22), 0, 8, 1},
      {"1", Bit(22), 0, 1824, 1},
      {"2", Bit(22), 0, 8, 1},
      {"49", Bit(22), 0, 327, 9},
      {"49", Bit(22), 0, 8, 9},
      {"1", 0, 0, 327, 9},
      {"1", Bit(4) | Bit(16), 0, 8, 9},  // other flags do not switch the rule
      // Flag 32: the country's paper series; flag 39 takes 2 as 1 and 3 as 0.
      {"49", 0, Bit(0), 4356, 0},
      {"65", 0, Bit(0), 4356, 2},
      {"65", 0, Bit(0) | Bit(7), 4356, 1},
      {"52", 0, Bit(0), 4356, 3},
      {"52", 0, Bit(0) | Bit(7), 4356, 0},
      {"1", 0, Bit(0), 4356, 4},
      {"49", 0, 0, 4356, 7},
      // Flag 33: the country's 8K/16K switch.
      {"86", 0, Bit(1), 4358, 1},
      {"49", 0, Bit(1), 4358, 0},
      {"86", 0, Bit(0), 4358, 7},
  };
  for (const Case& c : cases) {
    core_util::ResetProcessState();  // the country answers are kept per process
    root_.Set("country", c.country);
    Model model(Open(Description(c.low, c.high)));
    ASSERT_NE(nullptr, model.m);
    DWORD type = 0;
    EXPECT_EQ(c.expected, Default(model, c.feature, &type))
        << "feature " << c.feature << " country " << c.country << " flags " << c.low << "/" << c.high;
    // The type must be reported even where a country rule has replaced the option's value.
    EXPECT_NE(0u, type);
  }
}

TEST_F(ModelDefaultTest, CountryRulesNeedFormat1600ForTheHighFlags) {
  root_.Set("country", "65");
  Builder b = Description(0, Bit(0));
  // One below 0x1600. With the same country and flag the current format gives 2, so the expected 7
  // shows that the high word was ignored.
  b.d.formatVersion = 0x15FF;
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(7u, Default(model, 4356)) << "flag 32 lives in the second word, absent before 0x1600";
}

TEST_F(ModelDefaultTest, SharedFolderAndLanguageFromTheResourceModule) {
  // The expected path joins this folder and the two module strings with backslashes and ends in
  // one; it takes the place of the description's own text for 1829.
  root_.Set("common_documents", "C:\\Users\\Public\\Documents");
  ResourceStrings({{UTIL_IDS_SHARED_FOLDER, u"PclDriver"}, {UTIL_IDS_SHARED_SUBFOLDER_1, u"Shared"},
                   {UTIL_IDS_RESOURCE_LANGUAGE, u"1033"}});
  Model model(Open(Description(0, 0)));
  ASSERT_NE(nullptr, model.m);
  ULONG_PTR value = 0;
  DWORD type = 0;
  ASSERT_TRUE(DDD_GetFeatureDefault(model.m, 1829, &value, &type, nullptr));
  ASSERT_EQ(DDD_VT_TEXT, type);
  EXPECT_EQ("C:\\Users\\Public\\Documents\\PclDriver\\Shared\\", U8(reinterpret_cast<LPCWSTR>(value)));
  DDD_FreeFeatureDefault(value, type);
  EXPECT_EQ(1u, Default(model, 1804)) << "a resource module of another language than 1041";
}

TEST_F(ModelDefaultTest, LanguageSwitchKeepsItsDefault) {
  const struct {
    const char16_t* language;  // nullptr: no string
    DWORD expected;
  } cases[] = {{u"1041", 0}, {nullptr, 0}, {u"1031", 1}};
  for (const auto& c : cases) {
    core_util::ResetProcessState();
    // Set again after the reset, so that the language lookup has a module to ask in each pass.
    UTIL_SetModuleHandle(own_);
    if (c.language) {
      ResourceStrings({{UTIL_IDS_RESOURCE_LANGUAGE, c.language}});
    } else {
      // The module is there but lacks the language string, which must leave the default at 0 just
      // as 1041 does.
      ResourceStrings({{1, u"unrelated"}});
    }
    Model model(Open(Description(0, 0)));
    ASSERT_NE(nullptr, model.m);
    EXPECT_EQ(c.expected, Default(model, 1804)) << (c.language ? U8(c.language) : "none");
  }
}

TEST_F(ModelDefaultTest, DefaultPaperFollowsTheCountryRule) {
  root_.Set("country", "1");
  Model model(Open(Description(Bit(22), 0)));
  ASSERT_NE(nullptr, model.m);
  WORD w = 0, l = 0;
  DDD_MODEL_STATUS status = 9;
  // The rule turns the default value from 9 into 1, and the size then comes from the paper of the
  // option with that value: Letter, 2159 by 2794 in tenths of a millimetre. The linked name below
  // follows the same choice.
  ASSERT_TRUE(DDD_GetDefaultPaperSize(model.m, 8, &w, &l, &status));
  EXPECT_EQ(2159, w);
  EXPECT_EQ(2794, l);
  LPWSTR name = DDD_GetDefaultLinkedName(model.m, 8, &status);
  EXPECT_EQ("Letter", U8(name));
  // The name is a global heap block that belongs to the caller.
  GlobalFree(name);

  // Without the rule: the default option's paper.
  core_util::ResetProcessState();
  // Has to follow the reset, since an answer kept from country 1 would still select Letter.
  root_.Set("country", "49");
  Model other(Open(Description(Bit(22), 0)));
  ASSERT_TRUE(DDD_GetDefaultPaperSize(other.m, 8, &w, &l, &status));
  EXPECT_EQ(2100, w);
  EXPECT_EQ(2970, l);
}

TEST_F(ModelDefaultTest, DefaultPaperFallsBackToTheDefaultOption) {
  // The rule asks for letter, which this description does not offer.
  root_.Set("country", "1");
  Builder b;
  b.Flags(Bit(22));
  b.Paper(9, "A4", 2100, 2970);
  // Only A4 is offered, so the rule's value 1 matches no option and the lookup has to go back to
  // the option at position 1.
  b.PaperFeature(8, 1, {9});
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  WORD w = 0, l = 0;
  ASSERT_TRUE(DDD_GetDefaultPaperSize(model.m, 8, &w, &l, nullptr));
  EXPECT_EQ(2100, w);
  DDD_MODEL_STATUS status = 9;
  // This description is built without Description(), so 600 does not exist here and the status is
  // MISSING, not the ERROR it gives where the feature has no default.
  EXPECT_FALSE(DDD_GetDefaultPaperSize(model.m, 600, &w, &l, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);
}

}  // namespace
