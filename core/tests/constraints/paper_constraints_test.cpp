// Paper tests of the constraint evaluation: paper sizes, list bounds, the
// paper context, size limits, tray and bin fit, the re-checks by paper-fit
// kind, the printable area and the size-limit test of the job header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints_test_support.h"
#include "core/paper_constraints.h"

namespace {

using cst_test::ConstraintTest;
using Ids = std::vector<WORD>;

const char kPapers[] = R"(
paper 9 { name "A4" size (2100 2970 2100 2970) area (2016 2886 2016 2886) margins (42 42 42 42) }
paper 262 { name "Custom" size (980 1480 2970 4320) area (896 1396 2886 4236) margins (40 50 30 60) }
paper 256 { name "User" size (980 1480 2970 4320) area (896 1396 2886 4236) margins (40 50 30 60) }
paper 287 { name "Custom 6" size (1000 1000 0 0) area (900 900 900 900) margins (10 10 10 10) }

list5 1 { name "Tray 1" size_range (1400 1820 2970 4320) codes [9 262] values [0 0] }
list5 2 { name "Narrow" size_range (1000 2000 1500 3000) codes [9 262] values [0 0] }
list5 257 { name "No custom" size_range (1000 1000 3000 3000) codes [9] values [0] }
list5 4 { name "List 4" size_range (1000 1000 2000 2000) codes [262] values [0] }
list5 264 { name "List 264" size_range (1000 1000 2000 2000) codes [262] values [0] }
list5 30 { name "Bin" size_range (1000 1000 2000 2000) codes [9 262] values [0 0] }
list6 12 { name "Finisher" size_range (1820 1820 2970 4320) codes [9 262] values [0 0] }
list6 13 { name "Stacker" size_range (1000 1000 1500 1500) codes [262] values [0] }

feature 410 {
  name "Second paper" display 2 default 1 size_range (1000 1000 2000 2000)
  option { name "Custom" value u16 262 size_range (1500 1500 2500 2500) }
  option { name "A4" value u16 9 }
}
feature 265 { name "Tray" display 2 default 1 option { name "Tray 1" value u16 1 } }
)";

class PaperTest : public ConstraintTest {
 protected:
  void SetUp() override {
    ConstraintTest::SetUp();
    Load(kPapers);
    // Paper 262 is custom slot 0; the user-defined size is 1500 x 2500.
    SetSlot(0, 1500, 1500);
    SetNumber(1863, DMT_UINT16, 1500);
    SetNumber(1864, DMT_UINT16, 2500);
    SetNumber(262, DMT_UINT16, 262);
    SetNumber(265, DMT_UINT16, 1);
  }

  void SetSlot(int slot, int width, int length) {
    SetNumber(static_cast<DM_FEATURE_ID>(5889 + slot), DMT_UINT16, width);
    SetNumber(static_cast<DM_FEATURE_ID>(5909 + slot), DMT_UINT16, length);
  }

  DDD_RECORD* Record(DM_FEATURE_ID id, const void* value = nullptr) {
    DWORD type = 0;
    DDD_RECORD* r = nullptr;
    EXPECT_EQ(DDD_OK,
              DDD_ReadFeatureRecord(DDD_MODE_FULL, model_->mainReader, model_->linkedReader, id, value, &type, &r));
    return r;
  }
};

DDD_ITEM Item(BYTE op, DM_FEATURE_ID feature, const DM_VALUE_SLOT* value = nullptr, BYTE type = DDD_VT_UINT16) {
  DDD_ITEM item{};
  item.hdr.type = DDD_SUB_ITEM;
  item.code = op;
  item.featureId = feature;
  if (value) {
    item.hasValue = TRUE;
    item.value.type = type;
    item.value.size = 2;
    item.value.count = 1;
    item.value.data = const_cast<BYTE*>(value->b);
  }
  return item;
}

DM_VALUE_SLOT Value(int64_t v) {
  DM_VALUE_SLOT s{};
  s.i = v;
  return s;
}

TEST_F(PaperTest, PaperSizesByCode) {
  const CST_CONTEXT ctx = Context();
  SetSlot(5, 1111, 2222);  // code 287
  struct Case {
    WORD code;
    BOOL found;
    LONG width, length;
  } cases[] = {
      {262, TRUE, 1500, 1500}, {287, TRUE, 1111, 2222}, {256, TRUE, 1500, 2500},
      {9, TRUE, 2100, 2970},   {77, FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    LONG w = 0;
    LONG l = 0;
    EXPECT_EQ(c.found, CST_GetPaperSize(&ctx, c.code, &w, &l)) << c.code;
    if (c.found) {
      EXPECT_EQ(c.width, w) << c.code;
      EXPECT_EQ(c.length, l) << c.code;
    }
  }
  LONG w = 0;
  LONG l = 0;
  EXPECT_EQ(0, CST_GetCustomSlotSize(&ctx, 9, &w, &l)) << "not a custom slot code";
  EXPECT_EQ(0, CST_GetCustomSlotSize(&ctx, 267, &w, &l));
  EXPECT_EQ(1, CST_GetCustomSlotSize(&ctx, 301, &w, &l));
}

TEST_F(PaperTest, CustomSizeLimitsOfLists) {
  LONG b[4] = {-1, -1, -1, -1};
  EXPECT_EQ(CST_LIMITS_FOUND, CST_GetCustomSizeLimits(model_.m, 5, 1, &b[0], &b[1], &b[2], &b[3]));
  EXPECT_EQ((std::vector<LONG>{1400, 1820, 2970, 4320}), std::vector<LONG>(b, b + 4));
  EXPECT_EQ(CST_LIMITS_FOUND, CST_GetCustomSizeLimits(model_.m, 6, 12, &b[0], &b[1], &b[2], &b[3]));
  EXPECT_EQ((std::vector<LONG>{1820, 1820, 2970, 4320}), std::vector<LONG>(b, b + 4));
  LONG u[4] = {-1, -1, -1, -1};
  EXPECT_EQ(CST_LIMITS_NO_CUSTOM, CST_GetCustomSizeLimits(model_.m, 5, 257, &u[0], &u[1], &u[2], &u[3]));
  EXPECT_EQ((std::vector<LONG>{-1, -1, -1, -1}), std::vector<LONG>(u, u + 4)) << "outputs untouched";
  EXPECT_EQ(CST_LIMITS_ERROR, CST_GetCustomSizeLimits(model_.m, 5, 99, &u[0], &u[1], &u[2], &u[3]));
  EXPECT_EQ(CST_LIMITS_ERROR, CST_GetCustomSizeLimits(model_.m, 6, 1, &u[0], &u[1], &u[2], &u[3]));
  EXPECT_EQ(CST_LIMITS_ERROR, CST_GetCustomSizeLimits(model_.m, 10, 9, &u[0], &u[1], &u[2], &u[3]));
  EXPECT_EQ(CST_LIMITS_ERROR, CST_GetCustomSizeLimits(nullptr, 5, 1, &u[0], &u[1], &u[2], &u[3]));
}

TEST_F(PaperTest, PaperContextAndItsBits) {
  SetNumber(266, DMT_UINT16, 12);
  SetNumber(389, DMT_UINT16, 30);
  SetNumber(1313, DMT_INT32, 1);
  SetNumber(410, DMT_UINT16, 9);
  SetNumber(411, DMT_UINT16, 287);
  SetNumber(333, DMT_UINT16, 4);
  SetNumber(332, DMT_UINT16, 1);
  SetNumber(8, DMT_INT16, 256);
  SetNumber(13, DMT_INT16, 2);
  const CST_CONTEXT ctx = Context();
  CST_PAPER_CONTEXT p{};
  WORD bits = 0;
  ASSERT_EQ(1, CST_GetPaperContext(&ctx, nullptr, &p, &bits));
  EXPECT_EQ(262, p.paperCode);
  EXPECT_EQ(1, p.tray);
  EXPECT_EQ(12, p.selection);
  EXPECT_EQ(30, p.outputBin);
  EXPECT_EQ(1u, p.binCheck);
  EXPECT_EQ(9, p.paper2);
  EXPECT_EQ(287, p.paper3);
  EXPECT_EQ(4, p.selection4);
  EXPECT_EQ(1u, p.check4);
  EXPECT_EQ(0x8FA, bits);

  // 267 takes dmPaperSize; 258 takes dmDefaultSource without device flag 4.
  SetNumber(262, DMT_UINT16, 267);
  SetNumber(265, DMT_UINT16, 258);
  ASSERT_EQ(1, CST_GetPaperContext(&ctx, nullptr, &p, &bits));
  EXPECT_EQ(256, p.paperCode);
  EXPECT_EQ(2, p.tray);
  EXPECT_EQ(0x8FF, bits);

  // The change stands in for the feature it changes.
  const int16_t letter = 1;
  const CST_CHANGE toLetter{8, DMT_INT16, &letter};
  ASSERT_EQ(1, CST_GetPaperContext(&ctx, &toLetter, &p, &bits));
  EXPECT_EQ(1, p.paperCode);
  const uint16_t tray = 4;
  const CST_CHANGE toTray{265, DMT_UINT16, &tray};
  ASSERT_EQ(1, CST_GetPaperContext(&ctx, &toTray, &p, &bits));
  EXPECT_EQ(4, p.tray);
  EXPECT_EQ(0x8FB, bits) << "no dmDefaultSource";

  // A feature that cannot be read ends the context; the bits read so far
  // stay. A text value for feature 265 cannot be taken as a tray.
  const WCHAR* name = u"x";
  const CST_CHANGE badTray{265, DMT_TEXT, &name};
  EXPECT_EQ(0, CST_GetPaperContext(&ctx, &badTray, &p, &bits));
  EXPECT_EQ(CST_PAPER_BIT_262 | CST_PAPER_BIT_8, bits);
  EXPECT_EQ(0, CST_GetPaperContext(nullptr, nullptr, &p, &bits));
}

TEST_F(PaperTest, DeviceFlagFourKeepsTheTrayOn265) {
  Load(kPapers, "4");
  SetNumber(262, DMT_UINT16, 262);
  SetNumber(265, DMT_UINT16, 258);
  SetNumber(13, DMT_INT16, 2);
  const CST_CONTEXT ctx = Context();
  CST_PAPER_CONTEXT p{};
  WORD bits = 0;
  ASSERT_EQ(1, CST_GetPaperContext(&ctx, nullptr, &p, &bits));
  EXPECT_EQ(258, p.tray);
  EXPECT_EQ(0, bits & CST_PAPER_BIT_13);
}

TEST_F(PaperTest, SizeLimits) {
  // Size pair record of feature 410's own range: 1000 to 2000 both ways.
  DDD_RECORD* feature = Record(410);
  ASSERT_NE(nullptr, feature);
  const WORD sizeId = reinterpret_cast<DDD_FEATURE_RECORD*>(feature)->sizeRange;
  DDD_FreeRecord(&feature, -1);
  ASSERT_NE(0, sizeId);
  const CST_CONTEXT ctx = Context();
  struct Case {
    BYTE op;
    int p262;
    int p8;
    int width, length;
    WORD result;
    WORD reasons;
  } cases[] = {
      {9, 262, 9, 1500, 1500, 10, 0},  // inside
      {9, 262, 9, 1000, 2000, 10, 0},  // on the bounds: inside
      {9, 262, 9, 999, 1500, 9, 2},    {9, 262, 9, 1500, 2001, 9, 2},
      {9, 267, 262, 2500, 1500, 9, 2}, // 267: the custom paper of feature 8
      {9, 267, 256, 0, 0, 9, 2},       // the user-defined size 1500 x 2500
      {9, 267, 9, 2500, 2500, 10, 0},  // feature 8 is no user paper
      {9, 9, 262, 2500, 2500, 10, 0},  // 262 holds a paper that is no custom code
      {9, 256, 262, 2500, 2500, 10, 0},// 256 in feature 262 is not tested
      {13, 9, 262, 2500, 1500, 9, 1},
      {13, 9, 256, 0, 0, 9, 1},
      {13, 262, 9, 2500, 1500, 10, 0},
      {13, 9, 262, 1200, 1200, 10, 0},
  };
  for (const Case& c : cases) {
    SetNumber(262, DMT_UINT16, c.p262);
    SetNumber(8, DMT_INT16, c.p8);
    if (c.width) SetSlot(0, c.width, c.length);
    WORD reasons = 0xFFFF;
    EXPECT_EQ(c.result, CST_TestSizeLimits(&ctx, nullptr, sizeId, &reasons, c.op))
        << "op " << int(c.op) << " 262=" << c.p262 << " 8=" << c.p8 << " " << c.width << "x" << c.length;
    EXPECT_EQ(c.reasons, reasons) << "op " << int(c.op) << " 262=" << c.p262 << " 8=" << c.p8;
  }
  WORD reasons = 0;
  SetNumber(262, DMT_UINT16, 9);
  const uint16_t custom = 262;
  const CST_CHANGE change{262, DMT_UINT16, &custom};
  SetSlot(0, 3000, 3000);
  EXPECT_EQ(9, CST_TestSizeLimits(&ctx, &change, sizeId, &reasons, 9)) << "the change's paper is tested";
  EXPECT_EQ(1, CST_TestSizeLimits(&ctx, &change, 999, &reasons, 9)) << "no size pair record";
  EXPECT_EQ(1, CST_TestSizeLimits(&ctx, &change, sizeId, &reasons, 1)) << "another operator";
}

TEST_F(PaperTest, SizeLimitConditionsTakeTheRangeOfTheRightRecord) {
  const CST_CONTEXT ctx = Context();
  SetNumber(8, DMT_INT16, 9);
  SetSlot(0, 2200, 2200);  // outside the feature's 1000-2000, inside the option's 1500-2500
  DDD_RECORD* feature = Record(410);
  const DWORD customKey = 262;
  DDD_RECORD* option = Record(410, &customKey);
  ASSERT_NE(nullptr, feature);
  ASSERT_NE(nullptr, option);
  const uint16_t custom = 262;
  const CST_CHANGE change410{410, DMT_UINT16, &custom};
  const CST_CHANGE change265{265, DMT_UINT16, &custom};
  const DM_VALUE_SLOT v262 = Value(262);
  const DM_VALUE_SLOT v9 = Value(9);
  struct Case {
    DDD_ITEM item;
    const CST_CHANGE* change;
    const DDD_RECORD* record;
    WORD holds;
    WORD reasons;
  } cases[] = {
      // About the changed feature, without values: the feature record's range.
      {Item(9, 410), &change410, feature, 1, 2},
      // With the change's value: the option record's range.
      {Item(9, 410, &v262), &change410, option, 0, 0},
      // Values that are not the change's: the condition's own option is read.
      {Item(9, 410, &v9), &change410, option, 0, 0},  // option A4 has no range
      // Another feature's condition: its records are read.
      {Item(9, 410), &change265, nullptr, 1, 2},
      {Item(9, 410, &v262), &change265, nullptr, 0, 0},
      {Item(9, 265), &change410, nullptr, 0, 0},  // 265 names no range
      {Item(9, 411), &change410, nullptr, 0, 0},  // 411 has no record
      {Item(13, 410), &change410, feature, 0, 0}, // feature 8 holds A4
  };
  for (const Case& c : cases) {
    WORD reasons = 0xFF;
    EXPECT_EQ(c.holds, CST_EvaluateCondition(&ctx, c.change, &c.item, c.record, &reasons))
        << "op " << int(c.item.code) << " feature " << c.item.featureId << " change " << c.change->featureId;
    EXPECT_EQ(c.reasons, reasons);
  }
  DDD_FreeRecord(&feature, -1);
  DDD_FreeRecord(&option, -1);
}

TEST_F(PaperTest, TrayFitByOperator) {
  const CST_CONTEXT ctx = Context();
  struct Case {
    BYTE op;
    int tray;
    int width, length;
    WORD result;
  } cases[] = {
      {7, 1, 2000, 3000, 10},  {7, 1, 1400, 1820, 10},  // a size on the bounds fits
      {7, 1, 1399, 3000, 9},   {10, 1, 2000, 4321, 9},
      // Tray 2 takes 1000-1500 wide and 2000-3000 long: a 2500 x 1200 paper
      // only turned.
      {7, 2, 2500, 1200, 9},   {10, 2, 2500, 1200, 9},  {11, 2, 2500, 1200, 10}, {12, 2, 2500, 1200, 10},
      {11, 2, 1200, 2500, 9},  {12, 2, 1200, 2500, 10}, {12, 2, 3100, 1200, 9},
      // A tray whose list does not offer 262 never fits.
      {7, 257, 1500, 1500, 9}, {12, 257, 1500, 1500, 9},
      // A tray without a list is an error.
      {7, 99, 1500, 1500, 1},
  };
  for (const Case& c : cases) {
    SetNumber(265, DMT_UINT16, c.tray);
    SetSlot(0, c.width, c.length);
    const DDD_ITEM item = Item(c.op, 265);
    WORD reasons = 0xFFFF;
    EXPECT_EQ(c.result, CST_TestTrayFit(&ctx, nullptr, &item, &reasons))
        << "op " << int(c.op) << " tray " << c.tray << " " << c.width << "x" << c.length;
    EXPECT_EQ(c.result == 9 ? 0x0A : 0, reasons) << "feature 262 and 265 were read";
  }
  // The paper of dmPaperSize through 267 and the tray of dmDefaultSource
  // through 258: all four features in the reason bits.
  SetNumber(262, DMT_UINT16, 267);
  SetNumber(8, DMT_INT16, 262);
  SetNumber(265, DMT_UINT16, 258);
  SetNumber(13, DMT_INT16, 1);
  SetSlot(0, 1399, 3000);
  const DDD_ITEM upright = Item(7, 265);
  WORD all = 0;
  EXPECT_EQ(9, CST_TestTrayFit(&ctx, nullptr, &upright, &all));
  EXPECT_EQ(0x0F, all);

  // A paper that is no user paper never makes the test hold.
  SetNumber(262, DMT_UINT16, 9);
  SetNumber(265, DMT_UINT16, 257);
  const DDD_ITEM item = Item(7, 265);
  WORD reasons = 0;
  EXPECT_EQ(10, CST_TestTrayFit(&ctx, nullptr, &item, &reasons));
}

TEST_F(PaperTest, OutputBinFit) {
  const CST_CONTEXT ctx = Context();
  SetNumber(389, DMT_UINT16, 30);
  const DDD_ITEM item = Item(8, 389);
  WORD reasons = 0;
  SetSlot(0, 1500, 1500);
  EXPECT_EQ(10, CST_TestTrayFit(&ctx, nullptr, &item, &reasons));
  SetSlot(0, 1500, 2500);
  EXPECT_EQ(9, CST_TestTrayFit(&ctx, nullptr, &item, &reasons));
  EXPECT_EQ(CST_PAPER_BIT_262 | CST_PAPER_BIT_389, reasons);
  SetNumber(389, DMT_UINT16, 257);  // no custom sizes
  SetSlot(0, 1500, 1500);
  EXPECT_EQ(9, CST_TestTrayFit(&ctx, nullptr, &item, &reasons));

  // Through a condition: the value test comes first.
  SetNumber(389, DMT_UINT16, 30);
  SetSlot(0, 1500, 2500);
  const DM_VALUE_SLOT bin30 = Value(30);
  const DM_VALUE_SLOT bin31 = Value(31);
  const DDD_ITEM is30 = Item(8, 389, &bin30);
  const DDD_ITEM is31 = Item(8, 389, &bin31);
  const CST_CHANGE change{265, DMT_UINT16, nullptr};
  EXPECT_EQ(1, CST_EvaluateCondition(&ctx, &change, &is30, nullptr, &reasons));
  EXPECT_EQ(0x12, reasons);
  EXPECT_EQ(0, CST_EvaluateCondition(&ctx, &change, &is31, nullptr, &reasons));
  EXPECT_EQ(0, reasons);
}

// A constraint record of a paper-fit kind, as the re-checks read it.
DDD_CONSTRAINT_RECORD KindRecord(WORD flags) {
  DDD_CONSTRAINT_RECORD r{};
  r.hdr.type = DDD_REC_CONSTRAINT1;
  r.actionFlags = flags;
  return r;
}

TEST_F(PaperTest, RecheckByKind) {
  // Paper: custom slot 0 of 1500 x 1500; 410 and 411 hold it too.
  SetNumber(266, DMT_UINT16, 12);  // finisher: 1820 from
  SetNumber(389, DMT_UINT16, 30);  // bin: 1000-2000
  SetNumber(410, DMT_UINT16, 262);
  SetNumber(411, DMT_UINT16, 262);
  SetNumber(333, DMT_UINT16, 257);  // no custom sizes
  const CST_CONTEXT ctx = Context();
  struct Case {
    WORD kind;
    int binCheck;
    int check332;
    int width, length;
    WORD result;
    WORD reasons;
  } cases[] = {
      {0x400, 0, 0, 1500, 1500, 1, 0x0A},   // tray 1 starts at 1400 x 1820
      {0x400, 0, 0, 1500, 2000, 0, 0},
      {0x800, 0, 0, 2500, 2500, 0, 0},      // the bin is not checked
      {0x800, 1, 0, 2500, 2500, 1, 0x12},
      {0x800, 1, 0, 1500, 1500, 0, 0},
      {0xC00, 0, 0, 1500, 1500, 1, 0x22},   // the finisher takes 1820 from
      {0xC00, 0, 0, 2000, 2000, 0, 0},
      {0x1400, 0, 0, 2500, 1500, 1, 0x40},  // the second paper in list 4
      {0x1400, 0, 0, 1500, 1500, 0, 0},
      {0x1800, 0, 0, 2500, 1500, 1, 0x80},  // the third paper in list 264
      {0x1C00, 0, 0, 1500, 1500, 1, 0xA0},  // the third paper in the finisher's list
      {0x2000, 0, 0, 1500, 1500, 1, 0x60},
      {0x2000, 0, 0, 1900, 1900, 0, 0},
      {0x2400, 0, 0, 1500, 1500, 0, 0},     // 332 off: not checked
      {0x2400, 0, 1, 1500, 1500, 1, 0x802}, // list 257 offers no custom size
      {0x0000, 0, 0, 1500, 1500, 0, 0},     // no kind: never
      {0x3C00, 0, 0, 1500, 1500, 0, 0},
  };
  for (const Case& c : cases) {
    SetNumber(1313, DMT_INT32, c.binCheck);
    SetNumber(332, DMT_UINT16, c.check332);
    SetSlot(0, c.width, c.length);
    const DDD_CONSTRAINT_RECORD rec = KindRecord(static_cast<WORD>(c.kind | 1));
    set_->reasons = 0x1000;  // from earlier conditions
    WORD* reasons = &set_->reasons;
    EXPECT_EQ(c.result, CST_CheckKindFit(CST_MODE_ALL, &ctx, nullptr, &rec.hdr, set_, nullptr, nullptr, nullptr,
                                         reasons))
        << std::hex << c.kind << " " << std::dec << c.width << "x" << c.length;
    EXPECT_EQ(c.result == 1 ? 0x1000 | c.reasons : 0, set_->reasons)
        << std::hex << c.kind << ": a fit clears the set's reason bits";
  }
}

TEST_F(PaperTest, RecheckBitsOfTheFeaturesHoldingTheFixedLists) {
  SetNumber(410, DMT_UINT16, 262);
  SetNumber(411, DMT_UINT16, 262);
  SetNumber(407, DMT_UINT16, 4);
  SetNumber(408, DMT_UINT16, 264);
  SetNumber(409, DMT_UINT16, 4);
  SetSlot(0, 2500, 1500);
  const CST_CONTEXT ctx = Context();
  WORD reasons = 0;
  const DDD_CONSTRAINT_RECORD list4 = KindRecord(0x1401);
  EXPECT_EQ(1, CST_CheckKindFit(CST_MODE_ALL, &ctx, nullptr, &list4.hdr, nullptr, nullptr, nullptr, nullptr,
                                &reasons));
  EXPECT_EQ(0x40 | 0x100 | 0x400, reasons);
  reasons = 0;
  const DDD_CONSTRAINT_RECORD list264 = KindRecord(0x1801);
  EXPECT_EQ(1, CST_CheckKindFit(CST_MODE_ALL, &ctx, nullptr, &list264.hdr, nullptr, nullptr, nullptr, nullptr,
                                &reasons));
  EXPECT_EQ(0x80 | 0x200, reasons);
}

TEST_F(PaperTest, RecheckFollowsTheModeFilter) {
  const CST_CONTEXT ctx = Context();
  WORD reasons = 0;
  const DDD_CONSTRAINT_RECORD skipped = KindRecord(0x0601);  // tray kind, skipped in mode 1
  EXPECT_EQ(0, CST_CheckKindFit(CST_MODE_DEFAULTS, &ctx, nullptr, &skipped.hdr, nullptr, nullptr, nullptr, nullptr,
                                &reasons));
  EXPECT_EQ(1, CST_CheckKindFit(CST_MODE_ALL, &ctx, nullptr, &skipped.hdr, nullptr, nullptr, nullptr, nullptr,
                                &reasons));
  const DDD_CONSTRAINT_RECORD own = KindRecord(0x1201);
  SetSlot(0, 3000, 1500);
  EXPECT_EQ(0, CST_CheckPaperRecordFit(CST_MODE_DEFAULTS, &ctx, nullptr, &own.hdr));
  EXPECT_EQ(1, CST_CheckPaperRecordFit(CST_MODE_ALL, &ctx, nullptr, &own.hdr));
}

TEST_F(PaperTest, UserPaperWithinItsOwnPaperRecord) {
  const CST_CONTEXT ctx = Context();
  const DDD_CONSTRAINT_RECORD rec = KindRecord(0x1001);
  struct Case {
    int p262;
    int p8;
    int width, length;
    WORD result;
  } cases[] = {
      {262, 9, 1500, 1500, 0}, {262, 9, 980, 1480, 0}, {262, 9, 2970, 4320, 0},
      {262, 9, 979, 1500, 1},  {262, 9, 1500, 4321, 1},
      {267, 256, 0, 0, 0},     // the user-defined size 1500 x 2500 within paper 256
      {9, 9, 3000, 3000, 0},   // not a user paper: not applicable
      {287, 9, 0, 0, 1},       // slot 5 holds 0 x 0, below the 1000 x 1000 of paper 287
  };
  for (const Case& c : cases) {
    SetNumber(262, DMT_UINT16, c.p262);
    SetNumber(8, DMT_INT16, c.p8);
    if (c.width) SetSlot(0, c.width, c.length);
    EXPECT_EQ(c.result, CST_CheckPaperRecordFit(CST_MODE_ALL, &ctx, nullptr, &rec.hdr))
        << c.p262 << " " << c.width << "x" << c.length;
  }
  SetNumber(262, DMT_UINT16, 263);  // custom slot 1, no paper record 263
  EXPECT_EQ(0, CST_CheckPaperRecordFit(CST_MODE_ALL, &ctx, nullptr, &rec.hdr)) << "no bounds to test";
}

TEST_F(PaperTest, PrintableArea) {
  const CST_CONTEXT ctx = Context();
  struct Case {
    WORD code;
    int width, length;
    WORD status;
    LONG areaWidth, areaLength;
  } cases[] = {
      {262, 2000, 3000, 0, 1930, 2890},  // less the margins 40 + 30 and 50 + 60
      {262, 900, 1400, 0, 896, 1396},    // at least the smallest area
      {262, 2990, 4400, 0, 2886, 4236},  // at most the largest area
      {262, 50, 50, 0, 896, 1396},       // margins wider than the paper
      {256, 0, 0, 0, 1430, 2390},        // the user-defined size 1500 x 2500
      {9, 0, 0, 0, 2016, 2886},          // a fixed paper: its area
      {263, 0, 0, 1, 0, 0},              // no paper record
  };
  for (const Case& c : cases) {
    if (c.width) SetSlot(0, c.width, c.length);
    LONG w = -1;
    LONG l = -1;
    EXPECT_EQ(c.status, CST_GetPrintableArea(&ctx, c.code, &w, &l)) << c.code;
    if (c.status == 0) {
      EXPECT_EQ(c.areaWidth, w) << c.code << " " << c.width;
      EXPECT_EQ(c.areaLength, l) << c.code << " " << c.width;
    }
  }
}

TEST_F(PaperTest, PaperExceedsLimitsOfTheJobHeader) {
  const CST_CONTEXT ctx = Context();
  const DM_VALUE_SLOT v262 = Value(262);
  struct Case {
    DDD_ITEM item;
    int p262;
    int width, length;
    WORD result;
  } cases[] = {
      {Item(9, 410), 262, 1500, 1500, 0},
      {Item(9, 410), 262, 2000, 2000, 0},
      {Item(9, 410), 262, 2500, 1500, 1},
      {Item(9, 410, &v262), 262, 2500, 1500, 0},  // the option's range: 1500-2500
      {Item(9, 410, &v262), 262, 1200, 1500, 1},
      {Item(9, 410), 9, 3000, 3000, 0},           // not a user paper
      {Item(9, 410), 256, 0, 0, 1},               // the user-defined size 1500 x 2500
      {Item(1, 410), 262, 2500, 1500, 2},         // another operator
      {Item(9, 265), 262, 2500, 1500, 2},         // a record without a range
      {Item(9, 411), 262, 2500, 1500, 2},         // no record
  };
  for (const Case& c : cases) {
    SetNumber(262, DMT_UINT16, c.p262);
    if (c.width) SetSlot(0, c.width, c.length);
    EXPECT_EQ(c.result, CST_PaperExceedsLimits(printer_, &ctx, &c.item))
        << "op " << int(c.item.code) << " feature " << c.item.featureId << " paper " << c.p262 << " " << c.width;
  }
  // 267: the model paper of the form in feature 8; a printer that does not
  // answer gives no paper to test.
  SetNumber(262, DMT_UINT16, 267);
  SetNumber(8, DMT_INT16, 256);
  const DDD_ITEM item = Item(9, 410);
  EXPECT_EQ(0, CST_PaperExceedsLimits(printer_, &ctx, &item));
}

TEST_F(PaperTest, RelatedFeaturesOfKinds) {
  struct Case {
    WORD kind;
    Ids related;
  } cases[] = {
      {0x400, {262, 8, 265, 13}}, {0x800, {262, 8, 389}}, {0xC00, {262, 8, 266}}, {0x1000, {}},
      {0x1400, {410}},            {0x1800, {411}},        {0x1C00, {411, 266}},   {0x2000, {410, 266}},
      {0x2400, {262, 8, 333}},    {0, {}},                {0x3C00, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CST_OK, CST_ResultReset(set_));
    ASSERT_EQ(CST_OK, CST_AddKindFeatures(c.kind, set_));
    EXPECT_EQ(c.related, cst_test::Related(set_)) << std::hex << c.kind;
  }
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_AddKindFeatures(0x400, nullptr));
}

}  // namespace
