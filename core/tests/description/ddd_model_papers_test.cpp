// Papers: the size test, finding a paper by code, size or name, and the
// sizes of options.
#include "ddd_model_test_support.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::U8;

// Checks the size comparison first and then the paper lookups that depend on sizes. A lookup goes
// from a feature to its options, from an option to the record it links to, and from a paper record
// to its name and two pairs of sizes. DDD_FEATURE_PAPER in place of a feature ID skips the options
// and searches the paper records themselves. A successful match holds a name, which
// DDD_FreePaperMatch releases.
TEST(SizesMatch, SameOrientationSideBySideElseCrosswise) {
  struct Case {
    LONG w1, l1, w2, l2;
    bool match;
  };
  // Each difference may be at most 10. For 2970x2100 against 2100x2975 the orientations differ, so
  // 2970 is held against 2975 and 2100 against 2100: 5 and 0, a match. For 2100 against 2111 the
  // difference is 11, no match.
  const Case cases[] = {
      {2100, 2970, 2970, 2100, true},   // turned paper
      {2100, 2970, 2105, 2965, true},   // within 10 each
      {2100, 2970, 2100, 2985, false},  // 15 too long
      {2100, 2970, 2110, 2980, true},   // exactly 10
      {2100, 2970, 2111, 2970, false},
      {2970, 2100, 2965, 2105, true},   // both landscape
      {2970, 2100, 2100, 2975, true},   // landscape against portrait: crosswise
      {2000, 2000, 2005, 1995, true},   // a square is compared crosswise
      {2000, 2000, 1990, 2011, false},
      {2100, 2102, 2098, 2100, true},   // nearly square, both portrait
      {0, 0, 0, 0, true},
      {-5, 3, 3, -5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.match, DDD_SizesMatch(c.w1, c.l1, c.w2, c.l2) != FALSE)
        << c.w1 << "x" << c.l1 << " vs " << c.w2 << "x" << c.l2;
  }
}

class ModelPaperTest : public ModelTest {
 protected:
  // A5 has a record but no option, which separates a search through feature 8 from one through all
  // papers. The 2 makes the second option, A4, the default, so taking the first option by mistake
  // would hit the broken link.
  Builder Description() {
    Builder b;
    b.Paper(9, "A4", 2100, 2970);
    b.Paper(11, "A5", 1480, 2100);
    b.Paper(1, "Letter", 2159, 2794);
    b.Paper(20, "Env DL", 2200, 1100);
    // Feature 8 offers A4, Letter and DL; its first option links to nothing.
    b.Feature(DDD_REC_FEATURE, 8, "Paper size", 2,
              {{"broken", ddc::Value::Uint16(99), 10, 99},
               {"A4", ddc::Value::Uint16(9), 10, 9},
               {"Letter", ddc::Value::Uint16(1), 10, 1},
               {"DL", ddc::Value::Uint16(20), 10, 20}});
    return b;
  }
};

TEST_F(ModelPaperTest, FindByCodeSizeAndName) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  struct Case {
    int mode;
    WORD code, w, l;
    const char16_t* name;
    DDD_MODEL_STATUS status;
    WORD foundCode;
  };
  // Sizes match turned as well: 1100x2200 finds DL, stored as 2200x1100. Names ignore case but not
  // a trailing space. Modes 0 and 4 are errors, while a valid key that finds nothing is only
  // missing.
  const Case cases[] = {
      {DDD_FIND_BY_CODE, 1, 0, 0, nullptr, 0, 1},
      {DDD_FIND_BY_CODE, 11, 0, 0, nullptr, DDD_MODEL_MISSING, 0},  // A5 is not an option of feature 8
      {DDD_FIND_BY_SIZE, 0, 2970, 2100, nullptr, 0, 9},
      {DDD_FIND_BY_SIZE, 0, 1100, 2200, nullptr, 0, 20},
      {DDD_FIND_BY_SIZE, 0, 1480, 2100, nullptr, DDD_MODEL_MISSING, 0},
      {DDD_FIND_BY_NAME, 0, 0, 0, u"letter", 0, 1},
      {DDD_FIND_BY_NAME, 0, 0, 0, u"ENV dl", 0, 20},
      {DDD_FIND_BY_NAME, 0, 0, 0, u"A4 ", DDD_MODEL_MISSING, 0},
      {DDD_FIND_BY_NAME, 0, 0, 0, nullptr, DDD_MODEL_ERROR, 0},  // a name key without a name
      {0, 1, 0, 0, nullptr, DDD_MODEL_ERROR, 0},
      {4, 1, 0, 0, nullptr, DDD_MODEL_ERROR, 0},
  };
  for (const Case& c : cases) {
    PAPER_MATCH key{c.code, c.w, c.l, const_cast<LPWSTR>(c.name)};
    // Filled with 7s so that the expected code 0 after a failure shows that the call cleared the
    // result.
    PAPER_MATCH match{7, 7, 7, nullptr};
    DDD_MODEL_STATUS status = 9;
    const BOOL ok = DDD_FindPaper(model.m, 8, c.mode, &key, &match, &status);
    EXPECT_EQ(c.status, status) << "mode " << c.mode << " code " << c.code;
    EXPECT_EQ(c.status == 0, ok != FALSE);
    EXPECT_EQ(c.foundCode, match.paperCode);
    if (ok) {
      // Looks the found code up again. A match made with a turned size must still report width and
      // length as the lookup by code does, not as the key gave them.
      PAPER_MATCH again{c.foundCode, 0, 0, nullptr};
      PAPER_MATCH byCode{};
      ASSERT_TRUE(DDD_FindPaper(model.m, DDD_FEATURE_PAPER, DDD_FIND_BY_CODE, &again, &byCode, nullptr));
      EXPECT_EQ(byCode.width, match.width);
      EXPECT_EQ(byCode.length, match.length);
      EXPECT_EQ(U8(byCode.name), U8(match.name));
      DDD_FreePaperMatch(&byCode);
    }
    // Also called after a failed find, so it has to accept a match without a name.
    DDD_FreePaperMatch(&match);
    EXPECT_EQ(nullptr, match.name);
  }
  // All paper records through 0x8001, also those that no option offers.
  PAPER_MATCH key{0, 1480, 2100, nullptr};
  PAPER_MATCH match{};
  ASSERT_TRUE(DDD_FindPaper(model.m, DDD_FEATURE_PAPER, DDD_FIND_BY_SIZE, &key, &match, nullptr));
  EXPECT_EQ(11, match.paperCode);
  EXPECT_EQ("A5", U8(match.name));
  DDD_FreePaperMatch(&match);
  DDD_MODEL_STATUS status = 0;
  // The description has no record of this kind, so the answer is missing and not a bad argument.
  EXPECT_FALSE(DDD_FindPaper(model.m, DDD_FEATURE_LIST5, DDD_FIND_BY_CODE, &key, &match, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);
}

TEST_F(ModelPaperTest, SizesOfValuesAndOfTheDefault) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  WORD w = 0, l = 0, w2 = 0, l2 = 0;
  DDD_MODEL_STATUS status = 9;
  // Value 1 selects the Letter option, whose link leads to paper 1. The value is matched, not the
  // option's position, which is 3.
  ASSERT_TRUE(DDD_GetPaperSizeOfValue(model.m, 8, 1, &w, &l, &w2, &l2, &status));
  EXPECT_EQ(2159, w);
  EXPECT_EQ(2794, l);
  EXPECT_EQ(2160, w2) << "the second pair of slot 1";
  EXPECT_EQ(2795, l2);
  // Here the value is the paper code itself, so A5 is found without an option. The second pair may
  // be left out with null pointers.
  ASSERT_TRUE(DDD_GetPaperSizeOfValue(model.m, DDD_FEATURE_PAPER, 11, &w, &l, nullptr, nullptr, &status));
  EXPECT_EQ(1480, w);

  EXPECT_FALSE(DDD_GetPaperSizeOfValue(model.m, 8, 99, &w, &l, nullptr, nullptr, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status) << "the option's paper record is missing";
  // No option has the value 55. The status is the same as for 99, where the option exists but its
  // record does not.
  EXPECT_FALSE(DDD_GetPaperSizeOfValue(model.m, 8, 55, &w, &l, nullptr, nullptr, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);

  ASSERT_TRUE(DDD_GetDefaultPaperSize(model.m, 8, &w, &l, &status));
  EXPECT_EQ(2100, w);
  EXPECT_EQ(2970, l);
  LPWSTR name = DDD_GetDefaultLinkedName(model.m, 8, &status);
  EXPECT_EQ("A4", U8(name));
  GlobalFree(name);
}

// A link to a record of another type is an error, unlike a link to no record, which is missing.
// Asking for the default's linked name makes no such demand on the type.
TEST_F(ModelPaperTest, OptionLinkingToAnotherRecordTypeIsNoPaper) {
  Builder b = Description();
  ddc::ListRecord list;
  list.name = "Tray list";
  b.Add(DDD_REC_LIST5, 3, list);
  b.Feature(DDD_REC_FEATURE, 700, "Trays", 1, {{"t", ddc::Value::Uint16(3), DDD_REC_LIST5, 3}});
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  WORD w = 0, l = 0;
  DDD_MODEL_STATUS status = 9;
  EXPECT_FALSE(DDD_GetPaperSizeOfValue(model.m, 700, 3, &w, &l, nullptr, nullptr, &status));
  EXPECT_EQ(DDD_MODEL_ERROR, status);
  LPWSTR name = DDD_GetDefaultLinkedName(model.m, 700, &status);
  EXPECT_EQ("Tray list", U8(name)) << "the default's linked record need not be a paper";
  GlobalFree(name);
}

}  // namespace
